//===- tuple_text.cpp - Fuzzing the tuple text parser ---------------------===//
//
// First byte: bits 0-1 choose the type name handed to SetFromText (none,
// "integer", "real", "string"), bits 2-7 the element index; the rest is
// the text. The text is parsed whole and as one element, and what came out
// is rendered and parsed again.
//
//===----------------------------------------------------------------------===//

#include "utilities/ZenTuple.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  static const char *const kTypeNames[4] = {nullptr, "integer", "real",
                                            "string"};
  const char *typeName = kTypeNames[data[0] & 3];
  const Zlong index = data[0] >> 2;
  // The parser takes C strings: the text ends at the first NUL byte.
  std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  text = text.c_str();
  try {
    ZenTuple whole;
    whole.ParseText(text.c_str());
    ZenTuple again;
    again.ParseText(whole.ToString().c_str());

    ZenTuple element;
    element.SetFromText(index, text.c_str(), typeName);
    std::string shown;
    for (Zlong i = 0; i < element.length; ++i)
      element.ElementToString(shown, i);
  } catch (...) {
    // The library's refusals (as exceptions of the tuple) are answers.
  }
  return 0;
}
