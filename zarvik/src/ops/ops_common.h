// Small helpers shared by the operator implementations in this folder.
#ifndef ZARVIK_OPS_OPS_COMMON_H
#define ZARVIK_OPS_OPS_COMMON_H

#include <zarvik/ztypes.h>

#include <string>
#include <vector>

namespace zarvik {

// Resolves a file name against the library's current directory.
Zerror ResolveFileName(const std::string& name, std::string* resolved);

// Whether `path` names an existing regular file (links followed).
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

// The extension of a file name in lower case, without the dot ("" if none).
std::string LowerExtension(const std::string& path);

std::string ToLower(std::string text);

// Whole-file helpers; they return Z_ERR_NOT_FOUND, Z_ERR_FILE_OPEN,
// Z_ERR_FILE_READ or Z_ERR_FILE_WRITE on failure.
Zerror ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes);
// Writes to a temporary file next to `path` and renames it, so a failed
// write never leaves a truncated file behind.
Zerror WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace zarvik

#endif
