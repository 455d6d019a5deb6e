//===- ZuiExportHelperCPP.h - Writer of C++ for the library's C++ interface -*- C++ -*-===//
//
// C++ keeps expressions as expressions: every operation is a call of the
// interface's tuple function, constants are ZTuple values, and library
// failures are ZException objects that try/catch sections take.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERCPP_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERCPP_H

#include "presentation/export/ExportVariables.h"
#include "presentation/export/ZuiExportHelper.h"

#include <vector>

class ZenParseTree;
class ZenTuple;

class ZuiExportHelperCPP : public ZuiExportHelper {
public:
  ZuiExportHelperCPP();

  std::string GetCommentBegin() const override { return "//"; }
  /// A comment never ends in a backslash, which would continue it onto the
  /// next generated line.
  void WriteComment(const std::string &text) override;

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
  /// The export namespace (the name is the C# class's, not C++'s).
  void WriteModuleBegin(const std::string &name) override;
  void WriteModuleEnd() override;
  void DeclareGlobalVariables() override;
  void WriteGlobalVariableAccessors(bool declarationsOnly) override;
  void WriteMainGuardBegin() override;
  void WriteAppMain() override;
  void WriteMainGuardEnd() override;
  void WriteFileEnd() override;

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

private:
  void WriteThreadStub(ZenProcLine *line, bool definition) override;
  void ExportParallelCall(ZenProcLine *line);

  std::string Expr(const ZenParseTree *tree);
  std::string Constant(const ZenParseTree *tree);
  std::string TupleValue(const ZenTuple &value, const ZenParseTree *tree);
  std::string DictKey(const ZenParseTree *access);
  std::string ControlRef(const std::string &name) const;
  std::string VectorRef(const std::string &name) const;
  /// Vector-valued, iconic and index-path expressions
  /// (ZuiExportHelperCPPVectors.cpp).
  std::string VectorExpr(const ZenParseTree *tree);
  std::string IconicExpr(const ZenParseTree *tree);
  std::string PathExpr(const std::vector<const ZenParseTree *> &indices);
  /// An element read or a length() call; empty for other trees.
  std::string VectorAccess(const ZenParseTree *tree);
  bool ExportVectorAssign(ZenProcLine *line);
  void ExportVectorMethodLine(ZenProcLine *line);
  std::string IconicRef(const std::string &name) const;
  void EmitLine(const std::string &text);
  /// An operator or procedure call; see ZuiExportHelperC::ExportCall for
  /// the library operator and the window of an environment operator.
  void ExportCall(ZenProcLine *line, const std::string &libraryName = std::string(), int windowPosition = -1);
  /// The environment's own operators (ZuiExportHelperCPPWindows.cpp); false
  /// for other lines.
  bool ExportEnvironmentLine(ZenProcLine *line);
  [[noreturn]] void Unsupported(ZenProcLine *line, const std::string &what) const;

  ExportVariables vars;
  /// Per open block: its kind and the index of the line that opened it.
  std::vector<std::pair<std::string, int>> blocks;
  /// Whether failing operators raise (dev_set_check); per procedure body.
  bool errorsGiven = true;
  /// The variable that takes the result code of operator calls
  /// (dev_error_var); empty when none.
  std::string errorVariable;
};

#endif
