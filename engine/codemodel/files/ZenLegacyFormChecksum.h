//===- ZenLegacyFormChecksum.h - Name checksum of procedure bodies -*- C++ -*-=//
//
// Program and procedure files carry a checksum over the operation names of
// a body: the line-oriented form in its checksum line, the XML form in the
// root's `cs` attribute. Readers never compare it; writers must produce the
// value older readers expect.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLEGACYFORMCHECKSUM_H
#define ZENGINE_CODEMODEL_ZENLEGACYFORMCHECKSUM_H

#include <cstdint>
#include <string>

class ZenProcedure;
class ZenProcLine;

/// The accumulator: every byte, sign-extended, is shifted left by a count
/// that runs from 0 to 23 and back to 0, and folded in by XOR.
struct ZenNameChecksum {
  int32_t shift = 0;
  int32_t value = 0;

  void Add(const std::string &text);
  uint32_t GetValue() const { return static_cast<uint32_t>(value); }
};

/// Resets the shift, then folds in the operation name of every line of the
/// procedure's body in order (as the line-oriented form names them).
void AddBodyToNameChecksum(ZenNameChecksum &checksum,
                           const ZenProcedure *procedure);

/// The name a line's record carries in the line-oriented form: "ifelse" for
/// an if line whose previous block part is an else line, else the line's
/// operation name.
std::string ZenLegacyOperationName(const ZenProcLine *line);

#endif
