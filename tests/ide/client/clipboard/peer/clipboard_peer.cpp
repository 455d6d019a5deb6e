// The second process of the clipboard test: reads what the first one
// copied, pastes it into a program of its own that has a different
// procedure of the same name, and prints what it got.
#include "clipboard_peer_support.h"
#include "memory_settings.h"

#include "clipboard/ZuiClipboard.h"
#include "gui/ZuiMainWndLink.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUndoStack>

#include <cstdio>
#include <memory>

namespace {
void Print(const std::string &text) { std::printf("%s\n", text.c_str()); }

std::string LinesOf(ZenProcedure *procedure) {
  std::string out;
  for (uint64_t i = 0; i < procedure->GetLineCount(); ++i)
    out += (i ? "|" : "") + procedure->GetLine(i)->GetText();
  return out;
}
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  ZenExecInstEditMutex::CreateInstance();
  ZenExternProcMngr::CreateInstance();
  auto settings = std::make_unique<MemorySettings>();
  settings->values["CopyLocalProceduresInFTE"] = 1;
  ZuiSettingsAccess::Install(std::move(settings));

  QClipboard *system = QGuiApplication::clipboard();
  clipboard_peer::WaitForFormat(ZuiClipboard::MimeType);
  ZuiClipboard *clipboard = ZuiClipboard::Instance();
  clipboard->ReadMimeData(system->mimeData());
  Print("version " + std::to_string(clipboard->GetVersion()));
  for (ZenProcLine *line : clipboard->GetPastedLines())
    Print("line " + line->GetText() + (line->IsActive() ? "" : " (inactive)"));
  for (ZenProcedure *procedure : clipboard->GetPastedProcedures())
    Print("procedure " + procedure->GetName() + ": " + LinesOf(procedure));

  {
    ZenProgram program;
    ZenProcedure *taken = program.AddProcedure("proc_a");
    taken->AddLineFromText("Z := 0", 0);
    QUndoStack stack;
    QWidget window;
    ZuiMainWndLink::Set(&window, {[&stack] { return &stack; }, {}});
    QPlainTextEdit edit;
    ZuiPasteTarget target;
    target.procedure = program.GetMainProcedure();
    target.edit = &edit;
    clipboard->Paste(target);
    Print("pasted " + edit.toPlainText().replace('\n', '|').toStdString());
    for (size_t i = 0; i < program.GetProcedureCount(); ++i)
      Print("program " + program.GetProcedureAt(i)->GetName() + ": " +
            LinesOf(program.GetProcedureAt(i)));
    Print("undo steps " + std::to_string(stack.count()));
    stack.clear();
    ZuiMainWndLink::Set(nullptr);
  }
  clipboard->ReadMimeData(nullptr);
  delete ZenExternProcMngr::DetachInstance();
  return 0;
}
