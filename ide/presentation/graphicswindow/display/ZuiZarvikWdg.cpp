#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphicswindow/editmodes/ZuiEditMode.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/editmodes/ZuiMagnifyEditMode.h"
#include "graphicswindow/editmodes/ZuiMoveEditMode.h"
#include "graphicswindow/editmodes/ZuiZoomEditMode.h"
#include "graphicswindow/display/ZuiZarvikWdgPrivate.h"

#include "graphics/ZuiWindowPainting.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include "utilities/library/ZenZarvik.h"

#include <zarvik/zstop.h>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdint>

namespace {
// The widget reads this diagnosis switch in its constructor; it must be
// known to the settings tree before the first graphics window opens.
void RegisterDbgDispRoiSetting() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  registry->AddSetting(registry->AddGroupByName(QStringLiteral("InternalDebug")),
                       QStringLiteral("DbgDispRoiAsRegionAndXld"), false);
}
const int DbgDispRoiRegistered = ZuiSettingMngr::QueueRegistration(RegisterDbgDispRoiSetting);

std::atomic<bool> gDebugRoiAsRegionAndXld{false};

int ButtonCode(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton:
    return 1;
  case Qt::MiddleButton:
    return 2;
  case Qt::RightButton:
    return 4;
  default:
    return 0;
  }
}

int ButtonsCode(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::MiddleButton ? 2 : 0) |
         (buttons & Qt::RightButton ? 4 : 0);
}

int ModifierCode(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 8 : 0) | (modifiers & Qt::ControlModifier ? 16 : 0) |
         (modifiers & Qt::AltModifier ? 32 : 0);
}

ZenTuple PointerTuple(const void *pointer) {
  return IntTuple(static_cast<Zlong>(reinterpret_cast<intptr_t>(pointer)));
}
} // namespace

ZuiZarvikWdg::ZuiZarvikWdg(ZuiGraphicsWnd *owner, const char *background, QWidget *parent)
    : QWidget(parent), d(new ZuiZarvikWdgPrivate(this, owner)) {
  d->mEditMode = std::make_unique<NopeEditMode>(this);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_NoSystemBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  try {
    OpenWindow(background);
  } catch (...) {
    delete d;
    throw;
  }
  double r1, c1, r2, c2;
  GetPart(r1, c1, r2, c2);
  SetImageSize(static_cast<Zlong>(c2 - c1 + 1), static_cast<Zlong>(r2 - r1 + 1));
  mLastSize = size();
  gDebugRoiAsRegionAndXld =
      ZuiSettingsAccess::Current().Read("DbgDispRoiAsRegionAndXld", false).toBool();
}

ZuiZarvikWdg::~ZuiZarvikWdg() {
  // The callback goes first: once it is removed the library calls it no
  // more, and queued calls die with the private part.
  if (d->mWindowHandle.length > 0) {
    const ZenTuple none = IntTuple(0);
    CallLibraryOperator("set_content_update_callback", {}, {&d->mWindowHandle, &none, &none});
    CallLibraryOperator("close_window", {}, {&d->mWindowHandle});
  }
  delete d;
}

void ZuiZarvikWdg::OpenWindow(const char *background) {
  ZuiLibraryOutputs savedType, savedAttr, opened;
  const ZenTuple defaultText("default"), attr("background_color");
  CallLibraryOperator("get_window_type", {}, {&defaultText}, &savedType);
  CallLibraryOperator("get_window_attr", {}, {&attr}, &savedAttr);
  const ZenTuple colour(background ? background : "black");
  CallLibraryOperatorOrThrow("set_window_attr", {}, {&attr, &colour});
  struct Restore {
    ZuiLibraryOutputs &type, &attr;
    ~Restore() {
      const ZenTuple father("father"), attrName("background_color");
      CallLibraryOperator("set_check", {}, {&father});
      if (!type.control.empty() && type.control[0].length > 0)
        CallLibraryOperator("set_window_type", {}, {&type.control[0]});
      if (!attr.control.empty() && attr.control[0].length > 0)
        CallLibraryOperator("set_window_attr", {}, {&attrName, &attr.control[0]});
    }
  } restore{savedType, savedAttr};
  ZenZarvik::SetSystemGuard border("border_width", Zlong(0));
  const ZenTuple noFather("~father"), nativeType("WIN32-Window");
  CallLibraryOperator("set_check", {}, {&noFather});
  CallLibraryOperator("set_window_type", {}, {&nativeType});
  const ZenTuple zero = IntTuple(0), size = IntTuple(512), mode("buffer"), machine("");
  CallLibraryOperatorOrThrow("open_window", {},
                             {&zero, &zero, &size, &size, &zero, &mode, &machine}, &opened);
  d->mWindowHandle = opened.control[0];
  const ZenTuple stack("graphics_stack"), flush("flush"), no("false"), yes("true");
  CallLibraryOperatorOrThrow("set_window_param", {}, {&d->mWindowHandle, &stack, &no});
  CallLibraryOperatorOrThrow("set_window_param", {}, {&d->mWindowHandle, &flush, &yes});
  const ZenTuple callback =
      PointerTuple(reinterpret_cast<const void *>(&ZuiZarvikWdgPrivate::ContentCallback));
  const ZenTuple context = PointerTuple(d);
  CallLibraryOperatorOrThrow("set_content_update_callback", {},
                             {&d->mWindowHandle, &callback, &context});
  if (d->mOwner) {
    d->mOwner->GetGraphicsContext().ApplyToWindow(d->mWindowHandle);
    *d->mGcCopy = d->mOwner->GetGraphicsContext();
  }
}

void ZuiZarvikWdg::SetOwner(ZuiGraphicsWnd *owner) { d->mOwner = owner; }
ZuiGraphicsWnd *ZuiZarvikWdg::GetOwner() const { return d->mOwner; }
ZenTuple ZuiZarvikWdg::GetWindowHandle() const { return d->mWindowHandle; }

bool ZuiZarvikWdg::IsWindowValid() const {
  return d->mWindowHandle.length == 1 && d->mWindowHandle.IsValidHandle(0);
}

void ZuiZarvikWdg::SetImageSize(Zlong width, Zlong height) {
  d->mImageWidth = width;
  d->mImageHeight = height;
}

void ZuiZarvikWdg::SetResizeMode(int mode) { d->mResizeMode = mode; }
int ZuiZarvikWdg::GetResizeMode() const { return d->mResizeMode; }
void ZuiZarvikWdg::SetOddPartSize(bool on) { d->mOddPartSize = on; }
void ZuiZarvikWdg::SetShowCenterMarker(bool on) { d->mShowCenterMarker = on; }
void ZuiZarvikWdg::SetShowTextEntries(bool on) { d->mShowTextEntries = on; }
void ZuiZarvikWdg::SetPositionOnClick(bool on) { d->mPositionOnClick = on; }
void ZuiZarvikWdg::SetInDrawMode(bool on) { d->mInDrawMode = on; }

bool ZuiZarvikWdg::IsInDrawMode(bool includePress) const {
  return d->mInDrawMode || (includePress && d->mPressInDrawMode);
}

void ZuiZarvikWdg::SetLastImagePosition(const QPointF &position) { d->mLastImagePos = position; }

void ZuiZarvikWdg::StopIfInDrawMode() {
  if (d->mInDrawMode)
    ZephStop(21, 0);
}

void ZuiZarvikWdg::ClearWindow() {
  CallLibraryOperatorOrThrow("clear_window", {}, {&d->mWindowHandle});
}

void ZuiZarvikWdg::SetEditMode(int type) {
  const ZenTuple param("event_handling_on"), no("false"), yes("true");
  CallLibraryOperatorOrThrow("set_window_param", {}, {&d->mWindowHandle, &param, &no});
  std::unique_ptr<SelectEditMode> mode;
  switch (type) {
  case 0:
    mode = std::make_unique<NopeEditMode>(this);
    break;
  case 2:
  case 3:
    mode = std::make_unique<ZoomEditMode>(this, type == 2);
    break;
  case 4:
    mode = std::make_unique<MoveEditMode>(this);
    break;
  case 5:
    mode = std::make_unique<MagnifyEditMode>(this);
    break;
  default:
    // The library's own drawing objects take input in select mode only.
    CallLibraryOperatorOrThrow("set_window_param", {}, {&d->mWindowHandle, &param, &yes});
    mode = std::make_unique<SelectEditMode>(this);
    break;
  }
  d->mEditMode = std::move(mode);
}

int ZuiZarvikWdg::GetEditModeType() const { return d->mEditMode ? d->mEditMode->Type() : 0; }
SelectEditMode *ZuiZarvikWdg::GetEditMode() const { return d->mEditMode.get(); }
bool ZuiZarvikWdg::GetPositionOnClick() const { return d->mPositionOnClick; }
ZuiZarvikWdg *ZuiZarvikWdg::GetMagnifier() const { return d->mMagnifier.data(); }
void ZuiZarvikWdg::SetMagnifier(ZuiZarvikWdg *magnifier) { d->mMagnifier = magnifier; }
void ZuiZarvikWdg::SetPaintSuppressed(bool on) { d->mPaintSuppressed = on; }
bool ZuiZarvikWdg::IsPaintSuppressed() const { return d->mPaintSuppressed; }
QWidget *ZuiZarvikWdg::GetInfoLabel() const { return d->mInfoLabel.data(); }

void ZuiZarvikWdg::SetOwnerCursor(const QCursor &cursor) {
  setCursor(cursor);
  if (d->mOwner)
    d->mOwner->SetCanvasCursor(cursor);
}

int ZuiZarvikWdg::RepaintCount() const { return d->mRepaints; }

void ZuiZarvikWdg::paintEvent(QPaintEvent *) {
  if (d->mPaintSuppressed || !IsWindowValid())
    return;
  QPainter painter(this);
  PaintWindowImage(painter, d->mWindowHandle);
}

void ZuiZarvikWdg::resizeEvent(QResizeEvent *event) {
  const QSize oldSize = event->oldSize().isValid() ? event->oldSize() : mLastSize;
  mLastSize = event->size();
  // A collapsed widget keeps the window's last extents: the library has no
  // window without pixels.
  if (!IsWindowValid() || width() <= 0 || height() <= 0)
    return;
  const ZenTuple zero = IntTuple(0), w = IntTuple(width()), h = IntTuple(height());
  CallLibraryOperatorOrThrow("set_window_extents", {}, {&d->mWindowHandle, &zero, &zero, &w, &h});
  AdaptPartToResize(oldSize);
  Redisplay(false);
}

QPointF ZuiZarvikWdg::WindowToImage(const QPointF &position) const {
  const ZenTuple row = RealTuple(position.y()), column = RealTuple(position.x());
  ZuiLibraryOutputs out;
  CallLibraryOperatorOrThrow("convert_coordinates_window_to_image", {},
                             {&d->mWindowHandle, &row, &column}, &out);
  return QPointF(out.control[1].GetD(0), out.control[0].GetD(0));
}

void ZuiZarvikWdg::SendMouse(const char *op, const QPointF &position, int code) {
  // The library's interactive input operators are optional: without them
  // the events only reach the edit mode.
  if (!HasLibraryOperator(op))
    return;
  const QPointF image = WindowToImage(position);
  const ZenTuple row = RealTuple(image.y()), column = RealTuple(image.x()), button = IntTuple(code);
  CallLibraryOperatorOrThrow(op, {}, {&d->mWindowHandle, &row, &column, &button});
}

void ZuiZarvikWdg::SendKey(const char *op, QKeyEvent *event) {
  if (!HasLibraryOperator(op))
    return;
  const QByteArray text = event->text().toUtf8();
  int code = 0;
  if (!text.isEmpty())
    code = 6;
  else if (event->key() == Qt::Key_Left)
    code = 1;
  else if (event->key() == Qt::Key_Right)
    code = 2;
  else if (event->key() == Qt::Key_Up)
    code = 3;
  else if (event->key() == Qt::Key_Down)
    code = 4;
  else if (event->key() == Qt::Key_Insert)
    code = 5;
  const ZenTuple keyText(text.constData()), keyCode = IntTuple(code);
  CallLibraryOperatorOrThrow(op, {}, {&d->mWindowHandle, &keyText, &keyCode});
}

void ZuiZarvikWdg::keyPressEvent(QKeyEvent *event) {
  if (!IsWindowValid())
    return;
  SendMouse("send_mouse_drag_event", mapFromGlobal(QCursor::pos()),
            d->mButtonState + ModifierCode(QGuiApplication::keyboardModifiers()));
  SendKey("send_key_press_event", event);
  if (!d->mInDrawMode)
    d->mEditMode->KeyPress(event);
}

void ZuiZarvikWdg::keyReleaseEvent(QKeyEvent *event) {
  if (!IsWindowValid())
    return;
  SendMouse("send_mouse_drag_event", mapFromGlobal(QCursor::pos()),
            d->mButtonState + ModifierCode(QGuiApplication::queryKeyboardModifiers()));
  SendKey("send_key_release_event", event);
  if (!d->mInDrawMode)
    d->mEditMode->KeyRelease(event);
}

void ZuiZarvikWdg::mousePressEvent(QMouseEvent *event) {
  if (!IsWindowValid())
    return;
  d->mPressInDrawMode = d->mInDrawMode;
  const int modifiers = ModifierCode(QGuiApplication::queryKeyboardModifiers());
  SendMouse("send_mouse_down_event", event->localPos(), ButtonCode(event->button()) + modifiers);
  d->mButtonState = ButtonsCode(event->buttons());
  SendMouse("send_mouse_drag_event", event->localPos(), d->mButtonState + modifiers);
  if (!d->mInDrawMode)
    d->mEditMode->HandleMousePress(event);
}

void ZuiZarvikWdg::mouseReleaseEvent(QMouseEvent *event) {
  // A press made while a drawing operator ran belongs to it, also when the
  // release comes after it ended.
  event->setAccepted(d->mInDrawMode || !d->mPressInDrawMode);
  if (!IsWindowValid())
    return;
  const int modifiers = ModifierCode(QGuiApplication::queryKeyboardModifiers());
  SendMouse("send_mouse_up_event", event->localPos(), ButtonCode(event->button()) + modifiers);
  d->mButtonState = ButtonsCode(event->buttons());
  SendMouse("send_mouse_drag_event", event->localPos(), d->mButtonState + modifiers);
  if (!IsInDrawMode(true))
    d->mEditMode->HandleMouseRelease(event);
}

void ZuiZarvikWdg::mouseMoveEvent(QMouseEvent *event) {
  if (!IsWindowValid())
    return;
  if (!IsInDrawMode(true))
    d->mEditMode->HandleMouseMove(event);
  d->mButtonState = ButtonsCode(event->buttons());
  const int code = d->mButtonState + ModifierCode(QGuiApplication::queryKeyboardModifiers());
  SendMouse("send_mouse_drag_event", event->localPos(), code);
  if (code == 0)
    return;
  const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
  if (!inside && mCursorInside && d->mOwner && !d->mPositionOnClick)
    d->mOwner->SetMouseImagePosition(d->mLastImagePos, false);
  mCursorInside = inside;
}

void ZuiZarvikWdg::mouseDoubleClickEvent(QMouseEvent *event) {
  if (!IsWindowValid())
    return;
  d->mEditMode->MouseDoubleClick(event);
  SendMouse("send_mouse_double_click_event", d->mEditMode->LastPosition(),
            ButtonCode(event->button()));
}

void ZuiZarvikWdg::wheelEvent(QWheelEvent *event) {
  if (!IsWindowValid())
    return;
  d->mEditMode->Wheel(event);
}

void ZuiZarvikWdg::leaveEvent(QEvent *) {
  if (!IsWindowValid())
    return;
  SendMouse("send_mouse_down_event", QPointF(-1, -1), 0);
  if (!d->mPositionOnClick && d->mOwner)
    d->mOwner->SetMouseImagePosition(d->mLastImagePos, false);
}
