//===- ZuiMainWndLink.h - What shared helpers need of the main window -*- C++ -*-===//
//
// Message boxes, file dialogs and event processing refer to the main window
// (fallback parent, undo stack, code-completion pop-up). The main window
// registers itself here when it is built; before that every query answers
// "no main window".
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIMAINWNDLINK_H
#define ZEPH_IDE_GUI_ZUIMAINWNDLINK_H

#include <QPointer>
#include <QWidget>

#include <functional>

class QUndoStack;

class ZuiMainWndLink {
public:
  struct Hooks {
    std::function<QUndoStack *()> undoStack;
    std::function<void()> hideCodeCompletion;
  };

  /// Registers the main window; a null window unregisters it.
  static void Set(QWidget *mainWindow, Hooks hooks = {});
  /// The main window, or null before it exists and after it is gone.
  static QWidget *MainWindow();
  /// The main window's undo stack, or null.
  static QUndoStack *UndoStack();
  /// Stops and hides the listing editor's completion pop-up, if any.
  static void HideCodeCompletion();
};

#endif
