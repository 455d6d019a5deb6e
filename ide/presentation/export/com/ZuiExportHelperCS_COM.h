//===- ZuiExportHelperCS_COM.h - Writer of C# for the COM interface -*- C++ -*-===//
//
// One partial class ZephrelExport whose methods are the procedures; values
// are variants (object), iconic objects ZUntypedObjectX, library failures
// COMException objects. The class carries the routines that turn
// exceptions into tuples and back.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERCS_COM_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERCS_COM_H

#include "presentation/export/com/ZuiExportHelperCOM.h"

#include <vector>

class ZuiExportHelperCS_COM : public ZuiExportHelperCOM {
public:
  ZuiExportHelperCS_COM();

  std::string GetCommentBegin() const override { return "//"; }

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
  /// The class begin and end of every export; the application class
  /// follows only a program's.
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
  const char *LanguageName() const override { return "C#"; }
  std::string EmptyTuple() const override { return "null"; }
  std::string StringConstant(const std::string &text) const override;
  std::string RealConstant(double value) const override;
  std::string StatementEnd() const override { return ";"; }

  void CopyIconicInput(const std::string &ref) override;
  void CopyControlInput(const std::string &ref) override;
  void ReleaseIconicOutputs(ZenProcLine *line) override;
  std::string IconicCopy(long count) const override { return "OTemp[SP_O-" + std::to_string(count) + "]"; }
  std::string ControlCopy(long count) const override { return "CTemp[SP_C-" + std::to_string(count) + "]"; }
  std::string IconicOutput(const std::string &ref) const override { return "out " + ref; }
  std::string ControlOutput(const std::string &ref) const override { return "out " + ref; }
  void ReleaseIconicCopy(long number) override;

private:
  /// The line itself, inside the window guard of ExportProgLine.
  bool ExportLineBody(ZenProcLine *line);
  std::vector<std::string> WindowGuardBegin() const override {
    return {"if (COMExpWinHandleStack.IsOpen() != 0)", "{"};
  }
  std::string WindowGuardEnd() const override { return "}"; }
  void WriteHelperRoutines() override;
  void WriteExceptionRoutines();
  void WriteExtendVar();
  /// A COM object is released only when there is one.
  std::string Release(const std::string &ref) const override;
  std::string ErrorVariableTypeWord() const override { return "object"; }
  /// Assigned, as C# reads nothing that is not definitely assigned.
  std::string ErrorWorkingCopyDecl(const std::string &name) const override {
    return "ExpTmpLocalVar_" + name + " = null";
  }
  std::string ErrorNumberDecl(const std::string &name) const override { return "zv_" + name + " = null"; }
  void WriteFor(ZenProcLine *line);
  /// A switch section must not fall through in C#: the next label is
  /// jumped to explicitly unless the section ended with a jump.
  void EndSwitchSection(const std::string &jump);
  bool GuardsBody() const;
  /// Whether C#'s definite assignment needs "=null" for the local: a
  /// control variable not written at the body's top level, with errors
  /// raised, before its first reading; every object.
  bool NeedsNullInit(const ExportVariable &var) const;

  bool programExported = false;
  bool iconicLocals = false;
  /// Per open switch: a section has begun.
  std::vector<bool> switchSections;
};

#endif
