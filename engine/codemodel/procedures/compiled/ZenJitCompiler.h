//===- ZenJitCompiler.h - The engine's just-in-time compiler ----*- C++ -*-===//
//
// The process-wide compiler service that procedures' compiled forms
// (ZenJitProc) turn to. The engine's start-up creates it and the engine's
// end deletes it; code running before start-up creates it on first use.
// Each procedure is compiled into a module and execution engine of its own,
// so one can be recompiled or dropped alone. All compilations share one LLVM
// context and are serialised by the compiler lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENJITCOMPILER_H
#define ZENGINE_CODEMODEL_ZENJITCOMPILER_H

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ZenJitProc;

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

  static bool Exists() { return Existing() != nullptr; }

  virtual ~ZenJitCompiler();
  ZenJitCompiler(const ZenJitCompiler &) = delete;
  ZenJitCompiler &operator=(const ZenJitCompiler &) = delete;

  /// Compiles the procedure unless its code is up to date; a procedure
  /// that cannot be compiled throws ZenJitTextError and stays uncompiled.
  void Compile(ZenJitProc &proc);
  /// The interpreter's or the run-time call wrapper, null when not compiled.
  void *GetEntry(const ZenJitProc &proc, bool forInterpreter);
  /// Drops the compiled code and frees the JIT name.
  void Discard(ZenJitProc &proc);
  /// The constructs that keep a procedure from running compiled (for the
  /// preferences).
  const std::vector<std::string> &GetUnsupportedList() const { return m_unsupported; }

private:
  ZenJitCompiler();
  struct Compiled;
  std::string ChooseName(const std::string &procedureName) const;

  std::recursive_mutex m_lock;
  std::map<std::string, std::unique_ptr<Compiled>> m_compiled;
  std::set<std::string> m_usedNames;
  std::vector<std::string> m_unsupported;
};

#endif
