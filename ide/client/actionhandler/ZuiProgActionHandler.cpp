#include "client/actionhandler/ZuiProgActionHandler.h"
#include "readimage/ZuiReadImageDlg.h"

#include "client/mainwindow/ZuiMainWndForm.h"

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
  ClearEscapeState();
  if (ExportDialogOpener)
    ExportDialogOpener();
}

void ZuiProgActionHandler::SetupActions(ZuiMainWnd *mainWindow, ZuiMainWndForm *form,
                                        ZuiDisabledItemsManager &) {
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
  FillVisualizationMenus();
  SetupFileActions();
  SetupExecutionActions();
  SetupEditActions();
  TheHandler = this;
}

void ZuiProgActionHandler::FillVisualizationMenus() {
  ZuiMainWndForm &f = *m_form;
  AddEntry(f.menuColored, QStringLiteral("3"), 3, "color3_circle_korvane");
  AddEntry(f.menuColored, QStringLiteral("6"), 6, "color6_circle_korvane");
  AddEntry(f.menuColored, QStringLiteral("12"), 12, "color12_circle_korvane");
  AddEntry(f.menuColored, tr("Custom Colors"), 0, "free_color_korvane");
  // Values passed to the vision library are not translated.
  AddEntry(f.menuDraw, QStringLiteral("fill"), QStringLiteral("fill"), "draw_fill_korvane");
  AddEntry(f.menuDraw, QStringLiteral("margin"), QStringLiteral("margin"), "draw_margin_korvane");
  for (const char *style : {"stroke", "fill", "stroke_and_fill"})
    AddEntry(f.menuContourStyle, QLatin1String(style), QLatin1String(style));
  for (int width = 1; width <= 50; width += width < 10 ? 1 : 5)
    AddEntry(f.menuLineWidth, QString::number(width), width);
  FillLibraryValueMenus();
  AddEntry(f.menuPaint, QStringLiteral("default"), QStringLiteral("default"));
  QAction *plot = AddEntry(f.menuPaint, QStringLiteral("3d_plot"), QStringLiteral("3d_plot"));
  if (AreGuiGlobalsInitialised() && !HasOpenGlSupport()) {
    plot->setToolTip(tr("3D Mode not available due to missing OpenGL support"));
    plot->setEnabled(false);
  }
  connect(f.menuDisplayObj, &QMenu::aboutToShow, this, &ZuiProgActionHandler::BuildDisplayObjMenu);
  connect(f.menuDisplayObj, &QMenu::triggered, this, &ZuiProgActionHandler::DisplayObjSlot);
  // The display parameters act on the output window.
  connect(f.menuColored, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetColoredSlot);
  connect(f.menuColor, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetColorSlot);
  connect(f.menuDraw, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetDrawSlot);
  connect(f.menuContourStyle, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetContourStyleSlot);
  connect(f.menuLineWidth, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetLineWidthSlot);
  connect(f.menuShape, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetShapeSlot);
  connect(f.menuLut, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetLutSlot);
  connect(f.menuPaint, &QMenu::triggered, this, &ZuiProgActionHandler::GcSetPaintSlot);
  int precision = 0;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    precision = ReadSettingInt(store, QStringLiteral("MousePrecision"));
  }
  auto *precisionGroup = new QActionGroup(this);
  for (int digits = 0; digits <= 5; ++digits) {
    QAction *entry = AddEntry(f.menuPosPrec, QString::number(digits), digits);
    entry->setCheckable(true);
    entry->setChecked(digits == precision);
    precisionGroup->addAction(entry);
  }
  connect(f.menuPosPrec, &QMenu::triggered, this, &ZuiProgActionHandler::SetPosPrecSlot);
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
  int singleStep = 1;
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    singleStep = ReadSettingInt(store, QStringLiteral("UpdateWinSingleStep"));
  }
  for (QAction *choice : m_updateWindowGroup->actions())
    choice->setChecked(choice->data().toInt() == singleStep);
  if (!m_updateWindowGroup->checkedAction())
    f.actionDisplayStep->setChecked(true);
  for (QAction *choice : {f.actionUpdateWin, f.actionDisplayStep, f.actionNoDisplayStep, f.actionClearDisplayStep,
                          f.actionImageDisplayStep, f.actionUpdateAsInRun}) {
    connect(choice, &QAction::triggered, this, [this, choice] { UpdateWinSlot(choice); });
    m_wired.insert(choice->objectName());
  }
  const struct {
    QAction *action;
    void (ZuiProgActionHandler::*slot)();
  } commands[] = {
      {f.actionApplyImmediate, &ZuiProgActionHandler::ApplyImmediateSlot},
      {f.actionRecordInteractions, &ZuiProgActionHandler::RecordInteractionsSlot},
      {f.actionResetWindowParams, &ZuiProgActionHandler::ResetWindowParamsSlot},
      {f.actionSaveWindow, &ZuiProgActionHandler::SaveWindowSlot},
  };
  for (const auto &command : commands) {
    connect(command.action, &QAction::triggered, this, command.slot);
    m_wired.insert(command.action->objectName());
  }
}
