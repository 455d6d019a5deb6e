#include "ZuiRuntimeViewKinds.h"

#include "execwindow/ZuiExecWnd.h"
#include "operatorwindow/ZuiOperatorWnd.h"
#include "outputconsole/ZuiEventLogWdg.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"
#include "variablewindow/ZuiVarWnd.h"

void RegisterRuntimeViewKinds() {
  ZuiExecWnd::RegisterWindowKind();
  ZuiEventLogWdg::RegisterWindowKind();
  ZuiRuntimeStatisticsWdg::RegisterWindowKind();
  ZuiOperatorWnd::RegisterWindowKind();
  ZuiVarWnd::RegisterWindowKind();
}
