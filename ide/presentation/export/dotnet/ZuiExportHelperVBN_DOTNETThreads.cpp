// The Visual Basic .NET texts of par_start lines: a Sub lambda and
// Try/Catch.

#include "presentation/export/dotnet/ZuiExportHelperVBN_DOTNET.h"

void ZuiExportHelperVBN_DOTNET::BeginThreadCallback() {
  EmitLine("devThread = New ZephThread(context, _");
  EmitLine("Sub(DevThreadCB As ZephThread)");
  ++indentLevel;
}

void ZuiExportHelperVBN_DOTNET::EndThreadCallback(int64_t inputs, int64_t outputs) {
  --indentLevel;
  EmitLine("End Sub," + std::to_string(inputs) + "," + std::to_string(outputs) + ")");
}

void ZuiExportHelperVBN_DOTNET::EnsureTupleExists(const std::string &ref) {
  EmitLine("If IsNothing(" + ref + ") Then");
  EmitLine("  " + ref + " = New ZTuple");
  EmitLine("End If");
}

std::string ZuiExportHelperVBN_DOTNET::ThreadInputDeclaration(const std::string &type, const std::string &name,
                                                              const std::string &getter) const {
  // The type names of the callback's copies line up.
  return "Dim " + name + " As " + type + std::string(type.size() < 14 ? 14 - type.size() : 1, ' ') +
         "= devThreadCB." + getter;
}

std::string ZuiExportHelperVBN_DOTNET::ThreadOutputDeclaration(const std::string &type, const std::string &name) const {
  return "Dim " + name + " As " + type + " = Nothing";
}

std::vector<std::string> ZuiExportHelperVBN_DOTNET::BindIntoElementLines(const std::vector<std::string> &indices,
                                                                         const std::string &bind) const {
  std::vector<std::string> lines = {"If True Then", "Dim at_idx As ZTuple = new ZTuple()"};
  for (size_t i = 0; i < indices.size(); ++i)
    lines.push_back("at_idx(" + std::to_string(i) + ") = " + indices[i]);
  lines.push_back(bind + ",at_idx)");
  lines.push_back("End If");
  return lines;
}

void ZuiExportHelperVBN_DOTNET::BeginThreadTry() {
  EmitLine("Try");
  EmitLine("");
  ++indentLevel;
}

void ZuiExportHelperVBN_DOTNET::BeginThreadCatch() { EmitLine("Catch exc As ZarvikException"); }

std::string ZuiExportHelperVBN_DOTNET::DirectCallDeclaration() const {
  return "Dim is_direct_call As Boolean = devThreadCB.IsDirectCall()";
}

void ZuiExportHelperVBN_DOTNET::RethrowIfDirectCall() {
  EmitLine("If is_direct_call Then");
  EmitLine("  Throw exc");
  EmitLine("End If");
}

void ZuiExportHelperVBN_DOTNET::EndThreadTry() { EmitLine("End Try"); }
