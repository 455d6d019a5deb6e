#include "graphicswindow/editmodes/ZuiEditMode.h"

#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

QCursor EditModeCursor(const char *resource, Qt::CursorShape fallback) {
  const QPixmap pixmap(QString::fromLatin1(resource));
  return pixmap.isNull() ? QCursor(fallback) : QCursor(pixmap, 0, 0);
}

SelectEditMode::SelectEditMode(ZuiZarvikWdg *widget) : mWidget(widget) {
  SelectEditMode::Activate();
}

SelectEditMode::~SelectEditMode() = default;

void SelectEditMode::SetCursor(const QCursor &cursor) { mWidget->SetOwnerCursor(cursor); }

void SelectEditMode::Activate() { SetCursor(QCursor(Qt::ArrowCursor)); }

QPointF SelectEditMode::ImagePosition(QMouseEvent *event) const {
  return mWidget->WindowToImage(event->localPos());
}

void SelectEditMode::HandleMousePress(QMouseEvent *event) {
  mPressed = true;
  mDragged = false;
  event->accept();
  mPressPos = event->pos();
  mWidget->GetPart(mPressPart[0], mPressPart[1], mPressPart[2], mPressPart[3]);
  mImagePos = ImagePosition(event);
  mLastRow = mImagePos.y();
  mLastColumn = mImagePos.x();
  MousePress(event);
  if (event->buttons() == Qt::LeftButton) {
    mSavedCursor = mWidget->cursor();
    SetCursor(QCursor(Qt::ArrowCursor));
  }
  if (ZuiGraphicsWnd *owner = mWidget->GetOwner())
    if (!mWidget->GetPositionOnClick())
      owner->SetMouseImagePosition(mImagePos, true);
}

void SelectEditMode::HandleMouseMove(QMouseEvent *event) {
  if (!mDragged && (event->pos() - mPressPos).manhattanLength() >= 3)
    mDragged = true;
  event->accept();
  const QPointF p = ImagePosition(event);
  ZuiGraphicsWnd *owner = mWidget->GetOwner();
  const bool leftOnly = event->buttons() == Qt::LeftButton;
  if (owner && mWidget->GetPositionOnClick() && (leftOnly || owner->IsSpaceHeld())) {
    // The zoom window re-centres on the owner's position: dragging moves
    // the inspected point against the drag.
    const QPoint from = mImagePos.toPoint(), to = p.toPoint();
    owner->MoveMouseImagePosition(from.y() - to.y(), from.x() - to.x(), true);
    return;
  }
  MouseMove(event);
  if (owner)
    owner->SetMouseImagePosition(p, leftOnly);
}

void SelectEditMode::HandleMouseRelease(QMouseEvent *event) {
  mPressed = false;
  event->accept();
  mPressPos = event->pos();
  mImagePos = ImagePosition(event);
  mLastRow = mImagePos.y();
  mLastColumn = mImagePos.x();
  if (ZuiGraphicsWnd *owner = mWidget->GetOwner())
    if (mWidget->GetPositionOnClick() && !mDragged)
      owner->SetMouseImagePosition(mImagePos, true);
  MouseRelease(event);
  if (event->button() == Qt::LeftButton)
    SetCursor(mSavedCursor);
  mDragged = false;
}

void SelectEditMode::ArrowKey(int key, bool pan, bool invert, bool fast) {
  int row = 0, column = 0;
  switch (key) {
  case Qt::Key_Up:
    row = -1;
    break;
  case Qt::Key_Down:
    row = 1;
    break;
  case Qt::Key_Left:
    column = -1;
    break;
  case Qt::Key_Right:
    column = 1;
    break;
  default:
    return;
  }
  if (invert) {
    row = -row;
    column = -column;
  }
  if (fast) {
    row *= 10;
    column *= 10;
  }
  if (pan) {
    mWidget->ScrollBy(row, column);
    if (ZuiGraphicsWnd *owner = mWidget->GetOwner())
      owner->MoveMouseImagePosition(row, column, false);
    return;
  }
  // One step is one image pixel, at least one screen pixel.
  const int dx = static_cast<int>(column * std::max(1.0, mWidget->ZoomX()));
  const int dy = static_cast<int>(row * std::max(1.0, mWidget->ZoomY()));
  QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
}

void SelectEditMode::KeyPress(QKeyEvent *event) {
  ZuiGraphicsWnd *owner = mWidget->GetOwner();
  if (owner)
    owner->KeyPressInSelectMode(event);
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_Left:
  case Qt::Key_Right:
    ArrowKey(event->key(), modifiers & Qt::ControlModifier, false, modifiers & Qt::AltModifier);
    break;
  case Qt::Key_Control:
    mWidget->ShowHidePixelInfo();
    break;
  default:
    break;
  }
}

void SelectEditMode::KeyRelease(QKeyEvent *event) {
  if (ZuiGraphicsWnd *owner = mWidget->GetOwner())
    owner->KeyReleaseInSelectMode(event);
}

void SelectEditMode::MousePress(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  ZuiGraphicsWnd *owner = mWidget->GetOwner();
  if (owner && !mWidget->IsInDrawMode())
    owner->SelectAtPosition(mImagePos, event->modifiers());
}

void SelectEditMode::MouseRelease(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  if (ZuiGraphicsWnd *owner = mWidget->GetOwner())
    owner->FinishSelectAtPosition(mDragged, mImagePos);
}

bool SelectEditMode::UpdatePose(QMouseEvent *event, const char *mode, bool followOnFailure) {
  const QPointF p = ImagePosition(event);
  const ZenTuple window = mWidget->GetWindowHandle();
  const ZenTuple lastRow = RealTuple(mLastRow), lastColumn = RealTuple(mLastColumn),
                 row = RealTuple(p.y()), column = RealTuple(p.x()), poseMode(mode);
  const bool ok = CallLibraryOperator("update_window_pose", {},
                                      {&window, &lastRow, &lastColumn, &row, &column, &poseMode}) ==
                  Z_MSG_TRUE;
  if (ok || followOnFailure) {
    mLastRow = p.y();
    mLastColumn = p.x();
  }
  if (ok)
    mWidget->Redisplay(false);
  return ok;
}

void SelectEditMode::MouseMove(QMouseEvent *event) {
  ZuiGraphicsWnd *owner = mWidget->GetOwner();
  if (!owner)
    return;
  if (!mWidget->Is3dPlot()) {
    owner->TrackRoiMouse(ImagePosition(event), event->buttons() == Qt::LeftButton);
    return;
  }
  if (!mPressed || !mDragged)
    return;
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  const char *mode = modifiers & Qt::ControlModifier ? "move"
                     : modifiers & Qt::ShiftModifier ? "scale"
                                                     : "rotate";
  UpdatePose(event, mode, false);
}

void SelectEditMode::Wheel(QWheelEvent *event) {
  ZuiGraphicsWnd *owner = mWidget->GetOwner();
  if (owner && !owner->IsMouseWheelEnabled()) {
    event->ignore();
    return;
  }
  event->accept();
  const double d = event->angleDelta().y();
  const bool spinIn = ZuiSettingsAccess::Current().Read("MouseSpinningZoomIn", false).toBool();
  if (mWidget->Is3dPlot()) {
    Scale3d(spinIn ? d * 0.5 : -d * 0.5);
    return;
  }
  const QPoint at = event->position().toPoint();
  if ((d >= 0) != spinIn)
    mWidget->ZoomInAt(at);
  else
    mWidget->ZoomOutAt(at);
}

void SelectEditMode::Scale3d(double step) {
  double r1, c1, r2, c2;
  mWidget->GetPart(r1, c1, r2, c2);
  const double b = (r2 - r1) * 0.5, c = (c2 - c1) * 0.5;
  if (b - step < 0 || r2 < b - step || c - step < 0 || c2 < c - step)
    return;
  const ZenTuple window = mWidget->GetWindowHandle();
  const ZenTuple lastRow = RealTuple(b), lastColumn = RealTuple(c), row = RealTuple(b - step),
                 column = RealTuple(c - step), mode("scale");
  if (CallLibraryOperator("update_window_pose", {},
                          {&window, &lastRow, &lastColumn, &row, &column, &mode}) == Z_MSG_TRUE)
    mWidget->Redisplay(false);
}

void NopeEditMode::KeyPress(QKeyEvent *event) { event->ignore(); }
void NopeEditMode::KeyRelease(QKeyEvent *event) { event->ignore(); }
void NopeEditMode::MousePress(QMouseEvent *event) { event->ignore(); }
void NopeEditMode::MouseRelease(QMouseEvent *event) { event->ignore(); }
void NopeEditMode::MouseMove(QMouseEvent *event) { event->ignore(); }
void NopeEditMode::MouseDoubleClick(QMouseEvent *event) { event->ignore(); }
void NopeEditMode::Wheel(QWheelEvent *event) { event->ignore(); }
