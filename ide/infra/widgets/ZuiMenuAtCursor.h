//===- ZuiMenuAtCursor.h - Context menus that stay on the cursor's screen -*- C++ -*-===//
#ifndef ZEPH_IDE_WIDGETS_ZUIMENUATCURSOR_H
#define ZEPH_IDE_WIDGETS_ZUIMENUATCURSOR_H

#include <QPoint>
#include <QRect>
#include <QSize>

class QAction;
class QMenu;

/// Where a menu of `size` opened at `cursor` goes so that it ends at the
/// bottom and right edges of `screen` rather than passing them.
QPoint MenuPositionOnScreen(const QPoint &cursor, const QSize &size, const QRect &screen);
/// Runs the menu modally at the mouse cursor, kept on the cursor's screen.
QAction *ExecMenuAtCursor(QMenu &menu);

#endif
