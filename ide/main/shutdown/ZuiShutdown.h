//===- ZuiShutdown.h - The end of the process -----------------------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUISHUTDOWN_H
#define ZUI_MAIN_ZUISHUTDOWN_H

/// Runs when the application object goes away. After a normal end the
/// services are released in their fixed order; otherwise only the
/// emergency save runs.
void RunShutdownCleanup(bool normalEnd);

#endif
