// The tools and dialogs of the main window that a running program opens by
// name (dev_open_tool, dev_open_dialog). Only the windows this build has
// are offered; the tool manager refuses the other names as not available.

#include "client/mainwindow/ZuiMainWnd.h"

#include "client/actionhandler/ZuiProgActionHandler.h"
#include "windows/ZuiToolMngr.h"

void ZuiMainWnd::SetUpToolOpeners() {
  ZuiToolMngr *tools = ZuiToolMngr::Instance();
  tools->SetToolOpener(QStringLiteral("graphics_window"), [this](const QStringList &, const QStringList &) {
    return OpenGraphicsWnd(QString(), 0);
  });
  tools->SetToolOpener(QStringLiteral("program_window"), [this](const QStringList &, const QStringList &) {
    return OpenProgWnd(QString(), 0);
  });
  tools->SetToolOpener(QStringLiteral("variable_window"), [this](const QStringList &, const QStringList &) {
    return OpenVarWnd(QString(), 0);
  });
  tools->SetToolOpener(QStringLiteral("canvas"), [this](const QStringList &, const QStringList &) {
    return OpenCanvas(QString(), 0);
  });
  tools->SetToolOpener(QStringLiteral("call_stack"), [this](const QStringList &, const QStringList &) {
    return m_handler ? m_handler->CallStackSlot() : nullptr;
  });
  tools->SetDialogAction(QStringLiteral("export_dialog"), [this] {
    if (m_handler)
      m_handler->ExportSlot();
  });
}
