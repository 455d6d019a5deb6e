#include "ops/image_dirs.h"

#include "ops/ops_common.h"

#include "system/system_params.h"

#include <zarvik/zerror.h>
#include <zarvik/ztext.h>

namespace zarvik {
namespace {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == ':' || c == ';') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::vector<std::string> DefaultDirectories() {
  if (char* env = ZGetEnv("ZARVIKIMAGES")) {
    std::vector<std::string> dirs = SplitList(env);
    ZGetEnvFree(env);
    if (!dirs.empty()) return dirs;
  }
  std::vector<std::string> dirs;
#ifdef ZARVIK_DEFAULT_IMAGE_DIR
  dirs.push_back(ZARVIK_DEFAULT_IMAGE_DIR);
#endif
  dirs.push_back("/usr/share/doc/opencv-doc/examples/data");
  return dirs;
}

// The name itself, then the name with each extension appended.
bool FindWithExtensions(const std::string& base, std::string* path) {
  if (IsRegularFile(base)) {
    *path = base;
    return true;
  }
  for (const std::string& ext : ImageExtensions()) {
    std::string candidate = base + "." + ext;
    if (IsRegularFile(candidate)) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> ImageDirectories() {
  SysValue value;
  if (GetSystemParam("image_dir", &value) == Z_MSG_TRUE && value.size() == 1 &&
      value[0].type == Z_TYPE_STRING) {
    std::vector<std::string> dirs = SplitList(value[0].s);
    if (!dirs.empty()) return dirs;
  }
  return DefaultDirectories();
}

std::string DefaultImageDirectoriesText() {
  std::string text;
  for (const std::string& dir : DefaultDirectories()) {
    if (!text.empty()) text += ':';
    text += dir;
  }
  return text;
}

const std::vector<std::string>& ImageExtensions() {
  static const std::vector<std::string> kExtensions = {"png", "tif", "tiff", "jpg", "jpeg", "bmp",
                                                       "pgm", "ppm", "pbm", "pnm"};
  return kExtensions;
}

Zerror FindImageFile(const std::string& name, std::string* path) {
  if (name.empty()) return Z_ERR_NOT_FOUND;
  std::string resolved;
  Zerror err = ResolveFileName(name, &resolved);
  if (err != Z_MSG_TRUE) return err;
  if (FindWithExtensions(resolved, path)) return Z_MSG_TRUE;
  if (name[0] == '/') return Z_ERR_NOT_FOUND;
  for (std::string dir : ImageDirectories()) {
    if (dir.back() != '/') dir += '/';
    if (FindWithExtensions(dir + name, path)) return Z_MSG_TRUE;
  }
  return Z_ERR_NOT_FOUND;
}

}  // namespace zarvik
