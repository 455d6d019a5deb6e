//===- ZenJitCompiler.h - The engine's just-in-time compiler ----*- C++ -*-===//
//
// The process-wide compiler service that procedures' compiled forms
// (ZenJitProc) turn to. The engine's start-up creates it and the engine's
// end deletes it; code running before start-up creates it on first use.
// No code generator is attached yet, so procedures keep running
// interpreted.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENJITCOMPILER_H
#define ZENGINE_CODEMODEL_ZENJITCOMPILER_H

class ZenJitCompiler {
public:
  /// Creates the compiler unless it exists; when it cannot be made the
  /// process ends with -1 after saying so on standard error.
  static void CreateInstance();
  /// The compiler, created first when there is none.
  static ZenJitCompiler *Instance();
  /// The compiler or null; never creates it.
  static ZenJitCompiler *Existing();
  /// Deletes the compiler, then clears the pointer (engine end).
  static void DeleteInstance();

  virtual ~ZenJitCompiler() = default;
  ZenJitCompiler(const ZenJitCompiler &) = delete;
  ZenJitCompiler &operator=(const ZenJitCompiler &) = delete;

private:
  ZenJitCompiler() = default;
};

#endif
