//===- ZenFileDialogFilter.h - Filter text of a file dialog -----*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENFILEDIALOGFILTER_H
#define ZENGINE_UTILITIES_ZENFILEDIALOGFILTER_H

#include <string>

class ZenTuple;

/// The file dialog's filter for a file-name parameter: entries of the form
/// "Description (*.a *.b);;", sorted by text. Consecutive extensions whose
/// description is "." or repeats the one before share one entry. With more
/// than one entry, a semantic type containing "read" puts a "Suitable Files"
/// entry of all patterns first, and one containing "write" sets
/// `allFilesEntry` to "All Files (*)"; otherwise it becomes empty. Without
/// extensions, or with descriptions that do not match them one to one, the
/// result is empty and `allFilesEntry` is left alone.
std::string ZenFileDialogFilter(const ZenTuple &extensions,
                                const ZenTuple &descriptions,
                                std::string semanticType,
                                std::string &allFilesEntry);

#endif
