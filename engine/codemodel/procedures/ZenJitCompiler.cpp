//===- ZenJitCompiler.cpp - The engine's just-in-time compiler ------------===//

#include "codemodel/procedures/ZenJitCompiler.h"

#include "execution/ZenEngine.h"

#include <atomic>
#include <mutex>
#include <new>

namespace {

std::atomic<ZenJitCompiler *> s_instance{nullptr};

std::mutex &CreationLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

void ZenJitCompiler::CreateInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  ZenJitCompiler *compiler = new (std::nothrow) ZenJitCompiler;
  if (!compiler)
    ZenEngine::ExitOnFailedCreation("LLVM JIT-compiler");
  s_instance.store(compiler, std::memory_order_release);
}

ZenJitCompiler *ZenJitCompiler::Instance() {
  if (ZenJitCompiler *compiler = s_instance.load(std::memory_order_acquire))
    return compiler;
  CreateInstance();
  return s_instance.load(std::memory_order_acquire);
}

ZenJitCompiler *ZenJitCompiler::Existing() {
  return s_instance.load(std::memory_order_acquire);
}

void ZenJitCompiler::DeleteInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  delete s_instance.load(std::memory_order_acquire);
  s_instance.store(nullptr, std::memory_order_release);
}
