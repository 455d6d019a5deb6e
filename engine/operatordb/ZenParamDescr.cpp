//===- ZenParamDescr.cpp - One parameter of an operation -----------------===//

#include "operatordb/ZenParamDescr.h"

#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/library/ZenOperatorInfoHelper.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenString.h"

#include <cstdlib>

namespace {

int SemTypeIdFor(int group, const std::string &semType) {
  return group > Zen::ParOutputIconic ? CtrlSemTypeId(semType)
                                      : IconicSemTypeId(semType);
}

const char *TextOr(const char *text) { return text ? text : ""; }

bool IsBracketed(const std::string &s) {
  if (s.size() < 2)
    return false;
  char open = s.front(), close = s.back();
  return (open == '[' && close == ']') || (open == '{' && close == '}') ||
         (open == '\'' && close == '\'');
}

bool IsBareSemType(const std::string &semType) {
  return semType == "variable" || semType == "declaration";
}

/// Whether strtod under the "C" locale reads all of `s`.
bool IsWholeNumber(const char *s) {
  char *end = nullptr;
  strtod_l(s, &end, GetCLocale());
  return end && *end == '\0';
}

} // namespace

ZenParamDescr::ZenParamDescr(int group, const std::string &name,
                             const ZenVarType &type,
                             const std::string &defaultType,
                             const std::string &semType)
    : m_group(group), m_name(name), m_type(type), m_defaultType(defaultType),
      m_semType(semType), m_semTypeId(SemTypeIdFor(group, semType)) {}

void ZenParamDescr::SetSemType(const std::string &semType) {
  m_semType = semType;
  m_semTypeId = SemTypeIdFor(m_group, semType);
}

ZenParamDescr::ZenParamDescr(int group, const char *name,
                             const ZenVarType &type, const char *defaultType,
                             const char *semType)
    : ZenParamDescr(group, std::string(TextOr(name)), type,
                    std::string(TextOr(defaultType)),
                    std::string(TextOr(semType))) {}

ZenParamDescr::ZenParamDescr(ZenOperatorDescr *owner, int position, int group,
                             const char *name)
    : m_owner(owner), m_position(position), m_group(group),
      m_name(TextOr(name)), m_type(ZenVarType::KindIconic, 0),
      m_defaultType("object"), m_semType("object"),
      m_semTypeId(IconicSemTypeId("object")) {}

ZenParamDescr::ZenParamDescr(ZenOperatorDescr *owner, int position,
                             const ZenCtrlInParamDef &row)
    : m_owner(owner), m_position(position), m_group(Zen::ParInputControl),
      m_name(TextOr(row.name)), m_type(ZenVarType::KindControl, 0),
      m_defaultType(TextOr(row.defaultType)), m_semType(TextOr(row.semType)),
      m_semTypeId(CtrlSemTypeId(m_semType)) {
  SetDefaultValueText(row.defaultValue);
  SetValueList(row.values);
}

ZenParamDescr::ZenParamDescr(ZenOperatorDescr *owner, int position,
                             const ZenCtrlOutParamDef &row)
    : m_owner(owner), m_position(position), m_group(Zen::ParOutputControl),
      m_name(TextOr(row.name)), m_type(ZenVarType::KindControl, 0),
      m_defaultType(TextOr(row.defaultType)), m_semType(TextOr(row.semType)),
      m_semTypeId(CtrlSemTypeId(m_semType)) {}

ZenParamDescr::~ZenParamDescr() = default;

void ZenParamDescr::GetInfo(const std::string &slot, Zctuple &out) const {
  ZenTuple info;
  if (m_owner)
    info = m_owner->GetParamInfo(*this, slot);
  F_destroy_tuple(&out);
  ZenTuple::CopyTuple(info, out);
}

std::string ZenParamDescr::GetDescription() const {
  if (!m_owner || !m_owner->GetInfoHelper())
    return std::string();
  return m_owner->GetInfoHelper()->GetParamDescription(*this);
}

void ZenParamDescr::MarkModified() {
  m_modified = true;
  if (m_owner)
    m_owner->SetModifiesInput(true);
}

void ZenParamDescr::SetValueList(const char *const *values) {
  if (!values) {
    if (m_valueList.Length() > 0)
      m_valueList = ZenTuple();
    return;
  }
  Zlong count = 0;
  while (values[count])
    ++count;
  ZenTuple list;
  list.Resize(count);
  for (Zlong i = 0; i < count; ++i)
    list.SetFromText(i, values[i], m_defaultType.c_str());
  m_valueList = std::move(list);
}

void ZenParamDescr::SetValueList(const std::list<std::string> &values) {
  m_valueList = ZenTuple(values);
}

void ZenParamDescr::GetValueTexts(std::list<std::string> &out) const {
  for (Zlong i = 0; i < m_valueList.Length(); ++i) {
    switch (m_valueList.GetElemType(i)) {
    case Z_TYPE_INT:
      out.push_back(Int64ToString(m_valueList.GetL(i)));
      break;
    case Z_TYPE_REAL:
      out.push_back(FormatString("%.8g", m_valueList.GetD(i)));
      break;
    case Z_TYPE_STRING: {
      const char *raw = m_valueList.GetS(i);
      std::string s = raw ? raw : "";
      if (IsBareSemType(m_semType) || IsBracketed(s) || IsWholeNumber(s.c_str()))
        out.push_back(s);
      else
        out.push_back("'" + s + "'");
      break;
    }
    default:
      break;
    }
  }
}

std::string ZenParamDescr::DefaultValueText() const {
  // Default values show reals with nine significant digits, whatever the
  // display precision of variables is.
  auto elementText = [this](Zlong i) {
    if (m_defaultValue.GetElemType(i) == Z_TYPE_REAL)
      return FormatString("%.9g", m_defaultValue.GetD(i));
    std::string text;
    m_defaultValue.ElementToString(text, i, ZenTuple::TextUtf8, '\'');
    return text;
  };
  Zlong n = m_defaultValue.Length();
  if (n == 0)
    return std::string();
  if (n > 1) {
    std::string text = "[";
    for (Zlong i = 0; i < n; ++i) {
      if (i > 0)
        text += ',';
      text += elementText(i);
    }
    return text + "]";
  }
  if (m_defaultValue.GetElemType(0) == Z_TYPE_STRING) {
    const char *raw = m_defaultValue.GetS(0);
    std::string s = raw ? raw : "";
    if (IsBareSemType(m_semType) || IsBracketed(s))
      return s;
  }
  return elementText(0);
}

void ZenParamDescr::SetDefaultValueText(const char *text) {
  if (!text) {
    if (m_defaultValue.Length() > 0)
      m_defaultValue = ZenTuple();
    return;
  }
  std::string trimmed = TrimString(text);
  ZenTuple value;
  if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
    value.Resize(1);
    value.SetFromText(0, trimmed.c_str(), "string");
  } else {
    value.ParseText(trimmed.c_str());
  }
  m_defaultValue = std::move(value);
}
