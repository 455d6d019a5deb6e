//===- ZuiExportHelperDOTNET.h - Base of the writers for the .NET interface -*- C++ -*-===//
//
// What every language on the library's .NET interface writes alike: the
// names of variables (zo_, zv_, zvec_), operator calls as static methods of
// ZOperatorSet, constant tuples as TupleConcat chains, and lines that hold
// no code. The language classes write statements and the file frame.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERDOTNET_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERDOTNET_H

#include "presentation/export/ExportVariables.h"
#include "presentation/export/ZuiExportHelper.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class ZenParseTree;
class ZenTuple;

class ZuiExportHelperDOTNET : public ZuiExportHelper {
public:
  void ExportErrorVarHandling() override;
  bool ExportNonCodeLine(ZenProcLine *line) override;

protected:
  /// The language's name in error messages.
  virtual const char *LanguageName() const = 0;
  /// A string constant as the language writes it.
  virtual std::string StringLiteral(const std::string &text) const = 0;
  /// `new ZTuple(...)` around a scalar, as the language spells it.
  virtual std::string NewTuple(const std::string &value) const = 0;

  /// The global without vector dimension that `name` stands for.
  bool IsGlobalValue(const std::string &name) const;
  /// A variable as read: a global through its getter.
  std::string ControlRef(const std::string &name) const;
  std::string IconicRef(const std::string &name) const;
  /// A variable as written: a global into its working copy, which
  /// WriteGlobalWriteBack stores back afterwards.
  std::string ControlTarget(const std::string &name) const;
  std::string IconicTarget(const std::string &name) const;
  static std::string WorkingCopy(const std::string &name) { return "ExpTmpLocalVar_" + name; }
  /// The working copy of a written global into the global (nothing for
  /// other variables).
  void WriteGlobalWriteBack(const std::string &name);
  /// A vector variable: its bare name for a global, else zvec_.
  std::string VectorRef(const std::string &name) const;
  /// An input parameter the procedure changes is worked on in a copy.
  static std::string CopySuffix() { return "_COPY_INP_TMP"; }
  /// A control expression whose value is a ZTuple.
  std::string Expr(const ZenParseTree *tree);
  /// A constant tuple; several elements become a TupleConcat chain.
  std::string Constant(const ZenParseTree *tree);
  std::string Element(const ZenTuple &value, long long index, const ZenParseTree *tree) const;
  /// "ZOperatorSet.Name" of an operator line, the procedure's name of a call.
  std::string CallName(ZenProcLine *line) const;
  /// The arguments of a call line in parameter order; `outMarker` goes
  /// before every output ("out " in C#).
  std::string CallArguments(ZenProcLine *line, const std::string &outMarker);
  void EmitLine(const std::string &text);
  /// A for line that keeps the loop's count apart from its variable (the
  /// form of older programs).
  static bool IsCompatibilityLoop(ZenProcLine *line);

  // Vectors (ZuiExportHelperDOTNETVectors.cpp) ------------------------------
  /// An expression whose value is a ZTupleVector or ZObjectVector.
  std::string VectorExpr(const ZenParseTree *tree);
  /// An expression whose value is a ZObject.
  std::string IconicExpr(const ZenParseTree *tree);
  /// Element reads and vector lengths as tuples; empty for other trees.
  std::string VectorAccess(const ZenParseTree *tree);
  /// base[i][j]... of an element chain, in the language's index brackets.
  std::string ElementPath(const ZenParseTree *tree);
  /// new ZTupleVector(...) / new ZObjectVector(...) of one leaf value,
  /// registered with the dispose helper.
  std::string LeafVector(const ZenParseTree *value, bool iconic);
  /// Assignments to vectors, to their elements and to iconic variables;
  /// false when the target is a plain control variable.
  bool ExportVectorAssign(ZenProcLine *line);
  /// A vector method called as a statement (insert, remove, clear, concat).
  void ExportVectorMethodLine(ZenProcLine *line);
  virtual std::string OpenIndex() const = 0;
  virtual std::string CloseIndex() const = 0;

  // Dictionaries (ZuiExportHelperDOTNETDicts.cpp) -------------------------
  /// A dictionary read: the value is fetched by get_dict_tuple into a
  /// temporary before the statement; the temporary's name.
  std::string DictRead(const ZenParseTree *tree);
  std::string DictKey(const ZenParseTree *access);
  /// D := dict{...} and D.key := value; false for other lines.
  bool ExportDictAssign(ZenProcLine *line);
  /// Where a statement stores a tuple: a tuple variable (a global's
  /// working copy) or a leaf element of a tuple vector (through ".T").
  /// Refuses any other target, naming the stored value by `what`.
  std::string TupleTarget(ZenProcLine *line, const ZenParseTree *out, const std::string &what);
  /// convert_tuple_to_vector_1d and convert_vector_to_tuple as the
  /// interface's constructor and method; `separator` goes between the
  /// constructor's arguments. False for other lines.
  bool ExportConvertLine(ZenProcLine *line, const std::string &separator);
  /// T[i] := v (assign_at) and insert (T, v, i : T2): the element write of
  /// a tuple, which is made first when it does not exist.
  bool ExportElementAssign(ZenProcLine *line);
  virtual std::vector<std::string> EnsureTupleLines(const std::string &ref) const = 0;
  /// The declaration of a temporary tuple, as the language spells it.
  virtual std::string TempTupleDeclaration(const std::string &name) const = 0;
  /// Statements that must run before the current statement (dictionary
  /// reads); written by EmitStatement.
  std::vector<std::string> pending;
  int pendingCount = 0;
  /// Refuses a condition that needs statements before it where they would
  /// not run again (loop conditions, elseif).
  void CheckNoPending(ZenProcLine *line);

  // Statements and error modes (ZuiExportHelperDOTNETStatements.cpp) -------
  /// One statement: the pending statements, then the text with the
  /// statement end, in a dispose block when it registers intermediate
  /// results with the dispose helper ("dh.").
  void EmitStatement(const std::string &text);
  virtual void BeginDisposeBlock() = 0;
  virtual void EndDisposeBlock() = 0;
  /// set_check, dev_set_check, dev_error_var, dev_clear_obj; false for
  /// other lines.
  bool ExportErrorModeLine(ZenProcLine *line);
  /// An operator or procedure call, wrapped in the suppressed-error block
  /// while errors are not raised.
  void ExportCallStatement(ZenProcLine *line);
  virtual void BeginSuppressedErrors() = 0;

  // Ownership of call arguments (ZuiExportHelperDOTNETCalls.cpp) ----------
  /// What the frame of one call statement needs: a temporary per output
  /// that cannot be written directly (empty: none), the dispose block of
  /// computed inputs, and the statements that release the old values.
  struct CallPlan {
    std::vector<std::string> iconic, control;
    bool usingBlock = false;
    bool temporaries = false;
  };
  /// The language takes part in the ownership discipline of calls (C# and
  /// Visual Basic .NET); otherwise a call is one plain statement.
  virtual bool OwnsCallArguments() const { return false; }
  CallPlan PlanCall(ZenProcLine *line);
  /// Declarations of temporaries and releases of overwritten outputs.
  void WriteBeforeCall(ZenProcLine *line, const CallPlan &plan);
  /// Results moved from temporaries into their targets; the block's end.
  void WriteAfterCall(ZenProcLine *line, const CallPlan &plan);
  /// The arguments of the call with the temporaries in place of outputs,
  /// broken into continuation lines past column 80.
  // Windows (ZuiExportHelperDOTNETWindows.cpp) ---------------------------
  /// The environment's operator draws into the active window: its line
  /// runs only while a window is open.
  bool IsWindowCall(ZenProcLine *line) const;
  /// The window a display operator draws into.
  std::string ActiveWindowText() const;
  /// dev_open_window, dev_close_window, dev_set_window, dev_get_window as
  /// operations on the exported program's window stack; false for others.
  bool ExportWindowLine(ZenProcLine *line);
  /// Around every line that calls a window operator of the environment.
  void BeginWindowGuard(ZenProcLine *line);
  void EndWindowGuard(ZenProcLine *line);
  virtual std::vector<std::string> WindowGuardBegin() const { return {}; }
  virtual std::string WindowGuardEnd() const { return std::string(); }
  /// The name of an output argument's variable as the call writes it (a
  /// global's working copy).
  std::string OutputVariableRef(const ZenParseTree *tree, bool iconic);
  /// `handle` (empty for none) is passed as the control input at
  /// `handlePosition`: the window of an environment display operator.
  std::string PlannedArguments(ZenProcLine *line, const CallPlan &plan, size_t column, const std::string &handle,
                               int handlePosition);
  /// T := E for a variable T without vector dimension: the old value is
  /// released first, or, when E reads T, the value is made in a temporary
  /// and moved into T.
  void ExportPlainAssign(ZenProcLine *line, const std::string &target);
  /// T := a constant of several elements or a concatenation [a, b, ...]
  /// that does not read T otherwise: T is built piece by piece (element
  /// writes, TupleConcat of runs). False when the value is not built so.
  bool ExportTupleBuild(ZenProcLine *line, const std::string &target);
  static bool ContainsVariable(const ZenParseTree *tree, const std::string &name);
  /// The operands of a concatenation chain in source order; empty for any
  /// other tree.
  static std::vector<const ZenParseTree *> ConcatOperands(const ZenParseTree *value);
  static bool IsSelfConcatenation(const ZenParseTree *value, const std::string &target);
  /// "ExpTmpLocalVar_T = value" with its declaration, as the language writes it.
  virtual void WriteTemporaryAssignment(const std::string &type, const std::string &name,
                                        const std::string &value) = 0;
  virtual std::string TemporaryBlockEnd() const = 0;
  virtual void OpenTemporaryBlock() {}
  virtual void CloseCallBlock(bool /*usingBlock*/, bool /*temporaries*/) {}
  virtual std::string TemporaryDeclaration(bool /*iconic*/, int /*dimension*/, const std::string & /*name*/) const {
    return std::string();
  }
  /// C# writes several declarations and releases on one line.
  virtual bool SharesCallLines() const { return false; }
  /// Before a temporary in the argument list ("out " in C#).
  virtual std::string SubstituteMarker() const { return OutMarker(); }
  /// The end of a line that a call continues on the next (" _" in Visual Basic).
  virtual std::string ContinuationMark() const { return std::string(); }
  virtual void EndSuppressedErrors() = 0;
  /// The error variable set to `value` (a global through its setter).
  std::string SetErrorVariableText(const std::string &value) const;
  /// Errors of library operators raise exceptions (after set_check
  /// "~give_error" they do not).
  bool giveError = true;
  /// The variable named by the last active dev_error_var; empty for none.
  std::string errorVar;
  /// Declarations of the copies of input parameters the procedure changes.
  void DeclareInputCopies();
  virtual std::string CopyDeclaration(const std::string &type, const std::string &name,
                                      const std::string &source) const = 0;
  /// A par_start line (ZuiExportHelperDOTNETThreads.cpp): the callback
  /// that the thread runs, the arguments handed to the thread, the start.
  void ExportParallelCall(ZenProcLine *line);
  void WriteThreadCallbackBody(ZenProcLine *line, const int64_t counts[4]);
  /// The language's texts of a parallel call.
  virtual std::string StatementEndText() const = 0;
  virtual std::string OutMarker() const = 0;
  virtual std::string BooleanText(bool value) const = 0;
  virtual void BeginThreadCallback() = 0;
  virtual void EndThreadCallback(int64_t inputs, int64_t outputs) = 0;
  virtual void EnsureTupleExists(const std::string &ref) = 0;
  /// The start of a thread whose handle goes into `target`, an element of
  /// a tuple vector.
  virtual std::vector<std::string> ThreadIdIntoElementLines(const std::string &target) const = 0;
  /// The callback's copy of a parameter of `type` (ZObject, ZTuple,
  /// ZObjectVector, ZTupleVector), read from the thread or to be stored.
  virtual std::string ThreadInputDeclaration(const std::string &type, const std::string &name,
                                             const std::string &getter) const = 0;
  virtual std::string ThreadOutputDeclaration(const std::string &type, const std::string &name) const = 0;
  /// The binding of an output into an element of a vector: the element's
  /// indices in at_idx, then `bind` with ",at_idx" appended.
  virtual std::vector<std::string> BindIntoElementLines(const std::vector<std::string> &indices,
                                                        const std::string &bind) const = 0;
  /// The called operator's or procedure's parameter is a vector (else the
  /// argument is one).
  static bool IsThreadVectorParam(ZenProcLine *line, int group, uint64_t index);
  virtual void BeginThreadTry() = 0;
  virtual void BeginThreadCatch() = 0;
  virtual std::string DirectCallDeclaration() const = 0;
  virtual void RethrowIfDirectCall() = 0;
  virtual void EndThreadTry() = 0;
  /// The feature scan: some line of the file's procedures calls stop.
  void ScanUsedFeatures(ZenProgram *program, const ExportProcedureSet &procedures);
  bool usesStop = false;
  /// The dimension of each global vector (for its declaration).
  std::map<std::string, int> globalVectorDims;
  int GlobalVectorDim(const std::string &name) const;
  /// Some code line of the current procedure has a par_start.
  bool ProcedureStartsThreads() const;
  /// Refuses par_start lines the .NET writers cannot express; fills the
  /// parameter counts of the call.
  void CheckParallelCall(ZenProcLine *line, int64_t counts[4]) const;
  /// The thread callback's copy of a parameter: cbzo_ or cbzv_ and the
  /// name of the called operator's or procedure's parameter.
  static std::string ThreadCopyName(ZenProcLine *line, int group, uint64_t index);
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;
  [[noreturn]] void NotExportable(const ZenParseTree *tree) const;

  // Releases and error variables (ZuiExportHelperDOTNETReleases.cpp) ------
  /// Some procedure of the file calls try, catch, throw or
  /// dev_get_exception_data: a procedure with locals releases them when an
  /// exception leaves it.
  bool usesExceptions = false;
  /// The variables named by the procedure's dev_error_var lines.
  std::set<std::string> errorVars;
  /// The procedure switches errors off (set_check ~give_error): it
  /// declares the system object.
  bool needsSystemObject = false;
  /// Some line of the procedure writes an object it also reads: it
  /// declares the stack of temporary objects.
  bool needsTempStack = false;
  /// An error variable of the procedure's own lives in its working copy
  /// (a parameter or a global keeps its own name).
  bool IsLocalErrorVar(const std::string &name) const;
  /// Some code line (no export_def; no window opening when the template
  /// owns the window) refers to the variable.
  bool NeedsRelease(const std::string &name) const;
  /// The procedure declares locals or copies of inputs: the frame of a
  /// procedure in a program with exceptions wraps its body.
  bool HasLocalsOrCopies() const;
  /// The releases of the used locals of one kind (plain, then vectors);
  /// outputs, globals and error variables stay.
  void WriteLocalReleases(bool iconic);
  /// The releases of the copies of overwritten inputs of one kind.
  void WriteCopyReleases(bool iconic);
  /// What leaves the procedure early (return, an exception) releases:
  /// iconic copies and locals, a line end, control copies and locals, a
  /// line end.
  void WriteReleasesOnLeaving();
  /// The declarations of the error variables, several names a statement.
  void DeclareErrorVariables();
  /// The type word of the error variables' declarations ("ZTuple", "Dim").
  virtual std::string TempTupleTypeName() const = 0;
  /// An error variable's declaration: a variable of the procedure as its
  /// working copy, another name with the control prefix.
  virtual std::string ErrorVariableDeclName(const std::string &name, bool procedureVariable) const = 0;

  ExportVariables vars;
};

#endif
