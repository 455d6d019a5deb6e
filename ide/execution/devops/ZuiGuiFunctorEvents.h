//===- ZuiGuiFunctorEvents.h - Calls posted to the GUI thread ---*- C++ -*-===//
//
// Fire-and-forget calls for reports that arrive on any thread and must not
// wait for the GUI (progress, low-level error questions). Each kind of call
// has its own event type; the replacing post drops the calls of that type
// still waiting, so at most one of them is pending.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_DEVOPS_ZUIGUIFUNCTOREVENTS_H
#define ZEPH_IDE_DEVOPS_ZUIGUIFUNCTOREVENTS_H

#include <QEvent>

#include <functional>

/// Creates the GUI-thread receiver (call on the GUI thread); idempotent.
void CreateGuiFunctorReceiver();
/// False when there is no receiver (the call is dropped).
bool PostFunctorEvent(QEvent::Type type, std::function<void()> call);
bool PostReplacingFunctorEvent(QEvent::Type type, std::function<void()> call);

#endif
