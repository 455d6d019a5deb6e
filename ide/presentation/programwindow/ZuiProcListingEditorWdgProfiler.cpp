// The listing editor's profiler column: figures of the program lines as
// the program window chooses to show them.

#include "programwindow/ZuiProcListingEditorWdg.h"

#include "activeproc/ZuiActProcWindow.h"
#include "programwindow/ZuiProcLineListViews.h"
#include "programwindow/ZuiProcLineProfilerDelegate.h"
#include "programwindow/ZuiProcLineProfilerModel.h"
#include "programwindow/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"
#include "programwindow/ZuiTextEdit.h"

#include <QScrollBar>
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
  connect(form->ProcLines->verticalScrollBar(), &QScrollBar::valueChanged,
          view->verticalScrollBar(), &QScrollBar::setValue);
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value != form->ProcLines->verticalScrollBar()->value())
      form->ProcLines->verticalScrollBar()->setValue(value);
  });
  profilerModel->UpdateFromProcLines();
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
