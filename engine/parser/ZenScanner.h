//===- ZenScanner.h - Tokens of one program line or parameter ---*- C++ -*-===//
//
// The scanner of the program-line parser. Its state is process-global and
// is used only while the parse lock is held.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENSCANNER_H
#define ZENGINE_PARSER_ZENSCANNER_H

#include "parser/ZenParseLocation.h"

#include <string>
#include <vector>

class ZenIntOperationDescr;
class ZenNameClassifier;

enum ZenScanMode { ZenScanNone = 0, ZenScanExpression = 1, ZenScanLine = 2 };

/// Value of the token last returned by ZenLineScanner.
struct ZenScannedValue {
  char *text = nullptr; ///< heap copy of the lexeme (malloc), owned by the caller
  ZenIntOperationDescr *function = nullptr; ///< catalogue entry, not owned
};

/// Prepares scanning of `input` up to its first NUL. The first token is the
/// start token of `mode`; comments replace `savedComment`. Both references
/// must live until ZenScannerFinish.
void ZenScannerStart(const std::string &input, ZenScanMode mode,
                     const ZenNameClassifier &names, std::string &savedComment);
/// Releases what the scanner holds for the current text; safe to repeat.
void ZenScannerFinish();

/// The next token code (the grammar's token numbers); END forever at the end.
int ZenLineScanner();
const ZenScannedValue &ZenScannerValue();
const ZenParseLocation &ZenScannerLocation();

/// Makes the scanner's allocations fail after `count` more succeed (-1: never).
/// Lets tests reach the out-of-memory path.
void ZenScannerFailAllocationsAfter(int count);

/// One token of ZenScanText.
struct ZenScannedToken {
  int kind;
  std::string text;  ///< the value text, empty when the token has none
  ZenIntOperationDescr *function;
  ZenParseLocation location;
};

/// Scans a whole text in `mode` (start token included, up to the first END)
/// under the parse lock. Used by tests and tools.
std::vector<ZenScannedToken> ZenScanText(const std::string &text,
                                         ZenScanMode mode,
                                         const ZenNameClassifier &names,
                                         std::string *savedComment = nullptr);

#endif
