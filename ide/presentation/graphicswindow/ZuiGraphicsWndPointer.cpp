// The graphics window's side of pointing: the mouse position in image
// coordinates with the pixel information there, the click selection that
// walks through overlapping objects, and the keys of the select mode
// (space works as the left button).

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiObjectHitTest.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

#include <cmath>

namespace {
const double kHitToleranceScreenPixels = 5;

Zlong RoundToLong(double value) { return static_cast<Zlong>(std::floor(value + 0.5)); }

double Tolerance(double zoom) {
  if (!(zoom > 0))
    return 0;
  const double t = kHitToleranceScreenPixels / zoom;
  return t < 0.1 ? t + 0.1 * std::sqrt(t) : t;
}
} // namespace

void FormatPixelValueText(const ZuiPixelInfo &info, std::string &out, Zlong maximum) {
  out.clear();
  if (info.values.length <= info.channels) {
    info.values.ToString(out, maximum, 1, "", ",", "");
    return;
  }
  // Complex and vector-field channels hold two values each.
  Zlong written = 0, index = 0;
  for (Zlong channel = 0; channel < info.channels && index < info.values.length; ++channel) {
    if (written >= maximum) {
      out += "...";
      return;
    }
    if (channel > 0)
      out += ",";
    const Zlong type = channel < info.types.length ? info.types.GetL(channel) : 0;
    std::string value;
    if ((type == 12 || type == 13) && index + 1 < info.values.length) {
      std::string second;
      info.values.ElementToString(value, index);
      info.values.ElementToString(second, index + 1);
      out += "(" + value + "," + second + ")";
      index += 2;
      written += 2;
    } else {
      info.values.ElementToString(value, index);
      out += value;
      ++index;
      ++written;
    }
  }
}

bool ZuiGraphicsWnd::IsMouseWheelEnabled() const {
  const auto &hook = ZuiGraphicsWndLink::Get().mouseWheelEnabled;
  return !hook || hook();
}

bool ZuiGraphicsWnd::IsToolTipEnabled() const {
  const auto &hook = ZuiGraphicsWndLink::Get().toolTipEnabled;
  return !hook || hook();
}

double ZuiGraphicsWnd::RowTolerance() const {
  return mZarvikWdg ? Tolerance(mZarvikWdg->ZoomY()) : 0;
}

double ZuiGraphicsWnd::ColumnTolerance() const {
  return mZarvikWdg ? Tolerance(mZarvikWdg->ZoomX()) : 0;
}

QPointF ZuiGraphicsWnd::GetMousePosition(bool unproject) {
  if (unproject && mGc.mPaintMode == "3d_plot")
    return GetPixelInfo().position;
  return mMousePos;
}

void ZuiGraphicsWnd::SetMouseImagePosition(const QPointF &position, bool pin) {
  mMousePos = position;
  UpdateMousePosition(pin);
}

void ZuiGraphicsWnd::MoveMouseImagePosition(double rows, double columns, bool pin) {
  mMousePos += QPointF(columns, rows);
  UpdateMousePosition(pin);
}

void ZuiGraphicsWnd::UpdateMousePosition(bool pin) {
  mMouseInfo.valid = false;
  if (mZarvikWdg) {
    mZarvikWdg->ShowHidePixelInfo();
    if (pin)
      mZarvikWdg->SetLastImagePosition(mMousePos);
  }
  NotifyChange(pin ? 2005 : 2004);
}

const ZuiPixelInfo &ZuiGraphicsWnd::GetPixelInfo() {
  if (!mMouseInfo.valid)
    mMouseInfo = ComputePixelInfo(mMousePos, true);
  return mMouseInfo;
}

ZuiPixelInfo ZuiGraphicsWnd::ComputePixelInfo(const QPointF &position, bool unproject) {
  ZuiPixelInfo info;
  info.valid = true;
  info.position = position;
  const bool plot3d = unproject && mGc.mPaintMode == "3d_plot";
  info.entry = plot3d ? GetReferenceEntry(true)
                      : FindImageEntryAt(RoundToLong(position.y()), RoundToLong(position.x()), false);
  if (!info.entry)
    return info;
  ZenZobject image(true);
  info.entry->mObject.FirstObject(image);
  Zlong row = RoundToLong(position.y()), column = RoundToLong(position.x());
  if (plot3d) {
    const ZenTuple window = GetWindowHandle(), r = RealTuple(position.y()),
                   c = RealTuple(position.x());
    ZuiLibraryOutputs out;
    if (CallLibraryOperator("unproject_coordinates", {image.GetKey()}, {&window, &r, &c}, &out) ==
        Z_MSG_TRUE) {
      row = out.control[0].GetL(0);
      column = out.control[1].GetL(0);
      info.position = QPointF(static_cast<double>(column), static_cast<double>(row));
    }
  }
  info.channels = static_cast<int32_t>(image.CountChannels());
  info.types.Resize(info.channels);
  for (int32_t channel = 0; channel < info.channels; ++channel) {
    ZenZobject plane(true);
    image.AccessChannel(plane, channel + 1);
    info.types.SetI(channel, plane.GetPixelTypeCode());
  }
  const ZenTuple rows = IntTuple(row), columns = IntTuple(column);
  try {
    for (int32_t channel = 0; channel < info.channels; ++channel) {
      ZenZobject plane(true);
      image.AccessChannel(plane, channel + 1);
      ZenTuple value;
      plane.GetGrayval(rows, columns, value);
      info.values.Append(value);
    }
  } catch (const ZbException &) {
    // A point outside the domain has no gray value.
    info.values = ZenTuple();
  }
  return info;
}

void ZuiGraphicsWnd::SelectAtPosition(const QPointF &, Qt::KeyboardModifiers) {
  // Presses edit the attached ROIs; without ROI tool a click selects at
  // the release.
}

bool ZuiGraphicsWnd::TrackRoiMouse(const QPointF &, bool) { return false; }

void ZuiGraphicsWnd::FinishSelectAtPosition(bool dragged, const QPointF &position) {
  if (mGc.mPaintMode == "3d_plot" || dragged)
    return;
  CycleSelectAt(position);
}

void ZuiGraphicsWnd::CycleSelectAt(const QPointF &position) {
  const QPointF delta = position - mLastSelectPos;
  const Zlong d = std::abs(RoundToLong(delta.x())) + std::abs(RoundToLong(delta.y()));
  mLastSelectPos = position;
  const bool near = mSelectedFromEntry && d < 3;
  if (near && TrySelectInEntry(mSelectedFromEntry, mSelectedObjectIndex + 1))
    return;
  std::vector<ZuiZObjEntry *> candidates;
  for (const auto &group : mToolOverlays.Groups())
    for (ZuiZObjEntry *entry : group->entries)
      if (!entry->HoldsDisplayableImage())
        candidates.push_back(entry);
  if (mPartEntry && !mPartEntry->HoldsDisplayableImage())
    candidates.push_back(mPartEntry.get());
  // Newest first; the background of a full-domain image is never picked.
  std::vector<ZuiZObjEntry *> entries(mDisplayList.begin(), mDisplayList.end());
  const size_t oldest = mFullImageShown ? 1 : 0;
  for (size_t i = entries.size(); i > oldest; --i)
    candidates.push_back(entries[i - 1]);
  size_t start = 0;
  if (near) {
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i] == mSelectedFromEntry)
        start = i + 1;
  }
  for (size_t i = start; i < candidates.size(); ++i)
    if (TrySelectInEntry(candidates[i], 1))
      return;
  ResetSelection(true);
}

bool ZuiGraphicsWnd::TrySelectInEntry(ZuiZObjEntry *entry, Zlong first) {
  if (!entry || entry->mKind == 3 || entry->IsText())
    return false;
  const Zlong count = entry->mObject.CountObj();
  const double tr = RowTolerance(), tc = ColumnTolerance();
  for (Zlong i = first; i <= count; ++i) {
    ZenZobject object(true);
    entry->mObject.SelectObj(object, i);
    if (!HitTestObject(object, mLastSelectPos.y(), mLastSelectPos.x(), tr, tc))
      continue;
    if (!(mSelectedEntry.mObject == object.GetKey()) || mSelectedFromEntry != entry ||
        mSelectedObjectIndex != i) {
      mSelectedEntry.mObject.Copy(object.GetKey());
      mSelectedEntry.mKind = entry->mKind;
      mSelectedEntry.mName = entry->mName + "[" + std::to_string(i) + "]";
      mSelectedEntry.mIndex = entry->mIndex;
    }
    mSelectedFromEntry = entry;
    mSelectedObjectIndex = i;
    if (mZarvikWdg)
      mZarvikWdg->Redisplay(false);
    UpdateWindowTitle();
    NotifyChange(2002);
    return true;
  }
  return false;
}

void ZuiGraphicsWnd::KeyPressInSelectMode(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Space:
    if (event->isAutoRepeat())
      return;
    mSpacePressPos = QCursor::pos();
    SelectAtPosition(GetMousePosition(false), event->modifiers());
    return;
  case Qt::Key_Delete:
    DeleteSlot();
    return;
  default:
    return;
  }
}

void ZuiGraphicsWnd::KeyReleaseInSelectMode(QKeyEvent *event) {
  if (event->key() != Qt::Key_Space || event->isAutoRepeat())
    return;
  const bool dragged = QCursor::pos() != mSpacePressPos;
  FinishSelectAtPosition(dragged, GetMousePosition(false));
  mSpacePressPos = QPoint(-1, -1);
}

void ZuiGraphicsWnd::KeyPressedReleaseSlot(QKeyEvent *event) {
  if (!mZarvikWdg || !event)
    return;
  if (mZarvikWdg->IsInDrawMode()) {
    QCoreApplication::sendEvent(mZarvikWdg, event);
    return;
  }
  const int mode = mZarvikWdg->GetEditModeType();
  if (event->key() == Qt::Key_Control && mode != 2 && mode != 3)
    mZarvikWdg->ShowHidePixelInfo();
  else if (event->key() == Qt::Key_Delete && event->type() == QEvent::KeyPress)
    DeleteSlot();
}

void ZuiGraphicsWnd::DeleteSlot() {
  // Deletes the selected shapes of an attached ROI collection; there is
  // none without a ROI tool.
}
