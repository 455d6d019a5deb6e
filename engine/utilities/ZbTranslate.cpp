//===- ZbTranslate.cpp - Translation hook for engine texts ----------------===//

#include "utilities/ZbTranslate.h"

#include <atomic>

namespace {
// Installed once at start-up but read by every thread.
std::atomic<ZbTranslatorFunc> s_translator{nullptr};
} // namespace

ZbTranslatorFunc ZbSetTranslator(ZbTranslatorFunc translator) {
  return s_translator.exchange(translator);
}

std::string ZbTranslate(const char *text, const char *disambiguation, int n,
                        const char *context) {
  if (ZbTranslatorFunc translator = s_translator.load())
    return translator(text, disambiguation, n, context);
  return text ? std::string(text) : std::string();
}
