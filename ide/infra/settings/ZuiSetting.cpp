#include "infra/settings/ZuiSetting.h"

#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingGroup.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QStringList>
#include <QtGlobal>

namespace {

// INI files hand every plain value back as text; a bool must be one of the
// words QSettings writes, not any non-empty text.
bool TextToBool(const QString &text, bool &out) {
  const QString word = text.trimmed().toLower();
  if (word == QLatin1String("true") || word == QLatin1String("1")) {
    out = true;
    return true;
  }
  if (word == QLatin1String("false") || word == QLatin1String("0")) {
    out = false;
    return true;
  }
  return false;
}

bool ConvertLike(const QVariant &stored, const QVariant &model, QVariant &out) {
  if (!model.isValid() || stored.userType() == model.userType()) {
    out = stored;
    return true;
  }
  if (model.userType() == QMetaType::Bool && stored.userType() == QMetaType::QString) {
    bool value = false;
    if (!TextToBool(stored.toString(), value))
      return false;
    out = value;
    return true;
  }
  QVariant converted = stored;
  if (!converted.convert(model.userType()))
    return false;
  out = converted;
  return true;
}

} // namespace

ZuiSetting::ZuiSetting(const QString &name, const QVariant &defaultValue,
                       ZuiSettingGroup *group, bool cached)
    : m_group(group), m_name(name), m_default(defaultValue), m_cached(cached) {
  if (m_group)
    m_group->m_settings.insert(m_name, this);
}

ZuiSetting::~ZuiSetting() {
  if (m_group) {
    auto it = m_group->m_settings.find(m_name);
    if (it != m_group->m_settings.end() && it.value() == this)
      m_group->m_settings.erase(it);
  }
}

QString ZuiSetting::GetKey() const {
  QString key = m_name;
  for (const ZuiSettingGroup *group = m_group; group; group = group->GetParent())
    if (group->HasKeyPrefix())
      key = group->GetName() + QLatin1Char('/') + key;
  return key;
}

bool ZuiSetting::ReadStoredValue(ZuiSettingsStore &source, QVariant &out) const {
  const QVariant raw = source.Value(GetKey(), QVariant());
  if (!raw.isValid()) {
    out = QVariant();
    return true;
  }
  return ConvertLike(raw, m_default, out);
}

QVariant ZuiSetting::GetValue(ZuiSettingsStore &store) {
  if (m_cached && m_cachedValue.isValid())
    return m_cachedValue;
  QVariant value;
  if (!ReadStoredValue(store, value)) {
    // A word where a number belongs must not become 0: the default holds.
    if (!m_reportedUnreadable) {
      m_reportedUnreadable = true;
      qWarning("Setting '%s' holds '%s', which is no %s; the default '%s' is used",
               qUtf8Printable(GetKey()),
               qUtf8Printable(store.Value(GetKey(), QVariant()).toString()),
               m_default.typeName(), qUtf8Printable(m_default.toString()));
    }
    value = QVariant();
  }
  m_cachedValue = value.isValid() ? value : m_default;
  return m_cachedValue;
}

void ZuiSetting::SetValue(ZuiSettingsStore &store, const QVariant &value, bool notify) {
  if (value == m_cachedValue && value.isValid() == m_cachedValue.isValid())
    return;
  m_cachedValue = value;
  if (value == m_default && (value.isValid() == m_default.isValid()))
    store.Remove(GetKey());
  else
    store.SetValue(GetKey(), value);
  if (notify)
    PublishChange(&store, nullptr);
}

void ZuiSetting::Load(ZuiSettingsStore &store, ZuiSettingsStore &source, bool quiet) {
  QVariant value;
  if (!ReadStoredValue(source, value) || !value.isValid())
    return;
  if (!quiet)
    PublishSave(&store, nullptr);
  SetValue(store, value, !quiet);
}

void ZuiSetting::Save(ZuiSettingsStore &store, ZuiSettingsStore &target) {
  PublishSave(&store, nullptr);
  target.SetValue(GetKey(), GetValue(store));
}

void ZuiSetting::Publish(int kind, ZuiSettingsStore *store, ZbSubscriber *target) {
  if (!m_publisher.CanNotify())
    return;
  m_publisher.Notify(new ZuiSettingChangeContext(kind, this, store), target);
}

void ZuiSetting::PublishChange(ZuiSettingsStore *store, ZbSubscriber *target) {
  Publish(ZbChangeContext::Change, store, target);
}

void ZuiSetting::PublishSave(ZuiSettingsStore *store, ZbSubscriber *target) {
  Publish(ZbChangeContext::Save, store, target);
}
