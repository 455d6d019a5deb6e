//===- ZenProtectedContent.cpp - Enciphered bodies of protected code ------===//

#include "codemodel/files/ZenProtectedContent.h"

#include "codemodel/files/ZenHashPassword.h"
#include "infra/ZbBinDataBuffer.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenBlowfish.h"

#include <libxml/parser.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>

namespace {

constexpr size_t kHeaderSize = 24; // digest and salt in front of the data
constexpr size_t kChunk = 16384;

// The built-in key text is kept as steps between its characters, so that it
// does not stand in the binary as one piece.
std::string DefaultKeyText() {
  static const signed char kSteps[15] = {90, 11,  11, -8,  10, -13, 7,  -42,
                                         45, -11, 21, -46, 26, 20,  -66};
  std::string text;
  int sum = 0;
  for (signed char step : kSteps) {
    sum += step;
    text += static_cast<char>(sum);
  }
  return text;
}

std::mutex &KeyTextLock() {
  static std::mutex lock;
  return lock;
}

std::string &KeyTextStorage() {
  static std::string text = DefaultKeyText();
  return text;
}

void WipeString(std::string &text) {
  if (!text.empty())
    ZenWipeMemory(&text[0], text.size());
  text.clear();
}

// Wipes and frees a byte buffer that held plaintext on every way out.
struct WipeOnExit {
  ZbBinDataBuffer &buffer;
  ~WipeOnExit() {
    buffer.Wipe();
    buffer.Reset(0);
  }
};

[[noreturn]] void ThrowUndecipherable() {
  throw ZenException(__FILE__, __LINE__, 21022, std::string());
}

[[noreturn]] void ThrowNotSaved() {
  throw ZenException(__FILE__, __LINE__, 21023,
                     ZbTranslate("File was not saved", nullptr, -1, "Zb"));
}

// 500 to 999 random characters with codes 32 to 112.
std::string MakeFiller() {
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  size_t count =
      500 + static_cast<size_t>(std::floor(500 * uniform(generator)));
  if (count > 999)
    count = 999;
  std::string filler;
  filler.reserve(count);
  for (size_t i = 0; i < count; ++i)
    filler += static_cast<char>(std::lround(32 + 80 * uniform(generator)));
  return filler;
}

struct XmlBufferFree {
  void operator()(xmlBufferPtr buffer) const { xmlBufferFree(buffer); }
};

} // namespace

double ZenKeySchemeFromFileVersion(const std::string &fileVersion) {
  // Locale-independent: integer digits, then up to 15 fraction digits.
  size_t i = 0;
  while (i < fileVersion.size() &&
         (fileVersion[i] == ' ' || fileVersion[i] == '\t'))
    ++i;
  double whole = 0;
  bool any = false;
  for (; i < fileVersion.size() &&
         std::isdigit(static_cast<unsigned char>(fileVersion[i]));
       ++i) {
    whole = whole * 10 + (fileVersion[i] - '0');
    any = true;
  }
  double fraction = 0, scale = 1;
  if (i < fileVersion.size() && fileVersion[i] == '.') {
    for (++i; i < fileVersion.size() && scale < 1e15 &&
              std::isdigit(static_cast<unsigned char>(fileVersion[i]));
         ++i) {
      fraction = fraction * 10 + (fileVersion[i] - '0');
      scale *= 10;
      any = true;
    }
  }
  if (!any)
    return 0;
  // One division of exact integers rounds like the literal does.
  return (whole * scale + fraction) / scale;
}

bool ZenSetCipherKeyText(const std::string &text) {
  if (text.empty() || text.find('\0') != std::string::npos)
    return false;
  std::lock_guard<std::mutex> guard(KeyTextLock());
  WipeString(KeyTextStorage());
  KeyTextStorage() = text;
  return true;
}

std::string ZenGetCipherKeyText() {
  std::lock_guard<std::mutex> guard(KeyTextLock());
  return KeyTextStorage();
}

void ZenResetCipherKeyText() {
  std::string text = DefaultKeyText();
  ZenSetCipherKeyText(text);
  WipeString(text);
}

void ZenDeriveCipherKey(const uint8_t digest[16], uint8_t key[16],
                        double scheme) {
  if (ZenIsObsoleteKeyScheme(scheme)) {
    ZenMd5(digest, 16, key);
    return;
  }
  std::lock_guard<std::mutex> guard(KeyTextLock());
  ZenHashPassword(KeyTextStorage().c_str(), digest, key);
}

int ZenEncipherData(const uint8_t digest[16], ZbBinDataBuffer &buffer) {
  size_t plainLength = buffer.length;
  size_t padding = 8 - plainLength % 8;
  size_t blocks = (plainLength + padding) / 8;
  size_t total = 8 + 8 * blocks;
  // The caller leaves room for the padding; grow when it did not.
  buffer.length = 8 + plainLength;
  if (buffer.capacity < total)
    buffer.Reserve(total - buffer.length, total - buffer.length);
  uint8_t *data = buffer.data;
  uint32_t announced = static_cast<uint32_t>(blocks + 1);
  data[0] = uint8_t(announced >> 24);
  data[1] = uint8_t(announced >> 16);
  data[2] = uint8_t(announced >> 8);
  data[3] = uint8_t(announced);
  std::memset(data + 4, 0, 4);
  std::memset(data + 8 + plainLength, 0, padding - 1);
  data[total - 1] = static_cast<uint8_t>(padding);
  buffer.length = total;

  uint8_t key[16];
  ZenDeriveCipherKey(digest, key, kZenKeySchemeCurrent);
  ZenBlowfish cipher(key, sizeof key);
  ZenWipeMemory(key, sizeof key);
  static const uint8_t kZeroIv[8] = {};
  cipher.EncryptCbc(data, total, kZeroIv);
  return 0;
}

int ZenDecipherData(const uint8_t digest[16], const ZbBinDataBuffer &in,
                    ZbBinDataBuffer &out, double scheme) {
  out.Reset(0);
  // A header block and at least one data block (the padding count).
  if (in.length % 8 != 0 || in.length < 16 || !in.data)
    return 1;
  ZbBinDataBuffer work(in.data, in.length, ZbBinDataBuffer::Copy);
  WipeOnExit wipeWork{work};
  uint8_t key[16];
  ZenDeriveCipherKey(digest, key, scheme);
  ZenBlowfish cipher(key, sizeof key);
  ZenWipeMemory(key, sizeof key);
  static const uint8_t kZeroIv[8] = {};
  cipher.DecryptCbc(work.data, work.length, kZeroIv);

  const uint8_t *data = work.data;
  uint32_t announced = uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 |
                       uint32_t(data[2]) << 8 | uint32_t(data[3]);
  size_t available = work.length / 8;
  if (announced < 2 || announced > available)
    return 1;
  size_t blocks = announced - 1;
  size_t padding = data[8 + 8 * blocks - 1];
  if (padding < 1 || padding > 8)
    return 1;
  size_t size = 8 * blocks - padding;
  out.Reset(size + 1);
  out.Append(data + 8, size);
  return 0;
}

void ZenProtectContent(const ZbBinDataBuffer &plain, const uint8_t digest[16],
                       const uint8_t salt[8], ZbBinDataBuffer &blob) {
  ZbBinDataBuffer compressed;
  WipeOnExit wipeCompressed{compressed};
  if (plain.Compress(compressed) != 0)
    ThrowNotSaved();
  // 8 free bytes in front, room for the padding behind.
  ZbBinDataBuffer data(compressed.length + 16);
  WipeOnExit wipeData{data};
  std::memcpy(data.data + 8, compressed.data, compressed.length);
  data.length = compressed.length;
  ZenEncipherData(digest, data);

  blob.Reset(kHeaderSize + data.length);
  blob.Append(digest, 16);
  blob.Append(salt, 8);
  blob.Append(data.data, data.length);
}

void ZenUnprotectContent(const uint8_t *blob, size_t size, double scheme,
                         uint8_t digest[16], uint8_t salt[8],
                         ZbBinDataBuffer &plain) {
  // Header, then at least two cipher blocks.
  if (!blob || size < kHeaderSize + 16)
    ThrowUndecipherable();
  uint8_t fileDigest[16];
  std::memcpy(fileDigest, blob, 16);
  ZbBinDataBuffer enciphered(blob + kHeaderSize, size - kHeaderSize,
                             ZbBinDataBuffer::View);
  ZbBinDataBuffer compressed;
  WipeOnExit wipeCompressed{compressed};
  if (ZenDecipherData(fileDigest, enciphered, compressed, scheme) != 0)
    ThrowUndecipherable();
  ZbBinDataBuffer result;
  if (compressed.Uncompress(result) != 0) {
    result.Wipe();
    ThrowUndecipherable();
  }
  plain.Wipe();
  plain.Reset(result.length + 1);
  plain.Append(result.data, result.length);
  result.Wipe();
  std::memcpy(digest, fileDigest, 16);
  std::memcpy(salt, blob + 16, 8);
}

xmlNodePtr EncipherXmlElement(xmlNodePtr element, const uint8_t digest[16],
                              const uint8_t salt[8]) {
  if (!element || !element->parent)
    throw ZbException(__FILE__, __LINE__, 20016,
                      std::string("protected element without parent"));
  xmlNodePtr parent = element->parent;

  std::string filler = MakeFiller();
  xmlNewTextChild(element, nullptr, BAD_CAST "r", BAD_CAST filler.c_str());
  WipeString(filler);

  // The element's text, unindented.
  std::unique_ptr<xmlBuffer, XmlBufferFree> text(xmlBufferCreate());
  if (!text || xmlNodeDump(text.get(), element->doc, element, 0, 0) < 0)
    ThrowNotSaved();
  auto *textBytes = const_cast<xmlChar *>(xmlBufferContent(text.get()));
  size_t textSize = static_cast<size_t>(xmlBufferLength(text.get()));
  ZbBinDataBuffer plain(textBytes, textSize, ZbBinDataBuffer::View);
  ZbBinDataBuffer blob;
  try {
    ZenProtectContent(plain, digest, salt, blob);
  } catch (...) {
    ZenWipeMemory(textBytes, textSize);
    throw;
  }
  ZenWipeMemory(textBytes, textSize);

  ZbBinDataBuffer base64;
  blob.ToBase64(base64);
  std::string encoded(reinterpret_cast<const char *>(base64.data),
                      base64.length);
  xmlUnlinkNode(element);
  xmlFreeNode(element);
  return xmlNewTextChild(parent, nullptr, BAD_CAST "xb",
                         BAD_CAST encoded.c_str());
}

xmlNodePtr DecipherXmlElement(xmlNodePtr xb, uint8_t digest[16],
                              uint8_t salt[8], double scheme) {
  if (!xb || !xb->parent)
    throw ZbException(__FILE__, __LINE__, 20016,
                      std::string("protected content without parent"));
  xmlNodePtr parent = xb->parent;

  ZbBinDataBuffer blob;
  {
    xmlChar *content = xmlNodeGetContent(xb);
    ZbBinDataBuffer encoded(reinterpret_cast<const char *>(content),
                            ZbBinDataBuffer::View);
    encoded.FromBase64(blob);
    xmlFree(content);
  }
  uint8_t fileDigest[16], fileSalt[8];
  ZbBinDataBuffer plain;
  WipeOnExit wipePlain{plain};
  ZenUnprotectContent(blob.data, blob.length, scheme, fileDigest, fileSalt,
                      plain);
  if (plain.length == 0 || plain.length > INT_MAX)
    ThrowUndecipherable();

  xmlNodePtr nodes = nullptr;
  xmlParserErrors parsed =
      xmlParseInNodeContext(parent, reinterpret_cast<const char *>(plain.data),
                            static_cast<int>(plain.length),
                            XML_PARSE_NOERROR | XML_PARSE_NOWARNING, &nodes);
  plain.Wipe();
  // Protected content always holds an element; anything else would read
  // as an empty body.
  bool hasElement = false;
  for (xmlNodePtr node = nodes; node; node = node->next)
    hasElement = hasElement || node->type == XML_ELEMENT_NODE;
  if (parsed != XML_ERR_OK || !hasElement) {
    xmlFreeNodeList(nodes);
    ThrowUndecipherable();
  }

  std::memcpy(digest, fileDigest, 16);
  std::memcpy(salt, fileSalt, 8);
  xmlUnlinkNode(xb);
  xmlFreeNode(xb);
  xmlNodePtr first = nullptr;
  while (nodes) {
    xmlNodePtr next = nodes->next;
    nodes->next = nodes->prev = nullptr;
    xmlNodePtr added = xmlAddChild(parent, nodes);
    if (!first)
      first = added;
    nodes = next;
  }
  return first;
}

int ReadFileRest(FILE *file, ZbBinDataBuffer &buffer) {
  if (!file)
    return 1;
  unsigned char chunk[kChunk];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    buffer.Append(chunk, got);
  ZenWipeMemory(chunk, sizeof chunk);
  return std::ferror(file) ? 1 : 0;
}
