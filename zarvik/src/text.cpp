// The process-wide string encoding, the local code set and transcoding.
#include "text_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zmemory.h>
#include <zarvik/ztext.h>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<int> g_encoding{Z_ENCODING_UTF8};

// Name of the code set under the environment's locale, read without
// touching the process locale.
std::string ReadLocalCodeset() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (!loc) loc = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  std::string codeset;
  if (loc) {
    const char* name = nl_langinfo_l(CODESET, loc);
    if (name) codeset = name;
    freelocale(loc);
  }
  return codeset.empty() ? "ANSI_X3.4-1968" : codeset;
}

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

bool IsUtf8Name(const char* codeset) { return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0; }

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Output of a conversion: `used` bytes of `bytes` are written; the rest is
// room, grown geometrically so that the work stays linear in the text.
struct OutBuffer {
  std::string bytes;
  size_t used = 0;
  void Reserve(size_t room) {
    if (bytes.size() - used < room) bytes.resize(std::max(bytes.size() * 2, used + room));
  }
  void Append(const std::string& text) {
    Reserve(text.size());
    std::memcpy(&bytes[used], text.data(), text.size());
    used += text.size();
  }
  std::string Take() {
    bytes.resize(used);
    return std::move(bytes);
  }
};

// Converts what iconv can of [*in, *in + *in_left) into `out` (a null `in`
// flushes shift states). Returns 0 when all input was taken, else the errno
// that stopped it.
int Pump(iconv_t cd, char** in, size_t* in_left, OutBuffer* out) {
  out->Reserve(64 + (in_left ? *in_left * 4 : 0));
  for (;;) {
    char* dst = &out->bytes[out->used];
    size_t room = out->bytes.size() - out->used;
    size_t r = iconv(cd, in, in_left, &dst, &room);
    int error = r == static_cast<size_t>(-1) ? errno : 0;
    out->used = out->bytes.size() - room;
    if (error != E2BIG) return error;
    out->Reserve(out->bytes.size());  // doubles
  }
}

}  // namespace

namespace zarvik {

bool IsValidUtf8(const char* text, size_t length) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    size_t n = Utf8SequenceLength(s[i]);
    if (n == 0 || i + n > length) return false;
    uint32_t cp = n == 1 ? s[i] : s[i] & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

Zerror Transcode(const char* text, const char* from, const char* to, std::string* result, int64_t* lost) {
  size_t length = std::strlen(text);
  bool from_utf8 = IsUtf8Name(from);
  if (from_utf8 && !IsValidUtf8(text, length)) return Z_ERR_ENCODING;
  Iconv cd(to, from);
  if (!cd.ok()) return Z_ERR_ENCODING;

  OutBuffer out;
  int64_t unrepresented = 0;
  char* in = const_cast<char*>(text);  // iconv's signature; the input is not written
  size_t in_left = length;
  while (in_left > 0) {
    // Small pieces: after a failed character the converter starts over from
    // where it stopped, and its cost grows with the input it is given.
    constexpr size_t kPiece = 256;
    size_t piece = std::min(in_left, kPiece);
    size_t piece_left = piece;
    int error = Pump(cd.get(), &in, &piece_left, &out);
    size_t consumed = piece - piece_left;
    bool reached_end = piece == in_left;
    in_left -= consumed;
    if (error == 0) continue;
    // A character cut by the end of the piece is taken with the next one.
    if (error == EINVAL && !reached_end && consumed > 0) continue;
    if (error != EILSEQ && error != EINVAL) return Z_ERR_ENCODING;
    // One character that the target cannot hold (or, from another code set,
    // a byte that is not valid there) becomes '?' in the target code set;
    // from UTF-8 it goes through the same converter to keep its shift state.
    if (from_utf8) {
      char question[] = "?";
      char* q_in = question;
      size_t q_left = 1;
      if (Pump(cd.get(), &q_in, &q_left, &out) != 0) return Z_ERR_ENCODING;
    } else if (IsUtf8Name(to)) {
      out.Append("?");
    } else {
      Iconv question_cd(to, "UTF-8");
      char question[] = "?";
      char* q_in = question;
      size_t q_left = 1;
      if (!question_cd.ok() || Pump(question_cd.get(), &q_in, &q_left, &out) != 0) return Z_ERR_ENCODING;
    }
    ++unrepresented;
    size_t skip = from_utf8 ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
    if ((error == EINVAL && reached_end) || skip > in_left) skip = in_left;  // a sequence cut by the end
    in += skip;
    in_left -= skip;
  }
  if (Pump(cd.get(), nullptr, nullptr, &out) != 0) return Z_ERR_ENCODING;  // closes shift states
  *result = out.Take();
  if (lost) *lost = unrepresented;
  return Z_MSG_TRUE;
}

Zerror ToUtf8(const char* text, int encoding, std::string* result) {
  if (encoding == 0) encoding = ZGetZarlibEncoding();
  if (encoding == Z_ENCODING_UTF8) {
    *result = text;
    return Z_MSG_TRUE;
  }
  if (encoding != Z_ENCODING_LOCAL8BIT) return Z_ERR_ENCODING;
  return Transcode(text, ZGetLocal8bitCodesetRaw(), "UTF-8", result, nullptr);
}

Zerror CopyToLibraryBuffer(const std::string& text, char** result) {
  void* buffer = nullptr;
  // Four zero bytes end the text in any code unit width.
  Zerror err = ZXAlloc(text.size() + 4, &buffer);
  if (err != Z_MSG_TRUE) return err;
  std::memcpy(buffer, text.data(), text.size());
  std::memset(static_cast<char*>(buffer) + text.size(), 0, 4);
  *result = static_cast<char*>(buffer);
  return Z_MSG_TRUE;
}

}  // namespace zarvik

using namespace zarvik;

namespace {

Zerror TranscodeOut(const char* text, const char* from, const char* to, char** result, int64_t* lost) {
  if (!text) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (!result) return Z_ERR_WRONG_VALUE_BASE + 3;
  std::string converted;
  int64_t unrepresented = 0;
  Zerror err = Transcode(text, from, to, &converted, &unrepresented);
  if (err == Z_MSG_TRUE) err = CopyToLibraryBuffer(converted, result);
  if (err == Z_MSG_TRUE && lost) *lost = unrepresented;
  return err;
}

const char* CodesetOrLocal(const char* codeset) {
  return codeset && *codeset ? codeset : ZGetLocal8bitCodesetRaw();
}

// On this platform the system form of a text is its UTF-8 bytes: the
// "conversion" is a copy, so callers may always free the result.
Zerror CopySystemForm(const char* text, char** result, int* allocated) {
  if (!text) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (!result) return Z_ERR_WRONG_VALUE_BASE + 2;
  Zerror err = CopyToLibraryBuffer(text, result);
  if (err == Z_MSG_TRUE && allocated) *allocated = 1;
  return err;
}

}  // namespace

extern "C" {

int ZGetZarlibEncoding(void) { return g_encoding.load(std::memory_order_acquire); }

Zerror ZSetZarlibEncoding(int encoding) {
  if (encoding != Z_ENCODING_LOCAL8BIT && encoding != Z_ENCODING_UTF8) return Z_ERR_WRONG_VALUE_BASE + 1;
  g_encoding.store(encoding, std::memory_order_release);
  return Z_MSG_TRUE;
}

const char* ZGetLocal8bitCodesetRaw(void) {
  static const std::string* codeset = new std::string(ReadLocalCodeset());  // valid through exit
  return codeset->c_str();
}

Zerror ZTranscodeCodesetToUtf8(const char* text, const char* codeset, char** result, int64_t* lost) {
  return TranscodeOut(text, CodesetOrLocal(codeset), "UTF-8", result, lost);
}

Zerror ZTranscodeUtf8ToCodeset(const char* text, const char* codeset, char** result, int64_t* lost) {
  return TranscodeOut(text, "UTF-8", CodesetOrLocal(codeset), result, lost);
}

Zerror ZTranscodeUtf8ToSystem(const char* text, char** result, int* allocated) {
  return CopySystemForm(text, result, allocated);
}

Zerror ZTranscodeUtf8ToSystemLongPath(const char* path, char** result, int* allocated) {
  return CopySystemForm(path, result, allocated);
}

Zerror ZTranscodeSystemToUtf8(const char* text, char** result, int* allocated) {
  return CopySystemForm(text, result, allocated);
}

}  // extern "C"
