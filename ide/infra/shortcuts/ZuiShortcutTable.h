//===- ZuiShortcutTable.h - The shapes of the shortcut tables ----*- C++ -*-===//

#ifndef ZUI_INFRA_SHORTCUTS_ZUISHORTCUTTABLE_H
#define ZUI_INFRA_SHORTCUTS_ZUISHORTCUTTABLE_H

#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;

/// The shortcuts of one window class, or of one named widget inside it.
struct ShortcutWndEntry {
  /// Object name of an action -> its key sequence texts.
  QMap<QString, QStringList> actions;
  /// Object name of a button -> its key sequence texts (the first is used).
  QMap<QString, QStringList> buttons;
  /// Object name of a descendant widget -> its own entry.
  QMap<QString, ShortcutWndEntry> children;
  /// The manager handles this window's keys itself.
  bool watched = false;
  /// One-key sequences of this window's actions are triggered by the
  /// manager, not by Qt.
  bool triggerSingleKeys = false;
};

/// Window object name -> entry.
using ShortcutWndMap = QMap<QString, ShortcutWndEntry>;

/// What a key sequence of a watched window triggers.
struct ShortcutActiveObj {
  QPointer<QAction> action;
  QPointer<QAbstractButton> button;
  bool triggerSingleKey = false;
};

using ShortcutActiveObjMap = QMap<QKeySequence, ShortcutActiveObj>;

/// Fills `table` with the program's default shortcuts.
void FillDefaultShortcuts(ShortcutWndMap &table);

#endif
