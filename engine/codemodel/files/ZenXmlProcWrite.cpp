//===- ZenXmlProcWrite.cpp - Writing one procedure element ----------------===//

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/files/ZenLegacyFormChecksum.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/text/ZenString.h"

#include <list>

namespace {

const char *BaseTypeName(int kind) {
  switch (kind) {
  case ZenVarType::KindControl:
    return "ctrl";
  case ZenVarType::KindIconic:
    return "iconic";
  case ZenVarType::KindConflicting:
    return "conflict";
  default:
    return "undef";
  }
}

void SetAttribute(xmlNodePtr element, const char *name,
                  const std::string &value) {
  xmlSetProp(element, BAD_CAST name, BAD_CAST value.c_str());
}

void Fold(ZenNameChecksum *checksum, const std::string &text) {
  if (checksum)
    checksum->Add(text);
}

std::string LineText(ZenProcLine *line, bool render, bool &internalIndex) {
  std::string text;
  if (render)
    line->BuildText(text, true);
  else
    text = line->GetText();
  internalIndex = false;
  if (line->IsForOp())
    if (auto *loop = dynamic_cast<ZenProcLineForOp *>(line))
      if (loop->IsCompatibilityMode()) {
        internalIndex = true;
        text = ReplaceAll(text, "__use_internal_index__", "");
      }
  if (text.find('\v') != std::string::npos)
    text = ReplaceAll(text, "\v", "");
  return text;
}

void WriteAssistantRecord(xmlNodePtr element, const ZenAssistantRecord &record) {
  SetAttribute(element, "as_id", record.key);
  std::string name = record.groupText;
  if (!name.empty() && name[0] == '#')
    name.erase(0, 1);
  SetAttribute(element, "as_name", name);
  std::string group;
  record.members.ToString(group, 0, 1, "[", ",", "]", '\'');
  SetAttribute(element, "as_grp", group);
  SetAttribute(element, "as_ord", std::to_string(record.value));
}

} // namespace

void WriteProcInterfaceToXmlNode(xmlNodePtr procElement,
                                 ZenProcedure *procedure,
                                 ZenNameChecksum *checksum) {
  static const char *const groupNames[4] = {"io", "oo", "ic", "oc"};
  xmlNodePtr interface = ZenXmlAddElement(procElement, "interface");
  ZenProcInterface *descr = procedure->GetInterface();
  if (!descr)
    return;
  for (int group = 0; group < 4; ++group) {
    const std::vector<ZenParamDescr *> &params = descr->GetParams(group);
    if (params.empty())
      continue;
    xmlNodePtr groupElement = ZenXmlAddElement(interface, groupNames[group]);
    Fold(checksum, groupNames[group]);
    for (ZenParamDescr *param : params) {
      if (!param)
        continue;
      xmlNodePtr par = ZenXmlAddElement(groupElement, "par");
      SetAttribute(par, "name", param->GetName());
      SetAttribute(par, "base_type", BaseTypeName(param->GetType().kind));
      SetAttribute(par, "dimension", std::to_string(param->GetType().dimension));
      Fold(checksum, param->GetName());
    }
  }
}

xmlNodePtr WriteProcBodyToXmlNode(xmlNodePtr procElement,
                                  ZenProcedure *procedure,
                                  const ZenXmlWriteOptions &options) {
  xmlNodePtr body = ZenXmlAddElement(procElement, "body");
  ZenProcBody *lines = procedure->GetBody();
  for (ZenProcLine *line = lines ? lines->GetFirstLine() : nullptr; line;
       line = line->GetNext()) {
    bool internalIndex = false;
    std::string text = LineText(line, options.renderLineText, internalIndex);
    xmlNodePtr element = ZenXmlAddElement(body, line->IsComment() ? "c" : "l", &text);
    if (internalIndex)
      SetAttribute(element, "int_idx", "1");
    if (const ZenAssistantRecord *record = line->GetAssistantRecord())
      if (!record->key.empty())
        WriteAssistantRecord(element, *record);
    Fold(options.checksum, text);
  }
  return body;
}

xmlNodePtr WriteProcDocuToXmlNode(xmlNodePtr procElement,
                                  ZenProcedure *procedure, int) {
  const std::string shortText = procedure->GetShortDescription();
  std::list<std::string> chapters;
  procedure->GetChapterList(chapters);

  xmlNodePtr docu = nullptr;
  ZenProcDocu *object = procedure->GetDocu();
  xmlDocPtr source = object ? object->GetXmlDocument() : nullptr;
  if (xmlNodePtr root = source ? xmlDocGetRootElement(source) : nullptr) {
    docu = xmlDocCopyNode(root, procElement->doc, 1);
    if (!docu)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "copy of documentation failed");
    xmlNodeSetName(docu, BAD_CAST "docu");
    xmlAddChild(procElement, docu);
  } else {
    docu = ZenXmlAddElement(procElement, "docu");
    // Written as the signature's own documentation, so that the same
    // element comes back after reading the file.
    ZenProcDocu(procedure->GetInterface()).WriteXmlInto(docu, 0, 0);
  }
  SetAttribute(docu, "id", procedure->GetName());

  // What the signature knows and the documentation lacks is added, as the
  // documentation would be seeded from the signature.
  if (!shortText.empty() && !ZenXmlFirstChild(docu, "short")) {
    xmlNodePtr element = ZenXmlAddElement(docu, "short", &shortText);
    SetAttribute(element, "lang", "en_US");
  }
  if (!chapters.empty() && !ZenXmlFirstChild(docu, "chapters")) {
    xmlNodePtr element = ZenXmlAddElement(docu, "chapters");
    SetAttribute(element, "lang", "en_US");
    for (const std::string &chapter : chapters)
      ZenXmlAddElement(element, "item", &chapter);
  }
  if (!ZenXmlFirstChild(docu, "parameters"))
    ZenXmlAddElement(docu, "parameters");
  return docu;
}

xmlNodePtr WriteProcToXmlNode(xmlNodePtr parent, ZenProcedure *procedure,
                              const ZenXmlWriteOptions &options, int docuFlag) {
  if (!procedure)
    return nullptr;
  if (options.checksum) {
    options.checksum->shift = 0;
    options.checksum->Add(procedure->GetName());
  }
  xmlNodePtr element = ZenXmlAddElement(parent, "procedure");
  SetAttribute(element, "name", procedure->GetName());
  if (procedure->IsPrivate())
    SetAttribute(element, "access", "local");
  if (procedure->IsJitCompiled())
    SetAttribute(element, "enable_jit_comp", "1");
  ZenProgram *program = procedure->GetProgram();
  if (procedure->IsMain() && program && program->GetProtectionState() != 0)
    SetAttribute(element, "prot", "1");

  WriteProcInterfaceToXmlNode(element, procedure, options.checksum);
  xmlNodePtr body = WriteProcBodyToXmlNode(element, procedure, options);
  if (procedure->GetProtectionState() != 0)
    EncipherXmlElement(body, procedure->GetPasswordDigest(),
                       procedure->GetPasswordSalt());
  WriteProcDocuToXmlNode(element, procedure, docuFlag);
  return element;
}
