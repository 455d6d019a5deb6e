// Files dropped on the main window, and whether and when the application
// may close: a running program is stopped first, then the user is asked
// about modified programs, and tool windows may refuse.

#include "client/ZuiMainWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "activeproc/ZuiActProcWindow.h"
#include "client/ZuiProgActionHandler.h"
#include "client/ZuiProgramFiles.h"
#include "client/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiConvert.h"
#include "gui/ZuiFileKinds.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "telemetry/TelemetryEvents.h"
#include "widgets/ZuiMessageBox.h"
#include "windows/ZuiDropHandler.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"
#include "windows/ZuiWndGeometryCache.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

#include <list>

namespace {
bool IsDroppableFile(const QString &file) {
  return IsProgramFileName(file) || IsProcedureFileName(file) || IsImageFileName(file) ||
         DirContainsImageFiles(file) || IsReadableDataFile(file);
}

bool MayClose(QObject *object) {
  auto *handler = dynamic_cast<Zui::ICheckCloseWindowHandler *>(object);
  return !handler || handler->CanCloseWindow();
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

void ZuiMainWnd::changeEvent(QEvent *event) {
  if (event->type() == QEvent::WindowStateChange && m_statusBar)
    m_statusBar->setSizeGripEnabled(!isMaximized());
  QMainWindow::changeEvent(event);
}

// Closing -----------------------------------------------------------------------------------------

void ZuiMainWnd::CloseSilently() {
  m_closeSilently = true;
  close();
}

bool ZuiMainWnd::AskBeforeClose() {
  if (m_handler && m_handler->AskSaveProgram(ZuiProgramFiles::CurrentProgram(), QString()))
    return false;
  for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
    if (!sub->isClosed() && sub->GetWidget() != this && !MayClose(sub->GetWidget()))
      return false;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (widget != this && widget->isWindow() && !widget->parentWidget() && !widget->objectName().isEmpty() &&
        !MayClose(widget))
      return false;
  return true;
}

void ZuiMainWnd::closeEvent(QCloseEvent *event) {
  if (IsRemoteDebuggingActive()) {
    if (m_handler)
      m_handler->StopDebuggingSlot();
    event->ignore();
    QTimer::singleShot(1000, this, &QWidget::close);
    return;
  }
  // A running program is stopped first; the close comes back once it has.
  if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
    if (execution->RequestStop(true, this, SLOT(close()))) {
      event->ignore();
      return;
    }
  {
    ZuiSettingsStore store;
    WriteSettingByteArray(store, QStringLiteral("MainWndGeometry"), saveGeometry(), false);
    WriteSettingValue(store, QStringLiteral("MainWndState10"), saveState(0), false);
    if (WndGeometryCache *cache = WndGeometryCache::Instance())
      cache->WriteToStore(store);
  }
  if (!m_closeSilently && !AskBeforeClose()) {
    event->ignore();
    return;
  }
  if (!ZuiWindowManager::Instance()->SaveWindows()) {
    // A tool window refused (its own question was cancelled): the quit is
    // cancelled too, rather than asking again and again.
    event->ignore();
    return;
  }
  TrackTelemetryEvent(0, "Zephrel", Telemetry::Stop);
  event->accept();
}
