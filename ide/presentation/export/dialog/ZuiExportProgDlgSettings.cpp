#include "presentation/export/dialog/ZuiExportProgDlgSettings.h"

#include "infra/notify/ZbChangeContext.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "presentation/export/ExportPluginSwitch.h"

#include <QVariant>

namespace {

/// One key: where its value lives in the state (one of the three member
/// pointers; none for the plug-in switch) and its default.
struct Key {
  const char *name;
  QString ZuiExportProgDlgState::*text;
  int ZuiExportProgDlgState::*number;
  bool ZuiExportProgDlgState::*flag;
};

using S = ZuiExportProgDlgState;

// Registration order, which is also the order of restoring and saving.
const Key kKeys[] = {
    {"ExportLastDir", &S::lastDir, nullptr, nullptr},
    {"ExportLastFormat", &S::lastFormat, nullptr, nullptr},
    {"ExportLastFormatNew", &S::lastFormatNew, nullptr, nullptr},
    {"ExportProgRange", nullptr, &S::range, nullptr},
    {"ExportLocalProcBody", nullptr, nullptr, &S::localProcBody},
    {"ExportProgExternalProcBody", nullptr, nullptr, &S::externalProcBody},
    {"ExportReferencedExternal", nullptr, nullptr, &S::referencedExternal},
    {"ExportDestination", &S::destination, nullptr, nullptr},
    {"ExportIfNewer", nullptr, nullptr, &S::ifNewer},
    {"ExportWindowExport", nullptr, &S::windowExport, nullptr},
    {"ExportProgEncoding", nullptr, &S::encoding, nullptr},
    {"ExportNamespace", &S::nameSpace, nullptr, nullptr},
    {"ExportProgDlgKeepOpen", nullptr, nullptr, &S::keepOpen},
    {"ExportOpPluginCode", nullptr, nullptr, nullptr},
};

QVariant DefaultOf(const Key &key) {
  static const ZuiExportProgDlgState defaults;
  // The last directory has no default: it reads as empty text.
  if (key.text == &S::lastDir)
    return QVariant();
  if (key.text)
    return defaults.*key.text;
  if (key.number)
    return defaults.*key.number;
  if (key.flag)
    return defaults.*key.flag;
  return false;
}

const Key *FindKey(const QString &name) {
  for (const Key &key : kKeys)
    if (name == QLatin1String(key.name))
      return &key;
  return nullptr;
}

// Known to the registry before the dialog first opens.
void RegisterExportProgDlgSettings() { ZuiExportProgDlgSettings settings(nullptr); }

const int registered = ZuiSettingMngr::QueueRegistration(&RegisterExportProgDlgSettings);

} // namespace

ZuiExportProgDlgSettings::ZuiExportProgDlgSettings(ZuiExportProgDlgState *state) : state(state) {
  (void)registered;
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  ZuiSettingGroup *group = registry->AddGroupByName(GroupPath());
  for (const Key &key : kKeys)
    registry->AddSettingSubscribed(group, QLatin1String(key.name), this, &ZuiExportProgDlgSettings::OnSetting,
                                   DefaultOf(key));
}

ZuiExportProgDlgSettings::~ZuiExportProgDlgSettings() = default;

void ZuiExportProgDlgSettings::Restore(ZuiSettingsStore &store) {
  for (const Key &key : kKeys)
    PublishSettingChange(store, QLatin1String(key.name), this);
}

void ZuiExportProgDlgSettings::Save(ZuiSettingsStore &store) {
  for (const Key &key : kKeys)
    PublishSettingSave(store, QLatin1String(key.name), this);
}

void ZuiExportProgDlgSettings::OnSetting(ZuiSettingChangeContext *context) {
  ZuiSettingsStore *store = context->GetStore();
  const Key *key = context->GetSetting() ? FindKey(context->GetSetting()->GetName()) : nullptr;
  if (!store || !key)
    return;
  const QString name = QLatin1String(key->name);
  if (context->GetType() == ZbChangeContext::Change) {
    if (!key->text && !key->number && !key->flag) {
      SetExportOpPluginCode(ReadSettingBool(*store, name));
      return;
    }
    if (!state)
      return;
    if (key->text)
      ReadSettingStringTo(*store, name, state->*key->text);
    else if (key->number)
      ReadSettingIntTo(*store, name, state->*key->number);
    else
      ReadSettingBoolTo(*store, name, state->*key->flag);
  } else if (context->GetType() == ZbChangeContext::Save) {
    if (!key->text && !key->number && !key->flag) {
      WriteSettingValue(*store, name, GetExportOpPluginCode(), false);
      return;
    }
    if (!state)
      return;
    if (key->text)
      WriteSettingStringNotify(*store, name, state->*key->text, false);
    else if (key->number)
      WriteSettingValue(*store, name, state->*key->number, false);
    else
      WriteSettingValue(*store, name, state->*key->flag, false);
  }
}
