//===- ZuiMainWndRuntime.h - What the main window keeps running -*- C++ -*-===//
//
// The main window's share of the running environment: the file tracker
// that watches the loaded program's files with the handler that asks about
// outside changes, the subscription to the current program (title), and
// the count of running interpreter threads.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIMAINWNDRUNTIME_H
#define ZEPH_IDE_CLIENT_ZUIMAINWNDRUNTIME_H

#include "infra/notify/ZbSubscriber.h"

#include <QString>

#include <atomic>
#include <memory>

class IFileTracker;
class ZbChangeContext;
class ZenExternProcMngr;
class ZenProgram;
class ZuiFileChangeHandler;
class ZuiMainWnd;

class ZuiMainWndRuntime : public ZbSubscriber {
public:
  explicit ZuiMainWndRuntime(ZuiMainWnd *window);
  ~ZuiMainWndRuntime() override;

  /// Follows `program`'s changes (title, tracked files).
  void FollowProgram(ZenProgram *program);
  /// Follows the external-procedure manager that exists now, if another
  /// one than before: an opened procedure file clears the operator window.
  void FollowExternProcs();
  /// The tracker watches the files of the current program.
  void TrackProgramFiles();
  void ExcludeFromTracking(const QString &fileName);
  void IncludeInTracking(const QString &fileName);

  IFileTracker *GetTracker() const { return tracker.get(); }
  ZuiFileChangeHandler *GetChangeHandler() const { return changeHandler.get(); }

  int runningThreads = 0;
  // The managers made for this window (compared, never dereferenced).
  const void *execution = nullptr;
  const void *activeProc = nullptr;

private:
  void OnProgramChange(ZbChangeContext *context);
  void OnExternProcChange(ZbChangeContext *context);
  /// The operator window forgets the call it composed (GUI thread, later).
  void ForgetComposedCall();

  ZuiMainWnd *window;
  ZenProgram *program = nullptr;
  // The followed manager; null once it died (it says so before it goes).
  std::atomic<ZenExternProcMngr *> externals{nullptr};
  // A burst of opened procedures clears the operator window once; shared
  // with the queued clearing, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> operatorClearPending =
      std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<IFileTracker> tracker;
  std::unique_ptr<ZuiFileChangeHandler> changeHandler;
};

#endif
