//===- ZenEngine.h - The language engine's singleton ------------*- C++ -*-===//
//
// The one process-wide engine object. It owns the programs the application
// works on and the remote-debug client, announces each new program (1150)
// on its publisher, and is where the application's start-up creates every
// engine-wide singleton in a fixed order and records the GUI thread. Its
// destructor releases those singletons again in a fixed order.
//
// The application's post routine ends it: DetachInstance first, so nobody
// reaches an engine on its way out, then delete.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENENGINE_H
#define ZENGINE_EXECUTION_ZENENGINE_H

#include "infra/notify/ZbPublisher.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class ZenDebugClient;
class ZenExternProcMngr;
class ZenProgram;

class ZenEngine {
public:
  /// Published on the engine's publisher with the new program.
  static constexpr int ProgramCreated = 1150;

  /// The engine, created alone when there is none.
  static ZenEngine *Instance();
  /// Creates the engine object alone; sets the process locale (numbers in
  /// "C") the first time. Ends the process with -1 when it cannot be made.
  static void CreateInstance();
  /// The engine or null; never creates it.
  static ZenEngine *Existing();
  /// Clears the engine pointer and hands the engine to the caller, who
  /// deletes it.
  static ZenEngine *DetachInstance();
  /// The application's start-up, once, on the GUI thread: the engine, then
  /// the missing engine-wide singletons in their fixed order, the GUI
  /// thread, and the user operator plug-ins (the loader's count).
  static int StartUp();

  virtual ~ZenEngine();
  ZenEngine(const ZenEngine &) = delete;
  ZenEngine &operator=(const ZenEngine &) = delete;

  /// An empty program, appended and announced; the engine owns it.
  /// ZbException 20030 when it cannot be made.
  ZenProgram *CreateProgram();
  /// Null when `index` is not below the number of programs; 0 is the main
  /// program once the application has started.
  ZenProgram *GetProgramAt(unsigned index) const;
  size_t GetProgramCount() const;
  ZbPublisher &GetPublisher() { return m_publisher; }
  /// Never null while the engine exists.
  ZenDebugClient *GetDebugClient() const { return m_debugClient.get(); }

  /// True while a debug session with an engine in another process runs
  /// (the client's state is above 1); false without engine.
  static bool IsDebugClientConnected();
  /// Sets the engine's debug-client state (creating the engine).
  static void SetDebugClientState(int state);
  /// Set from the start of the engine's destruction until an engine is
  /// created again: callers are not brought up to date meanwhile.
  static bool IsShuttingDown();
  static void SetShuttingDown(bool on);
  /// The external procedure manager, created on first use.
  static ZenExternProcMngr *GetExternProcMngr();

  /// Prints "err: could not create <what>" on standard error and ends the
  /// process with -1: an engine-wide singleton is missing for good.
  [[noreturn]] static void ExitOnFailedCreation(const char *what);
  /// Called with the name of each start-up step before it runs; null for
  /// none. Lets a start-up trace (or a test) see the order.
  using StartUpObserver = void (*)(const char *step);
  static void SetStartUpObserver(StartUpObserver observer);

private:
  ZenEngine();

  // Declared in the order the engine's end takes them apart backwards:
  // the debug client first (explicitly), the lock, then the publisher.
  std::vector<ZenProgram *> m_programs;
  bool m_ownsPrograms = true;
  ZbPublisher m_publisher;
  mutable std::recursive_mutex m_lock;
  std::unique_ptr<ZenDebugClient> m_debugClient;
};

#endif
