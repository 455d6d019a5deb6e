//===- ZuiGlobalSwitches.h - Program-wide values the settings apply -===//
//
// Written by the global settings' change handlers and the start-up, read by
// their owners on every use (possibly from other threads, hence atomics).
// The engine's own switches live in the engine and are set through its
// setters.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUIGLOBALSWITCHES_H
#define ZUI_INFRA_SETTINGS_ZUIGLOBALSWITCHES_H

#include <atomic>

/// "AutoSaveOnExec": the run commands save modified files first.
extern std::atomic<bool> AutoSaveSwitch;
/// "DispStringValuesQuoted": string values are shown in quotes.
extern std::atomic<bool> QuotedStringsSwitch;
/// "MousePrecision": decimals of the mouse position read-out.
extern std::atomic<int> MousePrecisionValue;
/// "MouseSpinningZoomIn": the wheel direction that zooms in.
extern std::atomic<bool> WheelZoomInSwitch;
/// "OpenOffsetRow" and "OpenOffsetColumn": where new graphics windows open.
struct ZuiOpenOffset {
  std::atomic<int> row{100};
  std::atomic<int> column{0};
};
extern ZuiOpenOffset GraphicsWndOpenOffset;
/// "ExpUserNoOperatorComment": no "not recommended" warning for operators.
extern std::atomic<bool> NoOperatorCommentSwitch;
/// "ExpUserDispMemUsage": the status bar shows the memory in use.
extern std::atomic<bool> DispMemUsageSwitch;
/// "ExpUserShowLowError": the library's low-level errors are reported.
extern std::atomic<bool> LowLevelErrorSwitch;

#endif
