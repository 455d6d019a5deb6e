// While the user's interactions with graphics windows are recorded, each
// change a window makes is written into the active procedure as a program
// line calling the matching operator, one undo step per change.

#include "client/ZuiMainWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "undo/ZuiLineCommands.h"
#include "widgets/ZuiMessageBox.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/ZbException.h"

#include <QCoreApplication>

#include <memory>

namespace {

void InsertGeneratedLine(const std::string &op, const std::vector<ZuiGeneratedParam> &params) {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  int index = 0;
  // A locked procedure gives none: nothing is written into it.
  ZenProcedure *procedure = manager ? manager->GetActProcCurrentLine(&index, false) : nullptr;
  if (!procedure)
    return;
  std::unique_ptr<ZenProcLine> line(ZenProcLine::CreateForOperator(op, procedure, index));
  if (!line)
    return;
  for (const ZuiGeneratedParam &param : params)
    line->SetParamText(param.group, param.index, param.text, false, true, false);
  PushGeneratedProcLine(procedure, index, line.release(),
                        QCoreApplication::translate("ZuiGraphicsWnd", "Code generation by graphics context menu"));
}

} // namespace

void ZuiMainWnd::ConnectInteractionRecording() {
  ZuiGraphicsWndLink::Hooks hooks = ZuiGraphicsWndLink::Get();
  hooks.isRecording = [] {
    ZuiMainWnd *main = ZuiMainWnd::Instance();
    return main && main->GetFlag2020();
  };
  hooks.insertCodeLine = [](const std::string &op, const std::vector<ZuiGeneratedParam> &params) {
    try {
      InsertGeneratedLine(op, params);
    } catch (ZbException &error) {
      // A parameter the operator does not have: the window's command stays
      // done, the line is not written, and the user is told.
      ZuiMessageBox::ShowException(ZuiMainWnd::Instance(), error);
    }
  };
  ZuiGraphicsWndLink::Set(hooks);
}
