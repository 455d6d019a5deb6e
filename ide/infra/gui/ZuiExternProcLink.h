//===- ZuiExternProcLink.h - What path checks need of the managers -*- C++ -*-===//
//
// The path checks and stop requests talk to the execution manager (is a
// program running, stop it, tell me when it has stopped) and to the
// external procedure manager's path list. Those managers install their
// side here when they are created; until then no program runs and no path
// list exists.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIEXTERNPROCLINK_H
#define ZEPH_IDE_GUI_ZUIEXTERNPROCLINK_H

#include <functional>
#include <list>
#include <string>

struct ZuiExecLink {
  std::function<bool()> isRunning;
  /// A stop is already under way.
  std::function<bool()> isStopping;
  /// Asks the execution thread to stop; does not wait.
  std::function<void()> requestStop;
  /// Runs the callback once the program has stopped (at once when it is).
  std::function<void(std::function<void()>)> whenStopped;
};

struct ZuiProcPathLink {
  enum PathState { NotListed = 0, Deactivated = 1, Active = 2 };
  std::function<PathState(const std::string &path)> lookup;
  std::function<void(const std::string &path)> activate;
  /// Adds an active user procedure path.
  std::function<void(const std::string &path)> add;
  /// Publishes the save of "ExternProcDirs" so the list is written.
  std::function<void()> publishDirsSaved;
  std::function<std::list<std::string>()> getStdDirs;
  std::function<void(const std::list<std::string> &user, const std::list<std::string> &std)>
      setPaths;
  std::function<void()> notifyChanged;
};

/// Empty members mean "no such manager".
ZuiExecLink &ExecLink();
ZuiProcPathLink &ProcPathLink();

#endif
