#include "windows/ZuiSubWindow.h"

#include "themes/ZuiThemeManager.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockContainerWidget.h>
#include <qtadvanceddocking/DockManager.h>

#include <QWindow>

ZuiSubWindow::ZuiSubWindow(const QString &uniqueName, int options, QWidget *hosted)
    : ads::CDockWidget(hosted ? hosted->windowTitle() : QString()), m_hosted(hosted) {
  setObjectName(uniqueName);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  setFocusPolicy(Qt::StrongFocus);
  DockWidgetFeatures features = this->features() | CustomCloseHandling | DockWidgetFocusable;
  if (options & Option_NotClosable)
    features &= ~DockWidgetClosable;
  if (options & Option_NotDockable)
    features &= ~DockWidgetMovable;
  setFeatures(features);
  if (hosted) {
    setWidget(hosted, ForceNoScrollArea);
    // Queued: the title follows once the event loop has run.
    connect(hosted, &QWidget::windowTitleChanged, this,
            [this](const QString &title) { setWindowTitle(title); }, Qt::QueuedConnection);
  }
  connect(this, &ads::CDockWidget::closeRequested, this, [this] { CloseFromLayout(); });
}

ZuiSubWindow::~ZuiSubWindow() = default;

bool ZuiSubWindow::IsDocked() const { return !isFloating() && !isTabbed(); }

bool ZuiSubWindow::IsInMainWindow() const {
  ads::CDockContainerWidget *container = dockContainer();
  return container && !container->isFloating();
}

bool ZuiSubWindow::CloseFromLayout() {
  if (m_hosted && !m_hosted->close())
    return false;
  // A window with settings has closed its sub window already; others close
  // here.
  if (!m_removing && !isClosed())
    HideInLayout();
  return true;
}

void ZuiSubWindow::HideInLayout() {
  if (!isClosed())
    toggleView(false);
}

void ZuiSubWindow::RemoveFromLayoutLater() {
  if (m_removing)
    return;
  m_removing = true;
  if (ads::CDockManager *manager = dockManager())
    manager->removeDockWidget(this);
  hide();
  deleteLater();
}

void ZuiSubWindow::showEvent(QShowEvent *event) {
  ads::CDockWidget::showEvent(event);
  if (m_hosted) {
    // Closing hid the window; opening the sub window again shows it.
    if (m_hosted->isHidden())
      m_hosted->show();
    m_hosted->setFocus();
  }
  if (QWindow *handle = window()->windowHandle())
    handle->setIcon(ZuiThemeManager::GetApplicationIcon());
}
