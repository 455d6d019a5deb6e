//===- ZuiStartupFlags.h - Process-wide flags of the start-up layer -*- C++ -*-===//

#ifndef ZUI_MAIN_ZUISTARTUPFLAGS_H
#define ZUI_MAIN_ZUISTARTUPFLAGS_H

#include <atomic>

/// Set once the application object exists; cleared by the normal end.
extern std::atomic<bool> GuiModeFlag;
/// "-no_msg_box": reports go to the console.
extern std::atomic<bool> NoMessageBoxFlag;
/// False while the event loop runs; true again when it returned normally.
extern std::atomic<bool> NormalEndMarker;
/// A batch request ("-convert", "-no_msg_box") stands on the command line,
/// or there is no display: nothing may wait on a dialog.
extern std::atomic<bool> BatchModeFlag;

/// Exit codes scripts rely on.
enum ZuiExitCode : int {
  ExitSuccess = 0,
  ExitCommandLineError = 1,
  ExitRefusedOrFailed = 2,
};

/// Whether a report may be shown in a dialog rather than on the console.
bool DialogsAllowed();

#endif
