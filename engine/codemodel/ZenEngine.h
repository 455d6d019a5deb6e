//===- ZenEngine.h - Engine-wide state --------------------------*- C++ -*-===//
//
// The engine's process-wide state that catalogue queries consult: whether
// its debug client is connected to an engine in another process.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENENGINE_H
#define ZENGINE_CODEMODEL_ZENENGINE_H

class ZenEngine {
public:
  /// True while the debug client's state is above 1 (connected).
  static bool IsDebugClientConnected();
  static void SetDebugClientState(int state);
  /// Set while the engine shuts down: callers are not brought up to date.
  static bool IsShuttingDown();
  static void SetShuttingDown(bool on);
};

#endif
