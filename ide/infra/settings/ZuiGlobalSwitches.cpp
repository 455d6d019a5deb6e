#include "infra/settings/ZuiGlobalSwitches.h"

// Start at the registered defaults, so that a value read before the
// start-up applied the settings file is still the documented one.
std::atomic<bool> AutoSaveSwitch{false};
std::atomic<bool> QuotedStringsSwitch{true};
std::atomic<int> MousePrecisionValue{0};
std::atomic<bool> WheelZoomInSwitch{false};
ZuiOpenOffset GraphicsWndOpenOffset;
std::atomic<bool> NoOperatorCommentSwitch{false};
std::atomic<bool> DispMemUsageSwitch{false};
std::atomic<bool> LowLevelErrorSwitch{false};
