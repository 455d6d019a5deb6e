//===- ZuiZarvikWdg.h - A Qt widget showing a library window ----*- C++ -*-===//
//
// The widget draws nothing itself: it opens a library buffer window of its
// own size, lets the library render into it and copies the library's
// picture onto the screen whenever the library reports new content (at most
// once per 16 ms). Mouse and key events go to the library window and to the
// current edit mode. The part arithmetic (which image rectangle is shown,
// zooms, fitting, resize adaptation) and the redisplay of the owner's
// display list live in ZuiZarvikWdgPart.cpp and ZuiZarvikWdgRedisplay.cpp.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIZARVIKWDG_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIZARVIKWDG_H

#include "utilities/ZenTuple.h"

#include <QPointF>
#include <QSize>
#include <QWidget>

class QCursor;
class SelectEditMode;
class ZuiGraphicsWnd;
class ZuiZObjEntry;
class ZuiZarvikWdgPrivate;

class ZuiZarvikWdg : public QWidget {
  Q_OBJECT

public:
  /// `background` is the library colour name of the window's background.
  ZuiZarvikWdg(ZuiGraphicsWnd *owner, const char *background, QWidget *parent = nullptr);
  ~ZuiZarvikWdg() override;

  QSize sizeHint() const override { return size(); }

  void SetOwner(ZuiGraphicsWnd *owner);
  ZuiGraphicsWnd *GetOwner() const;
  ZenTuple GetWindowHandle() const;
  bool IsWindowValid() const;
  void SetImageSize(Zlong width, Zlong height);

  void SetResizeMode(int mode);
  int GetResizeMode() const;
  void SetOddPartSize(bool on);
  void SetShowCenterMarker(bool on);
  void SetShowTextEntries(bool on);
  void SetPositionOnClick(bool on);
  void SetInDrawMode(bool on);
  bool IsInDrawMode(bool includePress = false) const;
  void SetLastImagePosition(const QPointF &position);
  /// Makes a drawing operator that waits for input in this window return.
  void StopIfInDrawMode();
  void ClearWindow();
  void SetEditMode(int type);
  int GetEditModeType() const;
  SelectEditMode *GetEditMode() const;
  bool GetPositionOnClick() const;
  /// Sets the cursor and shows it on the owner's canvas item too.
  void SetOwnerCursor(const QCursor &cursor);
  /// The magnifier of the magnify mode, once created (a child of this).
  ZuiZarvikWdg *GetMagnifier() const;
  void SetMagnifier(ZuiZarvikWdg *magnifier);
  /// While set, paint events draw nothing (the magnifier updates).
  void SetPaintSuppressed(bool on);
  bool IsPaintSuppressed() const;
  /// The pixel-information label (null once deleted).
  QWidget *GetInfoLabel() const;
  /// The label text for the owner's pixel information.
  QString PixelInfoText() const;

  // Image part and zoom (ZuiZarvikWdgPart.cpp) --------------------------------
  void GetPart(double &row1, double &column1, double &row2, double &column2) const;
  void GetPart(Zlong *row1, Zlong *column1, Zlong *row2, Zlong *column2) const;
  /// 5 when refused (draw mode, a value outside 32 bits), else 2.
  int SetPart(double row1, double column1, double row2, double column2);
  int SetPart(Zlong row1, Zlong column1, Zlong row2, Zlong column2);
  double PartWidth() const;
  double PartHeight() const;
  double ZoomX() const;
  double ZoomY() const;
  double CenterRow() const;
  double CenterColumn() const;
  Zlong ImageWidth() const;
  Zlong ImageHeight() const;
  bool Is3dPlot() const;
  void SetImageZoom(double zoomRows, double zoomColumns);
  void SetImageZoomFactor(double factor) { SetImageZoom(factor, factor); }
  void EqualizeImageZoom();
  void AdaptToWindowSize(bool fitImage, bool redisplay);
  bool IsWholeImageFitted() const;
  void SuspendResizeAdaptation(bool suspend);
  void ScrollBy(Zlong rows, Zlong columns);
  void CenterOn(Zlong row, Zlong column);
  bool IsZoomNonInteger() const;
  void ZoomInAt(const QPoint &position);
  void ZoomOutAt(const QPoint &position);
  /// Image (row, column) of a widget position.
  QPointF WindowToImage(const QPointF &position) const;

  // Redisplay (ZuiZarvikWdgRedisplay.cpp) -------------------------------------
  /// Redraws the owner's display list, part entry and overlays.
  void Redisplay(bool forceClear);
  /// Draws one entry on top of the current picture.
  void DisplayEntryNow(ZuiZObjEntry *entry, bool incremental);

  /// Repaints requested by the library since construction (tests, bench).
  int RepaintCount() const;

public Q_SLOTS:
  void ShowHidePixelInfo();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  friend class ZuiZarvikWdgPrivate;
  void OpenWindow(const char *background);
  /// Step 4 of a resize: adapts the part to the new size by resize mode.
  void AdaptPartToResize(const QSize &oldSize);
  void SetZoom(double zoomRows, double zoomColumns);
  void ZoomAt(const QPoint &position, double factor);
  void NotifyZoomChanged();
  void SendMouse(const char *op, const QPointF &position, int code);
  void SendKey(const char *op, QKeyEvent *event);

  ZuiZarvikWdgPrivate *d;
  bool mCursorInside = false;
  QSize mSuspendedSize;
  QSize mLastSize;
};

#endif
