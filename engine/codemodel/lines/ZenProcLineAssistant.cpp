//===- ZenProcLineAssistant.cpp - Assistant record of a line --------------===//

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/lines/ZenProcLine.h"

#include <memory>

void ZenProcLine::SetAssistantRecord(const std::string &key,
                                     const std::string &groupText,
                                     const Zctuple &members, int64_t value) {
  std::unique_ptr<ZenAssistantRecord> record;
  if (!key.empty()) {
    // Built before the old record goes, so that a failed copy keeps it.
    record.reset(new ZenAssistantRecord);
    record->key = key;
    record->groupText = groupText;
    record->members = ZenTuple(members);
    record->value = value;
  }
  ReplaceAssistantRecord(record.release());
  Notify(ContentChanged);
}

void ZenProcLine::SetAssistantRecordFromText(const std::string &key,
                                             const std::string &groupText,
                                             const std::string &membersText,
                                             int64_t value) {
  std::unique_ptr<ZenAssistantRecord> record;
  if (!key.empty()) {
    record.reset(new ZenAssistantRecord);
    record->key = key;
    record->groupText = groupText;
    record->members.ParseText(membersText.c_str());
    record->value = value;
  }
  ReplaceAssistantRecord(record.release());
  Notify(AssistantChanged);
}

void ZenProcLine::SetAssistantGroupText(const std::string &text) {
  if (!m_assistantRecord || m_assistantRecord->groupText == text)
    return;
  m_assistantRecord->groupText = text;
  Notify(AssistantChanged);
}

void ZenProcLine::RemoveAssistantRecord() {
  ReplaceAssistantRecord(nullptr);
  Notify(AssistantChanged);
}

ZenAssistantRecord *ZenProcLine::TakeAssistantRecord() {
  ZenAssistantRecord *record = m_assistantRecord;
  m_assistantRecord = nullptr;
  return record;
}

void ZenProcLine::ReplaceAssistantRecord(ZenAssistantRecord *record) {
  if (record == m_assistantRecord)
    return;
  ZenAssistantRecord *old = m_assistantRecord;
  m_assistantRecord = record;
  delete old;
}
