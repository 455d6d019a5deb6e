#include "widgets/ZuiRowResizeChunks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableView>

#include <algorithm>

ZuiRowResizeChunks::Range ZuiRowResizeChunks::Advance(int begin, int end) {
  budget -= end - begin;
  nextRow = end < count ? end : 0;
  return {begin, end};
}

ZuiRowResizeChunks::Range ZuiRowResizeChunks::Begin(int firstVisible, int rowCount) {
  count = rowCount;
  budget = rowCount;
  firstRow = rowCount > 0 ? std::max(firstVisible, 0) : 0;
  if (firstRow >= count) {
    budget = 0;
    return {0, 0};
  }
  return Advance(firstRow, std::min(firstRow + ChunkSize, count));
}

ZuiRowResizeChunks::Range ZuiRowResizeChunks::Next() {
  if (budget <= 0 || firstRow >= count)
    return {0, 0};
  int end = nextRow < firstRow ? std::min(nextRow + ChunkSize, firstRow) : std::min(nextRow + ChunkSize, count);
  return Advance(nextRow, end);
}

namespace {
void FitRows(QTableView *view, ZuiRowResizeChunks::Range range) {
  for (int row = range.first; row < range.second; ++row)
    view->resizeRowToContents(row);
}
} // namespace

bool ZuiRowResizeChunks::StartOn(QTableView *view) {
  if (!view || !view->model())
    return false;
  FitRows(view, Begin(view->rowAt(1), view->model()->rowCount()));
  return HasMore();
}

bool ZuiRowResizeChunks::ContinueOn(QTableView *view) {
  if (!view || !view->model())
    return false;
  // Rows that went away meanwhile are simply not there to fit.
  count = std::min(count, view->model()->rowCount());
  FitRows(view, Next());
  return HasMore();
}

void ZuiRowResizeChunks::PostStart(QObject *owner) {
  QCoreApplication::postEvent(owner, new QEvent(QEvent::Type(StartEvent)));
}

bool ZuiRowResizeChunks::HandleEvent(QObject *owner, QTableView *view, int type) {
  if (type != StartEvent && type != ContinueEvent)
    return false;
  bool more = type == StartEvent ? StartOn(view) : ContinueOn(view);
  if (more)
    QCoreApplication::postEvent(owner, new QEvent(QEvent::Type(ContinueEvent)));
  return true;
}
