// Text helpers shared by the library's encoding, file and loader code.
#ifndef ZARVIK_SRC_TEXT_INTERNAL_H
#define ZARVIK_SRC_TEXT_INTERNAL_H

#include <zarvik/ztypes.h>

#include <cstddef>
#include <string>

namespace zarvik {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const char* text, size_t length);

// Converts `text` from code set `from` to `to`; characters that cannot be
// represented become '?' and are counted in `lost`. Invalid UTF-8 input
// (when `from` is UTF-8) and unknown code sets give Z_ERR_ENCODING.
Zerror Transcode(const char* text, const char* from, const char* to, std::string* result, int64_t* lost);

// `text` in the given library encoding (Z_ENCODING_*; 0 = the current one)
// as UTF-8.
Zerror ToUtf8(const char* text, int encoding, std::string* result);

// Copies `text` into a new buffer to be freed with ZXFree.
Zerror CopyToLibraryBuffer(const std::string& text, char** result);

// `path` made absolute against the library's current directory.
std::string ResolvePath(const std::string& path);

}  // namespace zarvik

#endif
