#include "gui/ZuiMainWndLink.h"

namespace {
struct Link {
  QPointer<QWidget> window;
  ZuiMainWndLink::Hooks hooks;
};
Link &TheLink() {
  static Link link;
  return link;
}
} // namespace

void ZuiMainWndLink::Set(QWidget *mainWindow, Hooks hooks) {
  TheLink().window = mainWindow;
  TheLink().hooks = mainWindow ? std::move(hooks) : Hooks{};
}

QWidget *ZuiMainWndLink::MainWindow() { return TheLink().window.data(); }

QUndoStack *ZuiMainWndLink::UndoStack() {
  Link &link = TheLink();
  return link.window && link.hooks.undoStack ? link.hooks.undoStack() : nullptr;
}

void ZuiMainWndLink::HideCodeCompletion() {
  Link &link = TheLink();
  if (link.window && link.hooks.hideCodeCompletion)
    link.hooks.hideCodeCompletion();
}
