#include "graphicswindow/editmodes/ZuiMagnifyEditMode.h"

#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
const int kMagnifierSize = 200;
// Host pixels covered in each direction from the cursor.
const Zlong kMagnifiedReach = 25;
} // namespace

MagnifyEditMode::MagnifyEditMode(ZuiZarvikWdg *widget) : SelectEditMode(widget) {
  MagnifyEditMode::Activate();
}

ZuiZarvikWdg *MagnifyEditMode::Magnifier() const { return mWidget->GetMagnifier(); }

void MagnifyEditMode::Activate() {
  mMagnifyCursor =
      EditModeCursor(":/images/not_themed/cursor_magnify_korvane.svg", Qt::CrossCursor);
  SetCursor(mMagnifyCursor);
}

void MagnifyEditMode::KeyPress(QKeyEvent *event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  ArrowKey(event->key(), ctrl, false, event->modifiers() & Qt::AltModifier);
  if (Magnifier() && ctrl)
    UpdateMagnifier(mWidget->mapFromGlobal(QCursor::pos()));
}

void MagnifyEditMode::MousePress(QMouseEvent *event) {
  if (event->buttons() != Qt::LeftButton)
    return;
  SetCursor(QCursor(Qt::ArrowCursor));
  ZuiZarvikWdg *magnifier = Magnifier();
  if (!magnifier) {
    std::string background = "black";
    const ZenTuple window = mWidget->GetWindowHandle(), name("background_color");
    ZuiLibraryOutputs out;
    if (CallLibraryOperator("get_window_param", {}, {&window, &name}, &out) == Z_MSG_TRUE &&
        !out.control.empty() && out.control[0].length > 0)
      background = out.control[0][0].GetString();
    try {
      magnifier = new ZuiZarvikWdg(mWidget->GetOwner(), background.c_str(), mWidget);
    } catch (const ZbException &) {
      magnifier = new ZuiZarvikWdg(mWidget->GetOwner(), "black", mWidget);
    }
    magnifier->SetShowTextEntries(false);
    magnifier->setMouseTracking(false);
    magnifier->SetOddPartSize(true);
    magnifier->SetShowCenterMarker(true);
    magnifier->resize(kMagnifierSize, kMagnifierSize);
    // Presses go to the host, whose mode shows the magnifier.
    magnifier->setAttribute(Qt::WA_TransparentForMouseEvents);
    mWidget->SetMagnifier(magnifier);
  }
  UpdateMagnifier(event->pos());
  magnifier->show();
}

void MagnifyEditMode::MouseMove(QMouseEvent *event) {
  if (mPressed && mDragged)
    UpdateMagnifier(event->pos());
}

void MagnifyEditMode::MouseRelease(QMouseEvent *) {
  if (ZuiZarvikWdg *magnifier = Magnifier())
    magnifier->hide();
}

void MagnifyEditMode::UpdateMagnifier(const QPoint &position) {
  ZuiZarvikWdg *magnifier = Magnifier();
  if (!magnifier)
    return;
  Zlong r1, c1, r2, c2;
  mWidget->GetPart(&r1, &c1, &r2, &c2);
  const QPointF image = mWidget->WindowToImage(position);
  const Zlong r = static_cast<Zlong>(image.y()), c = static_cast<Zlong>(image.x());
  const Zlong hw = (c2 - c1 + 1) * kMagnifiedReach / std::max(1, mWidget->width());
  const Zlong hh = (r2 - r1 + 1) * kMagnifiedReach / std::max(1, mWidget->height());
  mWidget->SetPaintSuppressed(true);
  try {
    magnifier->SetPart(r - hh, c - hw, r + hh, c + hw);
    magnifier->move(position.x() - kMagnifierSize / 2, position.y() - kMagnifierSize / 2);
    magnifier->Redisplay(false);
  } catch (const ZbException &) {
  }
  if (mWidget->IsPaintSuppressed()) {
    mWidget->SetPaintSuppressed(false);
    const ZenTuple window = mWidget->GetWindowHandle();
    CallLibraryOperator("flush_buffer", {}, {&window});
  }
}
