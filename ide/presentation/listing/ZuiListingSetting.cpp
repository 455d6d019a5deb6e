#include "listing/ZuiListingSetting.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

QVariant ListingSettingOr(const char *key, const QVariant &fallback) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Existing();
  if (!registry || !registry->GetSetting(QString::fromLatin1(key), false))
    return fallback;
  ZuiSettingsStore store;
  QVariant value;
  ReadSettingValue(store, QString::fromLatin1(key), value);
  return value;
}
