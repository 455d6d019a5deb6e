#include "gui/ZuiContEventHandler.h"

#include "gui/ZuiGlobal.h"

#include <QCoreApplication>
#include <QEvent>

ZuiContEventHandler::ZuiContEventHandler(bool deleteWhenDone)
    : m_deleteWhenDone(deleteWhenDone) {}

ZuiContEventHandler::~ZuiContEventHandler() {
  m_deleteWhenDone = false;
  Stop();
}

bool ZuiContEventHandler::Start() {
  if (m_running)
    return false;
  m_running = true;
  m_finished = false;
  m_stepCount = 0;
  PostStep();
  return true;
}

void ZuiContEventHandler::Stop() {
  m_running = false;
  if (!m_finished)
    ProcessPendingEvents(true);
}

void ZuiContEventHandler::PostStep() {
  QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::NormalEventPriority);
}

void ZuiContEventHandler::customEvent(QEvent *) {
  if (m_running) {
    bool done = false;
    if (!IsProcessingPendingEvents() && !m_inStep) {
      ++m_stepCount;
      m_inStep = true;
      done = !Step();
      m_inStep = false;
      if (!done)
        ProcessPendingEvents(true);
    }
    if (!done && m_running) {
      PostStep();
      return;
    }
  }
  m_finished = true;
  Finished();
  if (m_deleteWhenDone)
    delete this;
  else
    m_running = false;
}
