//===- proc_library.cpp - Fuzzing the procedure library reader ------------===//
//
// The input is a library file, plain or protected. It is read twice, the
// second time into the procedures of the first read (as a reload does),
// and what was read is written back.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenProcLibrary.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string path = fuzz::WriteInput(data, size, "library", "zppl");
  fuzz::FreshEngineState state;
  std::unique_ptr<ZenProcLibrary> library(new ZenProcLibrary(path, true));
  bool read = false;
  for (int pass = 0; pass < 2; ++pass)
    fuzz::IgnoringErrors([&] {
      ZenProcLibLoader loader(library.get());
      read = loader.Read() == 0;
    });
  if (read)
    fuzz::IgnoringErrors([&] {
      ZenProcLibSaver saver(library.get(), false);
      saver.Write();
    });
  library.reset();
  return 0;
}
