//===- ZuiWndSettingsBase.h - The settings object every window owns -*- C++ -*-===//
//
// Ties a window to the settings registry: names its settings group,
// registers its settings with their defaults, restores them when the window
// is built, writes them back when it closes, remembers its size and
// position for the run, and implements the common close protocol (a veto
// by the window, Escape, the close key sequence) through an event filter.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIWNDSETTINGSBASE_H
#define ZEPH_IDE_WINDOWS_ZUIWNDSETTINGSBASE_H

#include "infra/notify/ZbSubscriber.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>

#include <vector>

class QKeyEvent;
class ZuiSetting;
class ZuiSettingChangeContext;
class ZuiSettingGroup;
class ZuiSettingsStore;

namespace Zui {
/// A window that may refuse to close (for example to ask about unsaved
/// data first).
class ICheckCloseWindowHandler {
public:
  virtual ~ICheckCloseWindowHandler() = default;
  virtual bool CanCloseWindow() = 0;
};
} // namespace Zui

class ZuiWndSettingsBase : public ZbSubscriber {
public:
  /// Without a window only the name is kept (a registration-only object).
  ZuiWndSettingsBase(const QString &name, QObject *window, bool deleteOnClose);
  ~ZuiWndSettingsBase() override;

  const QString &GetName() const { return m_name; }
  QObject *GetWindow() const { return m_window; }
  bool IsClosed() const { return m_closed; }

  /// The window's own group below the window-layout group.
  ZuiSettingGroup *GetGroup();
  void RegisterGeometry(const QPoint &defaultPos, const QSize &defaultSize);
  void RegisterSize(const QSize &defaultSize);
  void AddSetting(ZuiSetting *setting, bool read, bool saveOnAccept, bool saveOnReject);

  /// Null: the main store is opened for the call.
  void RestoreSettings(ZuiSettingsStore *store);
  void ReadRegisteredSettings(ZuiSettingsStore &store);
  void WriteToStore(ZuiSettingsStore &store, bool accepted);
  void WriteRegisteredSettings(ZuiSettingsStore &store, bool accepted);
  void SaveSettingsAccepted(bool accepted);
  void SaveSettings() { SaveSettingsAccepted(true); }

  QSize GetStoredSize(ZuiSettingsStore &store);
  QPoint GetStoredPos(ZuiSettingsStore &store);
  void ApplySize(ZuiSettingsStore &store);
  void ApplyPos(ZuiSettingsStore &store);
  void RecordCurrentSize(ZuiSettingsStore &store);
  void RecordCurrentPos(ZuiSettingsStore &store);
  void StoreSizeInSession(ZuiSettingsStore &store, const QSize &size, int apply);
  void StorePosInSession(ZuiSettingsStore &store, const QPoint &pos, int apply);
  void WriteGeometrySettings(ZuiSettingsStore &store);
  /// The window's sub window, or the window itself.
  QWidget *GetSubWindow() const;

  /// False when the window vetoed the close.
  bool CloseWindow();
  bool HandleCloseKey(QKeyEvent *event);
  bool IsCloseOnEscAllowed() const;
  void OnWindowShown();
  void OnWindowHidden();
  bool IsNormalState() const;

protected:
  virtual void RestoreExtra(ZuiSettingsStore *) {}
  virtual void SaveExtra(ZuiSettingsStore *, bool) {}

private:
  class EventFilter : public QObject {
  public:
    explicit EventFilter(ZuiWndSettingsBase *owner) : m_owner(owner) {}
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    ZuiWndSettingsBase *m_owner;
  };

  struct Entry {
    ZuiSetting *setting;
    bool read;
    bool saveOnAccept;
    bool saveOnReject;
    bool ownHandler; ///< handled by this base class (the geometry)
  };

  void OnSizeSettingChanged(ZuiSettingChangeContext *context);
  void OnPosSettingChanged(ZuiSettingChangeContext *context);
  bool GeometryManaged() const;
  QWidget *TopLevelOfSubWindow() const;
  QString SizeKey() const { return m_name + QLatin1String("Size"); }
  QString PosKey() const { return m_name + QLatin1String("Pos"); }

  QString m_name;
  QPointer<QObject> m_window;
  std::vector<Entry> m_entries;
  bool m_closed = false;
  bool m_wasNormal = false;
  bool m_destroying = false;
  EventFilter m_eventFilter;
};

/// The typed base of each window's nested `WndSettings`.
template <class T> class ZuiWndSettings : public ZuiWndSettingsBase {
public:
  ZuiWndSettings(const QString &name, T *window, bool deleteOnClose)
      : ZuiWndSettingsBase(name, window, deleteOnClose), m_typedWindow(window) {}

protected:
  T *m_typedWindow;
};

/// Per-instance settings, named by the sub window's unique name and a key.
ZuiSetting *RegisterInstanceSetting(ZuiWndSettingsBase *settings, const QString &key,
                                    const QString &instanceName, const QVariant &defaultValue);
void WriteInstanceSettingOfWindow(ZuiWndSettingsBase *settings, const QString &key,
                                  QWidget *widget, const QVariant &value);
void WriteInstanceSetting(ZuiWndSettingsBase *settings, const QString &key,
                          const QString &instanceName, const QVariant &value);

#endif
