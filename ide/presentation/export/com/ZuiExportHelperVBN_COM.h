//===- ZuiExportHelperVBN_COM.h - Writer of Visual Basic .NET for the COM interface -*- C++ -*-===//
//
// One module whose Subs are the procedures; values are variants (Object),
// iconic objects ZUntypedObjectX, library failures COMException objects.
// The module carries the routines that turn exceptions into tuples.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERVBN_COM_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERVBN_COM_H

#include "presentation/export/com/ZuiExportHelperCOM.h"

class ZuiExportHelperVBN_COM : public ZuiExportHelperCOM {
public:
  ZuiExportHelperVBN_COM();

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
  void WriteModuleEnd() override;
  void WriteAppMain() override;
  void WriteFileEnd() override;

  void WriteProcedureHead(const std::string &name, bool isPublic, bool declaration) override;
  void WriteMainProcedureHead() override;
  void WriteInputIconicParam(const std::string &name) override;
  void WriteOutputIconicParam(const std::string &name) override;
  void WriteInputControlParam(const std::string &name) override;
  void WriteOutputControlParam(const std::string &name) override;

  void DeclareLocalVariables() override;
  bool ExportProgLine(ZenProcLine *line) override;
  void WriteProcedureEnd(bool earlyReturn) override;

protected:
  const char *LanguageName() const override { return "Visual Basic .NET"; }
  std::string EmptyTuple() const override { return "System.DBNull.Value"; }
  std::string StringConstant(const std::string &text) const override;
  std::string RealConstant(double value) const override;
  std::string StatementEnd() const override { return std::string(); }
  void WriteBasicLoopEndEvents() override { WriteLoopEndEvents("System.Windows.Forms.Application.DoEvents()"); }

  void CopyIconicInput(const std::string &ref) override;
  void CopyControlInput(const std::string &ref) override;
  void ReleaseIconicOutputs(ZenProcLine *line) override;
  std::string IconicCopy(long count) const override { return "OTemp(SP_O-" + std::to_string(count) + ")"; }
  std::string ControlCopy(long count) const override { return "CTemp(SP_C-" + std::to_string(count) + ")"; }
  std::string IconicOutput(const std::string &ref) const override { return ref; }
  std::string ControlOutput(const std::string &ref) const override { return ref; }
  void ReleaseIconicCopy(long number) override;

private:
  /// The line itself, inside the window guard of ExportProgLine.
  bool ExportLineBody(ZenProcLine *line);
  void WriteHelperRoutines() override;
  /// A COM object is released only when there is one.
  std::string Release(const std::string &ref) const override;
  std::string ErrorNumberDecl(const std::string &name) const override { return "zv_" + name + " As Integer"; }
  bool GuardsBody() const;

  std::string moduleName;
  bool iconicLocals = false;
};

#endif
