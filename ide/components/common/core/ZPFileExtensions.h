//===- ZPFileExtensions.h - What kind of file a name names ----------*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPFILEEXTENSIONS_H
#define ZP_COMMON_CORE_ZPFILEEXTENSIONS_H

#include <string>
#include <vector>

namespace ZPCommon {

std::vector<std::string> ProgramFileExtensions();
std::vector<std::string> LibraryFileExtensions();
std::vector<std::string> ProcedureFileExtensions();
/// Whether the name ends with one of the extensions, ignoring case.
bool MatchesFileExtension(const std::string &fileName, const std::vector<std::string> &extensions);

} // namespace ZPCommon

#endif
