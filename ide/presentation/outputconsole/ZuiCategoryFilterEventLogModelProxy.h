//===- ZuiCategoryFilterEventLogModelProxy.h - Hides switched-off categories -*- C++ -*-===//
#ifndef ZEPH_IDE_OUTPUTCONSOLE_ZUICATEGORYFILTEREVENTLOGMODELPROXY_H
#define ZEPH_IDE_OUTPUTCONSOLE_ZUICATEGORYFILTEREVENTLOGMODELPROXY_H

#include "utilities/events/ZenEventLogEntry.h"

#include <QSortFilterProxyModel>

#include <map>

class ZuiEventLogModel;

class ZuiCategoryFilterEventLogModelProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit ZuiCategoryFilterEventLogModelProxy(ZuiEventLogModel *source);

  void SetToDisplay(int category, bool value);
  /// A category without a flag, and the undefined one, are not displayed.
  bool GetToDisplay(int category) const;
  /// Copies of the displayed entries in model order (the export's input).
  std::list<ZenEventLogEntry> GetDisplayedEvents() const;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
  ZuiEventLogModel *source;
  std::map<int, bool> display;
};

#endif
