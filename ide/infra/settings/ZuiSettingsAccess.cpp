#include "infra/settings/ZuiSettingsAccess.h"

#include "infra/settings/ZuiStoreSettings.h"

namespace {
std::unique_ptr<ZuiSettingsAccess> &Installed() {
  static std::unique_ptr<ZuiSettingsAccess> access;
  return access;
}
} // namespace

ZuiSettingsAccess::~ZuiSettingsAccess() = default;

ZuiSettingsAccess &ZuiSettingsAccess::Current() {
  auto &access = Installed();
  if (!access)
    access = std::make_unique<ZuiStoreSettings>();
  return *access;
}

void ZuiSettingsAccess::Install(std::unique_ptr<ZuiSettingsAccess> access) {
  Installed() = std::move(access);
}
