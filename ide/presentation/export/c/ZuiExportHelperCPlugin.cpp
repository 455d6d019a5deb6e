// The user plug-in interface of exported C procedures: a function of the
// library's plug-in form per procedure, its description as XML text, and
// the table the library's plug-in loader asks for (GetPluginOpDescrs).

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenParamDescr.h"

namespace {

const char *const kDashes = "---------------------------------------------------------------------";

/// A line of text inside a C string literal.
std::string Quoted(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

std::string FunctionName(const std::string &procedure) { return "_UserOp_" + procedure + "_"; }
std::string DescriptionName(const std::string &procedure) { return "_UserOp_" + procedure + "_XmlDescr_"; }

} // namespace

void ZuiExportHelperC::WriteUserOperatorInterface(ZenProcedure *procedure) {
  const std::string name = GetProcedureName(procedure);
  const std::string function = FunctionName(name);
  WriteNewline();
  WriteComment(kDashes);
  WriteComment("interface for using the exported procedure as a user plugin operator");
  WriteComment(kDashes);
  Write("#ifdef _WIN32\n__declspec(dllexport)\n#endif\n");
  Write("long %s(Zobject io[], Zobject oo[],\n     %s Ztuple ic[], Ztuple oc[])\n", function.c_str(),
        std::string(function.size(), ' ').c_str());
  Write("{\n  %s(", name.c_str());
  ZenProcInterface *iface = procedure->GetInterface();
  const char *const arrays[4] = {"io", "oo", "ic", "oc"};
  std::string signature = name + "(";
  bool first = true;
  for (int g = 0; g < 4; ++g) {
    const std::vector<ZenParamDescr *> params = iface ? iface->GetParams(g) : std::vector<ZenParamDescr *>();
    for (size_t j = 0; j < params.size(); ++j) {
      Write("%s%s%s[%zu]", first ? "" : ",", g % 2 ? "&" : "", arrays[g], j);
      first = false;
      signature += (j ? "," : "") + params[j]->GetName();
    }
    if (g < 3)
      signature += ":";
  }
  signature += ")";
  // A failure inside the procedure is the operator's result, as the
  // library reports a failing operator.
  Write(");\n  return zc_take_error_code();\n}\n");
  Write("const char %s[] =\n", DescriptionName(name).c_str());
  Write(" \"<operator name='%s' func='%s'>\\n\"\n", Quoted(signature).c_str(), function.c_str());
  if (ZenProcDocu *docu = procedure->GetDocu()) {
    std::string xml;
    docu->WriteXml(xml);
    size_t start = 0;
    while (start < xml.size()) {
      size_t end = xml.find('\n', start);
      if (end == std::string::npos)
        end = xml.size();
      Write("  \"%s\\n\"\n", Quoted(ConvertText(xml.substr(start, end - start))).c_str());
      start = end + 1;
    }
  }
  Write(" \"</operator>\\n\";\n");
}

void ZuiExportHelperC::WriteUserOperatorDescription(const std::vector<ZenProcedure *> &procedures) {
  if (procedures.empty())
    return;
  WriteComment(kDashes);
  WriteComment("interface for using the exported procedures as user plugin operators");
  WriteComment(kDashes);
  Write("const char* all_op_descrs[] = {\n");
  for (ZenProcedure *procedure : procedures)
    Write("  %s,\n", DescriptionName(GetProcedureName(procedure)).c_str());
  Write("  NULL\n};\n#ifdef _WIN32\n__declspec(dllexport)\n#endif\n");
  Write("const char** GetPluginOpDescrs()\n{\n  return all_op_descrs;\n}\n");
}
