//===- ZuiWindowSettingGroups.h - The window framework's two key-prefixed groups -===//
//
// Settings declared in these top-level groups are stored under the group's
// name, "/" and their own name; every other setting under its name alone.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUIWINDOWSETTINGGROUPS_H
#define ZUI_INFRA_SETTINGS_ZUIWINDOWSETTINGGROUPS_H

class ZuiSettingGroup;

/// "WindowLayout_2.0", made on first use.
ZuiSettingGroup *WindowLayoutGroup();
/// "Instances_2.0", made on first use.
ZuiSettingGroup *InstancesGroup();

#endif
