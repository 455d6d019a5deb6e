// dev_display: the program's iconic object goes into every current
// graphics window, named by the parameter's text as written in the line.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/ZuiMainWnd.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenProcCall.h"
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
