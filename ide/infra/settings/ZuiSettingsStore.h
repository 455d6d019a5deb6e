//===- ZuiSettingsStore.h - Short-lived handle on a settings file -*- C++ -*-===//
//
// Every read and write of a setting goes through a handle opened on the
// stack. A handle on the program's file synchronises it when opened and
// requests a write-back when closed after a change; a handle on another
// file owns that file's settings object.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGSSTORE_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGSSTORE_H

#include <QString>
#include <QVariant>

class QSettings;
class ZbSubscriber;

class ZuiSettingsStore {
public:
  /// A handle on the program's settings file (made with the default path
  /// when nothing made it before).
  ZuiSettingsStore();
  /// A handle that owns `settings`, another settings file.
  explicit ZuiSettingsStore(QSettings *settings);
  ~ZuiSettingsStore();
  ZuiSettingsStore(const ZuiSettingsStore &) = delete;
  ZuiSettingsStore &operator=(const ZuiSettingsStore &) = delete;

  QVariant Value(const QString &key, const QVariant &defaultValue) const;
  void SetValue(const QString &key, const QVariant &value);
  void Remove(const QString &key);
  void Clear();
  /// Whether the file holds the key of the declared setting `name`; an
  /// undeclared name is a fatal registry error.
  bool Contains(const QString &name);
  bool IsModified() const { return m_modified; }
  QSettings *GetSettings() const { return m_settings; }

  // Bulk operations over the registry ------------------------------------
  /// Empty key: every setting (the recent-programs list survives); a
  /// setting's name: that setting; else a top-level group.
  static void ResetToDefaults(ZuiSettingsStore &store, const QString &key,
                              ZbSubscriber *target);
  /// Imports every declared setting that the file holds. A file that cannot
  /// be read, is no settings file or holds a value of the wrong type changes
  /// nothing: false, with the reason.
  static bool ImportFile(ZuiSettingsStore &store, const QString &path, bool quiet,
                         QString *reason = nullptr);
  static void ImportGroup(ZuiSettingsStore &store, const QString &key,
                          ZuiSettingsStore &source, bool quiet);
  /// Writes every setting of the key, defaults included, into `target`.
  static void ExportGroup(ZuiSettingsStore &store, const QString &key,
                          ZuiSettingsStore &target);

private:
  QSettings *m_settings;
  bool m_owned;
  bool m_modified = false;
};

#endif
