//===- ZuiExportHelperVBN_DOTNET.h - Writer of Visual Basic .NET for the .NET interface -*- C++ -*-===//
//
// One module whose Subs are the procedures. Outputs are ByRef arguments,
// a continue or a break out of a Select Case jumps to a label at the end
// of its block, and library failures are ZarvikException objects.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERVBN_DOTNET_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERVBN_DOTNET_H

#include "presentation/export/ExportBasicBlocks.h"
#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"


class ZuiExportHelperVBN_DOTNET : public ZuiExportHelperDOTNET {
public:
  ZuiExportHelperVBN_DOTNET();

  std::string GetCommentBegin() const override { return "'"; }
  void WriteDeclarationEnd() override {}
  void WriteStatementEnd() override {}
  void BeginFunctionBody() override;
  void EndFunctionBody() override;
  /// Visual Basic continues a line only after " _".
  void WrapSignatureLine() override;

  void WriteFileHeader() override;
  void WriteIncludes(bool program) override;
  void WriteFilePrologue(ZenProgram *program, const ExportProcedureSet &procedures,
                         const std::string &outputFileName) override;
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
  bool ExportProgLine(ZenProcLine *line) override;
  void WriteProcedureEnd(bool earlyReturn) override;
  /// A started call runs in a lambda written where the line stands.
  void DeclareParallelWrappers() override {}
  void DefineParallelWrappers() override {}

protected:
  const char *LanguageName() const override { return "Visual Basic .NET"; }
  std::string StringLiteral(const std::string &text) const override;
  std::string NewTuple(const std::string &value) const override { return "new ZTuple(" + value + ")"; }
  std::string OpenIndex() const override { return "("; }
  std::string CloseIndex() const override { return ")"; }
  std::vector<std::string> EnsureTupleLines(const std::string &ref) const override {
    return {"If IsNothing(" + ref + ") Then", "  " + ref + " = New ZTuple", "End If"};
  }
  std::string TempTupleDeclaration(const std::string &name) const override {
    return "Dim " + name + " As ZTuple = Nothing";
  }
  std::string TempTupleTypeName() const override { return "Dim"; }
  std::string ErrorVariableDeclName(const std::string &name, bool procedureVariable) const override {
    return procedureVariable ? WorkingCopy(name) + " As ZTuple = New ZTuple" : "zv_" + name + " As ZTuple";
  }
  void BeginDisposeBlock() override;
  void EndDisposeBlock() override;
  void BeginSuppressedErrors() override;
  void EndSuppressedErrors() override;
  std::string CopyDeclaration(const std::string &type, const std::string &name,
                              const std::string &source) const override {
    return "Dim " + name + " As " + type + " = new " + type + "(" + source + ")";
  }

  // par_start texts (*Threads.cpp).
  std::string StatementEndText() const override { return std::string(); }
  std::string OutMarker() const override { return std::string(); }

  // Call frames (*Lines.cpp).
  void WriteTemporaryAssignment(const std::string &type, const std::string &name, const std::string &value) override;
  std::string TemporaryBlockEnd() const override { return "End If"; }
  std::vector<std::string> WindowGuardBegin() const override { return {"If (ZephWindowStack.IsOpen()) Then"}; }
  std::string WindowGuardEnd() const override { return "End If"; }
  bool OwnsCallArguments() const override { return true; }
  void OpenTemporaryBlock() override;
  void CloseCallBlock(bool usingBlock, bool temporaries) override;
  std::string TemporaryDeclaration(bool iconic, int dimension, const std::string &name) const override;
  std::string SubstituteMarker() const override { return " "; }
  std::string ContinuationMark() const override { return " _"; }
  std::string BooleanText(bool value) const override { return value ? "True" : "False"; }
  void BeginThreadCallback() override;
  void EndThreadCallback(int64_t inputs, int64_t outputs) override;
  void EnsureTupleExists(const std::string &ref) override;
  std::vector<std::string> ThreadIdIntoElementLines(const std::string &target) const override {
    return {"If True Then", "Dim TmpThreadId As ZTuple = new ZTuple()", "devThread.ParStart(TmpThreadId)",
            target + " = TmpThreadId", "End If"};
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
  /// A condition: the expression in parentheses when it is a constant.
  std::string Condition(ZenProcLine *line);
  void WriteLoopEndEvents();

  int tryDepth = 0;
  /// The procedure starts threads: its body runs in a thread context.
  bool hasParStart = false;
  bool lastWasJump = false;
  ExportBasicBlocks blocks;
};

#endif
