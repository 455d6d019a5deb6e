#include "programwindow/linecolumns/ZuiProcLineIconModel.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiProgLineToolTip.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "listing/ZuiProcSourceCode.h"

#include <QBrush>

ZuiProcLineIconModel::ZuiProcLineIconModel(ZenProcedure *procedure, ZenExecInst *instance,
                                           ZuiProcListingEditorWdg *editor)
    : QAbstractListModel(editor), procedure(procedure), editor(editor), instance(instance) {}

ZenProcedure *ZuiProcLineIconModel::GetProcedure() const {
  return editor ? editor->GetProcedure() : procedure;
}

int ZuiProcLineIconModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : rows;
}

int ZuiProcLineIconModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

bool ZuiProcLineIconModel::insertRows(int row, int count, const QModelIndex &parent) {
  beginInsertRows(parent, row, row + count - 1);
  endInsertRows();
  return true;
}

bool ZuiProcLineIconModel::removeRows(int row, int count, const QModelIndex &parent) {
  beginRemoveRows(parent, row, row + count - 1);
  endRemoveRows();
  return true;
}

void ZuiProcLineIconModel::UpdateRowCount() {
  const int count = editor ? editor->GetSourceCode()->GetTextLineCount() + 1 : 1;
  if (count == rows)
    return;
  emit layoutAboutToBeChanged();
  rows = count;
  emit layoutChanged();
}

int ZuiProcLineIconModel::GetFirstLineOfBlock(int lineIndex, int &count) const {
  count = 0;
  return editor ? editor->GetSourceCode()->GetFirstLineOfBlock(lineIndex, count) : -1;
}

ZenProcLine *ZuiProcLineIconModel::GetProcLine(int row, int &first, int &last) const {
  first = last = -1;
  return editor ? editor->GetSourceCode()->GetProcLineAtTextLine(row, first, last) : nullptr;
}

void ZuiProcLineIconModel::RefreshRows(int first, int last) {
  first = std::max(0, first);
  last = std::min(rows - 1, last);
  if (first <= last)
    emit dataChanged(index(first), index(last));
}

void ZuiProcLineIconModel::RefreshLineRows(int lineIndex) {
  int count = 0;
  const int first = GetFirstLineOfBlock(std::max(lineIndex, 0), count);
  if (first >= 0)
    RefreshRows(first, first + std::max(count, 1) - 1);
  else if (lineIndex >= 0)
    RefreshRows(rows - 1, rows - 1);
}

void ZuiProcLineIconModel::RefreshLine(int lineIndex) {
  UpdateRowCount();
  int count = 0;
  const int first = GetFirstLineOfBlock(lineIndex, count);
  if (first < 0 || first >= rows)
    return;
  RefreshRows(first, first + count - 1);
}

void ZuiProcLineIconModel::SetProcCall(ZenProcCall *newCall) {
  call = newCall;
  RefreshProgCounter();
}

void ZuiProcLineIconModel::RefreshProgCounter() {
  ZenProcCall *current = call.Get();
  SetProgCounter(current ? current->GetCurrentLineIndex() : -1);
}

void ZuiProcLineIconModel::SetProgCounter(int lineIndex) {
  UpdateRowCount();
  RefreshLineRows(progCounter);
  if (lineIndex == progCounter)
    return;
  progCounter = lineIndex;
  if (IsProgCounterShown())
    RefreshLineRows(progCounter);
}

bool ZuiProcLineIconModel::IsProgCounterShown() const {
  ZenProcCall *current = call.Get();
  std::shared_ptr<ZenExecInst> owner = current ? current->GetExecInst() : nullptr;
  ZenExecInst *shown = owner ? owner.get() : instance;
  if (shown && shown->GetUpdatePc())
    return true;
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  return !execution || !execution->IsRunning();
}

void ZuiProcLineIconModel::SetInsertCursor(int lineIndex) {
  if (lineIndex == insertCursor)
    return;
  UpdateRowCount();
  int count = 0;
  int o = GetFirstLineOfBlock(std::max(insertCursor, 0), count);
  int p = GetFirstLineOfBlock(std::max(lineIndex, 0), count);
  // Behind the last line: the extra row.
  if (o < 0)
    o = rows - 1;
  if (p < 0)
    p = rows - 1;
  insertCursor = lineIndex;
  // The marker sits on the border between a line's first row and the row
  // above it.
  if (std::abs(o - p) > 2) {
    RefreshRows(o - 1, o);
    RefreshRows(p - 1, p);
  } else {
    RefreshRows(std::min(o, p) - 1, std::max(o, p));
  }
}

void ZuiProcLineIconModel::LineInserted(int lineIndex, int, int) {
  if (insertCursor >= lineIndex && insertCursor + 1 < rows)
    ++insertCursor;
  if (call.Get() && lineIndex < progCounter && progCounter + 1 < rows)
    progCounter = call.Get()->GetCurrentLineIndex();
  UpdateRowCount();
}

void ZuiProcLineIconModel::LineRemoved(int lineIndex, int, int) {
  if (lineIndex < insertCursor)
    --insertCursor;
  if (call.Get() && lineIndex < progCounter)
    progCounter = call.Get()->GetCurrentLineIndex();
  UpdateRowCount();
}

QVariant ZuiProcLineIconModel::data(const QModelIndex &modelIndex, int role) const {
  if (!modelIndex.isValid() || (GetProcedure() && GetProcedure()->IsLocked()))
    return QVariant();
  if (role == Qt::TextAlignmentRole)
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  int first = -1, last = -1;
  ZenProcLine *line = GetProcLine(modelIndex.row(), first, last);
  if (role == Qt::ForegroundRole)
    return line && editor ? QBrush(editor->GetLineColor(line)) : QBrush();
  if (!line)
    return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole: {
    std::string text;
    line->BuildText(text, false);
    return QString::fromStdString(text);
  }
  case Qt::ToolTipRole:
    return ProgLineToolTip(line, true, instance, -1);
  default:
    return QVariant();
  }
}
