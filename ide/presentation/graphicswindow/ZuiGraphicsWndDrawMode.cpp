// A graphics window in which a library operator waits for the user to
// draw, click or type: nothing may change the window's geometry or what it
// shows until the operator returns.

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndForm.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QToolBar>

void ZuiGraphicsWnd::SetInDrawMode(bool on) {
  if (on) {
    setFixedSize(size());
  } else {
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (!on && !isEnabled()) {
    setEnabled(true);
    if (!mZarvikWdg->IsInDrawMode())
      return;
  }
  mZarvikWdg->SetInDrawMode(on);
  for (QToolBar *bar : {mUi->toolBar, mUi->toolBarActive}) {
    if (!bar)
      continue;
    bar->setEnabled(!on);
    for (QAction *action : bar->actions())
      action->setEnabled(!on);
  }
  mUi->at("actionZoomOut")->setEnabled(!on);
  // Enabling every tool-bar action also enabled the window sizes, which a
  // docked window leaves to its dock.
  if (!on && ZuiWindowManager::GetSubWindow(this))
    SetFloating(mFloating);
  emit InDrawModeSignal(on);
}

void ZuiGraphicsWnd::StopInteractiveDrawing() {
  mZarvikWdg->StopIfInDrawMode();
}
