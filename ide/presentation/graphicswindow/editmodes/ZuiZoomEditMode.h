//===- ZuiZoomEditMode.h - Zooming by clicks and rubber band ----*- C++ -*-===//
//
// A click zooms one step about the clicked point; a rubber band zooms into
// the rectangle (zoom in) or maps the whole view into it (zoom out). Ctrl
// inverts the direction while it is held. In the 3D plot clicks and drags
// scale the plot.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIZOOMEDITMODE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIZOOMEDITMODE_H

#include "graphicswindow/editmodes/ZuiEditMode.h"

#include <memory>

class QRubberBand;

class ZoomEditMode : public SelectEditMode {
public:
  ZoomEditMode(ZuiZarvikWdg *widget, bool zoomIn);
  ~ZoomEditMode() override;
  int Type() const override { return mZoomIn ? 2 : 3; }
  void Activate() override;
  void KeyPress(QKeyEvent *event) override;
  void KeyRelease(QKeyEvent *event) override;
  void MousePress(QMouseEvent *) override {}
  void MouseRelease(QMouseEvent *event) override;
  void MouseMove(QMouseEvent *event) override;
  void MouseDoubleClick(QMouseEvent *) override {}

  bool IsZoomingIn() const { return mEffectiveZoomIn; }
  void UpdateCursor();

private:
  void ZoomToRubberBand(QMouseEvent *event);

  bool mZoomIn;
  bool mEffectiveZoomIn;
  bool mCtrlHeld = false;
  QCursor mZoomInCursor;
  QCursor mZoomOutCursor;
  std::unique_ptr<QRubberBand> mRubberBand;
  QPoint mRubberOrigin;
};

#endif
