//===- ZuiDockingConfig.h - The docking library's process-wide set-up -*- C++ -*-===//
//
// Set once at start-up, before the first dock manager exists: the
// behaviour flags (partly from "FloatingWindowsBehaviour"), the
// environment's title and tab bars, and the rule which windows may be
// stacked as tabs of one another.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIDOCKINGCONFIG_H
#define ZEPH_IDE_CLIENT_ZUIDOCKINGCONFIG_H

#include <qtadvanceddocking/DockManager.h>

#include <QList>

namespace ads {
class CDockWidget;
}

/// The flags for a "FloatingWindowsBehaviour" value, from the library's
/// current ones.
ads::CDockManager::ConfigFlags DockingFlagsFor(ads::CDockManager::ConfigFlags current, int floatingBehaviour);
void ConfigureDocking();
/// Graphics windows stack only with graphics windows, canvases only with
/// canvases, all other windows only with each other.
bool IsTabbingAllowed(const QList<ads::CDockWidget *> &source, const QList<ads::CDockWidget *> &target);

#endif
