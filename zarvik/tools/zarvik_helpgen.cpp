// Writes the operator help files of the library at `library` into
// `directory`. It loads the library itself rather than linking against it,
// so it can run right after every link of the library.
//
//   zarvik_helpgen <path of libzarvik.so> <directory> [language...]
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

using WriteHelpFiles = int (*)(const char* directory, const char* language);

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <library> <directory> [language...]\n", argv[0]);
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "zarvik_helpgen: %s\n", dlerror());
    return 1;
  }
  auto write = reinterpret_cast<WriteHelpFiles>(dlsym(lib, "ZWriteHelpFiles"));
  if (!write) {
    std::fprintf(stderr, "zarvik_helpgen: %s\n", dlerror());
    return 1;
  }
  int status = 0;
  for (int i = 3; i < argc || i == 3; ++i) {
    const char* language = i < argc ? argv[i] : "en_US";
    int err = write(argv[2], language);
    if (err != 2) {
      std::fprintf(stderr, "zarvik_helpgen: writing the %s help files into %s failed (error %d)\n", language,
                   argv[2], err);
      status = 1;
    }
  }
  // Leave without tearing down the library's static objects: the files are
  // complete, and a sanitizer's exit-time report on the library must not
  // fail the build step that merely writes them.
  std::fflush(stderr);
  std::_Exit(status);
}
