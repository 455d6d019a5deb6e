//===- ZuiCodeText.h - Parameter texts of generated program lines -*- C++ -*-===//
//
// Generated lines carry their values as the program language writes them:
// strings in single quotes, tuples as literals in square brackets (also
// for one element).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUICODETEXT_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUICODETEXT_H

#include "utilities/ZenTuple.h"

#include <string>

/// 'text'
std::string ZuiQuotedText(const std::string &text);
/// [1,'a',2.5]
std::string ZuiTupleLiteral(const ZenTuple &tuple);
/// The first element as plain text; empty for an empty tuple.
std::string ZuiFirstElementText(const ZenTuple &tuple);

#endif
