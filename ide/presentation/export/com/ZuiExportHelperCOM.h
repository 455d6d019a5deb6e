//===- ZuiExportHelperCOM.h - Base of the writers for the COM interface -*- C++ -*-===//
//
// What Visual Basic 6, Visual Basic .NET and C# on the library's COM
// interface write alike: operators are methods of the operator set "Op",
// tuple operations methods of the tuple object "Tuple", values are
// variants. An input that one call also writes as output goes through a
// copy (stacks "OTemp"/"CTemp"). The COM interface knows no vectors, no
// dictionaries and no threads: lines that need them are refused.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERCOM_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERCOM_H

#include "presentation/export/ExportBasicBlocks.h"
#include "presentation/export/ExportVariables.h"
#include "presentation/export/ZuiExportHelper.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class ZenParseTree;
class ZenTuple;

class ZuiExportHelperCOM : public ZuiExportHelper {
public:
  /// The COM method name: the first character and every one after an
  /// underscore upper case (a non-letter there passes the turn to the next
  /// letter), underscores dropped: gen_empty_obj gives GenEmptyObj.
  static std::string ComMethodName(const std::string &name);

  /// The interface has no vectors: a vector parameter is refused.
  void WriteInputIconicVectorParam(int dim, const std::string &name) override;
  void WriteOutputIconicVectorParam(int dim, const std::string &name) override;
  void WriteInputControlVectorParam(int dim, const std::string &name) override;
  void WriteOutputControlVectorParam(int dim, const std::string &name) override;

  /// The body scan of the current procedure (before its declarations).
  void ExportErrorVarHandling() override;
  bool ExportNonCodeLine(ZenProcLine *line) override;

protected:
  /// The file-level flags from every line that goes into the file.
  void ScanUsedFeatures(ZenProgram *program, const ExportProcedureSet &procedures);

  virtual const char *LanguageName() const = 0;
  /// The language's constants of one element.
  virtual std::string EmptyTuple() const = 0;
  virtual std::string StringConstant(const std::string &text) const = 0;
  virtual std::string RealConstant(double value) const = 0;
  virtual std::string StatementEnd() const = 0;
  /// Whether the writer has global variables (Visual Basic 6 only).
  virtual bool HasGlobals() const { return false; }

  virtual std::string ControlRef(const std::string &name) const;
  virtual std::string IconicRef(const std::string &name) const;
  /// A control expression as nested Tuple method calls.
  std::string Expr(const ZenParseTree *tree);
  std::string Constant(const ZenParseTree *tree);
  std::string Element(const ZenTuple &value, long long index, const ZenParseTree *tree) const;
  /// "Op.Name" of an operator line, the procedure's export name of a call.
  std::string CallName(ZenProcLine *line) const;

  /// An operator or procedure call with the copies of its in-out inputs.
  virtual void ExportCall(ZenProcLine *line);
  virtual std::string CallPrefix() const { return std::string(); }
  virtual void CopyIconicInput(const std::string &ref) = 0;
  virtual void CopyControlInput(const std::string &ref) = 0;
  virtual void ReleaseIconicOutputs(ZenProcLine *line) = 0;
  virtual std::string IconicCopy(long count) const = 0;
  virtual std::string ControlCopy(long count) const = 0;
  virtual std::string IconicOutput(const std::string &ref) const = 0;
  virtual std::string ControlOutput(const std::string &ref) const = 0;
  virtual void ReleaseIconicCopy(long number) = 0;
  /// The release of one COM object (nothing in Visual Basic 6, which
  /// releases by assignment).
  virtual std::string Release(const std::string &) const { return std::string(); }
  /// The releases of the copies of overwritten inputs, then of the used
  /// local objects (outputs belong to the caller).
  void WriteCopyReleases();
  /// Some code line uses the variable (a window opening does not count
  /// when the template project owns the window).
  bool NeedsRelease(const std::string &name) const;
  void WriteLocalIconicReleases();
  /// A local error variable lives in its working copy.
  bool IsLocalErrorVar(const std::string &name) const;
  /// The declarations of the error variables: a variable of the procedure
  /// as its working copy in the language's form, another name as a number.
  void DeclareErrorVariables();
  virtual std::string ErrorVariableTypeWord() const { return "Dim"; }
  virtual std::string ErrorWorkingCopyDecl(const std::string &name) const { return "ExpTmpLocalVar_" + name; }
  virtual std::string ErrorNumberDecl(const std::string &name) const = 0;
  /// Initialisation of the iconic outputs (other procedures than the main
  /// one) and of the used locals with empty objects; `init` gives the
  /// statement for a variable.
  void InitIconicVariables(const std::function<std::string(const std::string &)> &init);
  /// True when input `index` of `group` (0 or 2) has the text of an output
  /// of its class.
  static bool IsInOut(ZenProcLine *line, int group, uint64_t index);

  void EmitLine(const std::string &text);
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;
  [[noreturn]] void NotExportable(const ZenParseTree *tree) const;
  /// A module's name part: the file name without directory and extension.
  static std::string ModuleBaseName(const std::string &path);
  /// The text of a constant string argument; empty for anything else.
  static std::string ConstantText(ZenProcLine *line, uint64_t index);
  /// The variable of control output 0 (the target of most statements).
  std::string TargetName(ZenProcLine *line) const;
  /// The control variable of control input 0 (dev_error_var's variable).
  std::string TargetNameOfInput(ZenProcLine *line) const;
  /// set_check: give_error and ~give_error only switch how later calls
  /// treat library errors (a comment); other modes go to the library
  /// through `setCheckCall`.
  void ExportSetCheck(ZenProcLine *line, const std::string &commentName,
                      const std::string &setCheckCall);
  /// dev_error_var: false when the line switches the error variable off;
  /// `changed` tells whether another variable became the active one.
  bool SwitchErrorVar(ZenProcLine *line, bool &changed);

  // Visual Basic (both writers) ----------------------------------------
  /// The control statements Visual Basic 6 and Visual Basic .NET write
  /// alike (loops, branches, Select Case with its labels, break, continue,
  /// exit, assign); false for other lines.
  bool ExportBasicControlLine(ZenProcLine *line, bool afterJump);
  /// The event block at the end of a loop body.
  virtual void WriteLoopEndEvents(const char *doEvents);
  virtual void WriteBasicLoopEndEvents() {}
  /// Where a statement writes a control variable, and the line that stores
  /// it back when that is a working copy of a global.
  virtual std::string TargetRef(const std::string &name) const { return ControlRef(name); }

  // Windows (ZuiExportHelperCOMWindows.cpp) -------------------------------
  /// The environment's operator draws into the active window: its line
  /// runs only while a window is open.
  bool IsWindowCall(ZenProcLine *line) const;
  /// The window a display operator draws into.
  std::string ActiveWindowText() const;
  /// dev_open_window, dev_close_window, dev_set_window, dev_get_window as
  /// operations on the exported program's window stack; false for others.
  bool ExportWindowLine(ZenProcLine *line);
  /// The window handle of a display operator goes among its control
  /// inputs; in the template project a window argument becomes the
  /// project's window.
  void PlaceWindowArgument(ZenProcLine *line, std::vector<std::string> &inputs) const;
  void BeginWindowGuard(ZenProcLine *line);
  void EndWindowGuard(ZenProcLine *line);
  virtual std::vector<std::string> WindowGuardBegin() const { return {"If COMExpWinHandleStack.IsOpen() Then"}; }
  virtual std::string WindowGuardEnd() const { return "End If"; }
  virtual void WriteBack(const std::string &) {}

  ExportVariables vars;

  // File level, from ScanUsedFeatures.
  bool exceptionsUsed = false;
  bool elementHelpersNeeded = false;
  bool stopUsed = false;
  /// Exports without a file prologue (libraries, external procedures)
  /// learn from each procedure which helper routines they owe and write
  /// them with the module's end.
  virtual void WriteHelperRoutines() = 0;
  void WriteOwedHelperRoutines();
  /// Each routine is written once per file.
  bool wroteStop = false;
  bool wroteExceptions = false;
  bool wroteElementHelpers = false;
  bool owesExceptions = false;
  bool owesElementHelpers = false;
  bool owesStop = false;

  // Per procedure, from the body scan.
  bool replacesElements = false;
  bool checksOff = false;
  bool iconicClash = false;
  bool controlClash = false;
  std::set<std::string> errorVariables;
  std::string firstErrorVar;
  /// Iconic input parameters the procedure overwrites: worked on in a
  /// copy named zo_<name>_COPY_INP_TMP.
  std::set<std::string> inputCopies;

  // Statement state, reset per procedure.
  bool giveError = true;
  std::string errorVar;
  int tryDepth = 0;
  bool lastWasJump = false;
  ExportBasicBlocks blocks;
};

#endif
