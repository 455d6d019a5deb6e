// The 3D plot: the paint mode "3d_plot" with its display mode and step and
// the window parameters "plot_quality", "display_axes" and "display_grid".
// The tool bar shows either the 2D items or the 3D controls; the controls
// follow the window's context, and a user change goes the other way. While
// the controls are written from the context their slots do nothing.

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiCodeText.h"
#include "graphicswindow/ZuiGraphicsWndForm.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Restores a flag when the scope ends.
struct FlagScope {
  bool &flag;
  bool saved;
  explicit FlagScope(bool &f) : flag(f), saved(f) { flag = true; }
  ~FlagScope() { flag = saved; }
};

} // namespace

void ZuiGraphicsWnd::Toggle3dModeSlot() {
  if (mUi->at("actionToggle3DMode")->isChecked() && mOpenGl) {
    SetPaint("3d_plot");
    if (mZarvikWdg)
      mZarvikWdg->SuspendResizeAdaptation(true);
  } else {
    SetPaint(mGc.mLast2dPaintMode);
    if (mZarvikWdg)
      mZarvikWdg->SuspendResizeAdaptation(false);
  }
  ApplyContextToLastEntry();
  Redraw();
}

int ZuiGraphicsWnd::SetPaint(const std::string &mode) {
  ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
  const std::string savedDefault = defaults->mPaintMode, savedOwn = mGc.mPaintMode;
  defaults->SetPaintMode(mode);
  mGc.SetPaintMode(mode);
  const ZenTuple window = GetWindowHandle();
  const ZenTuple paint = mGc.GetCurrentPaint();
  const int result = CallLibraryOperator("set_paint", {}, {&window, &paint});
  if (result == Z_MSG_TRUE) {
    NotifyChange(2061);
    if (ZuiGraphicsWndLink::IsRecording())
      InsertGeneratedCodeLine("dev_set_paint", 2, ZuiTupleLiteral(mGc.GetCurrentPaint()));
  } else {
    defaults->SetPaintMode(savedDefault);
    mGc.SetPaintMode(savedOwn);
  }
  Sync3dControls();
  return result;
}

int ZuiGraphicsWnd::SetPaintFromContext(const ZenTuple &paint, bool noSync) {
  if (mUpdating3dControls)
    return Z_MSG_TRUE;
  const ZenTuple window = GetWindowHandle();
  const int result = CallLibraryOperator("set_paint", {}, {&window, &paint});
  if (result != Z_MSG_TRUE)
    return result;
  FlagScope updating(mUpdating3dControls);
  ZuiGraphicsContext::CreateDefault()->SetPaint(paint);
  mGc.SetPaint(paint);
  NotifyChange(2060);
  if (!noSync)
    Sync3dControls();
  if (ZuiGraphicsWndLink::IsRecording())
    InsertGeneratedCodeLine("dev_set_paint", 2, ZuiTupleLiteral(mGc.GetCurrentPaint()));
  return result;
}

int ZuiGraphicsWnd::ApplyPlotParams(const ZenTuple &names, const ZenTuple &values) {
  FlagScope updating(mUpdating3dControls);
  const ZenTuple window = GetWindowHandle();
  const int result = CallLibraryOperator("set_window_param", {}, {&window, &names, &values});
  if (result != Z_MSG_TRUE)
    return result;
  ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
  for (Zlong i = 0; i < names.length; ++i) {
    if (names.At(i).GetType() != Z_TYPE_STRING || values.length == 0)
      continue;
    const Zlong v = names.length == values.length ? i : 0;
    if (values.At(v).GetType() != Z_TYPE_STRING)
      continue;
    const std::string name = names.At(i).GetString(), value = values.At(v).GetString();
    if (name == "display_axes" || name == "display_grid") {
      const bool on = value == "true";
      const bool axes = name == "display_axes";
      (axes ? defaults->mDisplayAxes : defaults->mDisplayGrid) = on;
      (axes ? mGc.mDisplayAxes : mGc.mDisplayGrid) = on;
      NotifyChange(axes ? 2068 : 2069);
      mUi->at(axes ? "actionShowAxes3DMode" : "actionShowGrid3DMode")->setChecked(on);
    } else if (name == "plot_quality") {
      defaults->mPlotQuality = value;
      mGc.mPlotQuality = value;
      NotifyChange(2067);
      mUi->qualityBox->setCurrentIndex(mUi->qualityBox->findText(QString::fromStdString(value)));
    }
  }
  return result;
}

void ZuiGraphicsWnd::ApplyContextToLastEntry() {
  if (ZuiZObjEntry *entry = GetLastEntry(true))
    entry->mContext = mGc;
  try {
    Redraw();
  } catch (...) {
    // A failed redraw of the old entries must not undo the mode switch.
  }
}

void ZuiGraphicsWnd::Sync3dControls() {
  const bool plot3d = Is3dMode();
  mUi->at("actionToggle3DMode")->setChecked(plot3d);
  for (QAction *action : {mUi->at("actionMagnify"), mUi->at("actionImageSizeFitWindow"),
                          mUi->at("actionWindowSize400"), mUi->at("actionDrawRoi"),
                          mUi->imageSizeSeparator, mUi->drawRoiSeparator})
    action->setVisible(!plot3d);
  if (!plot3d) {
    SetImageSizeToolButtonAction(mImageSizeToolButton->defaultAction());
    SetWindowSizeToolButtonAction(mWindowSizeToolButton->defaultAction());
  }
  for (QAction *action : {mUi->displayModeAction, mUi->qualityAction, mUi->stepAction,
                          mUi->at("actionShowAxes3DMode"), mUi->at("actionShowGrid3DMode")})
    action->setVisible(plot3d);
  if (plot3d && mZarvikWdg && mZarvikWdg->GetEditModeType() == 5)
    SetEditModeAction(mUi->at("actionSelect"));

  FlagScope updating(mUpdating3dControls);
  const ZenTuple &paint = mGc.mPaint3dPlotOgl;
  const QString display =
      paint.length > 1 && paint.At(1).GetType() == Z_TYPE_STRING
          ? QString::fromStdString(paint.At(1).GetString())
          : QString();
  mUi->displayModeBox->setCurrentIndex(mUi->displayModeBox->findText(display));
  mUi->qualityBox->setCurrentIndex(
      mUi->qualityBox->findText(QString::fromStdString(mGc.mPlotQuality)));
  if (paint.length > 2 && paint.At(2).GetType() == Z_TYPE_INT &&
      paint.At(2).GetL() != mUi->stepBox->value())
    mUi->stepBox->setValue(static_cast<int>(paint.At(2).GetL()));
  if (plot3d) {
    mUi->at("actionShowAxes3DMode")->setChecked(mGc.mDisplayAxes);
    mUi->at("actionShowGrid3DMode")->setChecked(mGc.mDisplayGrid);
  }
}

// The 3D paint with the display mode and step of the controls.
static ZenTuple PaintOfControls(const ZenTuple &paint, const QComboBox *mode,
                                const QSpinBox *step) {
  ZenTuple copy = paint;
  if (copy.length < 3)
    copy.Resize(3);
  copy.ReplaceElement(1, ZenTuple(mode->currentText().toUtf8().constData()));
  copy.ReplaceElement(2, IntTuple(step->value()));
  return copy;
}

void ZuiGraphicsWnd::Apply3dControls() {
  if (!Is3dMode())
    return;
  const ZenTuple paint = PaintOfControls(mGc.mPaint3dPlotOgl, mUi->displayModeBox, mUi->stepBox);
  mGc.mPlotQuality = mUi->qualityBox->currentText().toStdString();
  mGc.mDisplayAxes = mUi->at("actionShowAxes3DMode")->isChecked();
  mGc.mDisplayGrid = mUi->at("actionShowGrid3DMode")->isChecked();
  SetPaintFromContext(paint, true);
  Redraw();
}

void ZuiGraphicsWnd::Adapt3dModeSlot() {
  if (!Is3dMode() || mUpdating3dControls)
    return;
  SetPaintFromContext(PaintOfControls(mGc.mPaint3dPlotOgl, mUi->displayModeBox, mUi->stepBox),
                      true);
  Redraw();
}

void ZuiGraphicsWnd::Adapt3dModeQualitySlot() {
  if (!Is3dMode() || mUpdating3dControls)
    return;
  mGc.mPlotQuality = mUi->qualityBox->currentText().toStdString();
  NotifyChange(2067);
  Redraw();
  if (ZuiGraphicsWndLink::IsRecording())
    InsertSetWindowParamLine(2, "'plot_quality'", mGc.mPlotQuality);
}

void ZuiGraphicsWnd::Adapt3dFlag(bool axes) {
  if (!Is3dMode() || mUpdating3dControls)
    return;
  const bool on = mUi->at(axes ? "actionShowAxes3DMode" : "actionShowGrid3DMode")->isChecked();
  (axes ? mGc.mDisplayAxes : mGc.mDisplayGrid) = on;
  NotifyChange(axes ? 2068 : 2069);
  Redraw();
  if (ZuiGraphicsWndLink::IsRecording())
    InsertSetWindowParamLine(2, axes ? "'display_axes'" : "'display_grid'", on ? "true" : "false");
}

void ZuiGraphicsWnd::Adapt3dModeAxesSlot() { Adapt3dFlag(true); }
void ZuiGraphicsWnd::Adapt3dModeGridSlot() { Adapt3dFlag(false); }
