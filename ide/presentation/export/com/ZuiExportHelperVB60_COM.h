//===- ZuiExportHelperVB60_COM.h - Writer of Visual Basic 6 for the COM interface -*- C++ -*-===//
//
// One module (.bas) whose Subs are the procedures. Visual Basic 6 has no
// structured exceptions: try blocks are written as comments, and an error
// variable is filled by the procedure's error handler ("On Error Goto").
// An output that is also an input of its call goes into a temporary that
// is assigned after the call.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERVB60_COM_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERVB60_COM_H

#include "presentation/export/com/ZuiExportHelperCOM.h"

#include <vector>

class ZuiExportHelperVB60_COM : public ZuiExportHelperCOM {
public:
  ZuiExportHelperVB60_COM();

  std::string GetCommentBegin() const override { return "'"; }
  void WriteDeclarationEnd() override {}
  void WriteStatementEnd() override {}
  void BeginFunctionBody() override;
  void EndFunctionBody() override;
  void WrapSignatureLine() override;

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
  void WriteModuleBegin(const std::string &name) override;
  void DeclareGlobalVariables() override;
  void WriteModuleEnd() override;
  void WriteFileEnd() override;
  void WriteGlobalVariableAccessors(bool declarationsOnly) override;
  void WriteMainGuardBegin() override;
  void WriteAppMain() override;
  void WriteMainGuardEnd() override;

  void WriteProcedureHead(const std::string &name, bool isPublic, bool declaration) override;
  void WriteMainProcedureHead() override;
  void WriteInputIconicParam(const std::string &name) override;
  void WriteOutputIconicParam(const std::string &name) override;
  void WriteInputControlParam(const std::string &name) override;
  void WriteOutputControlParam(const std::string &name) override;

  void ExportErrorVarHandling() override;
  bool ExportNonCodeLine(ZenProcLine *line) override;
  void DeclareLocalVariables() override;
  bool ExportProgLine(ZenProcLine *line) override;
  void WriteProcedureEnd(bool earlyReturn) override;

protected:
  const char *LanguageName() const override { return "Visual Basic 6"; }
  std::string EmptyTuple() const override { return "Null"; }
  std::string StringConstant(const std::string &text) const override;
  std::string RealConstant(double value) const override;
  std::string StatementEnd() const override { return std::string(); }
  bool HasGlobals() const override { return true; }
  void WriteBasicLoopEndEvents() override { WriteLoopEndEvents("DoEvents"); }

  std::string ControlRef(const std::string &name) const override;
  std::string IconicRef(const std::string &name) const override;
  std::string TargetRef(const std::string &name) const override;
  void WriteBack(const std::string &name) override;

  /// Outputs that are also inputs of the call go through OTemp/CTemp.
  void ExportCall(ZenProcLine *line) override;
  std::string CallPrefix() const override { return "Call "; }
  // The copies of the other COM writers are not used here.
  void CopyIconicInput(const std::string &) override {}
  void CopyControlInput(const std::string &) override {}
  void ReleaseIconicOutputs(ZenProcLine *) override {}
  std::string IconicCopy(long) const override { return std::string(); }
  std::string ControlCopy(long) const override { return std::string(); }
  std::string IconicOutput(const std::string &ref) const override { return ref; }
  std::string ControlOutput(const std::string &ref) const override { return ref; }
  void ReleaseIconicCopy(long) override {}
  std::string ErrorWorkingCopyDecl(const std::string &name) const override {
    return "ExpTmpLocalVar_" + name + " As Variant";
  }
  std::string ErrorNumberDecl(const std::string &name) const override { return "zv_" + name + " As Long"; }

private:
  /// The line itself, inside the window guard of ExportProgLine.
  bool ExportLineBody(ZenProcLine *line);
  void WriteHelperRoutines() override;
  bool IsGlobal(const std::string &name) const;

  /// Globals the current procedure declares: worked on in ExpTmpLocalVar_.
  std::vector<ExportVariable> globals;
  /// Lines between a catch and its endtry are comments.
  int catchDepth = 0;
};

#endif
