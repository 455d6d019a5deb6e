//===- ZenProcLineFlags.cpp - Validity, activation and indentation --------===//

#include "codemodel/lines/ZenProcLine.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {
// Written by the settings store, read by interpreter threads.
std::atomic<bool> s_failOnInvalidLines{false};
std::mutex s_indentUnitLock;
std::string s_indentUnit = "    ";

struct FlagText {
  uint32_t value;
  const char *text;
};

const FlagText kFlagTexts[] = {
    {0x1, "Not initialized"},
    {0x2, "Wrong internal operation"},
    {0x4, "No access to procedure"},
    {0x8, "Wrong signature"},
    {0x10, "Unresolved procedure call"},
    {0x20, "Obsolete operator"},
    {0x40, "Syntax error"},
    {0x80, "Invalid call of a modifying method"},
    {0x100, "Parameter with syntax error"},
    {0x200, "Wrong parameter number"},
    {0x400, "Wrong parameter type"},
    {0x800, "Relative import path can't be resolved without absolute origin"},
    {0x1000, "Empty variable name"},
    {0x2000, "Variable name is a reserved expression"},
    {0x4000, "Invalid variable name"},
    {0x8000, "Variable name starts with number"},
    {0x10000, "Variable of incompatible semantic type used"},
    {0x20000, "Label or statement must not be appear twice"},
    {0x40000, "Wrong parameter type"},
    {0x80000, "Invalid global variable definition"},
    {0x100000, "Invalid usage of a global variable"},
    {0x200000, "Variable of undefined type used"},
    {0x400000, "Variable does not get initialized"},
    {0x1000000, "Block begin statement missing"},
    {0x2000000, "Block end statement missing"},
    {0x4000000, "Error in connected block predecessor"},
    {0x8000000, "Error in connected block successor"},
    {0x3000000, "Other block statement missing"},
    {0xF7C0, "Syntax error"},
    {0x18F000, "Invalid variable name"},
    {0x18FF88, "Invalid parameter expression"},
    {0x650000, "Program line has an error within procedure context"},
    {0x7DFFC8, "Invalid program line"},
    {0xC7DFFC8, "Invalid program line (including connection to an invalid "
                "block statement)"},
};
} // namespace

bool ZenProcLine::ChangeFlags(uint32_t mask, bool on) {
  if (on ? (m_flags & mask) == mask : (m_flags & mask) == 0)
    return false;
  bool wasValid = IsValid();
  m_flags = on ? m_flags | mask : m_flags & ~mask;
  if (m_procedure)
    m_procedure->NoteLineChanged(this);
  if (m_procedure && wasValid != IsValid())
    if (ZenProcBody *body = m_procedure->GetBody())
      body->UpdateInvalidLines(this);
  return true;
}

bool ZenProcLine::SetFlags(uint32_t mask, bool on, bool notify,
                           bool keepCalls) {
  if (!ChangeFlags(mask, on))
    return false;
  if (notify) {
    Notify(FlagsChanged);
    if (!keepCalls)
      InformCallsOfExecutability(true);
  }
  return true;
}

bool ZenProcLine::SetFlagsQuiet(uint32_t mask, bool on, bool notify) {
  if (!ChangeFlags(mask, on))
    return false;
  if (notify)
    Notify(FlagsChanged);
  return true;
}

std::string ZenProcLine::ErrorFlagText(uint32_t value) {
  if (value == 0)
    return ZbTranslate("Valid");
  // Shown as is: this one text is not translated.
  if (value == VariableErrorMask)
    return "Expression with variable errors";
  for (const FlagText &entry : kFlagTexts)
    if (entry.value == value)
      return ZbTranslate(entry.text);
  return ZbTranslate("Unknown program line error");
}

std::string ZenProcLine::GetErrorText() const {
  if (m_flags == 0)
    return ZbTranslate("Valid");
  std::string text = ZbTranslate("invalid: ");
  bool first = true;
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (!(m_flags & bit))
      continue;
    if (!first)
      text += ", ";
    text += ErrorFlagText(bit);
    first = false;
  }
  return text;
}

void ZenProcLine::SetActive(bool active, bool notify, int changeValue) {
  if (active == m_active)
    return;
  m_active = active;
  m_prefixApplied = false;
  if (!m_procedure)
    return;
  m_procedure->NoteLineChanged(this);
  if (notify)
    Notify(ActivationChanged, changeValue);
  m_procedure->RefreshAfterEdit();
  if (m_procedure)
    InformCallsOfExecutability(true);
}

bool ZenProcLine::CanExecute(bool allowInvalid) const {
  return m_active && IsExecutable() &&
         (IsValid() || (allowInvalid && s_failOnInvalidLines.load()));
}

bool ZenProcLine::IsOperatorCall() const {
  return IsExecutable() && !IsControlOp() && !IsOperation();
}

ZenProcLine *ZenProcLine::FindExecutableLine(ZenProcCall *call, bool) {
  if (m_active && (IsValid() || s_failOnInvalidLines.load()))
    return this;
  return m_next ? m_next->FindExecutableLine(call) : nullptr;
}

ZenProcLine *ZenProcLine::NextExecutableLine(ZenProcLine *line,
                                             bool allowInvalid) {
  while (line && !line->CanExecute(allowInvalid))
    line = line->m_next;
  return line;
}

void ZenProcLine::InformCallsOfExecutability(bool) {
  // Call frames learn of executability once execution instances exist;
  // a procedure without frames has nobody to tell.
}

void ZenProcLine::UpdateIndent(bool notify) {
  SetIndent(m_prev ? m_prev->GetIndent() : 0, notify);
}

void ZenProcLine::SetIndent(int level, bool notify) {
  if (level == m_indent)
    return;
  m_indent = level;
  if (!m_indentKnown || !m_textValid) {
    BuildText(m_text, false);
    m_textValid = true;
    DeleteParseResult();
    m_prefixApplied = true;
  }
  m_indentKnown = true;
  if (notify)
    Notify(IndentChanged);
}

int ZenProcLine::CopyIndent(const ZenProcLine &other) {
  m_indent = other.m_indent;
  m_indentKnown = other.m_indentKnown;
  return m_indent;
}

void ZenProcLine::SetIndentUnit(const std::string &unit) {
  std::lock_guard<std::mutex> lock(s_indentUnitLock);
  s_indentUnit = unit;
}

std::string ZenProcLine::GetIndentUnit() {
  std::lock_guard<std::mutex> lock(s_indentUnitLock);
  return s_indentUnit;
}

void ZenProcLine::SetFailOnInvalidLines(bool fail) {
  s_failOnInvalidLines.store(fail);
}

bool ZenProcLine::GetFailOnInvalidLines() { return s_failOnInvalidLines.load(); }

bool ZenProcLine::IsInteractiveOperator() const {
  return m_operatorDescr && m_operatorDescr->GetWindowClass() == 1;
}

std::string ZenProcLine::GetShortDescription() const {
  return m_operatorDescr ? m_operatorDescr->GetShortDescription()
                         : std::string();
}

const std::vector<ZenParamDescr *> *
ZenProcLine::GetParamDescrTable(int group) const {
  if (!m_operatorDescr || group < 0 || group > 3)
    return nullptr;
  return &m_operatorDescr->GetParams(group);
}

ZenParamDescr *ZenProcLine::GetParamDescr(int group, uint64_t index) const {
  const std::vector<ZenParamDescr *> *table = GetParamDescrTable(group);
  return table ? table->at(index) : nullptr;
}
