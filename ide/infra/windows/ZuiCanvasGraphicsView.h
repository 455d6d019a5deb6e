//===- ZuiCanvasGraphicsView.h - Looking at the canvas's scene -----*- C++ -*-===//
//
// Zooming in steps that snap to multiples of ten percent, wheel zoom,
// fitting the scene into the view, a zoom label that resets the zoom, the
// background grid with its origin cross, panning by dragging the
// background, and key and context-menu forwarding. Knows nothing of
// graphics windows; the canvas reacts to its signals.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUICANVASGRAPHICSVIEW_H
#define ZEPH_IDE_WINDOWS_ZUICANVASGRAPHICSVIEW_H

#include "infra/notify/ZbSubscriber.h"

#include <QColor>
#include <QGraphicsView>

class QPushButton;
class ZuiSettingChangeContext;

class ZuiCanvasGraphicsView : public QGraphicsView, public ZbSubscriber {
  Q_OBJECT
public:
  ZuiCanvasGraphicsView(int left, int top, int right, int bottom, QWidget *parent);
  ~ZuiCanvasGraphicsView() override;

  void SetSceneMargins(int left, int top, int right, int bottom);
  void SetGrid(int spacing, const QColor &color);
  void SetGridVisible(bool on);
  bool IsGridVisible() const { return m_gridShown; }
  void FitAllInView();
  /// Mode 0 may only zoom in, mode 1 only out.
  void AutoFit(int mode);
  bool NeedsAutoFit(int mode);
  void SetScale(double scale);
  QRectF VisibleSceneRect(bool assumeScrollBars) const;
  void SetZoomLabelEnabled(bool on);
  void UpdateZoomLabel();
  void UpdateZoomLabelSize();
  void OnMainFontChanged(ZuiSettingChangeContext *context);
  QGraphicsItem *TopItemAt(const QPoint &point) const;
  double GetZoom() const { return m_zoom; }
  QPushButton *GetZoomLabel() const { return m_zoomLabel; }

signals:
  void SetSceneRectRequest(QRectF rect);
  void GraphicsViewContextMenuSignal(QPoint pos);
  void KeyPressEventSignal(QKeyEvent *event);
  void KeyReleaseEventSignal(QKeyEvent *e);
  void DragStarted();
  void DragStopped();

public slots:
  void ResetZoomSlot();
  void ZoomInSlot(QGraphicsView::ViewportAnchor view_anchor = QGraphicsView::AnchorViewCenter);
  void ZoomOutSlot(QGraphicsView::ViewportAnchor view_anchor = QGraphicsView::AnchorViewCenter);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
  QRectF ItemsRect() const;
  void FitSceneKeepingAspect();
  void LimitScaleAndShowZoom();

  int m_gridSpacing = 0;
  bool m_gridShown = false;
  QColor m_gridColor;
  QPushButton *m_zoomLabel;
  double m_zoom = 100.0;
  bool m_forcedDrag = false;
  bool m_dragging = false;
  int m_margins[4];
  QGraphicsItem *m_pressItem = nullptr;
};

#endif
