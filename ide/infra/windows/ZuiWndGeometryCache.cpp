#include "windows/ZuiWndGeometryCache.h"

#include "infra/settings/ZuiSettingAccess.h"

#include <memory>

namespace {
std::unique_ptr<WndGeometryCache> &Holder() {
  static std::unique_ptr<WndGeometryCache> cache;
  return cache;
}
} // namespace

WndGeometryCache *WndGeometryCache::Instance() { return Holder().get(); }

WndGeometryCache *WndGeometryCache::Create() {
  if (!Holder())
    Holder() = std::make_unique<WndGeometryCache>();
  return Holder().get();
}

void WndGeometryCache::Destroy() { Holder().reset(); }

void WndGeometryCache::WriteToStore(ZuiSettingsStore &store) const {
  for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it)
    WriteSettingValue(store, it.key(), it.value(), false);
  for (auto it = positions.constBegin(); it != positions.constEnd(); ++it)
    WriteSettingValue(store, it.key(), it.value(), false);
}
