#include "presentation/export/ZuiExporter.h"


#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportLowering.h"
#include "presentation/export/ExportPluginSwitch.h"
#include "presentation/export/ZuiExportHelperASCII.h"
#include "presentation/export/c/ZuiExportHelperC.h"
#include "presentation/export/com/ZuiExportHelperCS_COM.h"
#include "presentation/export/com/ZuiExportHelperVB60_COM.h"
#include "presentation/export/com/ZuiExportHelperVBN_COM.h"
#include "presentation/export/cpp/ZuiExportHelperCPP.h"
#include "presentation/export/dotnet/ZuiExportHelperCPP_DOTNET.h"
#include "presentation/export/dotnet/ZuiExportHelperCS_DOTNET.h"
#include "presentation/export/dotnet/ZuiExportHelperVBN_DOTNET.h"

namespace {

/// ZenLoaderBase takes "-" for the standard output; an export target
/// without a '.' in its file name means it too.
std::string LoaderFileName(const std::string &name) {
  size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (!name.empty() && base.find('.') == std::string::npos)
    return "-";
  return name;
}

ZuiExportHelper *CreateWriter(int language) {
  switch (language) {
  case ExportText:
    return new ZuiExportHelperASCII();
  case ExportC:
    return new ZuiExportHelperC();
  case ExportCpp:
    return new ZuiExportHelperCPP();
  case ExportVB6Com:
    return new ZuiExportHelperVB60_COM();
  case ExportVBNetCom:
    return new ZuiExportHelperVBN_COM();
  case ExportCSharpCom:
    return new ZuiExportHelperCS_COM();
  case ExportVBNetDotNet:
    return new ZuiExportHelperVBN_DOTNET();
  case ExportCSharpDotNet:
    return new ZuiExportHelperCS_DOTNET();
  case ExportCppDotNet:
    return new ZuiExportHelperCPP_DOTNET();
  default:
    return nullptr;
  }
}

} // namespace

ZuiExporter::ZuiExporter(const ZuiExportOptions &options, ExportCollection &collection,
                         bool singleProcedure, const ExportNameTable *names)
    : ZenLoaderBase(LoaderFileName(options.exportFileName), 0, 1, false),
      language(options.exportLanguage),
      exportLocalProcedures(options.localProcBodies),
      exportExternalBodies(options.externalProcBodies),
      outputFileName(options.exportFileName),
      // The export dialog's process-wide switch asks every export for the
      // plug-in interface, also one started from the command line.
      opPluginCode(options.opPluginCode || GetExportOpPluginCode()) {
  if (language < 0 || language > 8)
    throw ZbException(__FILE__, __LINE__, 20011, std::string("unexpected export language in ZuiExporter"));
  writer.reset(CreateWriter(language));
  if (!writer)
    throw ZbException(__FILE__, __LINE__, 20011,
                      std::string("export language ") + std::to_string(language) +
                          " is not available in this build");
  if (language != ExportText)
    writer->SetCollection(&collection);
  writer->SetExportDefLists(&collection.exportDefsFileBegin, &collection.exportDefsFileEnd);
  writer->SetEncoding(options.encoding);
  writer->SetNamespace(SplitNamespace(options.namespaceName));
  writer->SetUseTemplate(options.useTemplate);
  writer->SetTestMode(options.testMode);
  writer->SetSingleProcedureExport(singleProcedure ? 1 : 0);
  writer->SetExportNames(names);
}

ZuiExporter::~ZuiExporter() = default;

std::vector<std::string> ZuiExporter::SplitNamespace(const std::string &text) {
  std::vector<std::string> parts;
  if (text.empty())
    return parts;
  for (char separator : {'.', ':', '/', '\\'}) {
    if (text.find(separator) == std::string::npos)
      continue;
    size_t start = 0;
    while (true) {
      size_t pos = text.find(separator, start);
      std::string part = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
      if (!part.empty())
        parts.push_back(part);
      if (pos == std::string::npos)
        break;
      start = pos + 1;
    }
    return parts;
  }
  parts.push_back(text);
  return parts;
}

void ZuiExporter::Open() {
  OpenFile();
  writer->SetStream(file);
}

void ZuiExporter::Close(bool commit) {
  if (!file)
    return;
  writer->SetStream(nullptr);
  if (commit)
    CommitFile();
  CloseFile();
}

ZenProcedure *ZuiExporter::ExportForm(ZenProcedure *procedure) {
  // The writer may still point at the previous copy.
  writer->SetCurrentProcedure(nullptr);
  exportCopy = MakeExportCopy(procedure);
  return exportCopy.get();
}

void ZuiExporter::ExportProcedure(ZenProcedure *procedure) {
  ZenProcedure *copy = ExportForm(procedure);
  writer->SetCurrentProcedure(copy);
  writer->ExportErrorVarHandling();
  writer->WriteExportDefsBeforeProcedures();
  ExportProcedureDoc(procedure);
  ExportProcedureSignature(procedure, false);
  writer->BeginFunctionBody();
  if (!procedure->IsLocked())
    ExportProcedureBody(copy);
  else
    writer->WriteComment(" procedure body not exported ");
  writer->EndFunctionBody();
  writer->WriteExportDefsAfterProcedures();
  if (opPluginCode) {
    writer->WriteUserOperatorInterface(procedure);
    pluginProcedures.push_back(procedure);
  }
}

void ZuiExporter::WriteUserOperatorDescriptions() {
  if (opPluginCode)
    writer->WriteUserOperatorDescription(pluginProcedures);
}

void ZuiExporter::ExportProcedureDoc(ZenProcedure *procedure) {
  std::string chapter = procedure->GetChapter();
  if (!chapter.empty())
    writer->WriteComment(" Chapter: " + chapter);
  std::string description = procedure->GetShortDescription();
  if (description.empty())
    return;
  size_t start = 0;
  bool first = true;
  while (start <= description.size()) {
    size_t end = description.find('\n', start);
    std::string part = description.substr(start, end == std::string::npos ? std::string::npos : end - start);
    writer->WriteComment((first ? " Short Description: " : std::string(20, ' ')) + part + " ");
    first = false;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
}

void ZuiExporter::ExportProcedureSignature(ZenProcedure *procedure, bool declaration) {
  ZuiExportHelper &w = *writer;
  w.ResetColumn();
  w.WriteIndent();
  w.WriteProcedureHead(w.GetProcedureName(procedure), !procedure->IsPrivate(), declaration);
  w.WriteOpenParen();
  ZenProcInterface *iface = procedure->GetInterface();
  std::vector<ZenParamDescr *> groups[4];
  for (int g = 0; g < 4 && iface; ++g)
    groups[g] = iface->GetParams(g);
  auto laterHasParams = [&](int g) {
    for (int k = g + 1; k < 4; ++k)
      if (!groups[k].empty())
        return true;
    return false;
  };
  for (int g = 0; g < 4; ++g) {
    if (groups[g].empty() && !w.UsesFixedParamGroups())
      continue;
    for (size_t i = 0; i < groups[g].size(); ++i) {
      const ZenParamDescr *param = groups[g][i];
      const int dim = param->GetType().dimension;
      const std::string &name = param->GetName();
      if (dim > 0) {
        if (g == 0) w.WriteInputIconicVectorParam(dim, name);
        else if (g == 1) w.WriteOutputIconicVectorParam(dim, name);
        else if (g == 2) w.WriteInputControlVectorParam(dim, name);
        else w.WriteOutputControlVectorParam(dim, name);
      } else {
        if (g == 0) w.WriteInputIconicParam(name);
        else if (g == 1) w.WriteOutputIconicParam(name);
        else if (g == 2) w.WriteInputControlParam(name);
        else w.WriteOutputControlParam(name);
      }
      if (i + 1 < groups[g].size()) {
        w.WriteArgSeparator();
        if (w.GetColumn() > 80)
          w.WrapSignatureLine();
      }
    }
    if (w.UsesFixedParamGroups()) {
      if (g < 3)
        w.WriteParamGroupSeparator();
    } else if (laterHasParams(g)) {
      w.WriteArgSeparator();
    }
    if (laterHasParams(g) && w.GetColumn() > 80)
      w.WrapSignatureLine();
  }
  w.WriteCloseParen();
}

void ZuiExporter::ExportProcedureBody(ZenProcedure *exportCopy) {
  writer->SetCurrentProcedure(exportCopy);
  writer->DeclareLocalVariables();
  for (uint64_t i = 0; i < exportCopy->GetLineCount(); ++i) {
    ZenProcLine *line = exportCopy->GetLine(i);
    writer->SetCurrentLine(line);
    writer->BeginProgLine(line);
    if (!writer->ExportNonCodeLine(line) && !writer->ExportProgLine(line))
      ExportOperatorLine(line);
    writer->EndProgLine();
    writer->SetCurrentLine(nullptr);
  }
  writer->WriteProcedureEnd(false);
}

void ZuiExporter::ExportOperatorLine(ZenProcLine *line) {
  ZuiExportHelper &w = *writer;
  int64_t counts[4];
  line->GetParamCounts(counts);
  w.ResetColumn();
  w.WriteOperatorName(line);
  w.WriteOpenParen();
  for (int g = 0; g < 4; ++g) {
    for (int64_t i = 0; i < counts[g]; ++i) {
      w.WriteCallArgument(line, g, static_cast<uint64_t>(i));
      if (i + 1 < counts[g])
        w.WriteArgSeparator();
    }
    bool later = false;
    for (int k = g + 1; k < 4; ++k)
      later = later || counts[k] > 0;
    if (counts[g] > 0 && later) {
      w.WriteArgSeparator();
      if (w.GetColumn() > 80)
        w.WrapSignatureLine();
    }
  }
  w.WriteCloseParen();
  w.WriteStatementEnd();
  w.WriteNewline();
}

void ZuiExporter::WriteProtectedWarning() {
  const char *const lines[] = {
      "------------------------------ WARNING ------------------------------",
      "                                                                     ",
      "   At least one protected procedure could not be exported.           ",
      "   Exported code might be inconsistent.                              ",
      "                                                                     ",
      "---------------------------------------------------------------------"};
  for (const char *line : lines)
    writer->WriteComment(line);
  writer->WriteNewline();
}
