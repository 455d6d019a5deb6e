// dev_update_window, dev_update_var and the mapping operators: a running
// program switches the automatic updates of the graphics and variable
// windows, and shows or hides the parameter dialog, the variable window and
// the main window.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "devops/ZuiDevBoolValue.h"
#include "devops/ZuiDevParamCheck.h"
#include "execution/ZuiExecMngr.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QApplication>

using namespace ZuiDevParamCheck;

namespace {
const char *const kOneValue = "Input parameter %d ('%s') must evaluate to one value";

bool DisplayModeOf(const Zctuple &mode) {
  RequireOneValue(mode, 1, "DisplayMode", kOneValue);
  return TupleElemToBool(mode, 0, 0);
}

// The variable window, when one is open.
QWidget *VariableWindow() {
  for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
    if (!sub->isClosed() &&
        WindowClassNameOf(sub->GetWidget()) == WindowClassNameList(Zui::WindowManager::VarWnd))
      return sub->GetWidget();
  return nullptr;
}

// The parameter dialog's top-level window, when one is open.
QWidget *VisualizationParameterDialog() {
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("ZuiVisParamDlg") && widget->isVisible())
      return widget;
  return nullptr;
}
} // namespace

int ZuiDevOperatorHandler::DevUpdateWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return 1;
  execution->SetFlag2001(DisplayModeOf(in[0]));
  return 2;
}

int ZuiDevOperatorHandler::DevUpdateVar(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return 1;
  // The variable window refreshes its values itself when the run stops.
  execution->SetUpdateVars(DisplayModeOf(in[0]));
  return 2;
}

int ZuiDevOperatorHandler::DevMapPar(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  // The visualization-parameter dialog is not part of this build.
  return 2;
}

int ZuiDevOperatorHandler::DevUnmapPar(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  if (QWidget *dialog = VisualizationParameterDialog())
    dialog->close();
  return 2;
}

int ZuiDevOperatorHandler::DevMapVar(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  if (ZuiMainWnd *main = ZuiMainWnd::Instance())
    main->VarWndSlot();
  return 2;
}

int ZuiDevOperatorHandler::DevUnmapVar(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  if (QWidget *window = VariableWindow()) {
    if (ZuiWindowManager::GetSubWindow(window))
      ZuiWindowManager::CloseSubWindow(window, true);
    else
      window->close();
  }
  return 2;
}

int ZuiDevOperatorHandler::DevUnmapProg(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  if (ZuiMainWnd *main = ZuiMainWnd::Instance())
    main->hide();
  QWidget *variables = VariableWindow();
  varWndWasMinimized = variables && variables->window()->isMinimized();
  return 2;
}

int ZuiDevOperatorHandler::DevMapProg(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  if (ZuiMainWnd *main = ZuiMainWnd::Instance()) {
    if (main->isMinimized())
      main->showNormal();
    else
      main->show();
  }
  QWidget *variables = VariableWindow();
  ZuiSubWindow *sub = variables ? ZuiWindowManager::GetSubWindow(variables) : nullptr;
  if (!sub)
    return 2;
  // Only a floating variable window has a window of its own to minimize.
  if (!sub->isFloating())
    sub->toggleView(true);
  else if (varWndWasMinimized)
    sub->window()->showMinimized();
  else
    sub->window()->showNormal();
  return 2;
}
