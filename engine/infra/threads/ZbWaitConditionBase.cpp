#include "infra/threads/ZbWaitConditionBase.h"

ZbWaitConditionBase::ZbWaitConditionBase() {
  ZpMutexInit(&m_mutex);
  ZpConditionInit(&m_condition);
}

ZbWaitConditionBase::~ZbWaitConditionBase() {
  ZpMutexDestroy(&m_mutex);
  ZpConditionDestroy(&m_condition);
}

void ZbWaitConditionBase::SetState(bool) {}

void ZbWaitConditionBase::Wait() {
  ZpMutexLock(&m_mutex);
  while (IsWaiting())
    ZpConditionWait(&m_condition, &m_mutex);
  ZpMutexUnlock(&m_mutex);
}

void ZbWaitConditionBase::Signal() {
  ZpMutexLock(&m_mutex);
  SetState(false);
  ZpConditionSignal(&m_condition);
  ZpMutexUnlock(&m_mutex);
}

bool ZbWaitConditionBase::TimedWait(double seconds) {
  ZpMutexLock(&m_mutex);
  while (IsWaiting()) {
    if (ZpConditionTimedWait(&m_condition, &m_mutex, seconds) == Z_TIMEOUT) {
      ZpMutexUnlock(&m_mutex);
      return false;
    }
  }
  ZpMutexUnlock(&m_mutex);
  return true;
}
