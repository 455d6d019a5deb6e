//===- ZuiVarDisplay.h - What the variable window does elsewhere -*- C++ -*-===//
//
// Displays iconic values in the active graphics window (opening one when
// there is none), clears that window, and inserts a dev_display line into
// the active procedure as one undo step. The main window is reached only
// through the window host, so this folder does not depend on it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIVARDISPLAY_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIVARDISPLAY_H

#include <QString>

class ZenZobject;
class ZuiGraphicsWnd;

namespace ZuiVarDisplay {

/// The active graphics window, opened when there is none and `create`.
ZuiGraphicsWnd *ActiveGraphicsWnd(bool create);
/// Mode 0 appends the object to the display list under the title; mode 1
/// makes it the window's single overlay (an empty object removes it).
void DisplayInGraphicsWnd(const ZenZobject &object, const QString &title, int mode);
void ClearActiveGraphicsWnd();
/// "dev_display (<name>)" at the active procedure's current line; nothing
/// without an editable active procedure.
void InsertDevDisplay(const QString &name);

} // namespace ZuiVarDisplay

#endif
