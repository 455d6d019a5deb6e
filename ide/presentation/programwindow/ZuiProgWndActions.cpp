#include "programwindow/ZuiProgWndActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

namespace {
struct ActionSpec {
  QAction *ZuiProgWndActions::*member;
  const char *name;
  const char *text;
  const char *toolTip;
  const char *icon;
  bool checkable;
};

const ActionSpec Specs[] = {
    {&ZuiProgWndActions::actionRunUntilHere, "actionRunUntilHere", QT_TRANSLATE_NOOP("ZuiProgWnd", "Run Until Here"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionSetInsertCursor, "actionSetInsertCursor", QT_TRANSLATE_NOOP("ZuiProgWnd", "Set Insert Cursor"), nullptr, "insert_cursor_korvane", false},
    {&ZuiProgWndActions::actionToggleBreakpoint, "actionToggleBreakpoint", QT_TRANSLATE_NOOP("ZuiProgWnd", "Set Breakpoint"), nullptr, "breakpoint_korvane", false},
    {&ZuiProgWndActions::actionToggleVarBreakpoint, "actionToggleVarBreakpoint", QT_TRANSLATE_NOOP("ZuiProgWnd", "Set/Clear Breakpoint on Variable"), nullptr, "breakpoint_korvane", false},
    {&ZuiProgWndActions::actionSetProgCounter, "actionSetProgCounter", QT_TRANSLATE_NOOP("ZuiProgWnd", "Set Program Counter"), nullptr, "prog_counter_korvane", false},
    {&ZuiProgWndActions::actionShowProc, "actionShowProc", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show Procedure"), nullptr, "proc_local_korvane", false},
    {&ZuiProgWndActions::actionUpdatePc, "actionUpdatePc", QT_TRANSLATE_NOOP("ZuiProgWnd", "Update Program Counter"), nullptr, nullptr, true},
    {&ZuiProgWndActions::actionShowHelp, "actionShowHelp", QT_TRANSLATE_NOOP("ZuiProgWnd", "Help"), nullptr, "help_korvane", false},
    {&ZuiProgWndActions::actionAutoIndent, "actionAutoIndent", QT_TRANSLATE_NOOP("ZuiProgWnd", "Auto Indent"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionToggleBreakpointActivation, "actionToggleBreakpointActivation", QT_TRANSLATE_NOOP("ZuiProgWnd", "Activate/Deactivate Breakpoint"), nullptr, "breakpoint_deactivate_korvane", false},
    {&ZuiProgWndActions::actionToggleVarBreakpointActivation, "actionToggleVarBreakpointActivation", QT_TRANSLATE_NOOP("ZuiProgWnd", "Activate/Deactivate Breakpoint on Variable"), nullptr, "breakpoint_deactivate_korvane", false},
    {&ZuiProgWndActions::actionToggleBookmark, "actionToggleBookmark", QT_TRANSLATE_NOOP("ZuiProgWnd", "Set Bookmark"), nullptr, "bookmark_korvane", false},
    {&ZuiProgWndActions::actionShowProcInWnd, "actionShowProcInWnd", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show Procedure in New Window"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Show procedure at cursor in a new window."), "proc_local_korvane", false},
    {&ZuiProgWndActions::actionShowProcInTab, "actionShowProcInTab", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show Procedure in New Tab"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Show procedure at cursor in a new tab."), "proc_local_korvane", false},
    {&ZuiProgWndActions::actionSetPcUp, "actionSetPcUp", QT_TRANSLATE_NOOP("ZuiProgWnd", "PC Up"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Move the program counter up to the previous executable program line"), nullptr, false},
    {&ZuiProgWndActions::actionSetPcDown, "actionSetPcDown", QT_TRANSLATE_NOOP("ZuiProgWnd", "PC Down"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Move the program counter down to the next executable program line"), nullptr, false},
    {&ZuiProgWndActions::actionOpenOperatorWnd, "actionOpenOperatorWnd", QT_TRANSLATE_NOOP("ZuiProgWnd", "Open Operator Window"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Open the current operator in the Operator window"), nullptr, false},
    {&ZuiProgWndActions::actionGoToLineNumber, "actionGoToLineNumber", QT_TRANSLATE_NOOP("ZuiProgWnd", "Go to Line"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Go to a specific line number"), nullptr, false},
    {&ZuiProgWndActions::actionGoToPc, "actionGoToPc", QT_TRANSLATE_NOOP("ZuiProgWnd", "Go to Program Counter"), QT_TRANSLATE_NOOP("ZuiProgWnd", "Go to the program line where the program counter is"), nullptr, false},
    {&ZuiProgWndActions::actionShowMain, "actionShowMain", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show main"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionShowNextTab, "actionShowNextTab", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show Next Tab Card"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionShowPrevTab, "actionShowPrevTab", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show Previous Tab Card"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionGoToProcSelection, "actionGoToProcSelection", QT_TRANSLATE_NOOP("ZuiProgWnd", "Select a Procedure"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionMoveTabLeft, "actionMoveTabLeft", QT_TRANSLATE_NOOP("ZuiProgWnd", "Move tab to the left"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionMoveTabRight, "actionMoveTabRight", QT_TRANSLATE_NOOP("ZuiProgWnd", "Move tab to the right"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionAddWatch, "actionAddWatch", QT_TRANSLATE_NOOP("ZuiProgWnd", "Add Watch"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionIncProcListingFontSize, "actionIncProcListingFontSize", QT_TRANSLATE_NOOP("ZuiProgWnd", "Incremment text size"), nullptr, nullptr, false},
    {&ZuiProgWndActions::actionDecProcListingFontSize, "actionDecProcListingFontSize", QT_TRANSLATE_NOOP("ZuiProgWnd", "Decremment text size"), nullptr, nullptr, false},
};

QIcon ThemeIcon(const char *name) {
  const QString key = QLatin1String(name);
  return QIcon::fromTheme(key, QIcon(QStringLiteral(":/images/light/") + key + QStringLiteral(".svg")));
}
} // namespace

void ZuiProgWndActions::Create(QWidget *window) {
  for (const ActionSpec &spec : Specs) {
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(spec.name));
    action->setCheckable(spec.checkable);
    if (spec.icon)
      action->setIcon(ThemeIcon(spec.icon));
    this->*spec.member = action;
  }
  Retranslate();
}

void ZuiProgWndActions::Retranslate() {
  for (const ActionSpec &spec : Specs) {
    QAction *action = this->*spec.member;
    action->setText(QCoreApplication::translate("ZuiProgWnd", spec.text));
    if (spec.toolTip)
      action->setToolTip(QCoreApplication::translate("ZuiProgWnd", spec.toolTip));
  }
}

QList<QAction *> ZuiProgWndActions::WindowShortcutActions() const {
  return {actionAutoIndent, actionShowProc, actionShowProcInTab, actionShowProcInWnd,
          actionOpenOperatorWnd, actionSetProgCounter, actionSetInsertCursor, actionSetPcUp,
          actionSetPcDown, actionGoToLineNumber, actionGoToPc, actionShowMain,
          actionShowNextTab, actionShowPrevTab, actionGoToProcSelection, actionMoveTabLeft,
          actionMoveTabRight, actionIncProcListingFontSize, actionDecProcListingFontSize};
}
