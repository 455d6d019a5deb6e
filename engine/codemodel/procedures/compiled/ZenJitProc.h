//===- ZenJitProc.h - The compiled form of one procedure --------*- C++ -*-===//
//
// Every procedure owns one, made with its parts. It keeps whether compiled
// code is up to date and a cached answer to whether the procedure may run
// as compiled code (no breakpoints, no constructs that need the
// interpreter), compiles on demand and runs the compiled code with the call
// line's value containers.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENJITPROC_H
#define ZENGINE_CODEMODEL_ZENJITPROC_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class ZenExecInst;
struct LineInformation;
class ZenLocalValueContainerArray;
class ZenProcedure;

class ZenJitProc {
public:
  /// Answers of the cached checks.
  enum State : int32_t { StateUnknown = -1, StateNo = 0, StateYes = 1 };
  /// Status of a compiled call whose code could not be made.
  static constexpr int CompileFailed = 3;

  explicit ZenJitProc(ZenProcedure *procedure);
  virtual ~ZenJitProc();
  ZenJitProc(const ZenJitProc &) = delete;
  ZenJitProc &operator=(const ZenJitProc &) = delete;

  ZenProcedure *GetProcedure() const { return m_procedure; }

  /// `changed` marks the compiled code outdated and forgets both cached
  /// answers; false marks it up to date (end of a compilation).
  void MarkChanged(bool changed);
  bool IsCompiled() const { return m_compiled; }
  /// A breakpoint concerning the procedure changed; `active` tells whether
  /// it now blocks compiled execution. The cached answers are forgotten
  /// unless an active breakpoint meets an answer that already was no.
  void Invalidate(bool active);

  /// Whether the procedure may run as compiled code (cached).
  bool IsCompilable();
  /// IsCompilable, remembered as the answer last reported for `inst`
  /// (may be null).
  bool CheckAndReport(ZenExecInst *inst);
  /// The entry of the compiled code, compiling on demand; null while no
  /// code can be made.
  void *GetCompiledEntry(bool forInterpreter);
  /// Runs the compiled procedure with the call's value containers (in
  /// parameter order); answers a library status: 2 success, 3 when no code
  /// could be made.
  int Call(void *context, ZenLocalValueContainerArray &iconicIn,
           ZenLocalValueContainerArray &iconicOut,
           ZenLocalValueContainerArray &controlIn,
           ZenLocalValueContainerArray &controlOut);

  int32_t GetEligibilityState() const { return m_eligibility; }
  int32_t GetReportedState() const { return m_reported; }
  bool IsVarBreakpointReason() const { return m_varBreakpointReason; }
  const std::string &GetReasonText() const { return m_reasonText; }
  int64_t GetReasonLine() const { return m_reasonLine; }
  const std::string &GetJitName() const { return m_jitName; }
  /// Set by the compiler at the first compilation.
  void SetJitName(const std::string &name) { m_jitName = name; }
  /// Turns a tuple returned by compiled code into an exception and throws
  /// it; returns only the status of a tuple that could not be released. A
  /// thrown value is reported at `throwPlace` when that is known.
  int RaiseError(void *tuple, const LineInformation *throwPlace = nullptr);

private:
  /// The line that keeps the procedure from running compiled, or null.
  bool FindBlockingLine();
  /// Compiles when outdated; false, with the generator's reason, when it
  /// cannot.
  bool Generates();

  ZenProcedure *m_procedure;
  std::string m_jitName;
  // Set by the interpreter thread that compiles, read by the user
  // interface's thread.
  std::atomic<bool> m_compiled{false};
  std::atomic<int32_t> m_eligibility{StateUnknown};
  bool m_varBreakpointReason = false;
  std::string m_reasonText;
  int64_t m_reasonLine = 0;
  std::atomic<int32_t> m_reported{StateUnknown};
  std::recursive_mutex m_procLock;
  bool m_reporting = false;
};

#endif
