//===- ZuiOperatorProgress.h - Progress of long library operators -*- C++ -*-===//
//
// The library reports the progress of long operators through one callback
// for the whole process. A thread that wants its own operators' progress
// binds a handler for a while (ZuiOperatorCallbackScope); every other
// report goes to the status bar as "Running operator <name>" with a bar
// while a fraction is reported. Reports come from any thread: the status
// bar route only posts to the GUI thread, and at most one progress update
// waits there at a time (the newest).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIOPERATORPROGRESS_H
#define ZEPH_IDE_DEVOPS_ZUIOPERATORPROGRESS_H

#include <QString>

#include <cstdint>
#include <thread>

class ZuiOperatorCallbackHandler {
public:
  virtual ~ZuiOperatorCallbackHandler() = default;
  virtual void ExecuteWithValues(float progress, const char *message) = 0;
};

/// Sends this thread's progress reports to `handler` while it lives
/// (nothing for a null handler); the newest scope of a thread wins.
class ZuiOperatorCallbackScope {
public:
  explicit ZuiOperatorCallbackScope(ZuiOperatorCallbackHandler *handler);
  ~ZuiOperatorCallbackScope();
  ZuiOperatorCallbackScope(const ZuiOperatorCallbackScope &) = delete;
  ZuiOperatorCallbackScope &operator=(const ZuiOperatorCallbackScope &) = delete;

  uint64_t GetThreadId() const { return m_threadId; }
  ZuiOperatorCallbackHandler *GetHandler() const { return m_handler; }

private:
  uint64_t m_threadId;
  ZuiOperatorCallbackHandler *m_handler;
};

/// Gives the library the callback once (on the GUI thread, at start-up);
/// later calls do nothing. Throws the library's error when it refuses.
void InstallOperatorProgressCallback();
/// The callback itself: `id` names the thread the operator runs for;
/// progress -2.0 ends the operator, -10.0 resets the status bar. Returns 0.
int OperatorProgressCallback(intptr_t id, const char *operatorName, double progress, const char *message);
/// The id the library passes for the calling thread.
uint64_t CurrentProgressThreadId();

#endif
