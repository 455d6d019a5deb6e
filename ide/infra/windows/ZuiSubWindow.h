//===- ZuiSubWindow.h - The dock widget that hosts a tool window ---*- C++ -*-===//
//
// Every tool window sits in one sub window, which gives it its place in the
// docking layout: docked, tabbed or floating. The unique name (the dock
// widget's object name) identifies the window in saved layouts and in
// per-instance settings. Closing always goes through the dock manager,
// which would otherwise keep a stale entry for a deleted dock widget.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUISUBWINDOW_H
#define ZEPH_IDE_WINDOWS_ZUISUBWINDOW_H

#include <qtadvanceddocking/DockWidget.h>

#include <QPointer>

class ZuiSubWindow : public ads::CDockWidget {
  Q_OBJECT
public:
  enum Options { Option_None = 0, Option_NotClosable = 1, Option_NotDockable = 2 };

  ZuiSubWindow(const QString &uniqueName, int options, QWidget *hosted);
  ~ZuiSubWindow() override;

  QWidget *GetWidget() const { return m_hosted; }
  QString GetUniqueName() const { return objectName(); }
  /// Neither floating nor tabbed.
  bool IsDocked() const;
  /// Not in a floating container of its own.
  bool IsInMainWindow() const;
  /// This docking library has no side bars.
  bool IsInSideBar() const { return false; }
  /// The close protocol of the hosted window, then the layout's close;
  /// false when the window refused.
  bool CloseFromLayout();
  /// Closed in place: reopening puts it back where it was.
  void HideInLayout();
  /// Taken out of the layout and deleted later.
  void RemoveFromLayoutLater();
  bool IsBeingRemoved() const { return m_removing; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  QPointer<QWidget> m_hosted;
  bool m_removing = false;
};

#endif
