//===- ZuiGuiLinks.h - Connecting the shared GUI helpers at start-up -*- C++ -*-===//
//
// The shared GUI helpers reach the settings and the engine through seams of
// their own. At start-up, once the settings registry exists, these seams
// are connected: the helpers read and write the program's one settings
// store, the global settings' change handlers reach the helpers (screen
// placement, insert cursor colour, procedure paths), and the path checks
// talk to the external procedure manager.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_MAIN_ZUIGUILINKS_H
#define ZEPH_IDE_MAIN_ZUIGUILINKS_H

/// Installs the settings access over the settings store and the handlers'
/// hooks into the GUI helpers.
void InstallGuiSettingsLinks();
/// Connects the path checks' procedure-path link to the external procedure
/// manager (which is asked for at each call, so it may come later).
void InstallProcPathLink();

#endif
