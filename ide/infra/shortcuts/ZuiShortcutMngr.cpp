#include "infra/shortcuts/ZuiShortcutMngr.h"

#include "infra/common/ZuiFindChildByName.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

ZuiShortcutMngr *s_instance = nullptr;

// A sequence of at most four keys with `key` appended to `prefix`.
QKeySequence Append(const QKeySequence &prefix, int key) {
  int keys[4] = {0, 0, 0, 0};
  int n = 0;
  for (int i = 0; i < prefix.count() && n < 3; ++i)
    keys[n++] = prefix[i];
  keys[n] = key;
  return QKeySequence(keys[0], keys[1], keys[2], keys[3]);
}

} // namespace

ZuiShortcutMngr *ZuiShortcutMngr::Instance() {
  if (!s_instance) {
    s_instance = new (std::nothrow) ZuiShortcutMngr();
    if (!s_instance) {
      std::fputs("err: could not create Shortcut Manager\n", stderr);
      std::exit(-1);
    }
  }
  return s_instance;
}

void ZuiShortcutMngr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

ZuiShortcutMngr::ZuiShortcutMngr() { FillDefaultShortcuts(m_defaultTable); }

void ZuiShortcutMngr::RegisterWindow(QWidget *widget, const ShortcutWndMap *table,
                                     QSet<QAction *> *actions,
                                     QSet<QAbstractButton *> *buttons) {
  if (!widget)
    return;
  const ShortcutWndMap &lookIn = table ? *table : m_defaultTable;
  const auto found = lookIn.constFind(widget->objectName());
  if (found == lookIn.constEnd())
    return;
  const ShortcutWndEntry &entry = found.value();

  QSet<QAction *> ownActions;
  if (!entry.actions.isEmpty()) {
    QSet<QAction *> &set = actions ? *actions : ownActions;
    CollectActions(widget, set);
    SetActionShortcuts(widget, entry.actions, entry.triggerSingleKeys, entry.watched, set);
  }
  QSet<QAbstractButton *> ownButtons;
  if (!entry.buttons.isEmpty()) {
    QSet<QAbstractButton *> &set = buttons ? *buttons : ownButtons;
    if (!buttons)
      CollectButtons(widget, set);
    SetButtonShortcuts(widget, entry.buttons, entry.watched, set);
  }
  for (auto child = entry.children.constBegin(); child != entry.children.constEnd(); ++child) {
    auto *descendant = qobject_cast<QWidget *>(FindChildByName(widget, child.key()));
    if (descendant)
      RegisterWindow(descendant, &entry.children, actions, buttons);
  }

  if (m_registered[widget].isEmpty()) {
    m_registered.remove(widget);
    return;
  }
  // Installing twice keeps one filter; the connection is made once.
  widget->installEventFilter(this);
  connect(widget, &QObject::destroyed, this, &ZuiShortcutMngr::RegisteredWindowDestroyedSlot,
          Qt::UniqueConnection);
}

void ZuiShortcutMngr::CollectActions(QWidget *widget, QSet<QAction *> &actions) {
  for (QAction *action : widget->actions())
    if (!action->objectName().isEmpty())
      actions.insert(action);
  for (QObject *child : widget->children()) {
    if (auto *action = qobject_cast<QAction *>(child)) {
      if (!action->objectName().isEmpty())
        actions.insert(action);
    } else if (auto *childWidget = qobject_cast<QWidget *>(child)) {
      CollectActions(childWidget, actions);
    }
  }
}

void ZuiShortcutMngr::CollectButtons(QObject *object, QSet<QAbstractButton *> &buttons) {
  for (QObject *child : object->children()) {
    if (!child->isWidgetType())
      continue;
    if (auto *button = qobject_cast<QAbstractButton *>(child)) {
      if (!button->objectName().isEmpty())
        buttons.insert(button);
    } else if (!child->children().isEmpty()) {
      CollectButtons(child, buttons);
    }
  }
}

void ZuiShortcutMngr::SetActionShortcuts(QWidget *widget,
                                         const QMap<QString, QStringList> &actionMap,
                                         bool triggerSingleKeys, bool watched,
                                         const QSet<QAction *> &actions) {
  for (QAction *action : actions) {
    const auto texts = actionMap.constFind(action->objectName());
    if (action->objectName().isEmpty() || texts == actionMap.constEnd())
      continue;
    QList<QKeySequence> sequences;
    for (const QString &text : texts.value())
      sequences << QKeySequence::fromString(text, QKeySequence::NativeText);
    action->setShortcuts(sequences);
    if (action->shortcutContext() == Qt::ApplicationShortcut) {
      for (const QKeySequence &sequence : sequences)
        m_applicationKeys.insert(sequence.toString(QKeySequence::PortableText));
    } else if (watched) {
      ShortcutActiveObjMap &targets = m_registered[widget];
      for (const QKeySequence &sequence : sequences)
        targets.insert(sequence, ShortcutActiveObj{action, nullptr, triggerSingleKeys});
    }
  }
}

void ZuiShortcutMngr::SetButtonShortcuts(QWidget *widget,
                                         const QMap<QString, QStringList> &buttonMap,
                                         bool watched, const QSet<QAbstractButton *> &buttons) {
  for (QAbstractButton *button : buttons) {
    const auto texts = buttonMap.constFind(button->objectName());
    if (button->objectName().isEmpty() || texts == buttonMap.constEnd() || texts->isEmpty())
      continue;
    const QKeySequence sequence = QKeySequence::fromString(texts->first(), QKeySequence::NativeText);
    button->setShortcut(sequence);
    if (watched)
      m_registered[widget].insert(sequence, ShortcutActiveObj{nullptr, button, false});
  }
}

bool ZuiShortcutMngr::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  if (m_pendingWindow && m_pendingWindow != watched)
    return QObject::eventFilter(watched, event);
  const auto registered = m_registered.find(watched);
  if (registered == m_registered.end()) {
    QTimer::singleShot(100, this, &ZuiShortcutMngr::ResetKeySequPrefix);
    return QObject::eventFilter(watched, event);
  }
  const ShortcutActiveObjMap &targets = registered.value();

  auto *keyEvent = static_cast<QKeyEvent *>(event);
  const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
  const int key = static_cast<int>(modifiers) | keyEvent->key();
  const bool pending = !m_pendingPrefix.isEmpty();
  const QKeySequence candidate = Append(m_pendingPrefix, key);

  auto found = targets.constFind(candidate);
  if (found == targets.constEnd() && !pending)
    found = targets.constFind(QKeySequence(key & ~static_cast<int>(Qt::ShiftModifier)));
  if (found != targets.constEnd()) {
    ResetKeySequPrefix();
    const bool managerTriggers =
        m_applicationKeys.contains(candidate.toString(QKeySequence::PortableText)) ||
        candidate.count() > 1 || found->triggerSingleKey;
    if (!managerTriggers) {
      event->ignore(); // Qt's own shortcut handling runs
      return true;
    }
    QCoreApplication::postEvent(this, new ObjTriggerEvent(watched, found.value()));
    event->accept();
    return true;
  }
  for (auto it = targets.constBegin(); it != targets.constEnd(); ++it) {
    if (candidate.matches(it.key()) != QKeySequence::NoMatch) {
      m_pendingPrefix = candidate;
      m_pendingWindow = watched;
      event->accept();
      return true;
    }
  }
  if (!pending)
    return QObject::eventFilter(watched, event);
  // The key breaks the pending sequence: it is swallowed.
  ResetKeySequPrefix();
  event->accept();
  return true;
}

void ZuiShortcutMngr::customEvent(QEvent *event) {
  auto *trigger = dynamic_cast<ObjTriggerEvent *>(event);
  if (!trigger || !m_registered.contains(trigger->window))
    return;
  if (trigger->target.action)
    trigger->target.action->trigger();
  else if (trigger->target.button)
    trigger->target.button->click();
}

void ZuiShortcutMngr::RegisteredWindowDestroyedSlot(QObject *obj) {
  m_registered.remove(obj);
  if (m_pendingWindow == obj)
    ResetKeySequPrefix();
}

void ZuiShortcutMngr::ResetKeySequPrefix() {
  m_pendingPrefix = QKeySequence();
  m_pendingWindow = nullptr;
}

void ZuiShortcutMngr::SetKeySequPrefix(QKeySequence ks, QObject *obj, ShortcutActiveObjMap &) {
  m_pendingPrefix = ks;
  m_pendingWindow = obj;
}
