//===- procedure_file.cpp - Fuzzing the procedure file reader -------------===//
//
// First byte: even for the XML form, odd for the line-oriented form; the
// rest: the procedure file. The procedure read is written back to its file.
//
//===----------------------------------------------------------------------===//

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  const char *extension = data[0] & 1 ? "zpo" : "zphp";
  std::string path = fuzz::WriteInput(data + 1, size - 1, "proc", extension);
  fuzz::FreshEngineState state;
  std::unique_ptr<ZenProcedure> procedure(new ZenProcedure(path, "", false));
  bool read = false;
  fuzz::IgnoringErrors([&] {
    ZenExternProcLoader loader(procedure.get());
    read = loader.Read() == 0;
  });
  if (read)
    fuzz::IgnoringErrors([&] {
      ZenExternProcSaver saver(procedure.get(), true, false);
      saver.Write();
    });
  procedure.reset();
  return 0;
}
