//===- ZbTranslate.h - Translation hook for engine texts --------*- C++ -*-===//
//
// Every user-visible text of the engine passes through one process-wide hook
// that the application fills with its GUI toolkit's translator at start-up.
// Without a translator texts stay as written. Engine texts use context "Zb".
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZBTRANSLATE_H
#define ZENGINE_UTILITIES_ZBTRANSLATE_H

#include <string>

/// A translator: (text, disambiguation, n, context) -> text in UTF-8.
using ZbTranslatorFunc = std::string (*)(const char *text,
                                         const char *disambiguation, int n,
                                         const char *context);

/// Installs `translator` (may be null); returns the one installed before.
ZbTranslatorFunc ZbSetTranslator(ZbTranslatorFunc translator);

/// The installed translator's result, else a copy of `text` ("" for null).
std::string ZbTranslate(const char *text, const char *disambiguation = nullptr,
                        int n = -1, const char *context = "Zb");

#endif
