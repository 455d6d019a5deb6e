#include "windows/ZuiWndSettingsBase.h"

#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"
#include "windows/ZuiWndGeometryCache.h"

#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/settings/ZuiWindowSettingGroups.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QWidget>

namespace {
// One flag for all windows: showing a window may show others.
bool ShowInProgress = false;

constexpr int KindChange = -96;
constexpr int KindSave = -94;
} // namespace

ZuiWndSettingsBase::ZuiWndSettingsBase(const QString &name, QObject *window, bool deleteOnClose)
    : m_name(name), m_window(window), m_eventFilter(this) {
  if (auto *widget = qobject_cast<QWidget *>(window)) {
    Qt::WindowFlags flags = widget->windowFlags();
    flags &= ~Qt::WindowContextHelpButtonHint;
    flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    widget->setWindowFlags(flags);
    widget->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
  }
  if (window)
    window->installEventFilter(&m_eventFilter);
}

ZuiWndSettingsBase::~ZuiWndSettingsBase() {
  if (m_window) {
    m_window->removeEventFilter(&m_eventFilter);
    // The derived class is gone already: only the handlers of this class
    // may still hear the save of a close that happens here.
    m_destroying = true;
    if (!m_closed)
      CloseWindow();
    auto *sub = qobject_cast<ZuiSubWindow *>(GetSubWindow());
    if (sub && sub != m_window.data())
      sub->RemoveFromLayoutLater();
  }
  UnsubscribeAll();
}

ZuiSettingGroup *ZuiWndSettingsBase::GetGroup() {
  return ZuiSettingMngr::Instance()->AddGroup(WindowLayoutGroup(), m_name);
}

void ZuiWndSettingsBase::RegisterGeometry(const QPoint &defaultPos, const QSize &defaultSize) {
  RegisterSize(defaultSize);
  ZuiSetting *pos = ZuiSettingMngr::Instance()->AddSettingSubscribed(
      GetGroup(), PosKey(), this, &ZuiWndSettingsBase::OnPosSettingChanged, defaultPos);
  AddSetting(pos, true, true, true);
  if (!m_entries.empty() && m_entries.back().setting == pos)
    m_entries.back().ownHandler = true;
}

void ZuiWndSettingsBase::RegisterSize(const QSize &defaultSize) {
  ZuiSetting *size = ZuiSettingMngr::Instance()->AddSettingSubscribed(
      GetGroup(), SizeKey(), this, &ZuiWndSettingsBase::OnSizeSettingChanged, defaultSize);
  AddSetting(size, true, true, true);
  if (!m_entries.empty() && m_entries.back().setting == size)
    m_entries.back().ownHandler = true;
}

void ZuiWndSettingsBase::AddSetting(ZuiSetting *setting, bool read, bool saveOnAccept,
                                    bool saveOnReject) {
  if (!m_window || !setting)
    return;
  m_entries.push_back(Entry{setting, read, saveOnAccept, saveOnReject, false});
}

void ZuiWndSettingsBase::RestoreSettings(ZuiSettingsStore *store) {
  if (store) {
    ReadRegisteredSettings(*store);
    RestoreExtra(store);
    return;
  }
  ZuiSettingsStore own;
  ReadRegisteredSettings(own);
  RestoreExtra(&own);
}

void ZuiWndSettingsBase::ReadRegisteredSettings(ZuiSettingsStore &store) {
  for (const Entry &entry : m_entries)
    if (entry.read)
      entry.setting->PublishChange(&store, this);
}

void ZuiWndSettingsBase::WriteToStore(ZuiSettingsStore &store, bool accepted) {
  WriteRegisteredSettings(store, accepted);
  SaveExtra(&store, accepted);
}

void ZuiWndSettingsBase::WriteRegisteredSettings(ZuiSettingsStore &store, bool accepted) {
  for (const Entry &entry : m_entries)
    if ((accepted ? entry.saveOnAccept : entry.saveOnReject) && (entry.ownHandler || !m_destroying))
      entry.setting->PublishSave(&store, this);
}

void ZuiWndSettingsBase::SaveSettingsAccepted(bool accepted) {
  ZuiSettingsStore store;
  WriteToStore(store, accepted);
}

// Geometry ---------------------------------------------------------------

QWidget *ZuiWndSettingsBase::GetSubWindow() const {
  return qobject_cast<QWidget *>(ZuiWindowManager::GetSubWindowOrSelf(qobject_cast<QWidget *>(m_window)));
}

QWidget *ZuiWndSettingsBase::TopLevelOfSubWindow() const {
  QWidget *sub = GetSubWindow();
  return sub ? sub->window() : nullptr;
}

bool ZuiWndSettingsBase::GeometryManaged() const {
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(qobject_cast<QWidget *>(m_window));
  // Docked and tabbed windows belong to the layout.
  return !sub || !(sub->IsDocked() || sub->isTabbed());
}

void ZuiWndSettingsBase::OnSizeSettingChanged(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || !m_window || !GeometryManaged())
    return;
  if (context->GetType() == KindChange)
    ApplySize(*context->GetStore());
  else if (context->GetType() == KindSave)
    RecordCurrentSize(*context->GetStore());
}

void ZuiWndSettingsBase::OnPosSettingChanged(ZuiSettingChangeContext *context) {
  if (!context || !context->GetStore() || !m_window || !GeometryManaged())
    return;
  if (context->GetType() == KindChange)
    ApplyPos(*context->GetStore());
  else if (context->GetType() == KindSave)
    RecordCurrentPos(*context->GetStore());
}

QSize ZuiWndSettingsBase::GetStoredSize(ZuiSettingsStore &store) {
  auto read = [&] {
    if (!store.Contains(SizeKey()))
      return QSize(-1, -1);
    QVariant value;
    ReadSettingValue(store, SizeKey(), value);
    return value.toSize();
  };
  WndGeometryCache *cache = WndGeometryCache::Instance();
  if (!cache)
    return read();
  auto it = cache->sizes.find(SizeKey());
  if (it == cache->sizes.end())
    it = cache->sizes.insert(SizeKey(), read());
  return it.value();
}

QPoint ZuiWndSettingsBase::GetStoredPos(ZuiSettingsStore &store) {
  WndGeometryCache *cache = WndGeometryCache::Instance();
  if (cache && cache->positions.contains(PosKey()))
    return cache->positions.value(PosKey());
  QVariant value;
  ReadSettingValue(store, PosKey(), value);
  QPoint pos = value.toPoint();
  const bool isMain = m_window && m_window->inherits("ZuiMainWnd");
  // A window never placed opens relative to the main window.
  if (!store.Contains(PosKey()) && !isMain)
    if (QWidget *main = ZuiMainWndLink::MainWindow())
      pos += main->geometry().topLeft();
  if (cache)
    cache->positions.insert(PosKey(), pos);
  return pos;
}

void ZuiWndSettingsBase::ApplySize(ZuiSettingsStore &store) {
  if (!m_window)
    return;
  const QSize size = GetStoredSize(store);
  if (size.isValid())
    if (QWidget *top = TopLevelOfSubWindow())
      top->resize(size);
}

void ZuiWndSettingsBase::ApplyPos(ZuiSettingsStore &store) {
  if (!m_window)
    return;
  const QPoint stored = GetStoredPos(store);
  const QPoint pos = ZuiScreenMngr::CorrectWindowPos(ZuiScreenMngr::GetDesktopRect(), stored,
                                                    QGuiApplication::screenAt(stored),
                                                    ZuiScreenMngr::GetScreenRects());
  if (QWidget *top = TopLevelOfSubWindow())
    top->move(pos);
}

void ZuiWndSettingsBase::RecordCurrentSize(ZuiSettingsStore &) {
  WndGeometryCache *cache = WndGeometryCache::Instance();
  QWidget *top = TopLevelOfSubWindow();
  if (!m_window || !m_wasNormal || !top || !cache)
    return;
  cache->sizes.insert(SizeKey(), top->size());
}

void ZuiWndSettingsBase::RecordCurrentPos(ZuiSettingsStore &) {
  WndGeometryCache *cache = WndGeometryCache::Instance();
  QWidget *top = TopLevelOfSubWindow();
  if (!m_window || !m_wasNormal || !top || !top->isVisible() || !cache)
    return;
  const bool framePos = m_window->inherits("ZuiFindReplaceDlg");
  cache->positions.insert(PosKey(), framePos ? top->pos() : top->geometry().topLeft());
}

void ZuiWndSettingsBase::StoreSizeInSession(ZuiSettingsStore &store, const QSize &size, int apply) {
  if (WndGeometryCache *cache = WndGeometryCache::Instance())
    cache->sizes.insert(SizeKey(), size);
  if (apply == 1)
    ApplySize(store);
}

void ZuiWndSettingsBase::StorePosInSession(ZuiSettingsStore &store, const QPoint &pos, int apply) {
  if (WndGeometryCache *cache = WndGeometryCache::Instance())
    cache->positions.insert(PosKey(), pos);
  if (apply == 1)
    ApplyPos(store);
}

void ZuiWndSettingsBase::WriteGeometrySettings(ZuiSettingsStore &store) {
  for (const Entry &entry : m_entries) {
    const QString &name = entry.setting->GetName();
    if (name == SizeKey() || name == PosKey())
      entry.setting->PublishSave(&store, this);
  }
}

// Close protocol and events --------------------------------------------------

bool ZuiWndSettingsBase::CloseWindow() {
  if (!m_window || m_closed)
    return true;
  if (auto *veto = dynamic_cast<Zui::ICheckCloseWindowHandler *>(m_window.data()))
    if (!veto->CanCloseWindow())
      return false;
  m_closed = true;
  bool accepted = true;
  if (auto *dialog = qobject_cast<QDialog *>(m_window))
    accepted = dialog->result() != 0;
  SaveSettingsAccepted(accepted);
  if (auto *sub = qobject_cast<ZuiSubWindow *>(GetSubWindow())) {
    QWidget *hosted = sub->GetWidget();
    if (hosted && hosted->testAttribute(Qt::WA_DeleteOnClose))
      sub->RemoveFromLayoutLater();
    else
      sub->HideInLayout();
  }
  return true;
}

bool ZuiWndSettingsBase::HandleCloseKey(QKeyEvent *event) {
  if (!event || !m_window || m_window->inherits("ZuiMainWnd"))
    return false;
  auto *widget = qobject_cast<QWidget *>(m_window);
  if (widget && widget->parentWidget() && !qobject_cast<ZuiSubWindow *>(GetSubWindow()))
    return false;
  const bool closeKey = event->matches(QKeySequence::Close) ||
                        (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
                         IsCloseOnEscAllowed());
  if (!closeKey)
    return false;
  if (auto *sub = qobject_cast<ZuiSubWindow *>(GetSubWindow()))
    sub->CloseFromLayout();
  else if (QWidget *target = GetSubWindow())
    target->close();
  event->accept();
  return true;
}

bool ZuiWndSettingsBase::IsCloseOnEscAllowed() const {
  return !(m_window && m_window->property("do_not_close_wnd_on_esc").toBool());
}

void ZuiWndSettingsBase::OnWindowShown() {
  if (!m_window || ShowInProgress)
    return;
  ShowInProgress = true;
  struct Reset {
    ~Reset() { ShowInProgress = false; }
  } reset;
  if (m_closed) {
    QWidget *sub = GetSubWindow();
    m_closed = !(sub && sub->isVisible());
  }
  ZuiWindowManager::EnsureMinimumSize(qobject_cast<QWidget *>(m_window));
  m_wasNormal = IsNormalState();
}

void ZuiWndSettingsBase::OnWindowHidden() {
  if (m_wasNormal && !IsNormalState()) {
    ZuiSettingsStore store;
    WriteGeometrySettings(store);
    m_wasNormal = false;
  }
}

bool ZuiWndSettingsBase::IsNormalState() const {
  QWidget *sub = GetSubWindow();
  if (!sub || !sub->isVisible())
    return false;
  const Qt::WindowStates state = sub->window()->windowState();
  return !(state & (Qt::WindowMinimized | Qt::WindowMaximized));
}

bool ZuiWndSettingsBase::EventFilter::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_owner->m_window.data()) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (m_owner->HandleCloseKey(static_cast<QKeyEvent *>(event)))
        return true;
      break;
    case QEvent::Close:
      if (!m_owner->CloseWindow()) {
        event->ignore();
        return true;
      }
      break;
    case QEvent::Show:
      m_owner->OnWindowShown();
      break;
    case QEvent::Hide:
      m_owner->OnWindowHidden();
      break;
    default:
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}

// Per-instance settings ----------------------------------------------------

ZuiSetting *RegisterInstanceSetting(ZuiWndSettingsBase *, const QString &key,
                                    const QString &instanceName, const QVariant &defaultValue) {
  return ZuiSettingMngr::Instance()->AddSetting(InstancesGroup(),
                                                instanceName + QLatin1Char('_') + key, defaultValue);
}

void WriteInstanceSettingOfWindow(ZuiWndSettingsBase *settings, const QString &key, QWidget *widget,
                                  const QVariant &value) {
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(widget);
  if (!sub)
    return;
  WriteInstanceSetting(settings, key, sub->GetUniqueName(), value);
}

void WriteInstanceSetting(ZuiWndSettingsBase *, const QString &key, const QString &instanceName,
                          const QVariant &value) {
  ZuiSettingsStore store;
  WriteSettingValueNotify(store, instanceName + QLatin1Char('_') + key, value);
}
