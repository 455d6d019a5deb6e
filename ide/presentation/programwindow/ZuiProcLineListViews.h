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

class ZuiProcLineIconListView : public ZuiProcLineListView {
  Q_OBJECT
public:
  using ZuiProcLineListView::ZuiProcLineListView;
};

class ZuiProcLineProfilerListView : public ZuiProcLineListView {
  Q_OBJECT
public:
  using ZuiProcLineListView::ZuiProcLineListView;
};

#endif
