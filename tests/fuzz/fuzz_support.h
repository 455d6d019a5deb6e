//===- fuzz_support.h - What the reader fuzz targets share -----*- C++ -*-===//
//
// The readers take files, so each input is written to a scratch file whose
// extension selects the form. Every input starts from a fresh external
// procedure manager, so one input cannot change how the next one reads.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_TESTS_FUZZ_FUZZ_SUPPORT_H
#define ZEPH_TESTS_FUZZ_FUZZ_SUPPORT_H

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace fuzz {

/// `size` bytes written to a file of this process named `stem` with
/// `extension`; its path. Kept in memory-backed /dev/shm when there is one.
inline std::string WriteInput(const uint8_t *data, size_t size,
                              const std::string &stem,
                              const std::string &extension) {
  static const std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string path = dir + "/zeph_fuzz_" + std::to_string(getpid()) + "_" +
                     stem + "." + extension;
  if (FILE *file = std::fopen(path.c_str(), "wb")) {
    if (size)
      std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

/// Readers report bad input by throwing; only crashes, leaks, undefined
/// behaviour and hangs are findings.
template <class Action> void IgnoringErrors(Action &&action) {
  try {
    action();
  } catch (...) {
  }
}

/// A fresh external procedure manager for the scope of one input.
class FreshEngineState {
public:
  FreshEngineState() {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  ~FreshEngineState() { delete ZenExternProcMngr::DetachInstance(); }
};

/// The program the inserting modes read into: a main body and a local
/// procedure whose name the seeds also use, so that copies get made.
inline std::unique_ptr<ZenProgram> InsertTarget() {
  std::unique_ptr<ZenProgram> program(new ZenProgram());
  program->GetMainProcedure()->AddLineFromText("T := 1", 0);
  ZenProcedure *helper = program->AddProcedure("helper");
  helper->SetParamDescr(2, 0, "In", "integer", "integer");
  helper->AddLineFromText("Out := In", 0);
  return program;
}

/// The first byte chooses the reader's mode (0 and 1 load, 2 to 5 insert);
/// the rest is the file, in the form that `extension` selects.
inline void ReadProgramInput(const uint8_t *data, size_t size,
                             const std::string &extension) {
  if (size == 0)
    return;
  const int mode = data[0] % 6;
  std::string path = WriteInput(data + 1, size - 1, "program", extension);
  FreshEngineState state;
  std::unique_ptr<ZenProgram> program = InsertTarget();
  IgnoringErrors([&] {
    ZenProgLoader loader(path, program.get(), mode);
    loader.SetInsertTarget(nullptr, mode >= 2 ? 1 : -1);
    loader.ReadProgram(true);
  });
  // Whatever was read must also be fit to write.
  IgnoringErrors([&] {
    std::string copy = WriteInput(nullptr, 0, "written", extension);
    program->SetFileName(copy, false);
    ZenProgSaver saver(program.get(), true, false);
    saver.Write();
  });
  program.reset();
}

} // namespace fuzz

#endif
