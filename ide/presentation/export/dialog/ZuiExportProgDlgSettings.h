//===- ZuiExportProgDlgSettings.h - What the export dialog keeps between runs -*- C++ -*-===//
//
// The settings of the export dialog: fourteen keys in the group
// "ToolProperties/ExportProgDlg", registered at start-up so the registry
// knows them before the dialog first opens. A restore (change notice, -96)
// reads each stored value into the state; a save (-94) writes the state
// back. The dialog applies the state to its controls and reads them into
// it; "ExportOpPluginCode" has no control and goes to the process-wide
// plug-in switch.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_DIALOG_ZUIEXPORTPROGDLGSETTINGS_H
#define ZEPH_EXPORT_DIALOG_ZUIEXPORTPROGDLGSETTINGS_H

#include "infra/notify/ZbSubscriber.h"

#include <QString>

class ZuiSettingChangeContext;
class ZuiSettingsStore;

/// The dialog's choices, with the settings' defaults.
struct ZuiExportProgDlgState {
  QString lastDir;
  /// The format combo box's item text and item data.
  QString lastFormat = QStringLiteral("Text File");
  QString lastFormatNew = QStringLiteral("Text");
  /// ExportRange: 0 program, 1 current procedure, 2 current library,
  /// 3 external procedures.
  int range = 0;
  bool localProcBody = true;
  bool externalProcBody = true;
  bool referencedExternal = true;
  /// The destination combo box's item data.
  QString destination = QStringLiteral("Single");
  bool ifNewer = true;
  /// 0 none chosen, 1 the library's windows, 2 the export template.
  int windowExport = 0;
  /// 1 UTF-8, else the native encoding.
  int encoding = 0;
  QString nameSpace;
  bool keepOpen = false;
};

class ZuiExportProgDlgSettings : public ZbSubscriber {
public:
  /// The window-settings name and the group of the keys.
  static const char *Name() { return "ExportProgDlg"; }
  static QString GroupPath() { return QStringLiteral("ToolProperties/") + QLatin1String(Name()); }

  /// Declares the keys and subscribes to them; `state` may be null (the
  /// start-up registration), then notices change nothing.
  explicit ZuiExportProgDlgSettings(ZuiExportProgDlgState *state);
  ~ZuiExportProgDlgSettings() override;

  /// Reads every key into the state (and the plug-in switch).
  void Restore(ZuiSettingsStore &store);
  /// Writes the state (and the plug-in switch) into every key.
  void Save(ZuiSettingsStore &store);

private:
  void OnSetting(ZuiSettingChangeContext *context);

  ZuiExportProgDlgState *state;
};

#endif
