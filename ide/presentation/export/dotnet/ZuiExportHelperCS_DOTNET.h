//===- ZuiExportHelperCS_DOTNET.h - Writer of C# for the .NET interface -*- C++ -*-===//
//
// One partial class ZephrelExport whose methods are the procedures. Values
// are ZTuple and ZObject objects; outputs are "out" arguments; library
// failures are ZarvikException objects.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERCS_DOTNET_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERCS_DOTNET_H

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include <cstdint>
#include <vector>

class ZuiExportHelperCS_DOTNET : public ZuiExportHelperDOTNET {
public:
  ZuiExportHelperCS_DOTNET();

  std::string GetCommentBegin() const override { return "//"; }

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
  void WriteModuleBegin(const std::string &name) override;
  /// Exports of libraries and external procedures end the class without
  /// the application class.
  void WriteModuleEnd() override { WriteClassEnd(true); }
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
  bool ExportProgLine(ZenProcLine *line) override;
  void WriteProcedureEnd(bool earlyReturn) override;
  /// A started call runs in a delegate written where the line stands.
  void DeclareParallelWrappers() override {}
  void DefineParallelWrappers() override {}

protected:
  const char *LanguageName() const override { return "C#"; }
  std::string StringLiteral(const std::string &text) const override;
  std::string NewTuple(const std::string &value) const override { return "new ZTuple(" + value + ")"; }
  std::string OpenIndex() const override { return "["; }
  std::string CloseIndex() const override { return "]"; }
  std::vector<std::string> EnsureTupleLines(const std::string &ref) const override {
    return {"if (" + ref + " == null)", "  " + ref + " = new ZTuple();"};
  }
  std::string TempTupleDeclaration(const std::string &name) const override { return "ZTuple " + name + ";"; }
  std::string TempTupleTypeName() const override { return "ZTuple"; }
  /// Initialised, as C# reads nothing that is not definitely assigned.
  std::string ErrorVariableDeclName(const std::string &name, bool procedureVariable) const override {
    return procedureVariable ? WorkingCopy(name) + " = new ZTuple()" : "zv_" + name + " = null";
  }
  void BeginDisposeBlock() override;
  void EndDisposeBlock() override;
  void BeginSuppressedErrors() override;
  void EndSuppressedErrors() override;
  std::string CopyDeclaration(const std::string &type, const std::string &name,
                              const std::string &source) const override {
    return type + " " + name + " = new " + type + "(" + source + ");";
  }

  // par_start texts (*Threads.cpp).
  std::string StatementEndText() const override { return ";"; }
  std::string OutMarker() const override { return "out "; }

  // Call frames (*Lines.cpp).
  void WriteTemporaryAssignment(const std::string &type, const std::string &name, const std::string &value) override;
  std::string TemporaryBlockEnd() const override { return "}"; }
  std::vector<std::string> WindowGuardBegin() const override { return {"if (ZephWindowStack.IsOpen())", "{"}; }
  std::string WindowGuardEnd() const override { return "}"; }
  bool OwnsCallArguments() const override { return true; }
  void OpenTemporaryBlock() override;
  void CloseCallBlock(bool usingBlock, bool temporaries) override;
  std::string TemporaryDeclaration(bool iconic, int dimension, const std::string &name) const override;
  bool SharesCallLines() const override { return true; }
  std::string BooleanText(bool value) const override { return value ? "true" : "false"; }
  void BeginThreadCallback() override;
  void EndThreadCallback(int64_t inputs, int64_t outputs) override;
  void EnsureTupleExists(const std::string &ref) override;
  std::vector<std::string> ThreadIdIntoElementLines(const std::string &target) const override {
    return {"{", "ZTuple TmpThreadId;", "devThread.ParStart(out TmpThreadId);", target + " = TmpThreadId;", "}"};
  }
  std::string ThreadInputDeclaration(const std::string &type, const std::string &name,
                                     const std::string &getter) const override;
  std::string ThreadOutputDeclaration(const std::string &type, const std::string &name) const override;
  std::vector<std::string> BindIntoElementLines(const std::vector<std::string> &indices,
                                                const std::string &bind) const override;
  void BeginThreadTry() override;
  void BeginThreadCatch() override;
  std::string DirectCallDeclaration() const override;
  void RethrowIfDirectCall() override;
  void EndThreadTry() override;

private:
  /// The line itself, inside the window guard of ExportProgLine.
  bool ExportLineBody(ZenProcLine *line);
  void WriteTestHarness(bool program);
  void WriteClassEnd(bool noApplication);
  /// A switch section must not fall through in C#: the next label is
  /// jumped to explicitly unless the section ended with a jump.
  void EndSwitchSection(const std::string &nextLabel);
  /// `call` completed by its last argument, an out argument into `target`.
  void EmitOutCall(const std::string &call, const ZenParseTree *out, const std::string &target,
                   const std::string &temporary);

  /// Per open try block, for the name of its exception variable.
  int tryDepth = 0;
  /// The procedure starts threads: its body runs in a thread context.
  bool hasParStart = false;
  /// The last code line was break, continue, return or throw.
  bool lastWasJump = false;
  /// Per open switch: a section has begun.
  std::vector<bool> switchSections;
};

#endif
