// The display widget redraws its owner's display list, part entry, tool
// overlays, selection highlight and centre marker with the window's flush
// off and one flush at the end, so nobody sees a half-drawn picture.
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphicswindow/contexts/ZuiGraphicsContext.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiTextEntry.h"
#include "graphicswindow/display/ZuiToolOverlay.h"
#include "graphicswindow/display/ZuiZarvikWdgPrivate.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"
#include "widgets/ZuiMessageBox.h"

#include <QCoreApplication>

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiZarvikWdg", text); }

void Report(QWidget *parent, ZbException &error, const char *line) {
  ZuiMessageBox::ShowException(parent, error, Tr(line));
}

const ZuiObjGraphicsContext &CenterMarkerContext() {
  static const ZuiObjGraphicsContext context(1, 1, "margin", "stroke", ZenTuple("red"),
                                             "original", 0, 0, "true", "#000000");
  return context;
}
} // namespace

void ZuiZarvikWdg::Redisplay(bool forceClear) {
  ZuiGraphicsWnd *owner = d->mOwner;
  if (!owner)
    return;
  const ZenTuple &window = d->mWindowHandle;
  const ZenTuple flushName("flush"), on("true"), off("false");
  ZuiLibraryOutputs flush;
  CallLibraryOperatorOrThrow("get_window_param", {}, {&window, &flushName}, &flush);
  const bool flushWasOn = flush.control[0].length > 0 && flush.control[0][0].GetString() == "true";
  const bool needFlush = !owner->mDisplayList.empty() || owner->mPartEntry ||
                         !owner->mToolOverlays.IsEmpty() || d->mShowCenterMarker;
  if (flushWasOn)
    CallLibraryOperatorOrThrow("set_window_param", {}, {&window, &flushName, &off});
  bool overlayDrawn = false;
  try {
    owner->mGc.ApplyToWindow(window);
    *d->mGcCopy = owner->mGc;
    const bool plot3d = Is3dPlot();
    if (!plot3d || forceClear)
      CallLibraryOperatorOrThrow("clear_window", {}, {&window});
    if (!plot3d) {
      for (ZuiZObjEntry *entry : owner->mDisplayList)
        if (!entry->IsText() || d->mShowTextEntries)
          d->DisplayEntry(entry, true);
      d->DisplayEntry(owner->mPartEntry.get(), false);
      overlayDrawn = d->DisplayToolOverlays(owner->mToolOverlays) || overlayDrawn;
      overlayDrawn = d->DisplaySelection(&owner->mSelectedEntry) || overlayDrawn;
      overlayDrawn = d->DisplayCenterMarker() || overlayDrawn;
    } else if (d->DisplayToolOverlays(owner->mToolOverlays)) {
      overlayDrawn = true;
    } else {
      d->DisplayEntry(owner->GetReferenceEntry(true), true);
    }
  } catch (ZbException &error) {
    Report(this, error, "The error occurred while painting iconic objects.");
  }
  if (flushWasOn) {
    try {
      if (needFlush)
        CallLibraryOperatorOrThrow("flush_buffer", {}, {&window});
      CallLibraryOperatorOrThrow("set_window_param", {}, {&window, &flushName, &on});
      update();
    } catch (ZbException &error) {
      Report(this, error, "The error occurred while flushing the Graphics window.");
    }
  }
  if (overlayDrawn)
    d->mGcCopy->ApplyToWindow(window);
}

void ZuiZarvikWdg::DisplayEntryNow(ZuiZObjEntry *entry, bool incremental) {
  if (!entry)
    return;
  try {
    d->DisplayEntry(entry, incremental);
  } catch (ZbException &error) {
    Report(this, error,
           entry->IsText() ? "The error occurred while displaying text."
                           : "The error occurred while displaying iconic objects.");
  }
}

void ZuiZarvikWdgPrivate::DisplayEntry(ZuiZObjEntry *entry, bool incremental) {
  if (!entry || !entry->IsDisplayable())
    return;
  if (incremental)
    entry->mContext.ApplyChangesToWindow(mWindowHandle, *mGcCopy);
  else
    entry->mContext.ApplyToWindow(mWindowHandle);
  entry->Display(mWindowHandle, q->Is3dPlot());
}

bool ZuiZarvikWdgPrivate::DisplayToolOverlays(const ZuiToolOverlayList &groups) {
  bool drawn = false;
  const bool plot3d = q->Is3dPlot();
  for (const auto &group : groups.Groups()) {
    if (!group->enabled)
      continue;
    for (ZuiZObjEntry *entry : group->entries) {
      if (plot3d && !entry->mObject.IsImage())
        continue;
      DisplayEntry(entry, false);
      drawn = true;
    }
  }
  return drawn;
}

bool ZuiZarvikWdgPrivate::DisplaySelection(ZuiZObjEntry *entry) {
  if (!entry || !entry->mObject.HasKey() || q->Is3dPlot())
    return false;
  const ZenTuple &window = mWindowHandle;
  try {
    ZuiLibraryOutputs style, domain;
    CallLibraryOperatorOrThrow("get_line_style", {}, {&window}, &style);
    ZenTuple dashed = IntTuple(4);
    dashed.Append(IntTuple(2));
    const ZenTuple two = IntTuple(2), margin("margin"), white("white");
    CallLibraryOperatorOrThrow("set_line_style", {}, {&window, &dashed});
    CallLibraryOperatorOrThrow("set_line_width", {}, {&window, &two});
    CallLibraryOperatorOrThrow("set_draw", {}, {&window, &margin});
    CallLibraryOperatorOrThrow("set_color", {}, {&window, &white});
    Zkey shown = entry->mObject.GetKey();
    if (entry->mObject.IsImage()) {
      CallLibraryOperatorOrThrow("get_domain", {shown}, {}, &domain);
      shown = domain.objects[0];
    }
    CallLibraryOperatorOrThrow("disp_obj", {shown}, {&window});
    CallLibraryOperatorOrThrow("set_line_style", {}, {&window, &style.control[0]});
  } catch (ZbException &error) {
    Report(q, error, "The error occurred while displaying the selected iconic objects.");
  }
  return true;
}

bool ZuiZarvikWdgPrivate::DisplayCenterMarker() {
  if (!mShowCenterMarker || q->Is3dPlot())
    return false;
  CenterMarkerContext().ApplyToWindow(mWindowHandle);
  const double r = static_cast<double>(static_cast<Zlong>(q->CenterRow()));
  const double c = static_cast<double>(static_cast<Zlong>(q->CenterColumn()));
  const double rowValues[] = {r - 0.5, r - 0.5, r + 0.5, r + 0.5, r - 0.5};
  const double columnValues[] = {c - 0.5, c + 0.5, c + 0.5, c - 0.5, c - 0.5};
  ZenTuple rows, columns;
  for (int i = 0; i < 5; ++i) {
    rows.Append(RealTuple(rowValues[i]));
    columns.Append(RealTuple(columnValues[i]));
  }
  ZuiLibraryOutputs contour;
  CallLibraryOperatorOrThrow("gen_contour_polygon_xld", {}, {&rows, &columns}, &contour);
  CallLibraryOperatorOrThrow("disp_xld", {contour.objects[0]}, {&mWindowHandle});
  return true;
}
