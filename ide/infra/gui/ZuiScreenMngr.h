//===- ZuiScreenMngr.h - Where windows may go -------------------*- C++ -*-===//
//
// The origin of window coordinates (the main window, the primary screen,
// or the screen showing the main window) and the correction of positions
// so a window placed there stays reachable on a screen. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUISCREENMNGR_H
#define ZEPH_IDE_GUI_ZUISCREENMNGR_H

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

class ZuiScreenMngr {
  Q_DECLARE_TR_FUNCTIONS(ZuiScreenMngr)
public:
  enum Placement { MainWindow = 0, PrimaryScreen = 1, MainWindowScreen = 2 };

  static void SetPlacement(int mode, QWidget *widget);
  static QRect GetPlacementRect();
  static QRect GetWidgetScreenRect(QWidget *widget);
  static QRect GetMainWndScreenRect();
  static QRect GetDesktopRect();
  static QList<QRect> GetScreenRects();
  /// Moves `pos` so at least 100 pixels of a window's top-left area lie on
  /// a screen; logs and falls back to the reference corner + (10, 10) when
  /// no screen is near.
  static QPoint CorrectWindowPos(const QRect &reference, const QPoint &pos, QScreen *screen,
                                 const QList<QRect> &screenRects);
  /// Applies the setting "OriginOfCoordinates" (the main window is the
  /// reference widget for modes 0 and 2).
  static void ApplyOriginSetting(int mode);
};

#endif
