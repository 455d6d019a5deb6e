//===- ExportCLiterals.h - C and C++ literals of program values -*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTCLITERALS_H
#define ZEPH_EXPORT_EXPORTCLITERALS_H

#include <string>

/// A C string literal: quotes, backslashes and every byte outside printable
/// ASCII are written as octal codes, so the string does not depend on the
/// compiler's source character set.
std::string CStringLiteral(const std::string &text);
/// An integer literal that stays 64-bit on every platform.
std::string CIntegerLiteral(long long value);
/// A real literal that reads back to the same double.
std::string CRealLiteral(double value);

#endif
