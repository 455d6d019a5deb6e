//===- ZuiRuntimeViewKinds.h - Window kinds of the runtime views -*- C++ -*-===//
#ifndef ZEPH_IDE_MAIN_ZUIRUNTIMEVIEWKINDS_H
#define ZEPH_IDE_MAIN_ZUIRUNTIMEVIEWKINDS_H

/// Registers the execution window, the output console, the runtime
/// statistics and the operator window with the window manager; before the main window is made, so
/// that it offers their commands.
void RegisterRuntimeViewKinds();

#endif
