// Environment, installation root, the library's own current directory and
// file queries.
#include "text_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/ztext.h>

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The library's current directory: relative file names of operators are
// resolved against it so that setting it never changes the process's
// working directory, which other threads rely on.
std::mutex g_dir_lock;
std::string& CurrentDirLocked() {
  static auto* dir = new std::string();  // valid through exit
  if (dir->empty()) {
    char buffer[PATH_MAX];
    *dir = getcwd(buffer, sizeof buffer) ? buffer : "/";
  }
  return *dir;
}

std::string Join(const std::string& base, const std::string& path) {
  if (path.empty()) return base;
  if (path[0] == '/') return path;
  if (!base.empty() && base.back() == '/') return base + path;
  return base + "/" + path;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : path.substr(0, slash);
}

char* CopyOrNull(const char* text) { return text ? strdup(text) : nullptr; }

}  // namespace

namespace zarvik {

std::string ResolvePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::lock_guard<std::mutex> guard(g_dir_lock);
  return Join(CurrentDirLocked(), path);
}

}  // namespace zarvik

using namespace zarvik;

extern "C" {

char* ZGetEnv(const char* name) {
  if (!name || !*name) return nullptr;
  return CopyOrNull(std::getenv(name));
}

void ZGetEnvFree(char* text) { std::free(text); }

char* ZGetZarvikRoot(void) {
  const char* root = std::getenv("ZARVIKROOT");
  if (root && *root) return strdup(root);
  // The directory above the one holding this library (<root>/lib/libzarvik.so).
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&ZGetZarvikRoot), &info) || !info.dli_fname) return nullptr;
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return nullptr;
  std::string dir = ParentOf(ParentOf(resolved));
  return dir.empty() ? nullptr : strdup(dir.c_str());
}

char* ZGetZarvikRootPh(void) { return ZGetZarvikRoot(); }

Zerror ZSetCurDir(Zproc_handle /*ph*/, const char* path, int encoding) {
  if (!path || !*path) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (encoding != 0 && encoding != Z_ENCODING_LOCAL8BIT && encoding != Z_ENCODING_UTF8)
    return Z_ERR_WRONG_VALUE_BASE + 3;
  std::string utf8;
  Zerror err = ToUtf8(path, encoding, &utf8);
  if (err != Z_MSG_TRUE) return err;
  std::lock_guard<std::mutex> guard(g_dir_lock);
  std::string dir = WithoutTrailingSlashes(Join(CurrentDirLocked(), utf8));
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Z_ERR_NOT_FOUND;
  CurrentDirLocked() = dir;
  return Z_MSG_TRUE;
}

Zerror ZGetCurDir(char** path) {
  if (!path) return Z_ERR_WRONG_VALUE_BASE + 1;
  std::string dir;
  {
    std::lock_guard<std::mutex> guard(g_dir_lock);
    dir = CurrentDirLocked();
  }
  return CopyToLibraryBuffer(dir, path);
}

Zerror ZResolvePath(const char* path, char** result) {
  if (!path) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (!result) return Z_ERR_WRONG_VALUE_BASE + 2;
  return CopyToLibraryBuffer(ResolvePath(path), result);
}

Zerror ZStat(const char* path, Zstat_rec* status) {
  if (!path || !*path) return Z_ERR_NOT_FOUND;
  if (!status) return Z_ERR_WRONG_VALUE_BASE + 2;
  struct stat st;
  if (::stat(ResolvePath(path).c_str(), &st) != 0) return Z_ERR_NOT_FOUND;
  status->size = static_cast<int64_t>(st.st_size);
  status->mtime = static_cast<int64_t>(st.st_mtime);
  status->is_dir = S_ISDIR(st.st_mode) ? 1 : 0;
  status->mode = static_cast<int32_t>(st.st_mode);
  return Z_MSG_TRUE;
}

int ZAccess(const char* path, int mode) {
  if (!path || !*path) return -1;
  // The path is in the library's encoding; file names here are UTF-8.
  std::string utf8;
  if (ToUtf8(path, 0, &utf8) != Z_MSG_TRUE) utf8 = path;
  return ::access(ResolvePath(utf8).c_str(), mode) == 0 ? 0 : -1;
}

}  // extern "C"
