#include "gui/ZuiLowErrorGuard.h"

#include "infra/settings/ZuiGlobalSwitches.h"
#include "utilities/library/ZenZarvik.h"

// The switch that the global settings' handler of "ExpUserShowLowError" sets.
bool GetShowLowErrors() { return LowLevelErrorSwitch.load(); }
void SetShowLowErrors(bool show) { LowLevelErrorSwitch.store(show); }

class ZuiLowErrorGuard::PrivateSetSystemGuard : public ZenZarvik::SetSystemGuard {
public:
  PrivateSetSystemGuard()
      : SetSystemGuard("do_low_error", "false"), m_savedShow(GetShowLowErrors()) {
    SetShowLowErrors(false);
  }
  ~PrivateSetSystemGuard() override { SetShowLowErrors(m_savedShow); }

private:
  bool m_savedShow;
};

ZuiLowErrorGuard::ZuiLowErrorGuard() : m_guard(std::make_unique<PrivateSetSystemGuard>()) {}

ZuiLowErrorGuard::~ZuiLowErrorGuard() = default;
