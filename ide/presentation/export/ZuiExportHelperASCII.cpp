#include "presentation/export/ZuiExportHelperASCII.h"

#include "codemodel/lines/ZenProcLine.h"

ZuiExportHelperASCII::ZuiExportHelperASCII() { fixedParamGroups = true; }

void ZuiExportHelperASCII::WriteParamGroupSeparator() { Write(": "); }

void ZuiExportHelperASCII::BeginFunctionBody() {
  Write("\n");
  ++indentLevel;
}

void ZuiExportHelperASCII::EndFunctionBody() {
  Write("\n");
  if (indentLevel > 0)
    --indentLevel;
}

std::string ZuiExportHelperASCII::GetCommentBegin() const { return "#"; }

void ZuiExportHelperASCII::WriteFileHeader() {
  const std::string rule(78, '#');
  Write("%s\n", rule.c_str());
  Write("%s\n", BuildFileHeaderText("# ", "text file").c_str());
  Write("%s\n", rule.c_str());
}

void ZuiExportHelperASCII::WriteProcedureHead(const std::string &name, bool, bool) {
  Write("procedure %s ", name.c_str());
}

void ZuiExportHelperASCII::WriteInputIconicParam(const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteInputIconicVectorParam(int, const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteOutputIconicParam(const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteOutputIconicVectorParam(int, const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteInputControlParam(const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteInputControlVectorParam(int, const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteOutputControlParam(const std::string &name) { Write("%s", name.c_str()); }
void ZuiExportHelperASCII::WriteOutputControlVectorParam(int, const std::string &name) { Write("%s", name.c_str()); }

bool ZuiExportHelperASCII::ExportNonCodeLine(ZenProcLine *line) {
  WriteLineIndent();
  WriteText(LineText(line));
  WriteNewline();
  return true;
}
