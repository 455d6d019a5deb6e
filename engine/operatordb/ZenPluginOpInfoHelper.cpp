//===- ZenPluginOpInfoHelper.cpp - Documentation of a user operator -------===//

#include "operatordb/ZenPluginOpInfoHelper.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "operatordb/ZenParamDescr.h"

ZenPluginOpInfoHelper::ZenPluginOpInfoHelper(ZenProcDocu *docu)
    : m_docu(docu) {}

ZenPluginOpInfoHelper::~ZenPluginOpInfoHelper() = default;

std::string
ZenPluginOpInfoHelper::GetParamDescription(const ZenParamDescr &param) {
  std::string text;
  if (m_docu)
    m_docu->GetParamText(text, param.GetName(), "description");
  return text;
}

std::string
ZenPluginOpInfoHelper::GetShortDescription(const ZenOperatorDescr &) {
  std::string text;
  if (m_docu)
    m_docu->GetFormalData(text, "short");
  return text;
}

bool ZenPluginOpInfoHelper::GetChapters(const ZenOperatorDescr &,
                                        std::list<std::string> &out) {
  out.clear();
  if (m_docu)
    m_docu->GetData("chapters", out);
  return true;
}

void ZenPluginOpInfoHelper::GetInfo(const ZenOperatorDescr &,
                                    const std::string &, ZenTuple &out) {
  out.Resize(0);
}

std::string ZenPluginOpInfoHelper::GetInfoText(const ZenOperatorDescr &,
                                               const std::string &slot) {
  std::string text;
  if (m_docu)
    m_docu->GetFormalData(text, slot);
  return text;
}

ZenTuple ZenPluginOpInfoHelper::GetParamInfo(const ZenParamDescr &,
                                             const std::string &) {
  return ZenTuple();
}

std::string
ZenPluginOpInfoHelper::WriteHtmlReference(const std::string &directory,
                                          const std::string &text,
                                          unsigned flags) {
  return m_docu ? m_docu->WriteHtmlReference(directory, text, flags)
                : std::string();
}
