#include "graphicswindow/editmodes/ZuiMoveEditMode.h"

#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "infra/ZbException.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

MoveEditMode::MoveEditMode(ZuiZarvikWdg *widget) : SelectEditMode(widget) { MoveEditMode::Activate(); }

void MoveEditMode::Activate() {
  SetCursor(EditModeCursor(":/images/not_themed/cursor_hand_korvane.svg", Qt::OpenHandCursor));
}

void MoveEditMode::KeyPress(QKeyEvent *event) {
  // Arrows move the content with the key; with Ctrl they move the part.
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  ArrowKey(event->key(), true, !ctrl, event->modifiers() & Qt::AltModifier);
}

void MoveEditMode::MouseMove(QMouseEvent *event) {
  if (event->buttons() != Qt::LeftButton)
    return;
  if (mWidget->Is3dPlot()) {
    UpdatePose(event, "move", true);
    return;
  }
  // Always relative to the part at the press, so that the number of move
  // events does not matter.
  const QPoint d = mPressPos - event->pos();
  const double sx = (mPressPart[3] + 1 - mPressPart[1]) / std::max(1, mWidget->width());
  const double sy = (mPressPart[2] + 1 - mPressPart[0]) / std::max(1, mWidget->height());
  const double dr = std::trunc(d.y() * sy), dc = std::trunc(d.x() * sx);
  try {
    mWidget->SetPart(mPressPart[0] + dr, mPressPart[1] + dc, mPressPart[2] + dr, mPressPart[3] + dc);
    mWidget->Redisplay(false);
  } catch (const ZbException &) {
  }
}

void MoveEditMode::MouseDoubleClick(QMouseEvent *event) {
  if (event->buttons() != Qt::LeftButton)
    return;
  const QPointF p = ImagePosition(event);
  double r1, c1, r2, c2;
  mWidget->GetPart(r1, c1, r2, c2);
  const double e = (c2 + c1) / 2 - p.x(), h = (r2 + r1) / 2 - p.y();
  try {
    mWidget->SetPart(r1 - h, c1 - e, r2 - h, c2 - e);
    mWidget->Redisplay(false);
  } catch (const ZbException &) {
  }
}
