//===- ZenHandleFiles.h - Files in which values are saved -------*- C++ -*-===//
//
// Which semantic types can be saved from the variable window, and with
// which file extensions and descriptions. The writers themselves are
// ZenTuple::WriteToFileBySemType, WriteMatrix and WriteObjectModel3d.
// Names are compared exactly; the semantic-type forest is not consulted.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENHANDLEFILES_H
#define ZENGINE_UTILITIES_ZENHANDLEFILES_H

#include <list>
#include <string>

/// False for handle kinds that cannot be saved (windows, devices, ...);
/// true for every other name, the empty one included.
bool IsWritableHandleSemType(const std::string &semType);

/// Empties both lists and fills them with the file kinds of the semantic
/// type: extensions (without dot) and translated descriptions, pairwise.
/// Unlisted names get the tuple file kind. Returns the number of kinds.
int GetSemTypeFileTypes(const std::string &semType,
                        std::list<std::string> &extensions,
                        std::list<std::string> &descriptions);

#endif
