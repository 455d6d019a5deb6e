//===- ZuiStartupFileNames.h - File names given at start-up -----*- C++ -*-===//
//
// A file named on the command line may carry environment references
// ("%NAME%") and is handed to the file-system library as a narrow string,
// which must be read as UTF-8 whatever the locale says.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUISTARTUPFILENAMES_H
#define ZUI_MAIN_ZUISTARTUPFILENAMES_H

#include <QString>

#include <functional>

/// Replaces "%NAME%" by the variable's value and "%%" by "%"; a name that
/// is not set stays with its percent signs. `lookup` answers false for an
/// unset variable; by default the vision library's environment is asked.
using ZuiEnvironmentLookup = std::function<bool(const QString &name, QString &value)>;
QString ExpandEnvironmentReferences(const QString &fileName,
                                    const ZuiEnvironmentLookup &lookup = {});

/// Makes the file-system library read narrow path strings as UTF-8; a locale
/// it refuses gives a warning on standard error and start-up goes on.
void InitPathEncoding();

#endif
