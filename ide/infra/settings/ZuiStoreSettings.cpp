#include "infra/settings/ZuiStoreSettings.h"

#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QColor>
#include <QList>

Q_DECLARE_METATYPE(QList<QColor>)

namespace {

bool IsColorList(const QVariant &value) { return value.userType() == qMetaTypeId<QList<QColor>>(); }

ZuiSetting *Declared(const QString &key) {
  return ZuiSettingMngr::Instance()->GetSetting(key, true);
}

} // namespace

ZuiStoreSettings::ZuiStoreSettings() { ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance()); }

QVariant ZuiStoreSettings::Read(const QString &key, const QVariant &) const {
  ZuiSettingsStore store;
  const QVariant value = Declared(key)->GetValue(store);
  if (!IsColorList(value))
    return value;
  QVariantList list;
  for (const QColor &color : value.value<QList<QColor>>())
    list.append(color);
  return list;
}

void ZuiStoreSettings::Write(const QString &key, const QVariant &value, bool notify) {
  ZuiSetting *setting = Declared(key);
  ZuiSettingsStore store;
  if (!IsColorList(setting->GetDefault()) || IsColorList(value)) {
    setting->SetValue(store, value, notify);
    return;
  }
  QList<QColor> colors;
  for (const QVariant &entry : value.toList())
    colors.append(entry.value<QColor>());
  setting->SetValue(store, QVariant::fromValue(colors), notify);
}
