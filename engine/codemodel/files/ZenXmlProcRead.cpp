//===- ZenXmlProcRead.cpp - Reading one procedure element -----------------===//

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Mutes the procedure's change channels while its body is read; on leaving,
// also by an exception, they deliver again and 1071 announces the body.
class BodyReadScope {
public:
  static constexpr int BodyLoaded = 1071;

  explicit BodyReadScope(ZenProcedure *procedure) : m_procedure(procedure) {
    ZbPublisher *channels[3];
    Channels(channels);
    for (int i = 0; i < 3; ++i) {
      m_wasEnabled[i] = channels[i]->IsEnabled();
      channels[i]->SetEnabled(false);
    }
  }
  ~BodyReadScope() {
    ZbPublisher *channels[3];
    Channels(channels);
    for (int i = 0; i < 3; ++i)
      channels[i]->SetEnabled(m_wasEnabled[i]);
    try {
      channels[0]->NotifyObject<ZenProcedure>(BodyLoaded, m_procedure);
    } catch (...) {
      // A subscriber's failure must not replace an exception leaving the
      // read.
    }
  }
  BodyReadScope(const BodyReadScope &) = delete;
  BodyReadScope &operator=(const BodyReadScope &) = delete;

private:
  void Channels(ZbPublisher *out[3]) const {
    out[0] = &m_procedure->GetProcPublisher();
    out[1] = &m_procedure->GetLinePublisher();
    out[2] = &m_procedure->GetCallPublisher();
  }

  ZenProcedure *m_procedure;
  bool m_wasEnabled[3];
};

int GroupOf(xmlNodePtr element) {
  static const char *const names[4] = {"io", "oo", "ic", "oc"};
  for (int group = 0; group < 4; ++group)
    if (ZenXmlIsElement(element, names[group]))
      return group;
  return -1;
}

bool IsIconicGroup(int group) { return group == 0 || group == 1; }

int KindOf(const std::string &baseType, int group) {
  if (baseType.empty())
    return IsIconicGroup(group) ? ZenVarType::KindIconic : ZenVarType::KindControl;
  if (baseType == "ctrl")
    return ZenVarType::KindControl;
  if (baseType == "iconic")
    return ZenVarType::KindIconic;
  if (baseType == "conflict")
    return ZenVarType::KindConflicting;
  return ZenVarType::KindUndefined;
}

// The leading decimal number; 0 when there is none.
int32_t LeadingInt(const std::string &text) {
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Line and paragraph separators are dropped; other characters that begin
// with the same two bytes stay.
std::string RemoveUnicodeSeparators(const std::string &text) {
  if (text.size() < 2 || text.find("\xE2\x80") == std::string::npos)
    return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x80' &&
        (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

void ReadLine(ZenProcedure *procedure, xmlNodePtr element, bool comment) {
  bool hasChild = false;
  std::string text = ZenXmlFirstText(element, &hasChild);
  if (!comment && !hasChild)
    return;
  text = RemoveUnicodeSeparators(text);
  if (text.find('\n') != std::string::npos)
    text = RemoveUnescapedLineBreaks(text);

  ZenProcLine *line = comment ? procedure->AddCommentLine(text)
                              : procedure->AddLineFromText(text, 1);
  if (!line)
    return;
  if (line->IsForOp() && ZenXmlAttribute(element, "int_idx") == "1")
    if (auto *loop = dynamic_cast<ZenProcLineForOp *>(line))
      loop->SetCompatibilityMode(true);

  std::string id = ZenXmlAttribute(element, "as_id");
  std::string name = ZenXmlAttribute(element, "as_name");
  std::string group = ZenXmlAttribute(element, "as_grp");
  if (!id.empty() && !name.empty() && !group.empty())
    line->SetAssistantRecordFromText(
        id, "#" + name, group,
        std::strtoll(ZenXmlAttribute(element, "as_ord").c_str(), nullptr, 10));
}

} // namespace

void ReadProcInterfaceFromXmlNode(ZenProcedure *procedure,
                                  xmlNodePtr procElement) {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "ReadProcInterfaceFromXmlNode: access to procedure failed");
  procedure->CreateParts();
  xmlNodePtr interface = ZenXmlFirstChild(procElement, "interface");
  uint64_t counts[4] = {0, 0, 0, 0};
  if (!interface) {
    procedure->SetParamCounts(counts);
    return;
  }
  for (xmlNodePtr child = interface->children; child; child = child->next) {
    int group = GroupOf(child);
    if (group >= 0) {
      for (xmlNodePtr par = child->children; par; par = par->next)
        if (ZenXmlIsElement(par, "par"))
          ++counts[group];
    } else if (ZenXmlIsElement(child, "short")) {
      procedure->SetShortDescription(ZenXmlFirstText(child), false);
    } else if (ZenXmlIsElement(child, "chapter")) {
      procedure->SetChapters(ZenXmlFirstText(child), false);
    }
  }
  procedure->SetParamCounts(counts);

  for (xmlNodePtr child = interface->children; child; child = child->next) {
    int group = GroupOf(child);
    if (group < 0)
      continue;
    uint64_t index = 0;
    for (xmlNodePtr par = child->children; par; par = par->next) {
      if (!ZenXmlIsElement(par, "par"))
        continue;
      ZenVarType type(KindOf(ZenXmlAttribute(par, "base_type"), group),
                      LeadingInt(ZenXmlAttribute(par, "dimension")));
      bool iconic = IsIconicGroup(group);
      procedure->SetParamDescr(group, index++, ZenXmlAttribute(par, "name"),
                               type, iconic ? "object" : "tuple",
                               iconic ? "object" : "any");
    }
  }
}

void ReadProcBodyFromXmlNode(ZenProcedure *procedure, xmlNodePtr procElement,
                             bool oldLoops) {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "ReadProcBodyFromXmlNode: access to procedure failed");
  procedure->CreateParts();
  BodyReadScope scope(procedure);

  xmlNodePtr body = nullptr, enciphered = nullptr;
  for (xmlNodePtr child = procElement ? procElement->children : nullptr; child;
       child = child->next) {
    if (ZenXmlIsElement(child, "body"))
      body = child;
    else if (ZenXmlIsElement(child, "xb"))
      enciphered = child;
  }
  if (enciphered) {
    double scheme =
        ZenKeySchemeFromFileVersion(ZenXmlRootFileVersion(procElement));
    uint8_t digest[16], salt[8];
    std::memcpy(digest, procedure->GetPasswordDigest(), sizeof digest);
    std::memcpy(salt, procedure->GetPasswordSalt(), sizeof salt);
    xmlNodePtr added = DecipherXmlElement(enciphered, digest, salt, scheme);
    body = nullptr;
    for (xmlNodePtr node = added; node && !body; node = node->next)
      if (ZenXmlIsElement(node, "body"))
        body = node;
    // Protected content without a body would read as an empty procedure
    // that the next save writes over the file.
    if (!body)
      throw ZenException(__FILE__, __LINE__, 21022,
                         "protected content holds no body");
    procedure->SetPasswordData(digest, salt);
    procedure->SetProtectionState(2, false);
    if (scheme < kZenKeySchemeCurrent)
      procedure->SetLegacyProtection(true);
  }

  for (xmlNodePtr child = body ? body->children : nullptr; child;
       child = child->next) {
    if (ZenXmlIsElement(child, "l"))
      ReadLine(procedure, child, false);
    else if (ZenXmlIsElement(child, "c"))
      ReadLine(procedure, child, true);
  }

  if (ZenProcBody *procBody = procedure->GetBody()) {
    procBody->LinkControlFlow(false, oldLoops);
    procedure->RevalidateVariables(true, 0);
    procBody->SetInsertLineNumber(0);
  }
}

void ReadProcDocuFromXmlNode(ZenProcedure *procedure, xmlNodePtr procElement) {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "ReadProcDocuFromXmlNode: access to procedure failed");
  xmlNodePtr docu = ZenXmlFirstChild(procElement, "docu");
  if (!docu)
    return;
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  if (!document)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of XML document failed");
  xmlNodePtr copy = xmlDocCopyNode(docu, document, 1);
  if (!copy) {
    xmlFreeDoc(document);
    throw ZbException(__FILE__, __LINE__, 20030,
                      "copy of documentation failed");
  }
  xmlDocSetRootElement(document, copy);
  std::unique_ptr<ZenProcDocu> object(new ZenProcDocu(document));
  procedure->SetDocu(object.release(), false);
}
