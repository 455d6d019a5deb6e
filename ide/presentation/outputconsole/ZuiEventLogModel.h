//===- ZuiEventLogModel.h - The console's bounded list of log entries -*- C++ -*-===//
#ifndef ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGMODEL_H
#define ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGMODEL_H

#include "utilities/events/ZenEventLogEntry.h"

#include <QAbstractTableModel>

#include <deque>
#include <list>

class QTableView;

/// The translated display text of a category; empty for values not listed.
void GetEventCategoryText(int category, QString &text);
/// The entry's time of day as local "hh:mm:ss".
QString EventTimeText(const ZenEventLogEntry &entry);

class ZuiEventLogModel : public QAbstractTableModel {
  Q_OBJECT
public:
  ZuiEventLogModel(QObject *parent, QTableView *view);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  /// Keeps the newest entries only, never more than the maximum.
  void AppendEvents(const std::list<ZenEventLogEntry> &batch);
  void SetMaxEntries(size_t count);
  size_t GetMaxEntries() const { return maxEntries; }
  void Clear();
  const ZenEventLogEntry &Entry(int row) const { return entries[static_cast<size_t>(row)]; }

private:
  void RemoveOldest(size_t count);

  QTableView *view;
  std::deque<ZenEventLogEntry> entries;
  size_t maxEntries = 1000;
};

#endif
