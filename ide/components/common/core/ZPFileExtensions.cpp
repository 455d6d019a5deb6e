#include "common/core/ZPFileExtensions.h"

#include <boost/algorithm/string/predicate.hpp>

namespace ZPCommon {

std::vector<std::string> ProgramFileExtensions() { return {".dev", ".zeph", ".zep"}; }

std::vector<std::string> LibraryFileExtensions() { return {".zppl", ".kvtool", ".zpp", ".kvt"}; }

std::vector<std::string> ProcedureFileExtensions() {
  return {".zpo", ".zphp", ".zppl", ".kvtool", ".zph", ".zpp", ".kvt"};
}

bool MatchesFileExtension(const std::string &fileName, const std::vector<std::string> &extensions) {
  for (const std::string &extension : extensions)
    if (boost::algorithm::iends_with(fileName, extension))
      return true;
  return false;
}

} // namespace ZPCommon
