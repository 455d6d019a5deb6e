//===- ZuiSettingChangeContext.h - What a setting tells its subscribers -===//
//
// Kind -96 (change): re-read the value and apply it. Kind -94 (save): write
// the live state into the setting now. The store handle is the one the
// publisher was working with; it is valid only during the delivery.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUISETTINGCHANGECONTEXT_H
#define ZUI_INFRA_SETTINGS_ZUISETTINGCHANGECONTEXT_H

#include "infra/notify/ZbChangeContext.h"

class ZuiSetting;
class ZuiSettingsStore;

class ZuiSettingChangeContext : public ZbChangeContext {
public:
  explicit ZuiSettingChangeContext(int32_t type, ZuiSetting *setting = nullptr,
                                   ZuiSettingsStore *store = nullptr)
      : ZbChangeContext(type, 0), m_setting(setting), m_store(store) {}

  ZuiSetting *GetSetting() const { return m_setting; }
  ZuiSettingsStore *GetStore() const { return m_store; }

private:
  ZuiSetting *m_setting;
  ZuiSettingsStore *m_store;
};

#endif
