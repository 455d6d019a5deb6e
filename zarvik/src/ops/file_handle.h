// The handle kind "file": an open file of open_file.
#ifndef ZARVIK_OPS_FILE_HANDLE_H
#define ZARVIK_OPS_FILE_HANDLE_H

#include <zarvik/zhandle.h>

#include <cstdio>
#include <string>

namespace zarvik {

class OpCall;

struct FileStream {
  FILE* fp = nullptr;  // null once closed
  std::string path;    // resolved file name
  bool binary = false;
  bool readable = false;
  bool writable = false;
};

extern const Zhandle_type kFileHandleType;

// The open file of control input `i`: 1201+i when it is not one handle,
// Z_ERR_WRONG_HANDLE_TYPE for another kind, Z_ERR_BAD_HANDLE when closed.
Zerror GetFileStream(const OpCall& call, int i, FileStream** stream);

}  // namespace zarvik

#endif
