//===- ZuiNotAvailableYet.h - Commands whose window or work is not built -*- C++ -*-===//
//
// Every command of the main window is offered; one whose window or work
// does not exist in this build is disabled, and its tool tip says so,
// instead of doing nothing when triggered.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUINOTAVAILABLEYET_H
#define ZEPH_IDE_CLIENT_ZUINOTAVAILABLEYET_H

#include <cstdint>

class QAction;
class QWidget;
class ZuiDisabledItemsManager;

/// The disabling reason of commands not built yet.
constexpr uint64_t NotAvailableYetReason = 0x100;

/// Disables the action through the manager and extends its tool tip with
/// "not available yet".
void MarkNotAvailableYet(ZuiDisabledItemsManager &manager, QAction *action);
void MarkNotAvailableYet(ZuiDisabledItemsManager &manager, QWidget *widget);
bool IsMarkedNotAvailableYet(const QAction *action);

#endif
