#include "widgets/ZuiWdgGroup.h"

#include <QAbstractButton>
#include <QIcon>
#include <QScrollArea>

ZuiWdgGroup::ZuiWdgGroup() {
  qRegisterMetaType<QScrollArea *>("QScrollArea*");
  connect(this, &ZuiWdgGroup::EnsureWdgVisible, this, &ZuiWdgGroup::EnsureWdgVisibleSlot,
          Qt::QueuedConnection);
}

void ZuiWdgGroup::Init(QWidget *container, QAbstractButton *toggle, bool visible,
                       bool ensureVisible) {
  m_container = container;
  m_toggle = toggle;
  SetVisible(visible);
  m_ensureVisible = ensureVisible;
  connect(toggle, &QAbstractButton::clicked, this, &ZuiWdgGroup::ToggleVisible);
}

void ZuiWdgGroup::AddWidget(QWidget *widget) {
  m_widgets.append(widget);
  widget->setVisible(m_visible);
}

void ZuiWdgGroup::SetVisible(bool visible) {
  if (!m_toggle || !m_container || !m_toggle->parentWidget())
    return;
  QWidget *buttonParent = m_toggle->parentWidget();
  m_container->setUpdatesEnabled(false);
  buttonParent->hide();
  QWidget *last = nullptr;
  for (QWidget *widget : m_widgets) {
    widget->setVisible(visible);
    last = widget;
  }
  QScrollArea *scrollArea = nullptr;
  if (visible) {
    m_toggle->setIcon(QIcon::fromTheme("less_info_korvane"));
    m_toggle->setText("-");
    if (m_ensureVisible)
      for (QObject *up = buttonParent->parent(); up && !scrollArea; up = up->parent())
        scrollArea = qobject_cast<QScrollArea *>(up);
  } else {
    m_toggle->setIcon(QIcon::fromTheme("more_info_korvane"));
    m_toggle->setText("+");
  }
  buttonParent->show();
  m_container->setUpdatesEnabled(true);
  if (scrollArea && last)
    emit EnsureWdgVisible(scrollArea, m_toggle, last);
  m_visible = visible;
  emit VisibleChanged(visible);
}

void ZuiWdgGroup::SetEnabled(bool enabled) {
  if (!m_container || m_widgets.isEmpty())
    return;
  m_container->setUpdatesEnabled(false);
  for (QWidget *widget : m_widgets)
    widget->setEnabled(enabled);
  m_container->setUpdatesEnabled(true);
  m_enabled = enabled;
  emit EnabledChanged(enabled);
}

void ZuiWdgGroup::ToggleVisible() { SetVisible(m_toggle && m_toggle->text() == "+"); }

void ZuiWdgGroup::EnsureWdgVisibleSlot(QScrollArea *scrollArea, QWidget *first, QWidget *last) {
  scrollArea->ensureWidgetVisible(last, 0, 30);
  scrollArea->ensureWidgetVisible(first, 0, 10);
}
