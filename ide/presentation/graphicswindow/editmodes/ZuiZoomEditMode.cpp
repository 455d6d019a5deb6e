#include "graphicswindow/editmodes/ZuiZoomEditMode.h"

#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "infra/ZbException.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>

ZoomEditMode::ZoomEditMode(ZuiZarvikWdg *widget, bool zoomIn)
    : SelectEditMode(widget), mZoomIn(zoomIn), mEffectiveZoomIn(zoomIn) {
  ZoomEditMode::Activate();
}

ZoomEditMode::~ZoomEditMode() = default;

void ZoomEditMode::Activate() {
  mZoomInCursor = EditModeCursor(":/images/not_themed/cursor_zoom_in_korvane.svg", Qt::CrossCursor);
  mZoomOutCursor =
      EditModeCursor(":/images/not_themed/cursor_zoom_out_korvane.svg", Qt::CrossCursor);
  UpdateCursor();
}

void ZoomEditMode::UpdateCursor() {
  mEffectiveZoomIn = mCtrlHeld != mZoomIn;
  SetCursor(mEffectiveZoomIn ? mZoomInCursor : mZoomOutCursor);
}

void ZoomEditMode::KeyPress(QKeyEvent *event) {
  mCtrlHeld = event->modifiers() & Qt::ControlModifier;
  UpdateCursor();
  if (!mWidget->Is3dPlot())
    ArrowKey(event->key(), mCtrlHeld, false, event->modifiers() & Qt::AltModifier);
}

void ZoomEditMode::KeyRelease(QKeyEvent *event) {
  if (event->key() != Qt::Key_Control)
    return;
  mCtrlHeld = false;
  UpdateCursor();
}

void ZoomEditMode::MouseMove(QMouseEvent *event) {
  if (!mPressed || !mDragged)
    return;
  if (mWidget->Is3dPlot()) {
    UpdatePose(event, "scale", true);
    return;
  }
  if (!mRubberBand) {
    mRubberBand = std::make_unique<QRubberBand>(QRubberBand::Rectangle, mWidget);
    mRubberOrigin = mPressPos;
  }
  // The moving corner stays inside the widget.
  const QPoint corner(std::clamp(event->pos().x(), 0, std::max(0, mWidget->width() - 1)),
                      std::clamp(event->pos().y(), 0, std::max(0, mWidget->height() - 1)));
  mRubberBand->setGeometry(QRect(mRubberOrigin, corner).normalized());
  mRubberBand->show();
}

void ZoomEditMode::MouseRelease(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return;
  if (mWidget->Is3dPlot()) {
    if (!mDragged)
      Scale3d(mEffectiveZoomIn ? -12 : 12);
    return;
  }
  if (!mRubberBand) {
    if (mEffectiveZoomIn)
      mWidget->ZoomInAt(event->pos());
    else
      mWidget->ZoomOutAt(event->pos());
    return;
  }
  try {
    ZoomToRubberBand(event);
  } catch (const ZbException &) {
  }
  mRubberBand.reset();
}

void ZoomEditMode::ZoomToRubberBand(QMouseEvent *event) {
  const QRect band = mRubberBand->geometry();
  const int w = band.width(), h = band.height();
  const QPointF topLeft = mWidget->WindowToImage(band.topLeft());
  const QPointF bottomRight = mWidget->WindowToImage(band.bottomRight());
  const double R1 = topLeft.y(), C1 = topLeft.x(), R2 = bottomRight.y(), C2 = bottomRight.x();
  if (mEffectiveZoomIn) {
    if (std::min(w, h) > 1 && std::max(w, h) > 3) {
      mWidget->SetPart(R1, C1, R2, C2);
      mWidget->Redisplay(false);
    } else {
      mWidget->ZoomInAt(event->pos());
    }
    return;
  }
  if (std::min(w, h) <= 20 || C2 == C1 || R2 == R1) {
    mWidget->ZoomOutAt(event->pos());
    return;
  }
  // The whole current view goes into the rectangle.
  double r1, c1, r2, c2;
  mWidget->GetPart(r1, c1, r2, c2);
  const double sx = (c2 - c1) / (C2 - C1), sy = (r2 - r1) / (R2 - R1);
  mWidget->SetPart(r1 - (R1 - r1) * sy, c1 - (C1 - c1) * sx, r2 + (r2 - R2) * sy,
                   c2 + (c2 - C2) * sx);
  mWidget->Redisplay(false);
}
