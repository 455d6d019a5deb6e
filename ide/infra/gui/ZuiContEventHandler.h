//===- ZuiContEventHandler.h - Long GUI jobs in steps -----------*- C++ -*-===//
//
// A job that would block the GUI thread runs one short step per custom
// event it posts to itself; pending events (input, paints, timers) are
// served between two steps. A step never starts while another step of the
// same handler, or ProcessPendingEvents, is running.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUICONTEVENTHANDLER_H
#define ZEPH_IDE_GUI_ZUICONTEVENTHANDLER_H

#include <QObject>

class ZuiContEventHandler : public QObject {
public:
  explicit ZuiContEventHandler(bool deleteWhenDone);
  ~ZuiContEventHandler() override;

  /// False, and nothing else, when the job runs already.
  bool Start();
  /// Ends the job; the pending step event normally finishes it before
  /// this returns.
  void Stop();
  bool IsRunning() const { return m_running; }
  bool IsFinished() const { return m_finished; }
  int GetStepCount() const { return m_stepCount; }

protected:
  /// Called once when the job ends.
  virtual void Finished() {}
  /// One step; false when the job is done.
  virtual bool Step() = 0;
  void customEvent(QEvent *event) override;

private:
  void PostStep();

  bool m_running = false;
  bool m_finished = true;
  bool m_deleteWhenDone;
  int m_stepCount = 0;
  bool m_inStep = false;
};

#endif
