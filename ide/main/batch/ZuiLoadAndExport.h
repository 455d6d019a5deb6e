//===- ZuiLoadAndExport.h - Batch conversion of one file -----------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUILOADANDEXPORT_H
#define ZUI_MAIN_ZUILOADANDEXPORT_H

#include "presentation/export/ZuiExportOptions.h"

#include <QString>

class LoadAndExportClient;

/// Loads a program, procedure library or procedure file, changes the
/// protection of its procedures when asked, and writes it in another file
/// form. Returns when the file was written; refusals and failures end the
/// process through the client.
void ConvertAndExportFile(const QString &source, const QString &destination, bool exportViaCom,
                          ZuiExportOptions &options, bool deleteLocalProcs,
                          bool deleteUnusedLocalProcs, bool resetFreeText,
                          bool exportReferredProcs, bool protect, bool unprotect, bool unlock,
                          LoadAndExportClient &client, const QString &password);

#endif
