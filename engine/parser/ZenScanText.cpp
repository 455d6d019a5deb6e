//===- ZenScanText.cpp - The token stream of a whole text -----------------===//

#include "parser/ZenGrammar.hpp"
#include "parser/ZenParseLock.h"
#include "parser/ZenScanner.h"

#include <cstdlib>

std::vector<ZenScannedToken> ZenScanText(const std::string &text,
                                         ZenScanMode mode,
                                         const ZenNameClassifier &names,
                                         std::string *savedComment) {
  std::lock_guard<std::mutex> guard(ZenParseLock());
  std::string comment;
  std::vector<ZenScannedToken> tokens;
  struct Finish {
    ~Finish() { ZenScannerFinish(); }
  } finish;
  ZenScannerStart(text, mode, names, comment);
  for (;;) {
    int kind = ZenLineScanner();
    const ZenScannedValue &value = ZenScannerValue();
    ZenScannedToken token{kind, value.text ? value.text : "", value.function,
                          ZenScannerLocation()};
    std::free(value.text);
    tokens.push_back(token);
    if (kind == ZTOK_END)
      break;
  }
  if (savedComment)
    *savedComment = comment;
  return tokens;
}
