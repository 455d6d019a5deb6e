#include "variablewindow/ZuiVarDisplay.h"

#include "activeproc/ZuiActProcMngr.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiLibraryCall.h"
#include "undo/ZuiLineCommands.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWindowManager.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/ZbException.h"
#include "utilities/ZenZobject.h"

#include <QCoreApplication>

namespace ZuiVarDisplay {

ZuiGraphicsWnd *ActiveGraphicsWnd(bool create) {
  ZuiWindowHost *host = ZuiWindowManager::Host();
  if (!host)
    return nullptr;
  auto *window = qobject_cast<ZuiGraphicsWnd *>(host->GetActiveGraphicsWnd());
  if (!window && create) {
    host->OpenGraphicsWnd(QString(), 0);
    window = qobject_cast<ZuiGraphicsWnd *>(host->GetActiveGraphicsWnd());
  }
  return window;
}

void DisplayInGraphicsWnd(const ZenZobject &object, const QString &title, int mode) {
  ZuiGraphicsWnd *target = ActiveGraphicsWnd(mode == 0);
  if (!target)
    return;
  target->ShowObjectOnRequest(object.GetKey(), title.toStdString(), mode == 0 ? 0 : 1);
}

void ClearActiveGraphicsWnd() {
  if (ZuiGraphicsWnd *target = ActiveGraphicsWnd(false))
    target->ClearDisplay();
}

void InsertDevDisplay(const QString &name) {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  int lineIndex = 0;
  ZenProcedure *procedure = manager ? manager->GetActProcCurrentLine(&lineIndex, false) : nullptr;
  if (!procedure)
    return;
  ZenProcLine *line = nullptr;
  try {
    line = ZenProcLine::CreateFromText("dev_display (" + name.toStdString() + ")", procedure, lineIndex, false);
  } catch (const ZbException &) {
    return;
  }
  if (!line)
    return;
  PushGeneratedProcLine(procedure, lineIndex, line,
                        QCoreApplication::translate("ZuiIconicVarWdg", "Code generation by iconic context menu"));
}

} // namespace ZuiVarDisplay
