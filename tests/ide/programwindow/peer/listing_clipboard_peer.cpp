// The second process of the listing clipboard test: pastes what the first
// process copied from its listing into a listing of its own, and prints
// the lines the clipboard carried and the listing text afterwards.

#include "clipboard_peer_support.h"

#include "clipboard/ZuiClipboard.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  ZenExecInstEditMutex::CreateInstance();
  ZenExternProcMngr::CreateInstance();
  clipboard_peer::WaitForFormat(ZuiClipboard::MimeType);
  {
    ZenProgram program;
    ZenProcedure *mainProc = program.GetMainProcedure();
    mainProc->AddLineFromText("Z := 0", 0);
    ZuiProcListingEditorWdg editor(mainProc, nullptr);
    editor.SetCursorPosition(0);
    editor.PasteSlot();
    for (ZenProcLine *line : ZuiClipboard::Instance()->GetPastedLines())
      std::printf("line %s\n", line->GetText().c_str());
    std::printf("listing %s\n", editor.GetForm()->ProcLines->toPlainText().replace('\n', '|').toUtf8().constData());
  }
  ZuiClipboard::Instance()->ReadMimeData(nullptr);
  delete ZenExternProcMngr::DetachInstance();
  return 0;
}
