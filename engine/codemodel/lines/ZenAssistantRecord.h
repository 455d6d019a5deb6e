//===- ZenAssistantRecord.h - Which assistant generated a line --*- C++ -*-===//
//
// Lines that an interactive assistant inserted remember it, so that the
// assistant can find, update or release its code later; the program files
// store the record with the line.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENASSISTANTRECORD_H
#define ZENGINE_CODEMODEL_ZENASSISTANTRECORD_H

#include "utilities/ZenTuple.h"

#include <cstdint>
#include <string>

struct ZenAssistantRecord {
  /// Identifies the assistant; a record exists only with a non-empty key.
  std::string key;
  /// Names the group of lines that the assistant generated together.
  std::string groupText;
  /// The members of the line's equivalence group.
  ZenTuple members;
  /// The line's place within its group.
  int64_t value = 0;
};

#endif
