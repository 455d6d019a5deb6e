//===- ZuiMainWndFormTables.h - What the main window's form is built from -*- C++ -*-===//

#ifndef ZEPH_IDE_CLIENT_ZUIMAINWNDFORMTABLES_H
#define ZEPH_IDE_CLIENT_ZUIMAINWNDFORMTABLES_H

#include "client/mainwindow/ZuiMainWndForm.h"

#include <QString>
#include <Qt>

struct ZuiFormActionSpec {
  QAction *ZuiMainWndForm::*member;
  const char *objectName;
  const char *text;     ///< translated in "ZuiMainWnd" unless said otherwise
  const char *iconText; ///< or null
  const char *toolTip;  ///< or null
  const char *icon;     ///< themed icon name, or null
  bool iconWithoutFile; ///< no fallback to the light file
  int checkState;       ///< 0 not checkable, 1 unchecked, 2 checked
  bool enabled;
  Qt::ShortcutContext context;
};

struct ZuiFormMenuSpec {
  QMenu *ZuiMainWndForm::*member;
  const char *objectName;
  QMenu *ZuiMainWndForm::*parent; ///< null: the menu bar
  const char *title;
  const char *icon;
  bool iconWithoutFile;
};

struct ZuiFormEntrySpec {
  enum Kind { Action, Separator, Submenu };
  const char *container; ///< menu bar, menu or tool bar, by object name
  Kind kind;
  const char *name;
};

extern const ZuiFormActionSpec ZuiFormActions[ZuiMainWndForm::ActionCount];
extern const ZuiFormMenuSpec ZuiFormMenus[ZuiMainWndForm::MenuCount];
extern const ZuiFormEntrySpec ZuiFormEntries[];
extern const int ZuiFormEntryCount;

/// The two texts of the form that stay in English under every language.
inline bool IsUntranslatedFormText(const char *objectName) {
  return objectName && (QLatin1String(objectName) == QLatin1String("actionActions_must_be_inserted_in_the_code") ||
                        QLatin1String(objectName) == QLatin1String("menuLegacy"));
}

#endif
