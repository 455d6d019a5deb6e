// Files dropped on the main window: checked by kind while they are dragged
// over it, handed to the drop handler, which opens them from the event loop
// once a running program has stopped.

#include "client/mainwindow/ZuiMainWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "activeproc/ZuiActProcWindow.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiFileKinds.h"
#include "infra/ZbException.h"
#include "widgets/ZuiMessageBox.h"
#include "windows/ZuiDropHandler.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include <list>

namespace {
bool IsDroppableFile(const QString &file) {
  return IsProgramFileName(file) || IsProcedureFileName(file) || IsImageFileName(file) ||
         DirContainsImageFiles(file) || IsReadableDataFile(file);
}

} // namespace

// Dropping ------------------------------------------------------------------------------------

void ZuiMainWnd::SetUpDropHandler() {
  m_dropHandler = new ZuiDropHandler(this);
  ZuiDropTargets targets;
  targets.openProgram = [this](const QString &file) {
    if (m_handler)
      m_handler->OpenProgramSlot(file);
  };
  targets.openProcedure = [this](const QString &file) {
    ZenExternProcMngr *procedures = ZenExternProcMngr::Instance();
    if (!procedures)
      return;
    std::list<ZenProcedure *> opened;
    try {
      procedures->OpenProcedureFile(QFileInfo(file).absoluteFilePath().toStdString(), &opened);
    } catch (const ZbException &error) {
      ZuiMessageBox::Error(this, tr("The procedure file '%1' could not be opened:\n%2")
                                     .arg(file, QString::fromStdString(error.GetText())));
      return;
    }
    if (!opened.empty() && ZuiActProcMngr::Instance())
      ZuiActProcMngr::Instance()->SetActProcedure(opened.front(), 3, false);
  };
  // Reading a single image goes through the read-image dialog, which this
  // build does not have yet.
  targets.readImage = [this](const QString &file) {
    ZuiMessageBox::Error(this, tr("Reading the image '%1' by dropping it is not available yet.").arg(file));
  };
  m_dropHandler->SetTargets(std::move(targets));
}

void ZuiMainWnd::dragEnterEvent(QDragEnterEvent *event) {
  if (m_interactiveDrawing || !event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
    return;
  for (const QUrl &url : event->mimeData()->urls()) {
    if (!IsDroppableFile(url.toLocalFile()))
      continue;
    if (event->proposedAction() == Qt::CopyAction) {
      event->acceptProposedAction();
    } else {
      event->setDropAction(Qt::IgnoreAction);
      event->accept();
    }
    return;
  }
}

void ZuiMainWnd::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasUrls() && event->proposedAction() != Qt::CopyAction)
    event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void ZuiMainWnd::dropEvent(QDropEvent *event) {
  if (m_interactiveDrawing)
    return;
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty())
    return;
  // The files are handled from the event loop, after the program stopped.
  m_dropHandler->HandleDrop(urls);
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    execution->RequestStop(true, nullptr, nullptr);
  QMainWindow::dropEvent(event);
  ZuiActProcWindow *window = ZuiActProcMngr::Instance() ? ZuiActProcMngr::Instance()->GetProgWnd(true) : nullptr;
  if (window && window->AsWidget())
    ActivateWidget(window->AsWidget());
  else
    activateWindow();
}
