//===- ExportDialogMemory.h - What all export dialogs of a run share -*- C++ -*-===//
//
// The name of the last single-file export and the remembered states of the
// four procedure options. Taken from the first dialog's restored settings,
// then following the user's clicks: within one run they win over the
// values restored from the settings.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_DIALOG_EXPORTDIALOGMEMORY_H
#define ZEPH_EXPORT_DIALOG_EXPORTDIALOGMEMORY_H

#include <QString>

struct ExportDialogMemory {
  QString lastExportName;
  bool bodyLocal = false;
  bool bodyExternal = false;
  bool referenced = false;
  bool ifNewer = false;
  bool initialised = false;

  /// The one memory of the process.
  static ExportDialogMemory &Instance();
};

#endif
