#include "widgets/ZuiStatusIcons.h"

#include "themes/ZuiThemeManager.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QSignalBlocker>

namespace {
QHBoxLayout *BareLayout(QWidget *owner) {
  auto *layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}
} // namespace

ZuiStatusViewIcon::ZuiStatusViewIcon(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_label(new QLabel), m_movie(ZuiThemeManager::GetStatusMovie()) {
  m_label->setFixedSize(16, 16);
  BareLayout(this)->addWidget(m_label);
  m_label->setMovie(m_movie);
}

void ZuiStatusViewIcon::SetState(int state) {
  if (state == m_state)
    return;
  if (state == Running) {
    m_label->setMovie(m_movie);
    m_movie->start();
  } else if (state == Idle) {
    m_label->setMovie(m_movie);
    m_movie->stop();
  } else if (state == Stopping) {
    m_label->setPixmap(QIcon::fromTheme("status_icon_stopping_korvane").pixmap(16));
  }
  m_state = state;
  update();
}

ZuiStatusViewIconProxy::ZuiStatusViewIconProxy(ZuiStatusViewIcon *icon, QWidget *parent,
                                               Qt::WindowFlags flags)
    : QWidget(parent, flags), m_label(new QLabel), m_size(icon->sizeHint()) {
  BareLayout(this)->addWidget(m_label);
  m_label->setFixedSize(m_size);
  m_label->setMovie(icon->GetMovie());
}

ZuiLogoLabel::ZuiLogoLabel(QWidget *parent) : QToolButton(parent) {
  setIcon(QIcon::fromTheme("korvane_logo_korvane"));
  setIconSize(QSize(48, 16));
  setFixedSize(48, 16);
  setStyleSheet("QToolButton{border: none; background: transparent;}");
  setEnabled(true);
  installEventFilter(this);
}

bool ZuiLogoLabel::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    QDesktopServices::openUrl(m_url);
    return true;
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Enter:
  case QEvent::Leave:
  case QEvent::HoverMove:
    return true;
  case QEvent::HoverEnter:
    setEnabled(false);
    return true;
  case QEvent::HoverLeave:
    setEnabled(true);
    return true;
  default:
    return QToolButton::eventFilter(watched, event);
  }
}

ZuiIconLabel::ZuiIconLabel(QWidget *parent) : QToolButton(parent) {
  setAutoRaise(true);
  installEventFilter(this);
}

ZuiIconLabel::ZuiIconLabel(const QIcon &icon, const QSize &size, QWidget *parent)
    : ZuiIconLabel(parent) {
  SetButtonIcon(this, icon, size);
}

bool ZuiIconLabel::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Enter:
  case QEvent::Leave:
  case QEvent::HoverEnter:
  case QEvent::HoverLeave:
  case QEvent::HoverMove:
    return true;
  default:
    return QToolButton::eventFilter(watched, event);
  }
}

void SetButtonIcon(QToolButton *button, const QIcon &icon, const QSize &size) {
  button->setIcon(icon);
  button->setIconSize(size);
}

ZuiWidgetAction::ZuiWidgetAction(QMenu *menu, QAction *action)
    : QWidgetAction(menu), m_checkBox(new QCheckBox(action->text())) {
  auto *frame = new QFrame;
  auto *layout = new QHBoxLayout(frame);
  QMargins margins = layout->contentsMargins();
  layout->setContentsMargins(margins.left(), 0, margins.right(), 0);
  layout->addWidget(m_checkBox);
  m_checkBox->setChecked(action->isChecked());
  m_checkBox->setObjectName(action->objectName());
  setDefaultWidget(frame);
  connect(m_checkBox, &QCheckBox::clicked, action, [action] { action->trigger(); });
  connect(action, &QAction::triggered, m_checkBox, [this, action] {
    const QSignalBlocker quiet(m_checkBox);
    m_checkBox->setChecked(action->isChecked());
  });
}
