//===- ZuiPlaceholderWnd.h - A stand-in for a tool window not built yet -*- C++ -*-===//
//
// Until a kind of tool window exists, the main window still lays out its
// place with this stand-in: it says that the window is not available yet
// and is recorded in saved layouts under the real window's class name. A
// stand-in for the graphics window can also live on the canvas.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIPLACEHOLDERWND_H
#define ZEPH_IDE_WINDOWS_ZUIPLACEHOLDERWND_H

#include "windows/ZuiCanvasWindow.h"

#include <QWidget>

class QLabel;

class ZuiPlaceholderWnd : public QWidget, public ZuiCanvasWindow {
  Q_OBJECT
public:
  ZuiPlaceholderWnd(int kind, const QString &title, QWidget *parent = nullptr);

  int GetKind() const { return m_kind; }

  void ShowToolbars(bool show) override { m_toolbarsShown = show; }
  bool AreToolbarsShown() const { return m_toolbarsShown; }
  QRect GetDisplayGeometry() const override { return geometry(); }
  void SetWindowExtents(int x, int y, int width, int height) override;
  bool HasCanvasPosition() const override { return m_hasCanvasPosition; }
  QPointF GetCanvasPosition() const override { return m_canvasPosition; }
  void SetCanvasPosition(const QPointF &position) override;
  bool IsInCanvas() const override { return m_inCanvas; }
  void SetInCanvas(bool inCanvas) override { m_inCanvas = inCanvas; }
  QString GetUniqueName() const override { return m_uniqueName; }
  void SetUniqueName(const QString &name) override { m_uniqueName = name; }
  void ShowContextMenu() override {}
  void HandleKeyPress(QKeyEvent *) override {}
  void HandleKeyRelease(QKeyEvent *) override {}

  QSize sizeHint() const override { return QSize(400, 300); }

private:
  int m_kind;
  bool m_toolbarsShown = true;
  bool m_hasCanvasPosition = false;
  QPointF m_canvasPosition;
  bool m_inCanvas = false;
  QString m_uniqueName;
};

#endif
