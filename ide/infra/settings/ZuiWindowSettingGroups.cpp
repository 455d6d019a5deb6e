#include "infra/settings/ZuiWindowSettingGroups.h"

#include "infra/settings/ZuiSettingMngr.h"

namespace {

const char *const kLayoutVersion = "2.0";

ZuiSettingGroup *KeyPrefixGroup(const char *prefix) {
  ZuiSettingGroup *group = ZuiSettingMngr::Instance()->AddGroupByName(
      QLatin1String(prefix) + QLatin1String(kLayoutVersion));
  group->SetKeyPrefix(true);
  return group;
}

} // namespace

ZuiSettingGroup *WindowLayoutGroup() { return KeyPrefixGroup("WindowLayout_"); }

ZuiSettingGroup *InstancesGroup() { return KeyPrefixGroup("Instances_"); }
