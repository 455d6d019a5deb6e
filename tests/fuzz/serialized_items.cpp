//===- serialized_items.cpp - Fuzzing the serialized-item decoders --------===//
//
// The input is a file of serialized items as fwrite_serialized_item writes
// them. Items are read one after the other and their objects restored; the
// whole input is also taken as one item from memory.
//
//===----------------------------------------------------------------------===//

#include "fuzz_support.h"
#include "zarvik_fuzz_support.h"

#include <zarvik/zserial.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size >= Z_SERIALIZED_HEADER_SIZE) {
    int64_t body = 0;
    (void)ZGetSerializedSize(data, &body);
  }
  const std::string path = fuzz::WriteInput(data, size, "items", "bin");
  ZCTUPLE name(path), mode("input_binary");
  fuzz::Outputs file;
  fuzz::Call(file, "open_file", {}, {&name, &mode});
  if (file.err == Z_MSG_TRUE) {
    for (int item = 0; item < 8; ++item) {
      fuzz::Outputs read;
      fuzz::Call(read, "fread_serialized_item", {}, {&file.tuples[0]});
      if (read.err != Z_MSG_TRUE)
        break;
      fuzz::Outputs objects;
      fuzz::Call(objects, "deserialize_object", {}, {&read.tuples[0]});
      fuzz::ExerciseObjects(objects.Object(0));
      fuzz::Outputs cleared;
      fuzz::Call(cleared, "clear_serialized_item", {}, {&read.tuples[0]});
    }
    fuzz::Outputs closed;
    fuzz::Call(closed, "close_file", {}, {&file.tuples[0]});
  }

  ZCTUPLE pointer(1, static_cast<Zlong>(reinterpret_cast<intptr_t>(data)));
  ZCTUPLE length(1, static_cast<Zlong>(size));
  ZCTUPLE copy("true");
  fuzz::Outputs item;
  fuzz::Call(item, "create_serialized_item_ptr", {}, {&pointer, &length, &copy});
  if (item.err == Z_MSG_TRUE) {
    fuzz::Outputs objects;
    fuzz::Call(objects, "deserialize_object", {}, {&item.tuples[0]});
    fuzz::ExerciseObjects(objects.Object(0));
    fuzz::Outputs cleared;
    fuzz::Call(cleared, "clear_serialized_item", {}, {&item.tuples[0]});
  }
  return 0;
}
