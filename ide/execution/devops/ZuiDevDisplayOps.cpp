// dev_display: the program's iconic object goes into every current
// graphics window, named by the parameter's text as written in the line.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiLibraryCall.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/values/ZenValueContainer.h"

int ZuiDevOperatorHandler::DevDisplay(ZenProcLine *line, ZenProcCall *call) {
  if (call->IsFinished())
    return 104;
  // Not instantiated or not iconic: the line's evaluation throws 21060 /
  // 21111 with the parameter named.
  ZenLocalValueContainerZobjectArray inputs;
  if (int status = line->EvaluateIconicInputs(call, inputs))
    return status;
  const Zkey object = inputs.Keys()[0];
  ZenProcLineParam *param = line->GetParam(0, 0);
  const std::string name = param ? param->GetText() : std::string();
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 2;
  for (ZuiGraphicsWnd *window : main->GetActiveGraphicsWnds())
    window->DisplayObject(object, name, nullptr, true, false, false);
  return 2;
}

int ZuiDevOperatorHandler::DevDispText(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main)
    return 2;
  const QList<ZuiGraphicsWnd *> windows = main->GetActiveGraphicsWnds();
  if (windows.isEmpty())
    return 2;
  // The library checks all seven values at once without drawing.
  const ZenTuple verify("verify_parameters");
  std::vector<ZenTuple> values;
  for (int i = 0; i < 7; ++i)
    values.emplace_back(in[i]);
  std::vector<const Zctuple *> inputs{&verify};
  for (const ZenTuple &value : values)
    inputs.push_back(&value);
  int status = CallLibraryOperator("disp_text", {}, inputs);
  if (status != 2) {
    // The library counts the window as parameter 1; the program does not.
    if (status >= 1201 && status <= 1420)
      --status;
    ThrowZarvikError(__FILE__, __LINE__, 21012, status);
  }
  for (ZuiGraphicsWnd *window : windows)
    window->DisplayText(values[0], values[1], values[2], values[3], values[4], values[5], values[6], nullptr);
  return 2;
}

// The inspection of control variables lives in the variable window, which
// this build does not have: without it both operators succeed and do
// nothing.
int ZuiDevOperatorHandler::DevInspectCtrl(ZenProcLine *, ZenProcCall *) { return 2; }

int ZuiDevOperatorHandler::DevCloseInspectCtrl(ZenProcLine *, ZenProcCall *) { return 2; }
