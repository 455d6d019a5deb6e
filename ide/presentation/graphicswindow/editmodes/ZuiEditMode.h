//===- ZuiEditMode.h - What mouse input does in a display widget -*- C++ -*-===//
//
// The display widget hands presses, releases, moves, keys, double clicks
// and wheel events to exactly one edit mode. Type codes: 0 none, 1 select,
// 2 zoom in, 3 zoom out, 4 move, 5 magnify. The select mode is the base of
// the family: it carries the press/move/release handling that every mode
// shares (drag detection, the owner's mouse position, the cursor while the
// left button is held), the arrow keys and the wheel; the other modes
// override what they do differently.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIEDITMODE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIEDITMODE_H

#include <QCursor>
#include <QPoint>
#include <QPointF>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class ZuiZarvikWdg;

class SelectEditMode {
public:
  explicit SelectEditMode(ZuiZarvikWdg *widget);
  virtual ~SelectEditMode();
  SelectEditMode(const SelectEditMode &) = delete;
  SelectEditMode &operator=(const SelectEditMode &) = delete;

  virtual int Type() const { return 1; }
  virtual ZuiZarvikWdg *Magnifier() const { return nullptr; }
  /// Shows the mode's cursor.
  virtual void Activate();
  virtual void ArrowKey(int key, bool pan, bool invert, bool fast);
  virtual void KeyPress(QKeyEvent *event);
  virtual void KeyRelease(QKeyEvent *event);
  virtual void MousePress(QMouseEvent *event);
  virtual void MouseRelease(QMouseEvent *event);
  virtual void MouseMove(QMouseEvent *event);
  virtual void MouseDoubleClick(QMouseEvent *) {}
  virtual void Wheel(QWheelEvent *event);

  /// The handling every mode shares; they call the virtual operations.
  void HandleMousePress(QMouseEvent *event);
  void HandleMouseMove(QMouseEvent *event);
  void HandleMouseRelease(QMouseEvent *event);

  /// Image position (x column, y row) of the event's widget position.
  QPointF ImagePosition(QMouseEvent *event) const;
  /// Zooms the 3D plot by `step` window pixels.
  void Scale3d(double step);
  /// Widget position of the last press or release.
  QPoint LastPosition() const { return mPressPos; }
  bool IsPressed() const { return mPressed; }
  bool IsDragged() const { return mDragged; }

protected:
  /// Sets the cursor on the widget and hands it to the canvas.
  void SetCursor(const QCursor &cursor);
  /// Moves the 3D plot's pose from the last to the event's position.
  bool UpdatePose(QMouseEvent *event, const char *mode, bool followOnFailure);

  ZuiZarvikWdg *mWidget;
  bool mPressed = false;
  bool mDragged = false;
  QPoint mPressPos;
  QPointF mImagePos;
  double mPressPart[4] = {0, 0, 0, 0};
  double mLastRow = 0;
  double mLastColumn = 0;
  QCursor mSavedCursor;
};

/// No interaction: every event travels on to the parent widgets.
class NopeEditMode : public SelectEditMode {
public:
  explicit NopeEditMode(ZuiZarvikWdg *widget) : SelectEditMode(widget) {}
  int Type() const override { return 0; }
  void Activate() override {}
  void KeyPress(QKeyEvent *event) override;
  void KeyRelease(QKeyEvent *event) override;
  void MousePress(QMouseEvent *event) override;
  void MouseRelease(QMouseEvent *event) override;
  void MouseMove(QMouseEvent *event) override;
  void MouseDoubleClick(QMouseEvent *event) override;
  void Wheel(QWheelEvent *event) override;
};

/// A cursor from an image of the resources, hot spot at the top left; the
/// standard shape when the image is missing.
QCursor EditModeCursor(const char *resource, Qt::CursorShape fallback);

#endif
