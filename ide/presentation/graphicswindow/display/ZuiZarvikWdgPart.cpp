// The image part of the display widget: which image rectangle is stretched
// over the widget, the zooms derived from it, fitting, resizing, scrolling
// and zooming about a point.
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphicswindow/contexts/ZuiGraphicsContext.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdgPrivate.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <QResizeEvent>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
const int kRefused = 5;

bool In32Bits(double value) {
  if (!std::isfinite(value))
    return false;
  const double t = std::trunc(value);
  return t >= -2147483648.0 && t <= 2147483647.0;
}
} // namespace

void ZuiZarvikWdg::GetPart(double &row1, double &column1, double &row2, double &column2) const {
  ZuiLibraryOutputs out;
  CallLibraryOperatorOrThrow("get_part", {}, {&d->mWindowHandle}, &out);
  row1 = out.control[0].GetD(0);
  column1 = out.control[1].GetD(0);
  row2 = out.control[2].GetD(0);
  column2 = out.control[3].GetD(0);
}

void ZuiZarvikWdg::GetPart(Zlong *row1, Zlong *column1, Zlong *row2, Zlong *column2) const {
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  if (row1)
    *row1 = static_cast<Zlong>(r1);
  if (column1)
    *column1 = static_cast<Zlong>(c1);
  if (row2)
    *row2 = static_cast<Zlong>(r2);
  if (column2)
    *column2 = static_cast<Zlong>(c2);
}

int ZuiZarvikWdg::SetPart(double row1, double column1, double row2, double column2) {
  if (d->mInDrawMode || !In32Bits(row1) || !In32Bits(column1) || !In32Bits(row2) ||
      !In32Bits(column2))
    return kRefused;
  const ZenTuple r1 = RealTuple(row1), c1 = RealTuple(column1), r2 = RealTuple(row2),
                 c2 = RealTuple(column2);
  CallLibraryOperatorOrThrow("set_part", {}, {&d->mWindowHandle, &r1, &c1, &r2, &c2});
  return Z_MSG_TRUE;
}

int ZuiZarvikWdg::SetPart(Zlong row1, Zlong column1, Zlong row2, Zlong column2) {
  if (d->mInDrawMode || !In32Bits(double(row1)) || !In32Bits(double(column1)) ||
      !In32Bits(double(row2)) || !In32Bits(double(column2)))
    return kRefused;
  auto call = [this](Zlong a, Zlong b, Zlong c, Zlong e) {
    const ZenTuple r1 = IntTuple(a), c1 = IntTuple(b), r2 = IntTuple(c), c2 = IntTuple(e);
    return CallLibraryOperator("set_part", {}, {&d->mWindowHandle, &r1, &c1, &r2, &c2});
  };
  int err = call(row1, column1, row2, column2);
  if (err == Z_MSG_TRUE)
    return err;
  if (column2 < column1) {
    // Repairs an inverted column range (and rows with it) once.
    column1 = 0;
    column2 = ImageWidth() - 1;
    if (row2 < row1) {
      row1 = 0;
      row2 = ImageHeight() - 1;
    }
    err = call(row1, column1, row2, column2);
  }
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
  return err;
}

double ZuiZarvikWdg::PartWidth() const {
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  return 1 + c2 - c1;
}

double ZuiZarvikWdg::PartHeight() const {
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  return 1 + r2 - r1;
}

double ZuiZarvikWdg::ZoomX() const { return width() / PartWidth(); }
double ZuiZarvikWdg::ZoomY() const { return height() / PartHeight(); }

double ZuiZarvikWdg::CenterRow() const {
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  return r1 + (1 + r2 - r1) * 0.5;
}

double ZuiZarvikWdg::CenterColumn() const {
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  return c1 + (1 + c2 - c1) * 0.5;
}

Zlong ZuiZarvikWdg::ImageWidth() const {
  return d->mImageWidth > 0 ? d->mImageWidth : std::max<Zlong>(1, width());
}

Zlong ZuiZarvikWdg::ImageHeight() const {
  return d->mImageHeight > 0 ? d->mImageHeight : std::max<Zlong>(1, height());
}

bool ZuiZarvikWdg::Is3dPlot() const {
  return d->mOwner && d->mOwner->GetGraphicsContext().mPaintMode == "3d_plot";
}

void ZuiZarvikWdg::NotifyZoomChanged() {
  if (d->mOwner && d->mOwner->GetZarvikWdg() == this)
    d->mOwner->NotifyChange(2070);
}

void ZuiZarvikWdg::SetZoom(double zoomRows, double zoomColumns) {
  double w = std::max(1.0, width() / zoomColumns);
  double h = std::max(1.0, height() / zoomRows);
  if (d->mOddPartSize) {
    w = static_cast<double>(static_cast<Zlong>(w) | 1);
    h = static_cast<double>(static_cast<Zlong>(h) | 1);
  }
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  if (d->mResizeMode != 2) {
    r1 = CenterRow() - 0.5 * h;
    c1 = CenterColumn() - 0.5 * w;
  }
  SetPart(r1, c1, r1 - 1 + h, c1 - 1 + w);
  Redisplay(false);
  NotifyZoomChanged();
}

void ZuiZarvikWdg::SetImageZoom(double zoomRows, double zoomColumns) {
  zoomRows = std::max(1.0 / ImageHeight(), zoomRows);
  if (zoomColumns < 0)
    zoomColumns = zoomRows = std::max(1.0 / ImageWidth(), zoomRows);
  else
    zoomColumns = std::max(1.0 / ImageWidth(), zoomColumns);
  if (zoomRows == ZoomY() && zoomColumns == ZoomX())
    return;
  SetZoom(zoomRows, zoomColumns);
  Redisplay(false);
}

void ZuiZarvikWdg::EqualizeImageZoom() {
  const double zx = ZoomX(), zy = ZoomY();
  if (zx == zy)
    return;
  const int saved = d->mResizeMode;
  d->mResizeMode = 3;
  SetImageZoomFactor(std::min(zy, zx));
  d->mResizeMode = saved;
}

void ZuiZarvikWdg::AdaptToWindowSize(bool fitImage, bool redisplay) {
  if (d->mInDrawMode)
    return;
  if (fitImage && d->mImageWidth > 0 && d->mImageHeight > 0) {
    SetPart(Zlong(0), Zlong(0), d->mImageHeight - 1, d->mImageWidth - 1);
    // A collapsed widget has no aspect ratio to keep.
    if (d->mResizeMode != 0 && width() > 0 && height() > 0) {
      const double zx = ZoomX(), zy = ZoomY();
      if (zx > zy) {
        const Zlong n = static_cast<Zlong>(width() / zy);
        const Zlong column1 = static_cast<Zlong>(CenterColumn()) - n / 2;
        SetPart(Zlong(0), column1, d->mImageHeight - 1, column1 + n - 1);
      } else if (zy > zx) {
        const Zlong n = static_cast<Zlong>(height() / zx);
        const Zlong row1 = static_cast<Zlong>(CenterRow()) - n / 2;
        SetPart(row1, Zlong(0), row1 + n - 1, d->mImageWidth - 1);
      }
    }
  } else if (height() > 0 && width() > 0) {
    SetPart(Zlong(0), Zlong(0), Zlong(height() - 1), Zlong(width() - 1));
  }
  if (redisplay)
    Redisplay(false);
}

bool ZuiZarvikWdg::IsWholeImageFitted() const {
  if (d->mImageWidth <= 0 || d->mImageHeight <= 0)
    return false;
  Zlong r1, c1, r2, c2;
  GetPart(&r1, &c1, &r2, &c2);
  const Zlong w = d->mImageWidth, h = d->mImageHeight;
  return (r1 == 0 && r2 == h - 1 && c1 <= 0 && c2 >= w - 1) ||
         (c1 == 0 && c2 == w - 1 && r1 <= 0 && r2 >= h - 1);
}

void ZuiZarvikWdg::AdaptPartToResize(const QSize &oldSize) {
  if (mSuspendedSize.isValid() || d->mResizeMode == 0)
    return;
  // Nothing to scale from or to while a side is zero.
  if (oldSize.width() <= 0 || oldSize.height() <= 0 || width() <= 0 || height() <= 0)
    return;
  const double sx = oldSize.width() / PartWidth();
  const double sy = oldSize.height() / PartHeight();
  if (d->mResizeMode == 2 || d->mResizeMode == 3) {
    SetZoom(sy, sx);
    return;
  }
  if (IsWholeImageFitted() && std::fabs(sx / sy - 1) < 0.15) {
    AdaptToWindowSize(true, true);
    return;
  }
  const double cx = ZoomX(), cy = ZoomY();
  const double rx = cx / sx, ry = cy / sy;
  const double dx = rx >= 1 ? rx : 1 / rx;
  const double dy = ry >= 1 ? ry : 1 / ry;
  if (dx > dy)
    SetZoom(sy * rx, cx);
  else
    SetZoom(cy, sx * ry);
}

void ZuiZarvikWdg::SuspendResizeAdaptation(bool suspend) {
  if (suspend) {
    mSuspendedSize = size();
    return;
  }
  if (!mSuspendedSize.isValid())
    return;
  const QSize old = mSuspendedSize;
  mSuspendedSize = QSize(-1, -1);
  QResizeEvent event(size(), old);
  resizeEvent(&event);
}

void ZuiZarvikWdg::ScrollBy(Zlong rows, Zlong columns) {
  if (d->mInDrawMode || (rows == 0 && columns == 0))
    return;
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  SetPart(r1 + rows, c1 + columns, r2 + rows, c2 + columns);
  Redisplay(false);
  NotifyZoomChanged();
}

void ZuiZarvikWdg::CenterOn(Zlong row, Zlong column) {
  ScrollBy(row - static_cast<Zlong>(CenterRow()), column - static_cast<Zlong>(CenterColumn()));
}

bool ZuiZarvikWdg::IsZoomNonInteger() const {
  const double zx = ZoomX(), zy = ZoomY();
  return zx != std::trunc(zx) || zy != std::trunc(zy);
}

void ZuiZarvikWdg::ZoomAt(const QPoint &position, double factor) {
  if (d->mInDrawMode)
    return;
  try {
    const QPointF image = WindowToImage(position);
    const double r = image.y(), c = image.x();
    double r1, c1, r2, c2;
    GetPart(r1, c1, r2, c2);
    r1 = r - (r - r1) * factor;
    c1 = c - (c - c1) * factor;
    r2 = r + (r2 - r) * factor;
    c2 = c + (c2 - c) * factor;
    if (factor < 1 && (std::fabs(c2 - c1) < 1 || std::fabs(r2 - r1) < 1))
      return;
    SetPart(r1, c1, r2, c2);
    Redisplay(false);
  } catch (const ZbException &) {
    // A zoom the library refuses leaves the view as it was.
  }
}

void ZuiZarvikWdg::ZoomInAt(const QPoint &position) { ZoomAt(position, 1 / 1.4142135623730951); }
void ZuiZarvikWdg::ZoomOutAt(const QPoint &position) { ZoomAt(position, 1.4142135623730951); }
