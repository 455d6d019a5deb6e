//===- ZenPluginLoader.cpp - Loading user operator plug-ins ---------------===//
//
// Plug-ins are the shared objects named by ZEPH_USER_PLUGINS: ";"-separated
// entries, each a ".so" file or a directory whose ".so" files are loaded
// (not its subdirectories). Their operators become user operators.
//
//===----------------------------------------------------------------------===//

#include "operatordb/ZenOperatorDB.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "infra/ZbException.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenPluginOpDef.h"
#include "operatordb/ZenPluginOpInfoHelper.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/text/ZenString.h"
#include "utilities/ZenTuple.h"
#include "utilities/ZenXml.h"
#include "utilities/text/ZenXmlChars.h"

#include <zarvik/zdynlib.h>
#include <zarvik/zoperators.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr const char *PluginSuffix = ".so";

void ReportSkipped(const std::string &path, const std::string &what,
                   const std::string &reason) {
  std::fprintf(stderr, "user operator plug-in %s: %s skipped: %s\n",
               path.c_str(), what.c_str(), reason.c_str());
}

/// The plain files of `directory` through the library's list_files; false
/// when it cannot be listed.
bool ListFiles(const std::string &directory, const ZenTuple &options,
               std::list<std::string> &files) {
  int op = ZFindProcNumber("list_files");
  if (op < 0)
    return false;
  ZenTuple dir(directory.c_str());
  Zctuple in[2] = {dir, options};
  Zctuple out[1];
  if (T_call_zarvik_by_id(op, nullptr, nullptr, in, out) != Z_MSG_TRUE)
    return false;
  ZenTuple names;
  names.Adopt(out[0]);
  for (Zlong i = 0; i < names.Length(); ++i)
    if (names.GetElemType(i) == Z_TYPE_STRING)
      files.push_back(names.GetS(i));
  return true;
}

bool IsElementNamed(xmlNodePtr node, const char *name) {
  return node && node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

std::string Attribute(xmlNodePtr element, const char *name) {
  ZenXmlChars value(
      xmlGetProp(element, reinterpret_cast<const xmlChar *>(name)));
  return value.CStr() ? value.CStr() : "";
}

/// What the documentation says of one parameter.
struct ParamDocu {
  std::string semType;
  std::string defaultType;
  std::string defaultValue;
  bool hasDefault = false;
  std::list<std::string> values;
};

ParamDocu ReadParamDocu(const ZenProcDocu &docu, const std::string &name,
                        bool iconic) {
  ParamDocu result;
  docu.GetParamText(result.semType, name, "sem_type");
  if (result.semType.empty())
    result.semType = iconic ? "object" : "any";
  docu.GetParamText(result.defaultValue, name, "default_value");
  result.hasDefault = !result.defaultValue.empty();
  docu.GetParamData(name, "values", result.values);
  if (result.values.empty())
    docu.GetParamData(name, "value_list", result.values);
  docu.GetParamText(result.defaultType, name, "default_type");
  if (result.defaultType.empty())
    result.defaultType = iconic ? "object" : "tuple";
  return result;
}

} // namespace

int ZenOperatorDB::LoadUserPlugins() {
  std::string value = GetEnvString("ZEPH_USER_PLUGINS");
  if (value.empty())
    return 0;
  ZenTuple options(std::list<std::string>{"files", "follow_links"});
  int total = 0;
  auto load = [&](const std::string &path) {
    int added = LoadPlugin(path);
    if (added > 0)
      total += added;
  };
  for (const std::string &entry : SplitString(value, ';')) {
    if (EndsWith(entry, PluginSuffix)) {
      load(entry);
      continue;
    }
    std::list<std::string> files;
    if (!ListFiles(entry, options, files))
      continue;
    for (const std::string &file : files)
      if (EndsWith(file, PluginSuffix))
        load(file);
  }
  return total;
}

int ZenOperatorDB::LoadPlugin(const std::string &path) {
  ZDynLibHandle library = nullptr;
  if (ZDynLibOpen(path.c_str(), &library, 0) != Z_MSG_TRUE)
    return -1;
  void *symbol = nullptr;
  if (ZDynLibLookup(library, "GetPluginVersion", &symbol, 0) == Z_MSG_TRUE &&
      symbol)
    reinterpret_cast<const char *(*)()>(symbol)();

  int count = 0;
  symbol = nullptr;
  if (ZDynLibLookup(library, "GetPluginOperators", &symbol, 0) ==
          Z_MSG_TRUE &&
      symbol) {
    ZenPluginOpDef **defs = reinterpret_cast<ZenPluginOpDef **(*)()>(symbol)();
    // A plug-in is foreign code: a missing array is reported, not followed.
    if (!defs)
      ReportSkipped(path, "GetPluginOperators", "no operator array");
    for (; defs && *defs; ++defs) {
      const ZenPluginOpDef &def = **defs;
      ZenGenFuncOperator *descr = nullptr;
      try {
        descr = new (std::nothrow) ZenGenFuncOperator(
            def.name, def.function, def.inputIconic, def.outputIconic,
            def.inputControl, def.outputControl);
      } catch (const ZbException &error) {
        ReportSkipped(path, def.name ? def.name : "", error.GetMessage());
        continue;
      }
      if (!descr)
        throw ZbException(__FILE__, __LINE__, 20030,
                          "user defined operator description");
      descr->SetKind(ZenOperationId::KindUserOperator);
      m_userOperators->Append(descr);
      ++count;
    }
  }

  symbol = nullptr;
  if (ZDynLibLookup(library, "GetPluginOpDescrs", &symbol, 0) == Z_MSG_TRUE &&
      symbol) {
    const char **texts = reinterpret_cast<const char **(*)()>(symbol)();
    if (!texts)
      ReportSkipped(path, "GetPluginOpDescrs", "no description array");
    for (; texts && *texts; ++texts) {
      ZenGenFuncOperator *descr = nullptr;
      try {
        descr = ReadPluginOpDescr(*texts, library, nullptr);
      } catch (const ZbException &error) {
        // One bad description costs its operator, not the start-up.
        ReportSkipped(path, "operator description", error.GetMessage());
        continue;
      }
      if (!descr) {
        ReportSkipped(path, "operator description", "not a valid description");
        continue;
      }
      descr->SetKind(ZenOperationId::KindUserOperator);
      m_userOperators->Append(descr);
      ++count;
    }
  }

  if (count == 0)
    ZDynLibClose(library);
  return count;
}

ZenGenFuncOperator *ZenOperatorDB::ReadPluginOpDescr(const char *text,
                                                     void *library,
                                                     void *function) {
  ZenXml xml;
  xmlNodePtr root = xml.ParseString(text);
  if (!IsElementNamed(root, "operator"))
    return nullptr;
  std::string signature = Attribute(root, "name");
  std::string funcName = Attribute(root, "func");
  if (!function && ZDynLibLookup(library, funcName.c_str(), &function, 0) !=
                       Z_MSG_TRUE)
    return nullptr;

  size_t open = signature.find('(');
  std::string name = signature.substr(0, open);
  std::string groupText = signature;
  if (open != std::string::npos) {
    size_t close = signature.find(')', open + 1);
    groupText = signature.substr(
        open + 1, close == std::string::npos ? close : close - open - 1);
  }
  std::list<std::string> pieces =
      SplitString(TrimString(groupText), ':', ZenSplitKeepEmpty | ZenSplitTrim);
  if (pieces.size() != 4)
    return nullptr;
  std::vector<std::string> names[4];
  int group = 0;
  for (const std::string &piece : pieces) {
    for (const std::string &param : SplitString(piece, ',', ZenSplitTrim))
      names[group].push_back(param);
    ++group;
  }

  xmlNodePtr docuElement = nullptr;
  for (xmlNodePtr child = root->children; child && !docuElement;
       child = child->next)
    if (IsElementNamed(child, "docu") || IsElementNamed(child, "proc_docu"))
      docuElement = child;

  // The documentation is read before the operator exists, so that an
  // incomplete one leaves nothing behind.
  std::unique_ptr<ZenProcDocu> docu;
  std::vector<ParamDocu> params[4];
  if (docuElement) {
    xmlDocPtr copy = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    if (!copy)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "creation of XML document failed");
    xmlDocSetRootElement(copy, xmlDocCopyNode(docuElement, copy, 1));
    docu.reset(new ZenProcDocu(copy));
    for (int g = 0; g < 4; ++g)
      for (const std::string &param : names[g])
        params[g].push_back(ReadParamDocu(*docu, param, g < 2));
  }

  std::vector<ZenCtrlInParamDef> inputs;
  for (size_t i = 0; i < names[2].size(); ++i) {
    const ParamDocu *pd = docu ? &params[2][i] : nullptr;
    inputs.push_back({names[2][i].c_str(),
                      pd ? pd->defaultType.c_str() : nullptr,
                      pd ? pd->semType.c_str() : nullptr,
                      pd && pd->hasDefault ? pd->defaultValue.c_str() : nullptr,
                      nullptr});
  }
  inputs.push_back({});
  std::vector<ZenCtrlOutParamDef> outputs;
  for (size_t i = 0; i < names[3].size(); ++i) {
    const ParamDocu *pd = docu ? &params[3][i] : nullptr;
    outputs.push_back({names[3][i].c_str(),
                       pd ? pd->defaultType.c_str() : nullptr,
                       pd ? pd->semType.c_str() : nullptr});
  }
  outputs.push_back({});
  std::vector<const char *> iconic[2];
  for (int g = 0; g < 2; ++g) {
    for (const std::string &param : names[g])
      iconic[g].push_back(param.c_str());
    iconic[g].push_back(nullptr);
  }

  std::unique_ptr<ZenGenFuncOperator> descr(new ZenGenFuncOperator(
      name.c_str(), reinterpret_cast<ZenGenFunc>(function),
      docu ? nullptr : iconic[0].data(), docu ? nullptr : iconic[1].data(),
      inputs.data(), outputs.data()));
  if (!docu)
    return descr.release();

  for (int g = 0; g < 4; ++g) {
    for (size_t i = 0; i < names[g].size(); ++i) {
      const ParamDocu &pd = params[g][i];
      ZenParamDescr *param =
          g < 2 ? descr->AddParam(g, static_cast<int64_t>(i),
                                  names[g][i].c_str(), pd.defaultType.c_str(),
                                  pd.semType.c_str())
                : descr->GetParam(g, i);
      param->SetDefaultValueText(pd.hasDefault ? pd.defaultValue.c_str()
                                               : nullptr);
      param->SetValueList(pd.values);
    }
  }
  docu->SetOwningOperation(descr.get());
  descr->SetInfoHelper(new ZenPluginOpInfoHelper(docu.release()), true);
  return descr.release();
}
