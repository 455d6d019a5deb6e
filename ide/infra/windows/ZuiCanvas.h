//===- ZuiCanvas.h - The scene that holds floating graphics windows -*- C++ -*-===//
//
// The second home of graphics windows beside the docking layout: one tool
// window, titled "Canvas", that shows any number of graphics windows in a
// scrollable, zoomable scene, each with an optional title bar and size
// grip. It keeps the scene rectangle, the scroll bars and the zoom in step
// with its windows according to six options: grid, window tool bars,
// window frames, automatic centring, fitting by zooming out and in.
// There is at most one canvas.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUICANVAS_H
#define ZEPH_IDE_WINDOWS_ZUICANVAS_H

#include "windows/ZuiWndSettingsBase.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class QAction;
class QGraphicsScene;
class QMenu;
class ZuiCanvasGraphicsView;
class ZuiCanvasTitleBarItem;
class ZuiGraphicsProxyWidget;

class ZuiCanvas : public QWidget {
  Q_OBJECT
public:
  class WndSettings : public ZuiWndSettings<ZuiCanvas> {
  public:
    explicit WndSettings(ZuiCanvas *canvas);
  };

  /// The canvas, made on first use with the open mode.
  static ZuiCanvas *Instance(int openMode);
  /// The canvas, or null.
  static ZuiCanvas *Existing();
  ~ZuiCanvas() override;

  int GetOpenMode() const { return m_openMode; }
  ZuiCanvasGraphicsView *GetView() const { return m_view; }
  QGraphicsScene *GetScene() const { return m_scene; }

  void AddWindow(QWidget *window, const QRect &geometry, bool geometryIsDisplaySize);
  bool ContainsWindow(QWidget *window) const { return FindProxy(window) != nullptr; }
  void RemoveWindow(QWidget *window);
  void UpdateWindowList(const QList<QWidget *> &windows);
  QList<QPointer<QWidget>> GetWindows() const { return m_windows; }
  ZuiGraphicsProxyWidget *FindProxy(QWidget *window) const;
  void ResizeWindow(QWidget *window, const QSize &size);
  void SetWindowCursor(QWidget *window, const QCursor &cursor);
  void ResetLayout();
  void SetResizeHandlingSuppressed(bool on) { m_resizeSuppressed = on; }

  void ActivateWindow(QWidget *window);
  void SetCanvasFocused(bool focused);
  QWidget *GetActiveWindow() const;
  ZuiGraphicsProxyWidget *ProxyUnderCursor() const;

  void SetGridVisible(bool on);
  Q_INVOKABLE bool IsGridVisible() const { return m_gridShown; }
  void ShowWindowToolbars(bool on);
  bool AreWindowToolbarsShown() const { return m_toolbarsShown; }
  void ShowWindowFrames(bool on);
  bool AreWindowFramesShown() const { return m_framesShown; }
  void SetAutoCenterWindows(bool on);
  bool IsAutoCenterWindows() const { return m_autoCenter; }
  void SetAutoZoomOut(bool on);
  bool IsAutoZoomOut() const { return m_autoZoomOut; }
  void SetAutoZoomIn(bool on);
  bool IsAutoZoomIn() const { return m_autoZoomIn; }
  void FitAllWindowsInView();
  void SetContextMenuActions(const QList<QAction *> &actions);

  void SetSceneRect(const QRectF &rect);
  QRectF ContentRect(bool assumeScrollBars) const;
  void AutoFit();
  void ApplyAutoCenter();
  void EnsureProxyVisible(ZuiGraphicsProxyWidget *proxy);
  void EnsureWindowVisible(QWidget *window) { EnsureProxyVisible(FindProxy(window)); }
  bool WindowFitsInto(ZuiGraphicsProxyWidget *proxy, const QRectF &rect) const;
  void RequestDeferredRefit() { m_refitPending = true; }
  void ApplyDeferredRefit();
  void SetSceneRectFrozen(bool on) { m_sceneRectFrozen = on; }

  void RaiseProxy(ZuiGraphicsProxyWidget *proxy);
  void HighlightProxy(ZuiGraphicsProxyWidget *proxy);
  void ClearHighlights();
  void UpdateTitleBar(ZuiGraphicsProxyWidget *proxy);
  void ApplyFrameMode(ZuiGraphicsProxyWidget *proxy);
  void SetDragging(bool on);
  int GetZCounter() const { return m_zCounter; }

  /// The scene rectangle while a window or the background is dragged.
  static const QRectF DraggingRect;

protected:
  void resizeEvent(QResizeEvent *event) override;

private slots:
  void MakeProxyActive(ZuiGraphicsProxyWidget *proxy);

private:
  explicit ZuiCanvas(int openMode);
  void Refit() { SetSceneRect(ContentRect(true)); }
  void KeepView();
  ZuiCanvasTitleBarItem *TitleBarOf(ZuiGraphicsProxyWidget *proxy) const;
  QList<ZuiGraphicsProxyWidget *> Proxies() const;
  void OnDragStarted();
  void OnDragStopped();

  std::unique_ptr<WndSettings> m_settings;
  ZuiCanvasGraphicsView *m_view;
  QGraphicsScene *m_scene;
  QPointer<QMenu> m_contextMenu;
  QPointer<ZuiGraphicsProxyWidget> m_activeProxy;
  QList<QPointer<QWidget>> m_windows;
  int m_zCounter = 0;
  bool m_gridShown = false;
  bool m_toolbarsShown = false;
  bool m_framesShown = false;
  bool m_autoCenter = false;
  bool m_canvasFocused = false;
  bool m_dragging = false;
  bool m_refitPending = false;
  bool m_autoZoomOut = false;
  bool m_autoZoomIn = false;
  bool m_resizeSuppressed = false;
  bool m_sceneRectFrozen = false;
  int m_openMode;
};

#endif
