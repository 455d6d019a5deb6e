#include "outputconsole/ZuiCategoryFilterEventLogModelProxy.h"

#include "outputconsole/ZuiEventLogModel.h"

ZuiCategoryFilterEventLogModelProxy::ZuiCategoryFilterEventLogModelProxy(ZuiEventLogModel *source)
    : QSortFilterProxyModel(source), source(source) {
  setSourceModel(source);
}

void ZuiCategoryFilterEventLogModelProxy::SetToDisplay(int category, bool value) {
  display[category] = value;
  invalidateFilter();
}

bool ZuiCategoryFilterEventLogModelProxy::GetToDisplay(int category) const {
  if (category == ZenEventLogEntry::None)
    return false;
  auto found = display.find(category);
  return found != display.end() && found->second;
}

std::list<ZenEventLogEntry> ZuiCategoryFilterEventLogModelProxy::GetDisplayedEvents() const {
  std::list<ZenEventLogEntry> out;
  for (int row = 0; row < source->rowCount(); ++row)
    if (GetToDisplay(source->Entry(row).category))
      out.push_back(source->Entry(row));
  return out;
}

bool ZuiCategoryFilterEventLogModelProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
  return sourceRow < source->rowCount() && GetToDisplay(source->Entry(sourceRow).category);
}
