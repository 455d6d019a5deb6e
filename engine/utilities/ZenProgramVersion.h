//===- ZenProgramVersion.h - The program's version text ---------*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENPROGRAMVERSION_H
#define ZENGINE_UTILITIES_ZENPROGRAMVERSION_H

#include <string>

/// The program's version: four decimal numbers separated by '.'.
std::string ZenGetProgramVersion();
/// Appended, after a blank, to the version in headers when not empty.
std::string ZenGetProgramVersionSuffix();
/// The major version number; remote engines are compared with it.
int ZenGetProgramMajorVersion();

#endif
