// The help files of the operator documentation: where they are, whether
// they are installed, and writing them from the operator table.
#ifndef ZARVIK_INFO_HELP_FILES_H
#define ZARVIK_INFO_HELP_FILES_H

#include <zarvik/ztypes.h>

#include <string>

namespace zarvik {

// <help dir>/operators_<language>.<kind>
std::string HelpFilePath(const std::string& language, const std::string& kind);
// True when the reference file of the current language can be read. The
// documentation queries are answered only then.
bool HelpFilesInstalled();
// Writes the five files for `language` into `directory` (see ZWriteHelpFiles).
Zerror WriteHelpFiles(const std::string& directory, const std::string& language);

}  // namespace zarvik

#endif
