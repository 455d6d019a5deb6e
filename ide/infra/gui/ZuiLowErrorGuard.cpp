#include "gui/ZuiLowErrorGuard.h"

#include "utilities/ZenZarvik.h"

#include <atomic>

namespace {
std::atomic<bool> g_showLowErrors{true};
} // namespace

bool GetShowLowErrors() { return g_showLowErrors.load(); }
void SetShowLowErrors(bool show) { g_showLowErrors.store(show); }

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
