//===- ZenProcLineMarks.cpp - Breakpoint, bookmark and run-to marker ------===//

#include "codemodel/lines/ZenAssistantRecord.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenBookmark.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenLineBreakpoint.h"
#include "execution/ZenProcCall.h"

#include <cstdint>

namespace {
// Interpreter threads read a line's breakpoint inside their steps, which
// hold the edit lock; changes take it too.
ZenExecInstEditMutex::LockGuard LockEdits() {
  if (ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance())
    return mutex->Lock();
  return ZenExecInstEditMutex::LockGuard();
}
} // namespace

// Breakpoint -----------------------------------------------------------------

void ZenProcLine::SetBreakpoint(bool on) {
  if (!IsExecutable())
    return;
  {
    ZenExecInstEditMutex::LockGuard guard = LockEdits();
    if (on) {
      if (!m_breakpoint.load())
        new ZenLineBreakpoint(this, nullptr); // attaches itself
    } else if (ZenLineBreakpoint *breakpoint = m_breakpoint.load()) {
      delete breakpoint; // unlinks itself
    }
  }
  if (m_procedure)
    if (ZenJitProc *compiled = m_procedure->GetJitProc())
      compiled->Invalidate(IsBreakpointActive() && CanExecute(false));
}

void ZenProcLine::SetBreakpointLike(const ZenBreakpoint *pattern) {
  if (!IsExecutable())
    return;
  {
    ZenExecInstEditMutex::LockGuard guard = LockEdits();
    ZenLineBreakpoint *breakpoint = m_breakpoint.load();
    if (!pattern)
      delete breakpoint;
    else if (breakpoint)
      breakpoint->CopySettings(pattern);
    else
      new ZenLineBreakpoint(this, pattern);
  }
  if (m_procedure)
    if (ZenJitProc *compiled = m_procedure->GetJitProc())
      compiled->Invalidate(IsBreakpointActive() && CanExecute(false));
}

bool ZenProcLine::IsBreakpointActive() const {
  ZenLineBreakpoint *breakpoint = m_breakpoint.load();
  return breakpoint && breakpoint->IsEnabled();
}

void ZenProcLine::OnBreakpointCreated(ZenLineBreakpoint *breakpoint) {
  m_breakpoint.store(breakpoint);
  Notify(BreakpointRemoved);
}

void ZenProcLine::OnBreakpointRemoved() {
  if (!m_breakpoint.exchange(nullptr))
    return;
  Notify(BreakpointRemoved);
}

// Bookmark -------------------------------------------------------------------

void ZenProcLine::SetBookmark(bool on) {
  if (on) {
    if (m_bookmark)
      return;
    m_bookmark = new ZenBookmark(this);
    Notify(BookmarkChanged);
  } else if (m_bookmark) {
    delete m_bookmark; // unlinks itself
  }
}

void ZenProcLine::OnBookmarkRemoved() {
  if (!m_bookmark)
    return;
  m_bookmark = nullptr;
  Notify(BookmarkChanged);
}

// Stopping -------------------------------------------------------------------

ZenProcCall *ZenProcLine::RunToAnyCall() {
  return reinterpret_cast<ZenProcCall *>(~uintptr_t(0));
}

bool ZenProcLine::IsStopPoint(const ZenProcCall *call) const {
  if (IsBreakpointActive())
    return true;
  ZenProcCall *marker = m_runToMarker.load();
  if (marker && (marker == RunToAnyCall() || marker == call))
    return true;
  return call && call->GetStopAfterLine();
}

// Life cycle -----------------------------------------------------------------

void ZenProcLine::SetMarksAttached(bool attached) {
  if (ZenLineBreakpoint *breakpoint = m_breakpoint.load())
    breakpoint->SetAttached(attached);
  if (m_bookmark)
    m_bookmark->SetAttached(attached);
}

void ZenProcLine::DeleteMarks() {
  ZenAssistantRecord *record = m_assistantRecord;
  m_assistantRecord = nullptr;
  delete record;
  ZenLineBreakpoint *breakpoint = nullptr;
  {
    ZenExecInstEditMutex::LockGuard guard = LockEdits();
    breakpoint = m_breakpoint.exchange(nullptr);
  }
  delete breakpoint;
  ZenBookmark *bookmark = m_bookmark;
  m_bookmark = nullptr;
  delete bookmark;
  m_runToMarker.store(nullptr);
}

void ZenProcLine::CopyMarks(const ZenProcLine &other) {
  if (other.m_assistantRecord)
    m_assistantRecord = new ZenAssistantRecord(*other.m_assistantRecord);
}
