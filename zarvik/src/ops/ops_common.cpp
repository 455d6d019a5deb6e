#include "ops/ops_common.h"

#include <zarvik/zerror.h>
#include <zarvik/zmemory.h>
#include <zarvik/ztext.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace zarvik {

Zerror ResolveFileName(const std::string& name, std::string* resolved) {
  char* result = nullptr;
  Zerror err = ZResolvePath(name.c_str(), &result);
  if (err != Z_MSG_TRUE) return err;
  *resolved = result ? result : name;
  if (result) ZXFree(result);
  return Z_MSG_TRUE;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ToLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string LowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size())
    return "";
  return ToLower(path.substr(dot + 1));
}

Zerror ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
  if (!IsRegularFile(path)) return Z_ERR_NOT_FOUND;
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return Z_ERR_FILE_OPEN;
  bytes->clear();
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
  bool failed = std::ferror(fp) != 0;
  std::fclose(fp);
  return failed ? Z_ERR_FILE_READ : Z_MSG_TRUE;
}

Zerror WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  static std::atomic<unsigned> counter{0};
  std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  FILE* fp = std::fopen(tmp.c_str(), "wb");
  if (!fp) return Z_ERR_FILE_OPEN;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  ok = (std::fclose(fp) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return Z_ERR_FILE_WRITE;
  }
  return Z_MSG_TRUE;
}

}  // namespace zarvik
