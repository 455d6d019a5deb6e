//===- ZuiSettingMngr.h - The registry of every persistent setting -*- C++ -*-===//
//
// Settings are declared before use: a tree of groups under an unnamed root
// and, beside it, a flat index by name (names are unique in the program).
// Any access to an undeclared name is a fatal program error: the error
// callback runs and the process ends with -1, never with a silent default.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGMNGR_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGMNGR_H

#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingGroup.h"

#include <QHash>
#include <QSet>
#include <QString>

class ZuiSettingMngr {
public:
  using ErrorCallback = void (*)(const QString &message);
  using Registration = void (*)();

  /// Creates the single registry and runs the queued registrations; 20030
  /// "creation of ZuiSettingMngr failed" when it does not come about.
  static ZuiSettingMngr *Create(ErrorCallback callback);
  /// The registry, created without callback when there is none yet.
  static ZuiSettingMngr *Instance();
  /// The registry or null.
  static ZuiSettingMngr *Existing();
  /// Shutdown: deletes the registry with every group and setting.
  static void Destroy();
  /// Queues a declaration for the registry's construction; returns 1 so
  /// that it can initialise a static variable.
  static int QueueRegistration(Registration registration);

  virtual ~ZuiSettingMngr();
  ZuiSettingMngr(const ZuiSettingMngr &) = delete;
  ZuiSettingMngr &operator=(const ZuiSettingMngr &) = delete;

  /// The group of the path below `start` (the root when null), created
  /// where missing.
  ZuiSettingGroup *AddGroup(ZuiSettingGroup *start, const QString &path);
  ZuiSettingGroup *AddGroupByName(const QString &path) { return AddGroup(nullptr, path); }
  /// Declares a setting; a name declared before returns that setting.
  ZuiSetting *AddSetting(ZuiSettingGroup *start, const QString &key,
                         const QVariant &defaultValue);
  /// AddSetting, then `subscriber` hears the setting's notices through
  /// `handler` (one subscription per subscriber).
  template <class T>
  ZuiSetting *AddSettingSubscribed(ZuiSettingGroup *start, const QString &key,
                                   T *subscriber,
                                   void (T::*handler)(ZuiSettingChangeContext *),
                                   const QVariant &defaultValue) {
    ZuiSetting *setting = AddSetting(start, key, defaultValue);
    if (handler && !setting->GetPublisher().FindSubscription(subscriber))
      new ZbSubscriptionOC<T, ZuiSettingChangeContext>(&setting->GetPublisher(),
                                                       subscriber, handler);
    return setting;
  }

  ZuiSetting *GetSetting(const QString &name, bool mustExist);
  /// A top-level group by its name (no paths).
  ZuiSettingGroup *GetGroup(const QString &name, bool mustExist);
  /// Empty key: every setting; a top-level group: its settings; else the
  /// setting of that name, when declared.
  void CollectSettings(QSet<ZuiSetting *> &out, const QString &key);
  void PublishChangeAll(ZuiSettingsStore *store, ZbSubscriber *target);
  void PublishSaveAll(ZuiSettingsStore *store, ZbSubscriber *target);
  /// Runs the callback (or writes the message to standard error without
  /// one) and ends the process with -1.
  [[noreturn]] void RaiseError(const QString &message);

  ZuiSettingGroup &GetRoot() { return m_root; }
  const QHash<QString, ZuiSetting *> &GetIndex() const { return m_index; }

private:
  explicit ZuiSettingMngr(ErrorCallback callback);

  ErrorCallback m_callback;
  ZuiSettingGroup m_root;
  QHash<QString, ZuiSetting *> m_index;
};

#endif
