//===- ExportCSharpLiterals.h - C# string literals --------------*- C++ -*-===//

#ifndef ZEPH_EXPORT_EXPORTCSHARPLITERALS_H
#define ZEPH_EXPORT_EXPORTCSHARPLITERALS_H

#include <string>

/// A C# string literal of a text in the output encoding: escapes for
/// quotes, backslashes and control characters, other bytes copied.
std::string CSharpStringLiteral(const std::string &text);

#endif
