//===- ZuiProcLineListViews.h - The icon and profiler columns ---*- C++ -*-===//
//
// The two list views beside a listing's text: line icons (breakpoints,
// bookmarks, program counter, insert cursor) at the left, profiler figures
// at the right. Both know the editor they belong to.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINELISTVIEWS_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINELISTVIEWS_H

#include <QListView>

class ZuiProcListingEditorWdg;

class ZuiProcLineListView : public QListView {
  Q_OBJECT
public:
  explicit ZuiProcLineListView(QWidget *parent = nullptr) : QListView(parent) {}
  void SetEditorWidget(ZuiProcListingEditorWdg *editor) { this->editor = editor; }
  ZuiProcListingEditorWdg *GetEditorWidget() const { return editor; }

private:
  ZuiProcListingEditorWdg *editor = nullptr;
};

/// The icon column. Where a click lands decides what it does: the left
/// third toggles a breakpoint, the right quarter sets the insert cursor,
/// the middle moves the program counter; Ctrl, Shift and Ctrl+Shift choose
/// the same three anywhere (ZuiProcLineIconListView.cpp).
class ZuiProcLineIconListView : public ZuiProcLineListView {
  Q_OBJECT
public:
  enum ClickMode : int { ClickNone = 0, ClickInsertCursor = 1, ClickBreakpoint = 2, ClickProgCounter = 4 };

  using ZuiProcLineListView::ZuiProcLineListView;

  int GetClickMode(int x, int y, Qt::KeyboardModifiers modifiers) const;
  void UpdateCursor(int x, int y, Qt::KeyboardModifiers modifiers);
  int GetRowAt(int y) const;
  void SetEditable(bool on) { editable = on; }
  bool IsEditable() const { return editable; }
  int GetStoredClickMode() const { return clickMode; }

public slots:
  void MouseClick(const QModelIndex &index);
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

protected:
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QVector<int> &roles = QVector<int>()) override;

private:
  void SetClickCursor(int mode);

  int clickMode = ClickNone;
  bool editable = true;
  int lastX = -1;
  int lastY = -1;
};

class ZuiProcLineProfilerListView : public ZuiProcLineListView {
  Q_OBJECT
public:
  using ZuiProcLineListView::ZuiProcLineListView;
};

#endif
