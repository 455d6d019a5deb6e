//===- ZenProcSourceData.cpp - One place procedures come from -------------===//

#include "codemodel/externproc/ZenProcSourceData.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"

#include <algorithm>
#include <cctype>

namespace {

bool StartsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string LowerCase(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

int ClassifyProcedurePath(std::string &path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() > 2 && path[1] == ':' && path[2] == '/')
    for (size_t i = 0; i < 3; ++i)
      path[i] = static_cast<char>(
          std::toupper(static_cast<unsigned char>(path[i])));

  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    const std::string ext = LowerCase(path.substr(dot));
    if (ext == ".zphp" || ext == ".zpo" || ext == ".zph")
      return ZenProcSourceData::ClassProcedureFile;
    static const char *const libraryExts[] = {".zppl", ".zpp", ".kvtool",
                                              ".kvt"};
    for (const char *libraryExt : libraryExts) {
      if (ext == libraryExt)
        return ZenProcSourceData::ClassLibraryFile;
      if (StartsWith(ext, libraryExt) &&
          ext.size() > std::char_traits<char>::length(libraryExt) &&
          ext[std::char_traits<char>::length(libraryExt)] == ':')
        return ZenProcSourceData::ClassLibraryMember;
    }
  }
  if (path.empty() || path.back() != '/')
    path += '/';
  return ZenProcSourceData::ClassDirectory;
}

ZenProcSourceData::ZenProcSourceData(const std::string &recordPath,
                                     int recordKind, bool isRecursive)
    : path(recordPath), kind(recordKind), recursive(isRecursive) {
  pathClass = ClassifyProcedurePath(path);
}

ZenProcSourceData::~ZenProcSourceData() {
  for (ZenProcSourceData *child : children)
    delete child;
  children.clear();
  if (ZenProcLibrary *held = library) {
    library = nullptr;
    held->RemoveSource(this);
  }
  if (ZenProcLineImportOp *line = ownerLine) {
    ownerLine = nullptr;
    line->DetachSource(this);
  }
  procedures.clear();
  // The publisher, a member, ends last and clears the ZbAutoRefPtr holders.
}

std::string ZenProcSourceData::GetPath(bool withMark) const {
  return withMark && !active ? InactiveMark + path : path;
}

std::string ZenProcSourceData::GetFilePath() const {
  if (pathClass != ClassLibraryMember)
    return path;
  const size_t colon = path.rfind(':');
  return colon == std::string::npos ? path : path.substr(0, colon);
}
