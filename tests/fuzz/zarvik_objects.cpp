//===- zarvik_objects.cpp - Fuzzing the library's object decoder ----------===//
//
// The input is an object file as read_object and read_region read it.
// Decoded objects go through operators that compute with them, are
// written again and must read back.
//
//===----------------------------------------------------------------------===//

#include "fuzz_support.h"
#include "zarvik_fuzz_support.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string path = fuzz::WriteInput(data, size, "objects", "zobj");
  ZCTUPLE name(path);
  fuzz::Outputs objects;
  fuzz::Call(objects, "read_object", {}, {&name});
  // Without the tag read_region hands the file to the image decoders of
  // OpenCV, which are not ours to fuzz.
  fuzz::Outputs regions;
  if (size >= 4 && std::memcmp(data, "ZOBJ", 4) == 0)
    fuzz::Call(regions, "read_region", {}, {&name});
  fuzz::ExerciseObjects(objects.Object(0));
  fuzz::ExerciseObjects(regions.Object(0));

  if (Zkey read = objects.Object(0)) {
    ZCTUPLE copyName(fuzz::WriteInput(nullptr, 0, "written", "zobj"));
    fuzz::Outputs written;
    fuzz::Call(written, "write_object", {read}, {&copyName});
    fuzz::Outputs back;
    fuzz::Call(back, "read_object", {}, {&copyName});
    // What the writer wrote from decoded objects, the decoder must take.
    if (written.err == Z_MSG_TRUE && back.err != Z_MSG_TRUE)
      std::abort();
  }
  return 0;
}
