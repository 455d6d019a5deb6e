//===- ZuiCanvasChrome.h - Frame, title bar and grip of a canvas window -*- C++ -*-===//
//
// Each graphics window on the canvas is wrapped in four objects: a frame
// widget holding the window and its size grip, a proxy that puts the frame
// into the scene and draws its border and activity marker, a title-bar item
// above it by which the window is dragged, and the grip in the frame's
// corner. They report drags, resizes, moves and clicks; the canvas decides
// what follows.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUICANVASCHROME_H
#define ZEPH_IDE_WINDOWS_ZUICANVASCHROME_H

#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QPen>
#include <QPointer>
#include <QSizeGrip>

class ZuiCanvasGraphicsView;
class ZuiGraphicsProxyWidget;

class ZuiCanvasTitleBarItem : public QObject, public QGraphicsRectItem {
  Q_OBJECT
public:
  /// Height of the bar and the gap above the window.
  static constexpr int BarHeight = 19;
  static constexpr int BarOffset = 20;

  explicit ZuiCanvasTitleBarItem(QGraphicsItem *parent = nullptr);
  void SetProxy(ZuiGraphicsProxyWidget *proxy) { m_proxy = proxy; }
  ZuiGraphicsProxyWidget *GetProxy() const { return m_proxy; }
  /// 1 frames hidden (nothing drawn, not movable), 2 frames shown.
  void SetFrameMode(int mode);
  int GetFrameMode() const { return m_frameMode; }
  void UpdateGeometry();

signals:
  void DragStart();
  void DragStop();

protected:
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
  ZuiGraphicsProxyWidget *m_proxy = nullptr;
  bool m_pressed = false;
  int m_frameMode = 0;
};

class ZuiCanvasSizeGrip : public QSizeGrip {
  Q_OBJECT
public:
  ZuiCanvasSizeGrip(ZuiCanvasGraphicsView *view, const QSize &minimumSize, QWidget *parent);

signals:
  void ResizeStart();
  void ResizeStop();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  ZuiCanvasGraphicsView *m_view;
  QSize m_minimumSize;
  bool m_pressed = false;
  QRect m_startGeometry;
  bool m_tracking = false;
  QPoint m_pressPosition;
};

class ZuiCanvasFrame : public QFrame {
  Q_OBJECT
public:
  ZuiCanvasFrame(ZuiCanvasGraphicsView *view, QWidget *window);
  QWidget *Widget() const { return m_window; }
  ZuiCanvasSizeGrip *GetSizeGrip() const { return m_sizeGrip; }
  void SetActive(bool active) { m_active = active; }
  bool IsActive() const { return m_active; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
  /// No resizing while the window's drawing mode is on.
  void OnDrawModeChanged(bool drawing) { m_sizeGrip->setEnabled(!drawing); }

private:
  QPointer<QWidget> m_window;
  ZuiCanvasSizeGrip *m_sizeGrip;
  bool m_active = false;
};

class ZuiGraphicsProxyWidget : public QGraphicsProxyWidget {
  Q_OBJECT
public:
  ZuiGraphicsProxyWidget(ZuiCanvasFrame *frame, QGraphicsItem *parent);
  ~ZuiGraphicsProxyWidget() override;
  ZuiCanvasFrame *GetFrame() const { return m_frame; }

signals:
  void PositionChanged(QPointF p);
  void ActiveChanged(ZuiGraphicsProxyWidget *proxy);

protected:
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
  QPointer<ZuiCanvasFrame> m_frame;
  QPen m_borderPen;
  QPen m_markerPen;
};

#endif
