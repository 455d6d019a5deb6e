//===- ZuiCanvasWindow.h - What the canvas needs of a graphics window -*- C++ -*-===//
//
// The canvas and the window manager move graphics windows into and out of
// the canvas and keep their display size; a window that can live on the
// canvas implements this (the graphics window does).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUICANVASWINDOW_H
#define ZEPH_IDE_WINDOWS_ZUICANVASWINDOW_H

#include <QPointF>
#include <QRect>
#include <QString>

class QKeyEvent;
#include <QWidget>

class ZuiCanvasWindow {
public:
  virtual ~ZuiCanvasWindow() = default;

  virtual void ShowToolbars(bool show) = 0;
  /// The geometry of the display inside the window.
  virtual QRect GetDisplayGeometry() const = 0;
  /// Sizes the display; -1 keeps a coordinate of the position.
  virtual void SetWindowExtents(int x, int y, int width, int height) = 0;
  /// The scene position the window had when it last left the canvas.
  virtual bool HasCanvasPosition() const = 0;
  virtual QPointF GetCanvasPosition() const = 0;
  virtual void SetCanvasPosition(const QPointF &position) = 0;
  virtual bool IsInCanvas() const = 0;
  virtual void SetInCanvas(bool inCanvas) = 0;
  /// The sub window's unique name, kept while the window sits on the canvas.
  virtual QString GetUniqueName() const = 0;
  virtual void SetUniqueName(const QString &name) = 0;
  virtual void ShowContextMenu() = 0;
  virtual void HandleKeyPress(QKeyEvent *event) = 0;
  virtual void HandleKeyRelease(QKeyEvent *event) = 0;
};

/// The canvas interface of a widget, or null.
inline ZuiCanvasWindow *AsCanvasWindow(QWidget *widget) { return dynamic_cast<ZuiCanvasWindow *>(widget); }

#endif
