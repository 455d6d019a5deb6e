// dev_open_window, dev_set_window, dev_get_window, dev_close_window and
// dev_clear_window: the program opens, chooses, asks for, closes and
// clears the environment's graphics windows.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "devops/ZuiDevParamCheck.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "infra/ZbException.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <zarvik/ztuple.h>

using namespace ZuiDevParamCheck;

namespace {
const char *const kOneNumber = "Input parameter %d ('%s') must evaluate to one numeric value";
const char *const kOneString = "Input parameter %d ('%s') must evaluate to one string value";
const char *const kOpenNames[] = {"Row", "Column", "Width", "Height", "Background"};

/// The handle of a one-handle tuple into `out`, else -1.
void WriteHandleOrMinusOne(const ZenTuple &handle, Zctuple *out) {
  if (handle.length == 1 && ElemType(handle, 0) == Z_TYPE_HANDLE)
    F_init_h(out, ZctGetH(&handle, 0, 0));
  else
    F_init_i(out, -1);
}
} // namespace

int ZuiDevOperatorHandler::DevOpenWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 1;
  for (int i = 0; i < 5; ++i)
    RequireOneValue(in[i], i + 1, kOpenNames[i], i < 4 ? kOneNumber : kOneString);
  for (int i = 0; i < 4; ++i)
    if (!IsNumericElem(in[i], 0))
      ThrowWrongType(i + 1, kOpenNames[i], kOneNumber);
  if (ElemType(in[4], 0) != Z_TYPE_STRING)
    ThrowWrongType(5, kOpenNames[4], kOneString);
  int values[4];
  for (int i = 0; i < 4; ++i)
    values[i] = static_cast<int>(IntegerAt(in[i]));
  const ZenTuple handle = main->CreateGraphicsWnd(values[0], values[1], values[2], values[3],
                                                  QString::fromUtf8(F_get_s(&in[4], 0)), true);
  WriteHandleOrMinusOne(handle, &out[0]);
  if (handle.length == 1)
    if (ZuiGraphicsWnd *window = main->FindGraphicsWndByHandle(handle))
      window->SetResizeMode(0);
  return 2;
}

int ZuiDevOperatorHandler::DevSetWindow(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 1;
  RequireOneValue(in[0], 1, "WindowHandle", "Input parameter %d ('%s') must evaluate to one value");
  if (ElemType(in[0], 0) != Z_TYPE_HANDLE)
    ThrowWrongType(1, "WindowHandle", "Input parameter %d ('%s') must be a handle window id");
  main->ActivateGraphicsWndByHandle(ZenTuple(in[0]));
  return 2;
}

int ZuiDevOperatorHandler::DevGetWindow(const Zobject *, Zobject *, const Zctuple *, Zctuple *out) {
  // Runs on the program's thread: only the main window's snapshot of the
  // active handle is read, never the window itself.
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 1;
  WriteHandleOrMinusOne(main->GetActiveGraphicsWndHandle(), &out[0]);
  return 2;
}

int ZuiDevOperatorHandler::DevCloseWindow(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 2;
  // A window docked in the main window stays; floating ones close.
  for (ZuiGraphicsWnd *window : main->GetActiveGraphicsWnds()) {
    if (window->IsDebugWindow())
      continue;
    ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(window);
    if (!sub || sub->isFloating())
      window->close();
  }
  return 2;
}

int ZuiDevOperatorHandler::DevClearWindow(const Zobject *, Zobject *, const Zctuple *, Zctuple *) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 2;
  for (ZuiGraphicsWnd *window : main->GetActiveGraphicsWnds())
    window->ClearDisplayList();
  return 2;
}

int ZuiDevOperatorHandler::DevSetWindowExtents(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  // Docked windows are never moved or resized by a program.
  QList<ZuiGraphicsWnd *> candidates;
  if (ZuiMainWnd *main = ZuiMainWnd::Instance())
    for (ZuiGraphicsWnd *window : main->GetActiveGraphicsWnds()) {
      ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(window);
      if (!sub || sub->isFloating())
        candidates.append(window);
    }
  if (candidates.isEmpty())
    return 2;
  static const char *const names[] = {"Row", "Column", "Width", "Height"};
  RequireOneNumberEach(in, 4, names, kOneNumber);
  const int row = static_cast<int>(IntegerAt(in[0])), column = static_cast<int>(IntegerAt(in[1]));
  const int width = static_cast<int>(IntegerAt(in[2])), height = static_cast<int>(IntegerAt(in[3]));
  for (ZuiGraphicsWnd *window : candidates) {
    try {
      window->SetWindowExtents(column, row, width, height);
    } catch (const ZbException &e) {
      return e.GetExtCode();
    }
  }
  return 2;
}

int ZuiDevOperatorHandler::DevSetPart(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main || !main->GetActiveGraphicsWnd())
    return 2;
  static const char *const names[] = {"Row1", "Column1", "Row2", "Column2"};
  RequireOneNumberEach(in, 4, names, kOneNumber);
  for (ZuiGraphicsWnd *window : main->GetActiveGraphicsWnds()) {
    const int status =
        window->GetZarvikWdg()->SetPart(IntegerAt(in[0]), IntegerAt(in[1]), IntegerAt(in[2]), IntegerAt(in[3]));
    if (status != 2)
      return status;
    // The next image of a new size keeps this part.
    window->SetResetPartOnNewSize(false);
  }
  return 2;
}
