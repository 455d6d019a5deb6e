//===- ZuiExportHelperC.h - Writer of C for the library's C interface -*- C++ -*-===//
//
// C has no expression syntax for tuples: every expression becomes calls of
// the library's tuple operators on temporaries that live in a block around
// the statement. Failures of library calls do not stop the program at once:
// they are recorded and control jumps to the enclosing catch section, or to
// the procedure's end, from where the caller sees the pending error.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERC_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERC_H

#include "presentation/export/ExportVariables.h"
#include "presentation/export/ZuiExportHelper.h"

#include <string>
#include <vector>

class ZenParseTree;
class ZenTuple;

class ZuiExportHelperC : public ZuiExportHelper {
public:
  ZuiExportHelperC();
  ~ZuiExportHelperC() override;

  std::string GetCommentBegin() const override { return "/*"; }
  std::string GetCommentEnd() const override { return "*/"; }
  /// Comment marks inside the text are neutralised.
  void WriteComment(const std::string &text) override;
  /// Statements that the writer nests deeper than their program line (the
  /// branches after an elseif, a loop's condition) are indented further.
  int LineIndentWidth() const override;

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
  void DeclareGlobalVariables() override;
  void WriteGlobalVariableAccessors(bool declarationsOnly) override;
  void WriteMainGuardBegin() override;
  void WriteAppMain() override;
  void WriteMainGuardEnd() override;

  void WriteProcedureHead(const std::string &name, bool isPublic, bool declaration) override;
  void WriteMainProcedureHead() override;
  void WriteInputIconicParam(const std::string &name) override;
  void WriteInputIconicVectorParam(int dim, const std::string &name) override;
  void WriteOutputIconicParam(const std::string &name) override;
  void WriteOutputIconicVectorParam(int dim, const std::string &name) override;
  void WriteInputControlParam(const std::string &name) override;
  void WriteInputControlVectorParam(int dim, const std::string &name) override;
  void WriteOutputControlParam(const std::string &name) override;
  void WriteOutputControlVectorParam(int dim, const std::string &name) override;

  void ExportErrorVarHandling() override;
  void DeclareLocalVariables() override;
  void WriteProcedureEnd(bool earlyReturn) override;

  bool ExportNonCodeLine(ZenProcLine *line) override;
  bool ExportProgLine(ZenProcLine *line) override;

  void WriteUserOperatorInterface(ZenProcedure *procedure) override;
  void WriteUserOperatorDescription(const std::vector<ZenProcedure *> &procedures) override;

protected:
  /// The statements of one program line: the temporaries it needs and the
  /// calls that fill them, then its final statement.
  struct Statement {
    std::vector<std::string> tuples;   // temporary tuples
    std::vector<std::string> objects;  // temporary object keys
    std::vector<std::string> vectors;  // temporary vectors
    std::vector<std::string> lines;    // statements in order
    std::string jump;                  // written after the temporaries are released
    bool scoped = false;               // needs its own block even without temporaries
    std::string NewTuple() {
      tuples.push_back("zc_t" + std::to_string(tuples.size() + 1));
      return tuples.back();
    }
    std::string NewObject() {
      objects.push_back("zc_o" + std::to_string(objects.size() + 1));
      return objects.back();
    }
    std::string NewVector() {
      vectors.push_back("zc_v" + std::to_string(vectors.size() + 1));
      return vectors.back();
    }
  };
  /// An open block statement of the current procedure.
  struct Block {
    std::string kind;     // if, for, while, repeat, switch, try
    int id = 0;           // the line index that opened it
    int elseifs = 0;      // braces to close at endif
    bool inCatch = false; // try: the catch section is being written
    bool continueUsed = false;
  };

  /// The C expression of a tuple value; temporaries go into `s`.
  std::string TupleExpr(const ZenParseTree *tree, Statement &s);
  /// Writes the constant `tree` into temporary `target`.
  void ConstantInto(const ZenParseTree *tree, const std::string &target, Statement &s);
  void TupleValueInto(const ZenTuple &value, const ZenParseTree *tree, const std::string &target, Statement &s);
  /// The key of a dictionary access as a tuple expression.
  std::string DictKey(const ZenParseTree *access, Statement &s);
  /// Evaluates `tree` into `targetRef` (an addressable tuple).
  void ExprInto(const ZenParseTree *tree, const std::string &targetRef, Statement &s);
  /// How a name is referred to; `forWrite` for an output.
  std::string ControlRef(const std::string &name) const;
  std::string IconicRef(const std::string &name) const;
  /// Where a failure jumps to from the current position.
  std::string FailTarget();
  std::string Checked(const std::string &call);
  /// Writes the statement's block with its temporaries.
  void Emit(const Statement &s);
  void EmitLine(const std::string &text);
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;

  /// An operator or procedure call. For an operator of the environment,
  /// `libraryName` is the library operator it stands for and, when that
  /// takes a window, `windowPosition` its index among the control inputs:
  /// the call gets the active window and runs only while one is open.
  void ExportCall(ZenProcLine *line, const std::string &libraryName = std::string(), int windowPosition = -1);
  /// The environment's own operators (ZuiExportHelperCWindows.cpp): the
  /// window stack, error variable and check mode, dev_clear_obj and the
  /// display operators; false for other lines.
  bool ExportEnvironmentLine(ZenProcLine *line);
  void ExportAssign(ZenProcLine *line);
  void ExportCondition(ZenProcLine *line, const std::string &after);
  void ExportFor(ZenProcLine *line);
  void ExportSwitch(ZenProcLine *line);
  /// Writes a comment that repeats the line's text.
  void EchoLine(ZenProcLine *line);

  void WriteThreadStub(ZenProcLine *line, bool definition) override;
  void ExportParallelCall(ZenProcLine *line);

  // Vectors (ZuiExportHelperCVectors.cpp).
  std::string VectorRef(const std::string &name) const;
  /// A Zvector expression of a vector-valued tree; temporaries into `s`.
  std::string VectorExpr(const ZenParseTree *tree, Statement &s);
  /// An object expression of an iconic tree (a variable or an element).
  std::string IconicExpr(const ZenParseTree *tree, Statement &s);
  /// The index path of an element chain as a temporary tuple.
  std::string PathExpr(const std::vector<const ZenParseTree *> &indices, Statement &s);
  /// True for a tree whose leaves are objects.
  bool IsIconicTree(const ZenParseTree *tree) const;
  /// The value of an element or a length() call; false for other trees.
  bool VectorAccessInto(const ZenParseTree *tree, const std::string &target, Statement &s);
  /// Assignments to vectors, vector elements and objects.
  bool ExportVectorAssign(ZenProcLine *line);
  /// insert, remove and clear called as statements.
  void ExportVectorMethodLine(ZenProcLine *line);

  /// The body is written into a buffer first: the temporaries that its
  /// statements share are declared before it once their number is known.
  void BeginBodyBuffer();
  void EndBodyBuffer();

  ExportVariables vars;
  std::vector<Block> blocks;
  FILE *procedureOut = nullptr;
  FILE *bodyStream = nullptr;
  char *bodyBuffer = nullptr;
  size_t bodySize = 0;
  size_t usedTuples = 0, usedObjects = 0, usedVectors = 0;
  bool returnUsed = false;
  bool needsCondition = false;
  std::vector<int> forLines;
  int extraIndent = 0;
  std::string program;
  bool isMainProcedure = false;
  /// The variable that takes the result code of every operator call
  /// (dev_error_var); empty when none.
  std::string errorVariable;
};

#endif
