//===- ZuiMagnifyEditMode.h - A magnifier under the cursor ------*- C++ -*-===//
//
// While the left button is held a 200x200 magnifier follows the cursor and
// shows about four times the host's view around it. The magnifier is a
// display widget of its own, a hidden child of the host once created.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIMAGNIFYEDITMODE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIMAGNIFYEDITMODE_H

#include "graphicswindow/editmodes/ZuiEditMode.h"

class MagnifyEditMode : public SelectEditMode {
public:
  explicit MagnifyEditMode(ZuiZarvikWdg *widget);
  int Type() const override { return 5; }
  ZuiZarvikWdg *Magnifier() const override;
  void Activate() override;
  void KeyPress(QKeyEvent *event) override;
  void MousePress(QMouseEvent *event) override;
  void MouseRelease(QMouseEvent *event) override;
  void MouseMove(QMouseEvent *event) override;
  void MouseDoubleClick(QMouseEvent *) override {}
  void UpdateMagnifier(const QPoint &position);

private:
  QCursor mMagnifyCursor;
};

#endif
