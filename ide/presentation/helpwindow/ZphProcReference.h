//===- ZphProcReference.h - The procedure reference of a folder tree -*- C++ -*-===//

#ifndef ZUI_PRESENTATION_HELPWINDOW_ZPHPROCREFERENCE_H
#define ZUI_PRESENTATION_HELPWINDOW_ZPHPROCREFERENCE_H

#include <string>

class ZenExternProcMngr;
class ZphHelp;

/// Writes the English reference page of every procedure below `sourceDir`
/// into the same sub-folder below `targetDir` (library procedures one
/// folder deeper, "lib__" + the library's name). `includeFlag` also takes
/// the procedures local to their file. Returns how many pages were written.
int GenerateProcedureReference(const std::string &sourceDir, const std::string &targetDir,
                               ZenExternProcMngr *manager, ZphHelp *help, bool includeFlag);

/// Whether `text` begins with the first `n` characters of `prefix` (all for -1).
bool StringStartsWith(const std::string &text, const std::string &prefix, int n = -1);

#endif
