// Dynamic libraries over the system loader. Each library gets its own
// symbol scope (RTLD_LOCAL) so that plug-ins cannot clash with each other,
// and is bound completely at open (RTLD_NOW) so that a missing symbol shows
// at load time rather than in the middle of an operator.
#include "text_internal.h"

#include <zarvik/zdynlib.h>
#include <zarvik/zerror.h>

#include <dlfcn.h>

#include <string>

namespace {

thread_local std::string t_last_error;

Zerror Fail(const std::string& what) {
  const char* detail = dlerror();
  t_last_error = detail ? detail : what;
  return Z_ERR_DYNLIB;
}

Zerror Succeed() {
  t_last_error.clear();
  return Z_MSG_TRUE;
}

}  // namespace

extern "C" {

Zerror ZDynLibOpen(const char* path, ZDynLibHandle* handle, int /*flags*/) {
  if (!path || !*path || !handle) {
    t_last_error = "no library path given";
    return Z_ERR_DYNLIB;
  }
  // A bare name is searched by the loader; a relative path with a directory
  // part is taken from the library's current directory, like file names.
  std::string file = path;
  if (file.find('/') != std::string::npos) file = zarvik::ResolvePath(file);
  dlerror();
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return Fail("cannot open " + file);
  *handle = library;
  return Succeed();
}

Zerror ZDynLibLookup(ZDynLibHandle handle, const char* symbol, void** function, int /*flags*/) {
  if (!handle || !symbol || !*symbol || !function) {
    t_last_error = "no library handle or symbol name given";
    return Z_ERR_DYNLIB;
  }
  dlerror();
  void* address = dlsym(handle, symbol);
  if (!address) return Fail(std::string("undefined symbol: ") + symbol);
  *function = address;
  return Succeed();
}

Zerror ZDynLibClose(ZDynLibHandle handle) {
  if (!handle) {
    t_last_error = "no library handle given";
    return Z_ERR_DYNLIB;
  }
  dlerror();
  if (dlclose(handle) != 0) return Fail("cannot close library");
  return Succeed();
}

const char* ZDynLibLastError(void) { return t_last_error.c_str(); }

}  // extern "C"
