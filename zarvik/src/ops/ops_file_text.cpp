// Writing text into open files: fwrite_string.

#include "core/operator_registry.h"
#include "ops/file_handle.h"

#include <zarvik/zerror.h>
#include <zarvik/ztuple.h>

#include <cstdio>
#include <string>

namespace zarvik {
namespace {

/// One element as text: strings as they are, integers in decimal, reals
/// with up to 15 significant digits.
std::string ElementText(const Zctuple& t, Zlong i) {
  char buffer[64];
  switch (F_get_type(&t, i)) {
    case Z_TYPE_STRING: {
      const char* s = F_get_s(&t, i);
      return s ? s : "";
    }
    case Z_TYPE_INT:
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(F_get_i(&t, i)));
      return buffer;
    case Z_TYPE_REAL:
      std::snprintf(buffer, sizeof buffer, "%.15g", F_get_d(&t, i));
      return buffer;
    default:
      return std::string();
  }
}

// The values of String, one after the other without separator.
Zerror FwriteString(OpCall& call) {
  FileStream* stream = nullptr;
  Zerror err = GetFileStream(call, 0, &stream);
  if (err != Z_MSG_TRUE) return err;
  if (!stream->writable) return Z_ERR_WRONG_HANDLE_TYPE;
  const Zctuple& values = call.InCtrl(1);
  std::string text;
  for (Zlong i = 0; i < values.length; ++i) {
    int type = F_get_type(&values, i);
    if (type != Z_TYPE_STRING && type != Z_TYPE_INT && type != Z_TYPE_REAL) return OpCall::WrongType(1);
    text += ElementText(values, i);
  }
  if (std::fwrite(text.data(), 1, text.size(), stream->fp) != text.size()) return Z_ERR_FILE_WRITE;
  return std::fflush(stream->fp) == 0 ? Z_MSG_TRUE : Z_ERR_FILE_WRITE;
}

const OperatorRegistrar reg_fwrite_string({
    "fwrite_string", "File", "Text", "Write values as text into a file.", "foundation",
    {
        {ParamClass::InputControl, "FileHandle", "file", "handle", "", "", "Handle of a file open for writing.",
         false, ""},
        {ParamClass::InputControl, "String", "string", "string", "", "",
         "Values to write: strings as they are, numbers in decimal, without separators.", false, ""},
    },
    &FwriteString});

}  // namespace
}  // namespace zarvik
