// The C# texts of par_start lines: an anonymous delegate and try/catch.

#include "presentation/export/dotnet/ZuiExportHelperCS_DOTNET.h"

void ZuiExportHelperCS_DOTNET::BeginThreadCallback() {
  EmitLine("devThread = new ZephThread(context,");
  EmitLine("  (ZephThread.ProcCallback) delegate(ZephThread devThreadCB)");
  EmitLine("{");
  ++indentLevel;
}

void ZuiExportHelperCS_DOTNET::EndThreadCallback(int64_t inputs, int64_t outputs) {
  --indentLevel;
  EmitLine("}," + std::to_string(inputs) + "," + std::to_string(outputs) + ");");
}

void ZuiExportHelperCS_DOTNET::EnsureTupleExists(const std::string &ref) {
  EmitLine("if (" + ref + " == null)");
  EmitLine("  " + ref + " = new ZTuple();");
}

namespace {
/// The type names of the callback's copies line up.
std::string PaddedType(const std::string &type) {
  return type + std::string(type.size() < 14 ? 14 - type.size() : 1, ' ');
}
} // namespace

std::string ZuiExportHelperCS_DOTNET::ThreadInputDeclaration(const std::string &type, const std::string &name,
                                                             const std::string &getter) const {
  return PaddedType(type) + name + " = devThreadCB." + getter + ";";
}

std::string ZuiExportHelperCS_DOTNET::ThreadOutputDeclaration(const std::string &type, const std::string &name) const {
  return PaddedType(type) + name + ";";
}

std::vector<std::string> ZuiExportHelperCS_DOTNET::BindIntoElementLines(const std::vector<std::string> &indices,
                                                                        const std::string &bind) const {
  std::vector<std::string> lines = {"{ZTuple at_idx = new ZTuple();"};
  for (size_t i = 0; i < indices.size(); ++i)
    lines.push_back("at_idx[" + std::to_string(i) + "] = " + indices[i] + ";");
  lines.push_back(bind + ",at_idx);");
  lines.push_back("}");
  return lines;
}

void ZuiExportHelperCS_DOTNET::BeginThreadTry() {
  EmitLine("try");
  EmitLine("{");
  ++indentLevel;
}

void ZuiExportHelperCS_DOTNET::BeginThreadCatch() {
  EmitLine("}");
  EmitLine("catch (ZarvikException exc)");
  EmitLine("{");
}

std::string ZuiExportHelperCS_DOTNET::DirectCallDeclaration() const {
  return "bool is_direct_call = devThreadCB.IsDirectCall();";
}

void ZuiExportHelperCS_DOTNET::RethrowIfDirectCall() {
  EmitLine("if (is_direct_call)");
  EmitLine("  throw exc;");
}

void ZuiExportHelperCS_DOTNET::EndThreadTry() { EmitLine("}"); }
