//===- ZuiSyncToGuiHelper.h - Running calls on the GUI thread ---*- C++ -*-===//
//
// Another thread packs a call into a helper and Execute carries it to the
// GUI thread, waits for it and rethrows its exception on the caller. Two
// queued trips per call: the action, then a flush pass that is delivered
// only after everything the action posted. One process-wide lock keeps at
// most one thread waiting for the GUI thread at a time.
//
// Unlike a plain blocking call this never hangs the process: an action that
// throws something other than ZbException is reported as error 20011, and
// once the GUI event loop has ended both passes give up within 0.05 s and
// report error 20011 ("GUI not available") instead of waiting forever.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUISYNCTOGUIHELPER_H
#define ZEPH_IDE_GUI_ZUISYNCTOGUIHELPER_H

#include "infra/ZbException.h"
#include "infra/threads/ZbWaitCondition.h"

#include <QObject>

#include <memory>
#include <mutex>

class ZuiSyncToGuiHelper {
public:
  ZuiSyncToGuiHelper();
  virtual ~ZuiSyncToGuiHelper();
  ZuiSyncToGuiHelper(const ZuiSyncToGuiHelper &) = delete;
  ZuiSyncToGuiHelper &operator=(const ZuiSyncToGuiHelper &) = delete;

  /// Runs DoAction on the GUI thread and returns when it has run; throws
  /// the action's exception here. Dropped before the connector exists.
  void Execute();
  /// The GUI-thread half.
  void RunAction();
  void ResetException();
  bool IsFlushing() const { return m_flush; }

protected:
  /// The call itself; arguments and results live in the subclass.
  virtual void DoAction() {}

private:
  bool WaitForPass();

  ZbWaitCondition m_done;
  std::unique_ptr<ZbException> m_exception;
  bool m_flush = false;
};

/// The variant for change subscriptions: the change context travels with
/// the call, and several threads may share one helper.
class ZuiSyncToGuiWithContextHelper : public ZuiSyncToGuiHelper {
public:
  void Execute(void *context);
  void *GetContext() const { return m_context; }

private:
  using ZuiSyncToGuiHelper::Execute;
  void *m_context = nullptr;
  std::recursive_mutex m_lock;
};

/// The object of the GUI thread that receives the queued calls.
class ZuiSyncToGuiHelperConnector : public QObject {
  Q_OBJECT
public:
  ZuiSyncToGuiHelperConnector();

signals:
  void DoActionInGuiThread(ZuiSyncToGuiHelper *helper);

public slots:
  void CallActionSlot(ZuiSyncToGuiHelper *helper);
};

/// Called once by the main window; the connector lives until the end.
void CreateSyncToGuiConnector();
ZuiSyncToGuiHelperConnector *GetSyncToGuiConnector();
bool IsGuiThreadFor(const ZuiSyncToGuiHelper *helper);
std::recursive_mutex &GetSyncToGuiLock();
bool IsGuiEventLoopFinished();
/// Called by the start-up code once the GUI event loop has returned.
void SetGuiEventLoopFinished();

#endif
