//===- ZuiProcLineProfilerDelegate.h - Paints a row of the profiler column -*- C++ -*-===//
//
// On the first row of a line that can run: a grey bar relative to the
// largest figure of the column and the figure's text; a grey unchecked
// mark instead when the line's profiler display is off. The program window
// decides which figure and in which form.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEPROFILERDELEGATE_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEPROFILERDELEGATE_H

#include <QItemDelegate>

class ZenExecInst;
class ZuiProcLineProfilerModel;
class ZuiProcListingEditorWdg;

class ZuiProcLineProfilerDelegate : public QItemDelegate {
  Q_OBJECT
public:
  ZuiProcLineProfilerDelegate(ZenExecInst *instance, ZuiProcListingEditorWdg *editor);

  /// The row's figure; false where the row shows none.
  static bool LineTimes(const ZuiProcLineProfilerModel *model, int kind, bool executionTime,
                        const QModelIndex &index, bool &active, double &value, double &max,
                        double &total);

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

private:
  ZuiProcListingEditorWdg *editor;
  ZenExecInst *instance;
};

#endif
