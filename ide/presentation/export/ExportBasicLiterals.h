//===- ExportBasicLiterals.h - Visual Basic string literals -----*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTBASICLITERALS_H
#define ZEPH_EXPORT_EXPORTBASICLITERALS_H

#include <string>

/// A Visual Basic string literal: quotes doubled, control characters
/// joined in as + Chr(n) +, so "a\nb" is "a" + Chr(10) + "b". The text is
/// already in the output encoding; other bytes are copied.
std::string BasicStringLiteral(const std::string &text);

/// A real number as Visual Basic reads it: a Double type character "#"
/// when the text would read as an integer.
std::string BasicRealText(double value);

#endif
