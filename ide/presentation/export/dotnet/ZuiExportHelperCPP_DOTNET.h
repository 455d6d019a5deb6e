//===- ZuiExportHelperCPP_DOTNET.h - C++ for the .NET interface -*- C++ -*-===//
//
// The .NET base alone: no file frame, no declarations and no statements of
// a language of its own. The driver writes every line in its generic form
// (operator calls with their argument texts, comments for lines without
// code), which is what a C++/CLI project adapts by hand. The batch
// conversion never picks it; the export driver accepts its language code.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERCPP_DOTNET_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERCPP_DOTNET_H

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

class ZuiExportHelperCPP_DOTNET : public ZuiExportHelperDOTNET {
public:
  ~ZuiExportHelperCPP_DOTNET() override;

protected:
  // The base's statement writers are never reached (no ExportProgLine);
  // these texts are C++/CLI's for completeness.
  const char *LanguageName() const override { return "C++ (.NET)"; }
  std::string StringLiteral(const std::string &text) const override;
  std::string NewTuple(const std::string &value) const override { return "gcnew ZTuple(" + value + ")"; }
  std::string StatementEndText() const override { return ";"; }
  std::string OutMarker() const override { return std::string(); }
  std::string BooleanText(bool value) const override { return value ? "true" : "false"; }
  std::string OpenIndex() const override { return "["; }
  std::string CloseIndex() const override { return "]"; }
  std::vector<std::string> EnsureTupleLines(const std::string &) const override { return {}; }
  std::string TempTupleDeclaration(const std::string &name) const override { return "ZTuple^ " + name + ";"; }
  std::string CopyDeclaration(const std::string &type, const std::string &name,
                              const std::string &source) const override {
    return type + "^ " + name + " = gcnew " + type + "(" + source + ");";
  }
  std::string ThreadInputDeclaration(const std::string &, const std::string &, const std::string &) const override {
    return std::string();
  }
  std::string ThreadOutputDeclaration(const std::string &, const std::string &) const override { return std::string(); }
  std::vector<std::string> BindIntoElementLines(const std::vector<std::string> &, const std::string &) const override {
    return {};
  }
  std::string DirectCallDeclaration() const override { return std::string(); }
  void BeginThreadCallback() override {}
  void EndThreadCallback(int64_t, int64_t) override {}
  void EnsureTupleExists(const std::string &) override {}
  std::vector<std::string> ThreadIdIntoElementLines(const std::string &) const override { return {}; }
  void BeginThreadTry() override {}
  void BeginThreadCatch() override {}
  void RethrowIfDirectCall() override {}
  void EndThreadTry() override {}
  void WriteTemporaryAssignment(const std::string &, const std::string &, const std::string &) override {}
  std::string TemporaryBlockEnd() const override { return std::string(); }
  void BeginDisposeBlock() override {}
  void EndDisposeBlock() override {}
  void BeginSuppressedErrors() override {}
  void EndSuppressedErrors() override {}
  std::string TempTupleTypeName() const override { return "ZTuple^"; }
  std::string ErrorVariableDeclName(const std::string &name, bool) const override { return name; }
};

#endif
