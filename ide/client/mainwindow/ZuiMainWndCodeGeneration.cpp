// While the user's interactions with graphics windows are recorded, each
// change a window makes is written into the active procedure as a program
// line calling the matching operator, one undo step per change.

#include "client/mainwindow/ZuiMainWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "undo/ZuiLineCommands.h"
#include "widgets/ZuiMessageBox.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/ZbException.h"

#include <QCoreApplication>

#include <memory>

namespace {

ZenProcedure *ActiveProcedure(int *index) {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  // A locked procedure gives none: nothing is written into it.
  return manager ? manager->GetActProcCurrentLine(index, false) : nullptr;
}

// All lines are made before any is inserted, so that a line that cannot
// be made keeps the whole block out.
void InsertGeneratedLines(const ZuiGeneratedLines &generated) {
  int index = 0;
  ZenProcedure *procedure = ActiveProcedure(&index);
  if (!procedure || generated.empty())
    return;
  std::vector<std::unique_ptr<ZenProcLine>> made;
  for (const ZuiGeneratedLine &entry : generated) {
    std::unique_ptr<ZenProcLine> line(
        ZenProcLine::CreateForOperator(entry.op, procedure, index + static_cast<int>(made.size())));
    if (!line)
      throw ZbException("client/ZuiMainWnd", __LINE__, 20030, std::string());
    for (const ZuiGeneratedParam &param : entry.params)
      line->SetParamText(param.group, param.index, param.text, false, true, false);
    made.push_back(std::move(line));
  }
  std::vector<ZenProcLine *> lines;
  for (std::unique_ptr<ZenProcLine> &line : made)
    lines.push_back(line.release());
  PushGeneratedProcLines(procedure, index, lines,
                         QCoreApplication::translate("ZuiGraphicsWnd", "Code generation by graphics context menu"));
}

} // namespace

void ZuiMainWnd::ConnectInteractionRecording() {
  ZuiGraphicsWndLink::Hooks hooks = ZuiGraphicsWndLink::Get();
  hooks.isRecording = [] {
    ZuiMainWnd *main = ZuiMainWnd::Instance();
    return main && main->GetFlag2020();
  };
  hooks.insertCodeLines = [](const ZuiGeneratedLines &lines) {
    try {
      InsertGeneratedLines(lines);
    } catch (ZbException &error) {
      // A line that cannot be made: the window's command stays done,
      // nothing is written, and the user is told.
      ZuiMessageBox::ShowException(ZuiMainWnd::Instance(), error);
    }
  };
  hooks.activeProcedure = [] { return ActiveProcedure(nullptr); };
  ZuiGraphicsWndLink::Set(hooks);
}
