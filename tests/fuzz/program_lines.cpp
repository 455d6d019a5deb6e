//===- program_lines.cpp - Fuzzing the program reader, line form ----------===//
//
// First byte: the reader's mode (0 and 1 load, 2 to 5 insert into a
// program of its own); the rest: the line-oriented program file. What was
// read is written back in the same form.
//
//===----------------------------------------------------------------------===//

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::ReadProgramInput(data, size, "dev");
  return 0;
}
