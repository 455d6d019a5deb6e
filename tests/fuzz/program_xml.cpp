//===- program_xml.cpp - Fuzzing the program reader, XML form -------------===//
//
// First byte: the reader's mode (0 and 1 load, 2 to 5 insert into a
// program of its own); the rest: the program file. What was read is
// written back, so the writer meets every state the reader can leave.
//
//===----------------------------------------------------------------------===//

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::ReadProgramInput(data, size, "zeph");
  return 0;
}
