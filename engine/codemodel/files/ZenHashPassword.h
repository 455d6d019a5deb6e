//===- ZenHashPassword.h - Password digests of protected code ---*- C++ -*-===//
//
// Protected procedures keep an 8-byte salt and the 16-byte digest of the
// password with that salt; the password itself is never stored. The digest
// is MD5 of password and salt, then MD5 of the digest 1000 times more. The
// format is fixed by the program files, which store salt and digest.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENHASHPASSWORD_H
#define ZENGINE_CODEMODEL_ZENHASHPASSWORD_H

#include <cstddef>
#include <cstdint>
#include <string>

/// MD5 (RFC 1321) of `size` bytes.
void ZenMd5(const void *data, size_t size, uint8_t digest[16]);

/// Fills `salt` from the kernel's random source and returns true. There is
/// no weaker fallback: when the source fails it raises ZbException 20011
/// and `salt` stays unchanged.
bool ZenGenerateSalt(uint8_t salt[8]);

/// Whether two digests are equal, in time independent of their content.
bool ZenDigestEquals(const uint8_t a[16], const uint8_t b[16]);

/// The digest of `password` (UTF-8, zero-terminated; null counts as empty)
/// with `salt`.
void ZenHashPassword(const char *password, const uint8_t salt[8],
                     uint8_t digest[16]);

/// ZenHashPassword with the first 8 bytes of `saltText` (shorter texts are
/// padded with zero bytes); the 16 digest bytes as a string.
std::string ZenHashPasswordString(const std::string &saltText,
                                  const char *password);

/// Overwrites `size` bytes so that the compiler cannot drop the writes.
void ZenWipeMemory(void *data, size_t size);

#endif
