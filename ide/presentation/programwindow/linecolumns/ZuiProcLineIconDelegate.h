//===- ZuiProcLineIconDelegate.h - Paints a row of the icon column -*- C++ -*-===//
//
// On a program line's first row: its number, the execution-override and
// compatibility marks, bookmark and breakpoint; the program counter on the
// current line of the shown call; the insert cursor at the border between
// two lines.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEICONDELEGATE_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEICONDELEGATE_H

#include <QItemDelegate>

class ZenExecInst;
class ZenProcLine;
class ZuiProcListingEditorWdg;

class ZuiProcLineIconDelegate : public QItemDelegate {
  Q_OBJECT
public:
  /// The breakpoint marks, by the pixmap that shows them.
  enum BreakpointState : int { NoBreakpoint = -1, Enabled = 5, EnabledInaccessible = 6, Disabled = 7 };

  ZuiProcLineIconDelegate(ZenExecInst *instance, ZuiProcListingEditorWdg *editor);

  void SetShowInsertCursor(bool show) { showInsertCursor = show; }
  bool GetShowInsertCursor() const { return showInsertCursor; }
  static BreakpointState GetBreakpointState(const ZenProcLine *line);
  /// The theme's marker pixmap of a key; empty when the theme has none.
  static QPixmap Marker(int key);

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

private:
  ZuiProcListingEditorWdg *editor;
  ZenExecInst *instance;
  bool showInsertCursor = true;
};

#endif
