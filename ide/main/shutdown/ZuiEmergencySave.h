//===- ZuiEmergencySave.h - Saving what an abnormal end would lose -*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIEMERGENCYSAVE_H
#define ZUI_MAIN_ZUIEMERGENCYSAVE_H

/// Stops every execution thread of the engine's programs and waits for
/// them, so that nothing changes what is being saved.
void StopExecutionForSave();
/// Writes the modified main program, procedure libraries and external
/// procedures into new rescue files and reports each on standard error
/// (and in a box where dialogs are allowed). Never asks anything.
void EmergencySave();

#endif
