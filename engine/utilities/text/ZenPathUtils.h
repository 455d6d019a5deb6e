//===- ZenPathUtils.h - Taking paths apart and normalising them -*- C++ -*-===//
//
// Paths are UTF-8 engine strings. The extracting functions accept both "/"
// and "\" as separators, since paths also come from files written on other
// systems. The normal form uses "/" only and starts with its root prefix:
// "/", "//" or a drive such as "C:/". Entries of procedure path lists may
// begin with the marker "- ", which NormalizePath and AbsolutePath keep in
// front of their result.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENPATHUTILS_H
#define ZENGINE_UTILITIES_ZENPATHUTILS_H

#include <string>

/// The text after the last separator; the whole path when it has none.
std::string PathFileName(const std::string &path);
/// The file name without its extension.
std::string PathBaseName(const std::string &path);
/// The extension with its ".", or "" when the file name has no ".".
std::string PathExtension(const std::string &path);
/// The text up to and including the last separator, or "".
std::string PathDirectory(const std::string &path);
/// As PathDirectory, but ".\" when there is no separator.
std::string PathDirectoryOrDot(const std::string &path);
/// The normal form: "/" separators, no empty or "." components, ".."
/// resolved lexically (never above a root), "." for an empty result. With
/// `trailing` the result ends with "/".
std::string NormalizePath(const std::string &path, bool trailing = false);
/// The path resolved against the process's current directory, with "." and
/// ".." resolved lexically, without looking at the file system. A path that
/// cannot be resolved (the empty path) comes back unchanged.
std::string AbsolutePath(const std::string &path);

#endif
