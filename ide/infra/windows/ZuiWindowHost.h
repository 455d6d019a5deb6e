//===- ZuiWindowHost.h - What the window manager needs of the main window -===//
//
// The window manager places tool windows into the main window's docking
// layout and asks it for the windows it keeps (program, variable and
// graphics windows, the canvas). The main window implements this and
// registers itself; without a host the manager creates windows but places
// nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIWINDOWHOST_H
#define ZEPH_IDE_WINDOWS_ZUIWINDOWHOST_H

#include <QString>

class QWidget;
class ZuiCanvas;
class ZuiSubWindow;

namespace ads {
class CDockManager;
}

class ZuiWindowHost {
public:
  /// Where a window is docked, relative to another (or to the whole layout).
  enum Location { Location_OnLeft = 1, Location_OnTop = 2, Location_OnRight = 3, Location_OnBottom = 4 };

  virtual ~ZuiWindowHost() = default;

  virtual QWidget *HostWidget() = 0;
  virtual ads::CDockManager *DockManager() = 0;
  virtual void AddDockWidget(ZuiSubWindow *dock, Location location, ZuiSubWindow *relativeTo) = 0;
  virtual void ActivateWidget(QWidget *widget) = 0;

  virtual QWidget *OpenProgWnd(const QString &name, int placement) = 0;
  virtual QWidget *OpenVarWnd(const QString &name, int placement) = 0;
  virtual QWidget *OpenGraphicsWnd(const QString &name, int placement) = 0;
  virtual QWidget *OpenCanvas(const QString &name, int placement) = 0;
  virtual ZuiCanvas *GetCanvas() = 0;
  virtual void SetCanvas(ZuiCanvas *canvas) = 0;
  virtual QWidget *GetActiveGraphicsWnd() = 0;
  virtual void SetActiveGraphicsWnd(QWidget *window) = 0;
  virtual bool IsDebugWindowMode() = 0;
  virtual void AdaptGraphicsDisplays() = 0;
};

#endif
