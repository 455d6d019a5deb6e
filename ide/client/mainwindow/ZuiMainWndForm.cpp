#include "client/mainwindow/ZuiMainWndForm.h"

#include "client/mainwindow/ZuiMainWndFormTables.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiMainWnd", text); }

// The themed icon, else the light set's file (unless the name has none).
QIcon FormIcon(const char *name, bool withoutFile) {
  static QHash<QString, QIcon> cache;
  const QString key = QString::fromLatin1(name);
  auto it = cache.find(key);
  if (it != cache.end())
    return it.value();
  QIcon icon;
  if (QIcon::hasThemeIcon(key))
    icon = QIcon::fromTheme(key);
  else if (!withoutFile)
    icon.addFile(QStringLiteral(":/images/light/") + key + QStringLiteral(".svg"), QSize(), QIcon::Normal,
                 QIcon::Off);
  cache.insert(key, icon);
  return icon;
}

struct ToolBarSpec {
  QToolBar *ZuiMainWndForm::*member;
  const char *objectName;
  const char *title;
  bool setHorizontal;
};

const ToolBarSpec ToolBars[ZuiMainWndForm::ToolBarCount] = {
    {&ZuiMainWndForm::toolBarFile, "toolBarFile", QT_TRANSLATE_NOOP("ZuiMainWnd", "File"), true},
    {&ZuiMainWndForm::toolBarEdit, "toolBarEdit", QT_TRANSLATE_NOOP("ZuiMainWnd", "Edit"), false},
    {&ZuiMainWndForm::toolBarExecute, "toolBarExecute", QT_TRANSLATE_NOOP("ZuiMainWnd", "Execution"), true},
    {&ZuiMainWndForm::toolBarTools, "toolBarTools", QT_TRANSLATE_NOOP("ZuiMainWnd", "Inspection Tools"), true},
};

} // namespace

QIcon ZuiMainWndIcon(const char *name) { return FormIcon(name, false); }

void ZuiMainWndForm::Setup(QMainWindow *window) {
  if (window->objectName().isEmpty())
    window->setObjectName(QStringLiteral("ZuiMainWnd"));
  window->resize(1280, 925);
  window->setAcceptDrops(true);
  window->setIconSize(QSize(20, 20));

  QHash<QString, QAction *> actions;
  for (const ZuiFormActionSpec &spec : ZuiFormActions) {
    auto *action = new QAction(window);
    action->setObjectName(QLatin1String(spec.objectName));
    if (spec.checkState) {
      action->setCheckable(true);
      action->setChecked(spec.checkState == 2);
    }
    action->setEnabled(spec.enabled);
    if (QLatin1String(spec.objectName).startsWith(QLatin1String("actionSingleStepUpdateWin"))) {
      QFont font;
      font.setItalic(true);
      action->setFont(font);
    }
    if (QLatin1String(spec.objectName) == QLatin1String("actionSingleStepUpdateWin2"))
      action->setProperty("separator", true);
    if (spec.icon)
      action->setIcon(FormIcon(spec.icon, spec.iconWithoutFile));
    action->setShortcutContext(spec.context);
    if (IsUntranslatedFormText(spec.objectName)) {
      action->setText(QLatin1String(spec.text));
      action->setToolTip(QLatin1String(spec.toolTip));
    }
    this->*spec.member = action;
    actions.insert(action->objectName(), action);
  }

  menuBar = new QMenuBar(window);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  menuBar->setGeometry(QRect(0, 0, 1280, 21));
  QHash<QString, QMenu *> menus;
  for (const ZuiFormMenuSpec &spec : ZuiFormMenus) {
    QWidget *parent = spec.parent ? static_cast<QWidget *>(this->*spec.parent) : menuBar;
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(spec.objectName));
    if (IsUntranslatedFormText(spec.objectName))
      menu->setTitle(QLatin1String(spec.title));
    if (spec.icon)
      menu->setIcon(FormIcon(spec.icon, spec.iconWithoutFile));
    this->*spec.member = menu;
    menus.insert(menu->objectName(), menu);
  }
  window->setMenuBar(menuBar);

  QHash<QString, QToolBar *> toolBars;
  for (const ToolBarSpec &spec : ToolBars) {
    auto *bar = new QToolBar(window);
    bar->setObjectName(QLatin1String(spec.objectName));
    if (spec.setHorizontal)
      bar->setOrientation(Qt::Horizontal);
    window->addToolBar(Qt::TopToolBarArea, bar);
    this->*spec.member = bar;
    toolBars.insert(bar->objectName(), bar);
  }

  for (int i = 0; i < ZuiFormEntryCount; ++i) {
    const ZuiFormEntrySpec &entry = ZuiFormEntries[i];
    const QString container = QLatin1String(entry.container);
    QWidget *target = container == QLatin1String("menuBar") ? static_cast<QWidget *>(menuBar)
                      : menus.contains(container)          ? static_cast<QWidget *>(menus.value(container))
                                                           : static_cast<QWidget *>(toolBars.value(container));
    QAction *item = nullptr;
    if (entry.kind == ZuiFormEntrySpec::Separator) {
      item = new QAction(target);
      item->setSeparator(true);
    } else if (entry.kind == ZuiFormEntrySpec::Submenu) {
      item = menus.value(QLatin1String(entry.name))->menuAction();
    } else {
      item = actions.value(QLatin1String(entry.name));
    }
    target->addAction(item);
  }

  Retranslate(window);
  QMetaObject::connectSlotsByName(window);
}

void ZuiMainWndForm::Retranslate(QMainWindow *window) {
  window->setWindowTitle(Tr("Zephrel"));
  for (const ZuiFormActionSpec &spec : ZuiFormActions) {
    if (IsUntranslatedFormText(spec.objectName))
      continue;
    QAction *action = this->*spec.member;
    action->setText(Tr(spec.text));
    if (spec.iconText)
      action->setIconText(Tr(spec.iconText));
    if (spec.toolTip)
      action->setToolTip(Tr(spec.toolTip));
  }
  actionCheckForUpdates->setShortcut(QKeySequence(Tr(QT_TRANSLATE_NOOP("ZuiMainWnd", "Ctrl+Shift+H, C"))));
  for (const ZuiFormMenuSpec &spec : ZuiFormMenus)
    if (!IsUntranslatedFormText(spec.objectName))
      (this->*spec.member)->setTitle(Tr(spec.title));
  for (const ToolBarSpec &spec : ToolBars)
    (this->*spec.member)->setWindowTitle(Tr(spec.title));
}
