//===- ZuiMoveEditMode.h - Panning by dragging ------------------*- C++ -*-===//
//
// Dragging with the left button moves the image with the mouse, always
// relative to the part at the press; a double click centres the clicked
// point; in the 3D plot dragging moves the plot.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIMOVEEDITMODE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIMOVEEDITMODE_H

#include "graphicswindow/editmodes/ZuiEditMode.h"

class MoveEditMode : public SelectEditMode {
public:
  explicit MoveEditMode(ZuiZarvikWdg *widget);
  int Type() const override { return 4; }
  void Activate() override;
  void KeyPress(QKeyEvent *event) override;
  void MousePress(QMouseEvent *) override {}
  void MouseRelease(QMouseEvent *) override {}
  void MouseMove(QMouseEvent *event) override;
  void MouseDoubleClick(QMouseEvent *event) override;
};

#endif
