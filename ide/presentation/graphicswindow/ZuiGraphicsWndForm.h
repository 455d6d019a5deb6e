//===- ZuiGraphicsWndForm.h - The graphics window's form --------*- C++ -*-===//
//
// The actions, tool bars and 3D controls of a graphics window, by object
// name; shared by the files that make up the window.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWNDFORM_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWNDFORM_H

#include "graphicswindow/ZuiGraphicsWnd.h"

#include <QString>

#include <map>

class QAction;
class QComboBox;
class QSpinBox;
class QToolBar;

class ZuiGraphicsWnd::Form {
public:
  std::map<QString, QAction *> actions;
  QToolBar *toolBar = nullptr;
  QToolBar *toolBarActive = nullptr;
  QComboBox *displayModeBox = nullptr;
  QComboBox *qualityBox = nullptr;
  QSpinBox *stepBox = nullptr;
  // The tool-bar actions that hold the three 3D controls.
  QAction *displayModeAction = nullptr;
  QAction *qualityAction = nullptr;
  QAction *stepAction = nullptr;
  QAction *imageSizeSeparator = nullptr;
  QAction *drawRoiSeparator = nullptr;
  QAction *at(const char *name) const { return actions.at(QString::fromLatin1(name)); }
};

#endif
