//===- ZuiProcLineIconModel.h - Rows of the line-icon column ----*- C++ -*-===//
//
// One row per text line of the listing plus one behind the last: the row
// where the insert cursor stands after the last line. Program lines cover
// the rows from their first to their last text line. The model keeps the
// insert-cursor and program-counter lines and tells the view which rows to
// repaint when they or a line's marks change.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEICONMODEL_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEICONMODEL_H

#include "infra/notify/ZbAutoRefPtr.h"
#include "execution/ZenProcCall.h"

#include <QAbstractListModel>

class ZenExecInst;
class ZenProcedure;
class ZenProcLine;
class ZuiProcListingEditorWdg;

class ZuiProcLineIconModel : public QAbstractListModel {
  Q_OBJECT
public:
  ZuiProcLineIconModel(ZenProcedure *procedure, ZenExecInst *instance,
                       ZuiProcListingEditorWdg *editor);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int, Qt::Orientation, int) const override { return QVariant(); }
  bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

  /// Re-reads the number of rows from the listing.
  void UpdateRowCount();
  int GetFirstLineOfBlock(int lineIndex, int &count) const;
  ZenProcLine *GetProcLine(int row, int &first, int &last) const;
  /// The editor's procedure: the editor forgets a procedure that goes away.
  ZenProcedure *GetProcedure() const;
  ZenProcCall *GetProcCall() const { return call.Get(); }
  ZenExecInst *GetExecInst() const { return instance; }
  int GetInsertCursor() const { return insertCursor; }
  void RefreshLine(int lineIndex);
  void SetProcCall(ZenProcCall *call);
  void RefreshProgCounter();
  void SetProgCounter(int lineIndex);
  bool IsProgCounterShown() const;
  void SetInsertCursor(int lineIndex);
  /// The listing inserted or removed program line `lineIndex`.
  void LineInserted(int lineIndex, int firstRow, int rowCount);
  void LineRemoved(int lineIndex, int firstRow, int rowCount);

public slots:
  void UpdateSlot() { emit layoutChanged(); }
  int GetProgCounter() const { return progCounter; }

private:
  void RefreshRows(int first, int last);
  void RefreshLineRows(int lineIndex);

  ZenProcedure *procedure;
  ZbAutoRefPtr<ZenProcCall> call;
  ZuiProcListingEditorWdg *editor;
  ZenExecInst *instance;
  int insertCursor = -1;
  int progCounter = -1;
  int rows = 0;
};

#endif
