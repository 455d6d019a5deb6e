//===- ZenPathUtils.cpp - Taking paths apart and normalising them ---------===//

#include "utilities/text/ZenPathUtils.h"

#include "utilities/text/ZenString.h"

#include "utilities/ZbScratchBuffer.h"

#include "zarvik/ztext.h"

#include <cerrno>
#include <list>
#include <unistd.h>
#include <vector>

namespace {

const char kMarker[] = "- ";

size_t LastSeparator(const std::string &path) {
  return path.find_last_of("/\\");
}

/// Takes the path-list marker off `path`; true when there was one.
bool TakeMarker(std::string &path) {
  if (!StartsWith(path, kMarker))
    return false;
  path.erase(0, 2);
  return true;
}

/// A text of the library, released when the library says it allocated it.
struct LibraryText {
  ~LibraryText() {
    if (allocated)
      buffer.Adopt(text);
  }
  char *text = nullptr;
  int allocated = 0;
  ZbScratchBuffer buffer;
};

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE)
      return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

/// Resolves `path` (system form) against the current directory, lexically.
/// Empty on failure.
std::string FullPathName(const std::string &path) {
  if (path.empty())
    return std::string();
  std::string full;
  if (path[0] == '/') {
    full = path;
  } else {
    full = CurrentDirectory();
    if (full.empty())
      return std::string();
    full += '/';
    full += path;
  }
  // A leading "//" names a network root and is kept, as NormalizePath does.
  std::string root = StartsWith(full, "//") ? "//" : "/";
  std::list<std::string> kept;
  for (std::string &component : SplitString(full, '/')) {
    if (component == ".")
      continue;
    if (component == "..") {
      if (!kept.empty())
        kept.pop_back();
      continue;
    }
    kept.push_back(std::move(component));
  }
  std::string result = root + JoinStrings(kept, "/");
  if (path.back() == '/' && result.back() != '/')
    result += '/';
  return result;
}

} // namespace

std::string PathFileName(const std::string &path) {
  size_t s = LastSeparator(path);
  return s == std::string::npos ? path : path.substr(s + 1);
}

std::string PathBaseName(const std::string &path) {
  size_t s = LastSeparator(path);
  size_t d = path.rfind('.');
  size_t begin = s == std::string::npos ? 0 : s + 1;
  if (d == std::string::npos || (s != std::string::npos && d < s))
    return path.substr(begin);
  return path.substr(begin, d - begin);
}

std::string PathExtension(const std::string &path) {
  size_t s = LastSeparator(path);
  size_t d = path.rfind('.');
  if (d == std::string::npos || (s != std::string::npos && d < s))
    return std::string();
  return path.substr(d);
}

std::string PathDirectory(const std::string &path) {
  size_t s = LastSeparator(path);
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string PathDirectoryOrDot(const std::string &path) {
  size_t s = LastSeparator(path);
  return s == std::string::npos ? std::string(".\\") : path.substr(0, s + 1);
}

std::string NormalizePath(const std::string &path, bool trailing) {
  std::string text = path;
  bool marker = TakeMarker(text);
  text = ReplaceChar(text, '\\', "/");
  std::list<std::string> components = SplitString(text, '/');

  std::string prefix;
  if (StartsWith(text, "/")) {
    prefix = StartsWith(text, "//") ? "//" : "/";
  } else if (text.size() > 2 && text[1] == ':' && text[2] == '/') {
    prefix = ToUpperString(text.substr(0, 3));
    components.pop_front(); // the drive
  }

  std::list<std::string> kept;
  bool lastIsName = false;
  for (std::string &component : components) {
    if (component == ".")
      continue;
    if (component == "..") {
      if (lastIsName) {
        kept.pop_back();
        lastIsName = !kept.empty() && kept.back() != "..";
      } else if (prefix.empty()) {
        kept.push_back(std::move(component));
      }
      continue;
    }
    kept.push_back(std::move(component));
    lastIsName = true;
  }
  if (trailing)
    kept.emplace_back();

  std::string result = prefix + JoinStrings(kept, "/");
  if (result.empty())
    result = trailing ? "./" : ".";
  return marker ? kMarker + result : result;
}

std::string AbsolutePath(const std::string &path) {
  std::string text = path;
  bool marker = TakeMarker(text);

  LibraryText system;
  if (ZTranscodeUtf8ToSystem(text.c_str(), &system.text,
                             &system.allocated) != Z_MSG_TRUE ||
      !system.text)
    return path;
  std::string full = FullPathName(system.text);
  if (full.empty())
    return path;

  LibraryText utf8;
  if (ZTranscodeSystemToUtf8(full.c_str(), &utf8.text, &utf8.allocated) !=
          Z_MSG_TRUE ||
      !utf8.text)
    return path;
  std::string result(utf8.text);
  return marker ? kMarker + result : result;
}
