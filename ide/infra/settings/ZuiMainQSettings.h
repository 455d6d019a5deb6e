//===- ZuiMainQSettings.h - The program's one settings file ------*- C++ -*-===//
//
// One QSettings object for the whole process. Write-back to the file is
// held off while a program runs (HoldSync) and caught up once afterwards
// (ReleaseSync), so settings written during execution cost no file access.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUIMAINQSETTINGS_H
#define ZUI_INFRA_SETTINGS_ZUIMAINQSETTINGS_H

#include <QSettings>
#include <QString>

namespace ZuiSettings {

/// The organisation and application under which the user's settings live.
extern const char *const OrganisationName;
extern const char *const ApplicationName;

/// The INI file of the user scope for our organisation and application.
QString DefaultSettingsFilePath();

class MainQSettings : public QSettings {
public:
  /// ".plist" (case-sensitive) opens the native format, every other path
  /// an INI file; an empty path is the default file. No fallbacks.
  explicit MainQSettings(const QString &path);
  ~MainQSettings() override;

  /// The program's instance, or null before it exists.
  static MainQSettings *Instance();
  static void HoldSync();
  static void ReleaseSync();

  void SyncUnlessHeld();
  /// Syncs now, or marks a sync pending while held.
  void RequestSync();
  bool IsSyncHeld() const { return m_holdSync; }
  bool IsSyncPending() const { return m_syncPending; }
  /// File synchronisations this object made.
  int GetSyncCount() const { return m_syncCount; }

protected:
  bool event(QEvent *event) override;

private:
  void DoSync();

  bool m_holdSync = false;
  bool m_syncPending = false;
  int m_syncCount = 0;
};

/// Creates the program's instance on `path` unless it exists.
MainQSettings *EnsureMainQSettings(const QString &path);
/// A new settings object for another settings file (the caller owns it);
/// empty: the user-scope INI file of our organisation and application.
QSettings *OpenSettingsFile(const QString &path);

} // namespace ZuiSettings

#endif
