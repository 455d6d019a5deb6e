#include "client/ZuiProgActionHandler.h"
#include "readimage/ZuiReadImageDlg.h"

#include "client/ZuiMainWndForm.h"
#include "client/ZuiNotAvailableYet.h"

#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>

namespace {
ZuiProgActionHandler *TheHandler = nullptr;

QAction *AddEntry(QMenu *menu, const QString &text, const QVariant &data, const char *icon = nullptr) {
  QAction *action = menu->addAction(text);
  action->setData(data);
  if (icon)
    action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
  return action;
}
} // namespace

ZuiProgActionHandler::ZuiProgActionHandler() {
  setObjectName(QStringLiteral("ZuiProgActionHandler"));
  TheHandler = nullptr;
}

ZuiProgActionHandler::~ZuiProgActionHandler() {
  if (TheHandler == this)
    TheHandler = nullptr;
}

ZuiProgActionHandler *ZuiProgActionHandler::Instance() { return TheHandler; }

std::function<void()> ZuiProgActionHandler::ExportDialogOpener;

void ZuiProgActionHandler::ExportSlot() {
  if (ExportDialogOpener)
    ExportDialogOpener();
}

void ZuiProgActionHandler::SetupActions(ZuiMainWnd *mainWindow, ZuiMainWndForm *form,
                                        ZuiDisabledItemsManager &disabled) {
  m_mainWindow = mainWindow;
  m_form = form;
  connect(form->actionReloadAll, &QAction::triggered, this, &ZuiProgActionHandler::ReloadAll);
  m_wired.insert(QStringLiteral("actionReloadAll"));
  connect(form->actionReadImage, &QAction::triggered, this, [] { ZuiReadImageDlg::Run(QString()); });
  m_wired.insert(QStringLiteral("actionReadImage"));
  if (ExportDialogOpener) {
    connect(form->actionExport, &QAction::triggered, this, &ZuiProgActionHandler::ExportSlot);
    m_wired.insert(QStringLiteral("actionExport"));
  }
  m_activateTimer.setSingleShot(true);
  m_activateTimer.setInterval(250);
  m_deactivateTimer.setSingleShot(true);
  m_deactivateTimer.setInterval(250);
  FillVisualizationMenus(disabled);
  SetupFileActions();
  SetupExecutionActions();
  SetupEditActions();
  TheHandler = this;
}

void ZuiProgActionHandler::FillVisualizationMenus(ZuiDisabledItemsManager &disabled) {
  ZuiMainWndForm &f = *m_form;
  QList<QAction *> entries;
  entries << AddEntry(f.menuColored, QStringLiteral("3"), 3, "color3_circle_korvane")
          << AddEntry(f.menuColored, QStringLiteral("6"), 6, "color6_circle_korvane")
          << AddEntry(f.menuColored, QStringLiteral("12"), 12, "color12_circle_korvane")
          << AddEntry(f.menuColored, tr("Custom Colors"), 0, "free_color_korvane");
  // Values passed to the vision library are not translated.
  entries << AddEntry(f.menuDraw, QStringLiteral("fill"), QStringLiteral("fill"), "draw_fill_korvane")
          << AddEntry(f.menuDraw, QStringLiteral("margin"), QStringLiteral("margin"), "draw_margin_korvane");
  for (const char *style : {"stroke", "fill", "stroke_and_fill"})
    entries << AddEntry(f.menuContourStyle, QLatin1String(style), QLatin1String(style));
  for (int width = 1; width <= 50; width += width < 10 ? 1 : 5)
    entries << AddEntry(f.menuLineWidth, QString::number(width), width);
  entries << AddEntry(f.menuPaint, QStringLiteral("default"), QStringLiteral("default"));
  QAction *plot = AddEntry(f.menuPaint, QStringLiteral("3d_plot"), QStringLiteral("3d_plot"));
  entries << plot;
  if (AreGuiGlobalsInitialised() && !HasOpenGlSupport()) {
    plot->setToolTip(tr("3D Mode not available due to missing OpenGL support"));
    plot->setEnabled(false);
  }
  // The display parameters act on the output window.
  connect(f.menuColored, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetColoredSlot);
  connect(f.menuDraw, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetDrawSlot);
  connect(f.menuContourStyle, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetContourStyleSlot);
  connect(f.menuLineWidth, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetLineWidthSlot);
  connect(f.menuPaint, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetPaintSlot);
  const int working = entries.size();
  int precision = 0;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    precision = ReadSettingInt(store, QStringLiteral("MousePrecision"));
  }
  for (int digits = 0; digits <= 5; ++digits) {
    QAction *entry = AddEntry(f.menuPosPrec, QString::number(digits), digits);
    entry->setCheckable(true);
    entry->setChecked(digits == precision);
    entries << entry;
  }
  f.actionUpdateWin->setData(0);
  f.actionDisplayStep->setData(1);
  f.actionNoDisplayStep->setData(2);
  f.actionClearDisplayStep->setData(3);
  f.actionImageDisplayStep->setData(4);
  f.actionUpdateAsInRun->setData(5);
  m_updateWindowGroup = new QActionGroup(this);
  for (QAction *choice : {f.actionDisplayStep, f.actionNoDisplayStep, f.actionClearDisplayStep,
                          f.actionImageDisplayStep, f.actionUpdateAsInRun})
    m_updateWindowGroup->addAction(choice);
  f.actionDisplayStep->setChecked(true);
  // The position precision waits for the mouse read-out.
  for (int i = working; i < entries.size(); ++i)
    MarkNotAvailableYet(disabled, entries[i]);
  // "Custom Colors" needs the colour dialog.
  MarkNotAvailableYet(disabled, f.menuColored->actions().last());
}
