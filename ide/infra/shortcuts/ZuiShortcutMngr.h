//===- ZuiShortcutMngr.h - Keyboard shortcuts of the windows ------*- C++ -*-===//
//
// Windows register once their actions and buttons exist and named; the
// manager gives them the shortcuts of the built-in table. For watched
// windows it also handles the keys itself: sequences of up to four keys
// typed as a prefix and further keys ("Ctrl+E" then "N"), keys that an
// application-wide action also uses, and single keys where the table asks.
// A key that breaks a pending prefix is swallowed.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SHORTCUTS_ZUISHORTCUTMNGR_H
#define ZUI_INFRA_SHORTCUTS_ZUISHORTCUTMNGR_H

#include "infra/shortcuts/ZuiShortcutTable.h"

#include <QEvent>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAbstractButton;
class QAction;
class QWidget;

class ZuiShortcutMngr : public QObject {
  Q_OBJECT
public:
  /// Carries a trigger to the GUI thread's queue, so that the action runs
  /// after the key event has been processed.
  class ObjTriggerEvent : public QEvent {
  public:
    ObjTriggerEvent(QObject *window, const ShortcutActiveObj &target)
        : QEvent(QEvent::User), window(window), target(target) {}
    QObject *window;
    ShortcutActiveObj target;
  };

  /// The manager, made on first use.
  static ZuiShortcutMngr *Instance();
  /// Shutdown: deletes the manager.
  static void DestroyInstance();

  /// Gives `widget` its shortcuts when the table knows its object name.
  /// The last three arguments are null from windows; the manager passes
  /// them on to named descendants.
  void RegisterWindow(QWidget *widget, const ShortcutWndMap *table = nullptr,
                      QSet<QAction *> *actions = nullptr,
                      QSet<QAbstractButton *> *buttons = nullptr);

  const ShortcutWndMap &GetDefaultTable() const { return m_defaultTable; }
  bool IsRegistered(QObject *widget) const { return m_registered.contains(widget); }
  QKeySequence GetPendingPrefix() const { return m_pendingPrefix; }

  bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
  void RegisteredWindowDestroyedSlot(QObject *obj);
  void ResetKeySequPrefix();
  void SetKeySequPrefix(QKeySequence ks, QObject *obj, ShortcutActiveObjMap &act_obj_map);

protected:
  void customEvent(QEvent *event) override;

private:
  ZuiShortcutMngr();
  static void CollectActions(QWidget *widget, QSet<QAction *> &actions);
  static void CollectButtons(QObject *object, QSet<QAbstractButton *> &buttons);
  void SetActionShortcuts(QWidget *widget, const QMap<QString, QStringList> &actionMap,
                          bool triggerSingleKeys, bool watched, const QSet<QAction *> &actions);
  void SetButtonShortcuts(QWidget *widget, const QMap<QString, QStringList> &buttonMap,
                          bool watched, const QSet<QAbstractButton *> &buttons);

  ShortcutWndMap m_defaultTable;
  QMap<QObject *, ShortcutActiveObjMap> m_registered;
  QKeySequence m_pendingPrefix;
  QObject *m_pendingWindow = nullptr;
  QSet<QString> m_applicationKeys;
};

#endif
