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

std::string ZuiExportHelperCS_DOTNET::ThreadInputDeclaration(bool iconic, const std::string &name,
                                                             const std::string &getter) const {
  return std::string(iconic ? "ZObject       " : "ZTuple        ") + name + " = devThreadCB." + getter + ";";
}

std::string ZuiExportHelperCS_DOTNET::ThreadOutputDeclaration(bool iconic, const std::string &name) const {
  return std::string(iconic ? "ZObject       " : "ZTuple        ") + name + ";";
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
