//===- ZuiEditMode.h - What mouse input does in a display widget -*- C++ -*-===//
//
// The display widget hands presses, releases, moves, keys, double clicks
// and wheel events to its current edit mode. Type codes: 0 none, 1 select,
// 2 zoom in, 3 zoom out, 4 move, 5 magnify. This is the base every mode
// derives from; the modes here only carry their type: selecting, panning,
// zooming and magnifying by mouse are not handled yet.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIEDITMODE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIEDITMODE_H

#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class ZuiZarvikWdg;

class ZuiEditMode {
public:
  ZuiEditMode(ZuiZarvikWdg *widget, int type) : mWidget(widget), mType(type) {}
  virtual ~ZuiEditMode();

  int Type() const { return mType; }
  virtual void MousePress(QMouseEvent *) {}
  virtual void MouseRelease(QMouseEvent *) {}
  virtual void MouseMove(QMouseEvent *) {}
  virtual void MouseDoubleClick(QMouseEvent *) {}
  virtual void Wheel(QWheelEvent *) {}
  virtual void KeyPress(QKeyEvent *) {}
  virtual void KeyRelease(QKeyEvent *) {}
  /// Widget position of the last press or release.
  QPoint LastPosition() const { return mLastPosition; }

protected:
  ZuiZarvikWdg *mWidget;
  QPoint mLastPosition;

private:
  int mType;
};

class NopeEditMode : public ZuiEditMode {
public:
  explicit NopeEditMode(ZuiZarvikWdg *widget) : ZuiEditMode(widget, 0) {}
};

class SelectEditMode : public ZuiEditMode {
public:
  explicit SelectEditMode(ZuiZarvikWdg *widget) : ZuiEditMode(widget, 1) {}
};

#endif
