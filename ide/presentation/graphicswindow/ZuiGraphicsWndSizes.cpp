// Image sizes (the zoom of the part inside an unchanged window) and window
// sizes (the window resized so that the image shows at a scale), each
// recorded as a program line while interactions are recorded.

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndForm.h"

#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiGlobal.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiGlobalSwitches.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include <cmath>

void ZuiGraphicsWnd::RecordSetPart() {
  if (!ZuiGraphicsWndLink::IsRecording())
    return;
  ZuiGeneratedLines lines;
  GenSetPartCode(lines);
  InsertGeneratedCodeLines(lines);
}

void ZuiGraphicsWnd::RecordWindowExtents() {
  if (!ZuiGraphicsWndLink::IsRecording())
    return;
  ZuiGeneratedLines lines;
  GenWindowExtentsCode(lines);
  InsertGeneratedCodeLines(lines);
}

void ZuiGraphicsWnd::SetImageZoomFactor(double factor) {
  if (!mZarvikWdg)
    return;
  mZarvikWdg->SetImageZoomFactor(factor);
  RecordSetPart();
}

void ZuiGraphicsWnd::ImageSizeBy(QAction *action, double factor) {
  SetImageSizeToolButtonAction(action);
  SetImageZoomFactor(factor);
}

void ZuiGraphicsWnd::ImageSizeFitWindowSlot() {
  SetImageSizeToolButtonAction(mUi->at("actionImageSizeFitWindow"));
  if (!mZarvikWdg)
    return;
  mZarvikWdg->AdaptToWindowSize(true, true);
  RecordSetPart();
}

void ZuiGraphicsWnd::ImageSize400Slot() { ImageSizeBy(mUi->at("actionImageSize400"), 4); }
void ZuiGraphicsWnd::ImageSize200Slot() { ImageSizeBy(mUi->at("actionImageSize200"), 2); }
void ZuiGraphicsWnd::ImageSize100Slot() { ImageSizeBy(mUi->at("actionImageSize100"), 1); }
void ZuiGraphicsWnd::ImageSize50Slot() { ImageSizeBy(mUi->at("actionImageSize50"), 0.5); }
void ZuiGraphicsWnd::ImageSize25Slot() { ImageSizeBy(mUi->at("actionImageSize25"), 0.25); }
void ZuiGraphicsWnd::ImageSize10Slot() { ImageSizeBy(mUi->at("actionImageSize10"), 0.1); }

void ZuiGraphicsWnd::ImageSizeScaleBy(const char *action, double factor) {
  SetImageSizeToolButtonAction(mUi->at(action));
  if (!mZarvikWdg)
    return;
  mZarvikWdg->SetImageZoom(mZarvikWdg->ZoomY() * factor, mZarvikWdg->ZoomX() * factor);
  mZarvikWdg->Redisplay(false);
  RecordSetPart();
}

void ZuiGraphicsWnd::ImageSizeDoubleSlot() { ImageSizeScaleBy("actionImageSizeDouble", 2); }
void ZuiGraphicsWnd::ImageSizeHalfSlot() { ImageSizeScaleBy("actionImageSizeHalf", 0.5); }

void ZuiGraphicsWnd::ImageSizeAspectSlot() {
  SetImageSizeToolButtonAction(mUi->at("actionImageSizeAspect"));
  if (!mZarvikWdg)
    return;
  mZarvikWdg->EqualizeImageZoom();
  RecordSetPart();
}

void ZuiGraphicsWnd::ZoomInImageSlot() {
  if (mZarvikWdg)
    mZarvikWdg->ZoomInAt(QPoint(mZarvikWdg->width() / 2, mZarvikWdg->height() / 2));
}

void ZuiGraphicsWnd::ZoomOutImageSlot() {
  if (mZarvikWdg)
    mZarvikWdg->ZoomOutAt(QPoint(mZarvikWdg->width() / 2, mZarvikWdg->height() / 2));
}

void ZuiGraphicsWnd::SetWindowSizePercent(Zlong percent) {
  if (!mZarvikWdg)
    return;
  const Zlong width = percent * mZarvikWdg->ImageWidth() / 100;
  const Zlong height = percent * mZarvikWdg->ImageHeight() / 100;
  if (mZarvikWdg->width() != width || mZarvikWdg->height() != height)
    SetWindowExtents(-1, -1, width, height, 0);
  mZarvikWdg->AdaptToWindowSize(true, true);
  RecordWindowExtents();
}

void ZuiGraphicsWnd::WindowSizeBy(const char *action, Zlong percent) {
  SetWindowSizeToolButtonAction(mUi->at(action));
  SetWindowSizePercent(percent);
}

void ZuiGraphicsWnd::WindowSize400Slot() { WindowSizeBy("actionWindowSize400", 400); }
void ZuiGraphicsWnd::WindowSize200Slot() { WindowSizeBy("actionWindowSize200", 200); }
void ZuiGraphicsWnd::WindowSize100Slot() { WindowSizeBy("actionWindowSize100", 100); }
void ZuiGraphicsWnd::WindowSize50Slot() { WindowSizeBy("actionWindowSize50", 50); }
void ZuiGraphicsWnd::WindowSize25Slot() { WindowSizeBy("actionWindowSize25", 25); }
void ZuiGraphicsWnd::WindowSize10Slot() { WindowSizeBy("actionWindowSize10", 10); }

void ZuiGraphicsWnd::ScaleWindowBy(const char *action, Zlong percent) {
  SetWindowSizeToolButtonAction(mUi->at(action));
  if (!mZarvikWdg)
    return;
  SetWindowExtents(-1, -1, percent * mZarvikWdg->width() / 100,
                   percent * mZarvikWdg->height() / 100, 0);
  RecordWindowExtents();
}

void ZuiGraphicsWnd::WindowSizeDoubleSlot() { ScaleWindowBy("actionWindowSizeDouble", 200); }
void ZuiGraphicsWnd::WindowSizeHalfSlot() { ScaleWindowBy("actionWindowSizeHalf", 50); }

void ZuiGraphicsWnd::WindowSizeAspectSlot() {
  SetWindowSizeToolButtonAction(mUi->at("actionWindowSizeAspect"));
  if (!mZarvikWdg)
    return;
  const double h = mZarvikWdg->ZoomX(), v = mZarvikWdg->ZoomY();
  if (h == v)
    return;
  Zlong width = mZarvikWdg->width(), height = mZarvikWdg->height();
  if (h > v)
    width = static_cast<Zlong>(std::ceil(width * v / h));
  else
    height = static_cast<Zlong>(std::ceil(height * h / v));
  SetWindowExtents(-1, -1, width, height, std::min(h, v));
  RecordWindowExtents();
}

void ZuiGraphicsWnd::SetWindowExtents(Zlong row, Zlong column, Zlong width, Zlong height,
                                      double zoom) {
  if (!mZarvikWdg)
    return;
  if (width < 0 && height < 0 && zoom == 0)
    return;
  if (width < 0)
    width = mZarvikWdg->width();
  if (height < 0)
    height = mZarvikWdg->height();

  // The window keeps its minimum width; with a zoom the extra width shows
  // more of the image at the same scale.
  double widening = 1;
  const Zlong minimum = minimumWidth();
  if (width < minimum) {
    Zlong w = minimum;
    if (zoom > 0) {
      const double x = std::floor(minimum / zoom) * zoom + 0.5;
      if (static_cast<Zlong>(x) < minimum)
        w = static_cast<Zlong>(std::ceil(x + zoom));
    }
    widening = width > 0 ? static_cast<double>(w) / width : 1;
    width = w;
  }

  QWidget *top = window();
  if (top->isMaximized())
    top->showNormal();
  const QSize frame = top->size() - mZarvikWdg->size();
  // A docked window's size belongs to the dock layout.
  if (parentWidget() && !mFloating && !mInCanvas)
    return;

  mZarvikWdg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (QToolBar *bar : {mUi->toolBar, mUi->toolBarActive})
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  QPoint position;
  if (mInCanvas) {
    position = QPoint(column < 0 ? top->x() : static_cast<int>(column),
                      row < 0 ? top->y() : static_cast<int>(row));
  } else {
    const QRect reference = ZuiScreenMngr::GetPlacementRect();
    const int y = row < 0 ? top->y()
                          : static_cast<int>(row) + reference.y() + GraphicsWndOpenOffset.row;
    const int x = column < 0 ? top->x()
                             : static_cast<int>(column) + reference.x() +
                                   GraphicsWndOpenOffset.column;
    position = QPoint(x, y);
    QScreen *screen = QGuiApplication::screenAt(position);
    position = ZuiScreenMngr::CorrectWindowPos(reference, position, screen,
                                               ZuiScreenMngr::GetScreenRects());
  }

  mZarvikWdg->resize(static_cast<int>(width), static_cast<int>(height));
  ProcessPendingEvents(false);
  const QRect geometry(position, frame + QSize(static_cast<int>(width), static_cast<int>(height)));
  top->setGeometry(geometry);

  for (QToolBar *bar : {mUi->toolBar, mUi->toolBarActive})
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  mZarvikWdg->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

  if (zoom > 0)
    mZarvikWdg->SetImageZoomFactor(zoom);
  if (widening > 1) {
    mZarvikWdg->SetImageZoom(mZarvikWdg->ZoomY(), mZarvikWdg->ZoomX() / widening);
    mZarvikWdg->Redisplay(false);
  }
}
