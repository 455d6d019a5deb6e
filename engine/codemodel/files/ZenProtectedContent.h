//===- ZenProtectedContent.h - Enciphered protected bodies -----*- C++ -*-===//
//
// Protected procedure bodies are stored compressed and enciphered. The
// cipher key comes from the stored password digest and the engine's key
// text, not from the password, so this is obfuscation against casual
// reading, not secrecy: whoever has the key text can read every body. The
// password only unlocks the procedure for editing.
//
// The unit both file forms store is the protected blob:
//   16 bytes password digest, 8 bytes salt, then the enciphered data.
// Enciphered data is one CBC chain (zero IV) of 8 + 8n bytes: a header
// block holding n + 1 (big-endian) and four zero bytes, then the plaintext
// padded to whole blocks, its last byte the padding count p (1 to 8).
//
// Reading never yields an empty body silently: truncated, corrupt or
// undecipherable content raises ZenException 21022.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROTECTEDCONTENT_H
#define ZENGINE_CODEMODEL_ZENPROTECTEDCONTENT_H

#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class ZbBinDataBuffer;

/// Key schemes: files up to version 1.1 (line-oriented format 7) use the
/// obsolete one, everything newer and every writer the current one.
constexpr double kZenKeySchemeObsolete = 1.1;
constexpr double kZenKeySchemeCurrent = 1.2;

/// The scheme number of an XML `file_version` text, read as a decimal
/// number independent of the locale; 0 (obsolete scheme) when it is none.
double ZenKeySchemeFromFileVersion(const std::string &fileVersion);
/// The scheme of a line-oriented procedure file format (7 or 8).
inline double ZenKeySchemeFromLegacyFormat(int format) {
  return format >= 8 ? kZenKeySchemeCurrent : kZenKeySchemeObsolete;
}
/// Whether content of that scheme must be marked as obsolete protection.
inline bool ZenIsObsoleteKeyScheme(double scheme) {
  return scheme <= kZenKeySchemeObsolete;
}

/// The engine-wide key text of the current scheme. Files enciphered with
/// one key text are read only with the same text. Setting refuses (false)
/// an empty text or one with a zero byte. Never logged or printed.
bool ZenSetCipherKeyText(const std::string &text);
std::string ZenGetCipherKeyText();
/// Back to the built-in default.
void ZenResetCipherKeyText();

/// The 16-byte cipher key for `digest`: scheme 1.1 is MD5 of the digest,
/// 1.2 the password hash of the key text salted with the digest's first 8
/// bytes.
void ZenDeriveCipherKey(const uint8_t digest[16], uint8_t key[16],
                        double scheme);

/// Enciphers in place with the current scheme. `buffer` holds 8 free bytes
/// and then the plaintext; `length` counts the plaintext only. The length
/// becomes 8 + 8n. Returns 0.
int ZenEncipherData(const uint8_t digest[16], ZbBinDataBuffer &buffer);
/// Deciphers `in` into `out` (the plaintext without header and padding).
/// 0 done; 1 when the length is no multiple of 8, the header announces
/// more blocks than there are, or the padding count is not 1 to 8.
int ZenDecipherData(const uint8_t digest[16], const ZbBinDataBuffer &in,
                    ZbBinDataBuffer &out, double scheme);

/// Compresses `plain`, enciphers it with the current scheme and writes the
/// protected blob (digest, salt, data) into `blob`. Raises 21023 "File was
/// not saved" when compression fails.
void ZenProtectContent(const ZbBinDataBuffer &plain, const uint8_t digest[16],
                       const uint8_t salt[8], ZbBinDataBuffer &blob);
/// Reads a protected blob of `size` bytes: the plaintext into `plain`, the
/// digest and salt into the given storage (written only on success).
/// Raises 21022 when the blob is shorter than one data block, does not
/// decipher or does not decompress.
void ZenUnprotectContent(const uint8_t *blob, size_t size, double scheme,
                         uint8_t digest[16], uint8_t salt[8],
                         ZbBinDataBuffer &plain);

/// Replaces `element` (which must have a parent) by an `xb` element
/// appended to the parent; `element` is freed. The protected text is the
/// element's XML with an extra child `r` of 500 to 999 random characters.
/// Returns the new `xb` element. Raises 21023 when compression fails and
/// 20016 for an element without parent.
xmlNodePtr EncipherXmlElement(xmlNodePtr element, const uint8_t digest[16],
                              const uint8_t salt[8]);
/// Replaces the `xb` element by the nodes it protects, appended to its
/// parent, and stores the blob's digest and salt in the owner's storage.
/// Returns the first node added. Raises 21022 (leaving element, digest and
/// salt as they were) for content that is too short, does not decipher,
/// does not decompress, or does not parse as XML holding an element.
xmlNodePtr DecipherXmlElement(xmlNodePtr xb, uint8_t digest[16],
                              uint8_t salt[8], double scheme);

/// Appends everything from the file position to the end to `buffer`, in
/// chunks of 16384 bytes. 0 done, 1 on a read error.
int ReadFileRest(FILE *file, ZbBinDataBuffer &buffer);

#endif
