// The listing editor's profiler column: figures of the program lines as
// the program window chooses to show them.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "activeproc/ZuiActProcWindow.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerDelegate.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"
#include "listing/ZuiTextEdit.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <QTimer>

namespace {
ZuiProgWnd *WindowOf(ZuiActProcWindow *window) {
  return window ? qobject_cast<ZuiProgWnd *>(window->AsWidget()) : nullptr;
}
} // namespace

void ZuiProcListingEditorWdg::SetUpProfilerColumn() {
  ZuiProcLineProfilerListView *view = form->ProcProfilerLines;
  profilerModel = new ZuiProcLineProfilerModel(procedure, nullptr, this);
  profilerDelegate = new ZuiProcLineProfilerDelegate(nullptr, this);
  view->setModel(profilerModel);
  view->setItemDelegate(profilerDelegate);
  view->setUniformItemSizes(true);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this,
          &ZuiProcListingEditorWdg::CustomContextMenuSlot);
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ShowProfilerSelectionSum(true); });
  connect(profilerModel, &QAbstractItemModel::dataChanged, this,
          [this] { ShowProfilerSelectionSum(false); });
  profilerModel->UpdateFromProcLines();
}

namespace {
/// The lines of the profiler column's selected rows, in row order.
std::vector<ZenProcLine *> SelectedProfilerLines(QListView *view,
                                                 const ZuiProcLineProfilerModel *model) {
  std::vector<ZenProcLine *> lines;
  QModelIndexList rows = view->selectionModel() ? view->selectionModel()->selectedRows()
                                                : QModelIndexList();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
  for (const QModelIndex &row : rows) {
    int first = -1, last = -1;
    lines.push_back(model->GetProcLine(row.row(), first, last));
  }
  return lines;
}
} // namespace

void ZuiProcListingEditorWdg::ToggleProfilerLines() {
  if (!profilerModel || IsLocked())
    return;
  ZuiProcLineProfilerListView *view = form->ProcProfilerLines;
  const std::vector<ZenProcLine *> lines = SelectedProfilerLines(view, profilerModel);
  if (!lines.empty()) {
    ZenProcLine *first = lines.front();
    if (!first)
      return;
    const bool on = !first->IsProfilingEnabled();
    for (ZenProcLine *line : lines)
      if (line)
        line->SetProfilingEnabled(on, false);
    first->PublishProfilingChanged();
  } else {
    int firstRow = -1, lastRow = -1;
    ZenProcLine *line =
        profilerModel->GetProcLine(view->currentIndex().row(), firstRow, lastRow);
    if (!line)
      return;
    line->SetProfilingEnabled(!line->IsProfilingEnabled(), true);
  }
  profilerModel->UpdateFromProcLines();
  if (ZuiProgWnd *window = WindowOf(programWindow))
    window->ProfRefreshStatisticSlot();
}

void ZuiProcListingEditorWdg::ProfileOnlySelectedLines() {
  if (!profilerModel || IsLocked())
    return;
  const std::vector<ZenProcLine *> lines =
      SelectedProfilerLines(form->ProcProfilerLines, profilerModel);
  if (lines.empty())
    return;
  for (ZenProcLine *line = procedure->GetLine(0); line; line = line->GetNext())
    line->SetProfilingEnabled(false, false);
  ZenProcLine *announced = nullptr;
  for (ZenProcLine *line : lines)
    if (line) {
      line->SetProfilingEnabled(true, false);
      announced = line;
    }
  if (!announced && procedure->GetLineCount() > 0)
    announced = procedure->GetLine(0);
  if (announced)
    announced->PublishProfilingChanged();
  profilerModel->UpdateFromProcLines();
  if (ZuiProgWnd *window = WindowOf(programWindow))
    window->ProfRefreshStatisticSlot();
}

QString ZuiProcListingEditorWdg::GetProfilerSelectionSum() const {
  QItemSelectionModel *selection = form->ProcProfilerLines->selectionModel();
  const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
  if (!profilerModel || rows.isEmpty())
    return QStringLiteral("-");
  const int kind = GetProfilerDisplayMode();
  const bool executionTime = !IsOperatorTime();
  const auto figure = [&](const QModelIndex &row, double &value) {
    bool active = false;
    double max = 0, total = 0;
    return ZuiProcLineProfilerDelegate::LineTimes(profilerModel, kind, executionTime, row, active,
                                                  value, max, total) &&
           value != -1;
  };
  double sum = 0, total = 0, value = 0;
  for (const QModelIndex &row : rows)
    if (figure(row, value))
      sum += value;
  if (IsProfilerPercent())
    for (int row = 0; row < profilerModel->rowCount(); ++row)
      if (figure(profilerModel->index(row), value))
        total += value;
  return FormatProfilerTime(sum, total, IsProfilerPercent(), kind);
}

void ZuiProcListingEditorWdg::ShowProfilerSelectionSum(bool clearWhenEmpty) {
  QItemSelectionModel *selection = form->ProcProfilerLines->selectionModel();
  if (selection && selection->hasSelection())
    emit ProfilerSelectionSum(GetProfilerSelectionSum());
  else if (clearWhenEmpty)
    emit ProfilerSelectionSum(QStringLiteral("-"));
}

void ZuiProcListingEditorWdg::CustomContextMenuSlot(const QPoint &pos) {
  ZuiProgWnd *window = WindowOf(programWindow);
  if (!window)
    return;
  QMenu menu(this);
  window->FillProfilerMenu(&menu);
  ZuiProgWnd::RunMenu(&menu, form->ProcProfilerLines->viewport()->mapToGlobal(pos));
}

int ZuiProcListingEditorWdg::GetProfilerDisplayMode() const {
  ZuiProgWnd *window = WindowOf(programWindow);
  return window ? window->GetProfilerDisplayMode() : ZuiProcLineProfilerModel::Sum;
}

bool ZuiProcListingEditorWdg::IsOperatorTime() const {
  ZuiProgWnd *window = WindowOf(programWindow);
  return window && window->IsOperatorTime();
}

bool ZuiProcListingEditorWdg::IsProfilerPercent() const {
  ZuiProgWnd *window = WindowOf(programWindow);
  return window && window->IsProfDispPercent();
}

QString ZuiProcListingEditorWdg::FormatProfilerValue(double value, double total) const {
  return FormatProfilerTime(value, total, IsProfilerPercent(), GetProfilerDisplayMode());
}

void ZuiProcListingEditorWdg::RecalcProfilerTimes() {
  if (profilerModel)
    profilerModel->UpdateFromProcLines();
}

void ZuiProcListingEditorWdg::ResetProfilerModel() {
  if (profilerModel)
    profilerModel->Reset();
}

void ZuiProcListingEditorWdg::RefreshProfilerColumn() {
  if (profilerModel && form->ProcProfilerLines->isVisible())
    QTimer::singleShot(20, profilerModel, &ZuiProcLineProfilerModel::UpdateSlot);
}
