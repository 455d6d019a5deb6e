// dev_set_preferences and dev_get_preferences: the few preferences a
// running program may read and change. Three live as the execution
// manager's flags, three as settings.

#include "devops/ZuiDevOperatorHandler.h"

#include "devops/ZuiDevBoolValue.h"
#include "devops/ZuiDevParamCheck.h"
#include "execution/ZuiExecMngr.h"
#include "gui/ZuiGlobal.h"
#include "infra/ZenException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <zarvik/ztuple.h>

#include <cstring>
#include <string>

using namespace ZuiDevParamCheck;

namespace {
const char *const kOnlyStrings = "Input parameter %d ('%s') must contain only strings";
const char *const kUnknownName = "Input parameter %d ('%s') contains an unknown preference name at index %ld";

struct Preference {
  const char *name;
  void (ZuiExecMngr::*set)(bool);
  bool (ZuiExecMngr::*get)() const;
  const char *settingKey;
};

const Preference kPreferences[] = {
    {"graphics_window_context_menu", &ZuiExecMngr::SetFlag2002, &ZuiExecMngr::GetFlag2002, nullptr},
    {"graphics_window_mouse_wheel", &ZuiExecMngr::SetFlag2003, &ZuiExecMngr::GetFlag2003, nullptr},
    {"graphics_window_tool_tip", &ZuiExecMngr::SetFlag2004, &ZuiExecMngr::GetFlag2004, nullptr},
    {"suppress_handled_exceptions_dlg", nullptr, nullptr, "ExpUserSuppressErrMsgBox"},
    {"exec_procs_jit_compiled", nullptr, nullptr, "ExpUserExecProcsJitCompiled"},
    {"highlight_modified_variables", nullptr, nullptr, "VarWndHighlightModifiedVariablesEnabled"},
};

// The preference named by element `index`; names are compared exactly.
const Preference &PreferenceAt(const Zctuple &names, Zlong index) {
  if (ElemType(names, index) != Z_TYPE_STRING)
    Throw(21063, 1201, kOnlyStrings, {"1", "PreferenceNames"});
  const char *name = F_get_s(&names, index);
  for (const Preference &preference : kPreferences)
    if (std::strcmp(preference.name, name) == 0)
      return preference;
  Throw(21064, 1301, kUnknownName, {"1", "PreferenceNames", std::to_string(index)});
}

bool ReadPreference(ZuiExecMngr &execution, const Preference &preference) {
  if (preference.get)
    return (execution.*preference.get)();
  ZuiSettingsStore store;
  return ReadSettingBool(store, QString::fromLatin1(preference.settingKey));
}

void WritePreference(ZuiExecMngr &execution, const Preference &preference, bool value) {
  if (preference.set)
    (execution.*preference.set)(value);
  else
    SetBoolSettingNotify(ZuiSettingsAccess::Current(), QString::fromLatin1(preference.settingKey), value);
}
} // namespace

int ZuiDevOperatorHandler::DevSetPreferences(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return 1;
  const Zlong names = in[0].length;
  const Zlong values = in[1].length;
  if (values != 1 && values != names)
    Throw(21062, 1402,
          "Input parameter %d ('%s') must evaluate to one single value or have the same number of values as "
          "parameter %d ('%s')",
          {"2", "PreferenceValues", "1", "PreferenceNames"});
  for (Zlong i = 0; i < names; ++i) {
    const Preference &preference = PreferenceAt(in[0], i);
    const Zlong v = values == names ? i : 0;
    bool value;
    try {
      value = TupleElemToBool(in[1], 1, v);
    } catch (ZenException &error) {
      const char *format =
          error.GetCode() == 21063
              ? "The value of the input parameter %d ('%s') at index %ld has the wrong type for the generic "
                "preference parameter '%s'"
              : "The value of the input parameter %d ('%s') at index %ld is not valid for the generic preference "
                "parameter '%s'";
      error.SetMessage(FillFormat(format, {"2", "PreferenceValues", std::to_string(i), preference.name}));
      throw;
    }
    WritePreference(*execution, preference, value);
  }
  return 2;
}

int ZuiDevOperatorHandler::DevGetPreferences(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (!execution)
    return 1;
  const Zlong names = in[0].length;
  F_create_tuple(&out[0], names);
  for (Zlong i = 0; i < names; ++i)
    F_set_s(&out[0], ReadPreference(*execution, PreferenceAt(in[0], i)) ? "true" : "false", i);
  return 2;
}
