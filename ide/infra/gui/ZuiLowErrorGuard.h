//===- ZuiLowErrorGuard.h - Silencing expected library errors ---*- C++ -*-===//
//
// While a guard lives, the vision library reports no low-level errors and
// the execution manager's low-level error callback shows none. Guards nest;
// each restores what it found.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUILOWERRORGUARD_H
#define ZEPH_IDE_GUI_ZUILOWERRORGUARD_H

#include <memory>

/// The cached value of the setting "ExpUserShowLowError" that the low-level
/// error callback reads; kept current by the global settings.
bool GetShowLowErrors();
void SetShowLowErrors(bool show);

class ZuiLowErrorGuard {
public:
  ZuiLowErrorGuard();
  virtual ~ZuiLowErrorGuard();
  ZuiLowErrorGuard(const ZuiLowErrorGuard &) = delete;
  ZuiLowErrorGuard &operator=(const ZuiLowErrorGuard &) = delete;

private:
  class PrivateSetSystemGuard;
  std::unique_ptr<PrivateSetSystemGuard> m_guard;
};

#endif
