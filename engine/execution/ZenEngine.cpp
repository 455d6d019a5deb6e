//===- ZenEngine.cpp - The language engine's singleton --------------------===//

#include "execution/ZenEngine.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/compiled/ZenJitCompiler.h"
#include "codemodel/docu/ZenProcDocuSlot.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenDebugClient.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/library/ZenZarvik.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<ZenEngine *> s_engine{nullptr};
std::atomic<bool> s_shuttingDown{false};
std::atomic<ZenEngine::StartUpObserver> s_startUpObserver{nullptr};

std::recursive_mutex &CreationLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Numbers are parsed and printed with '.', everything else follows the user.
void SetProcessLocale() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
  });
}

struct StartUpStep {
  const char *name;
  void (*create)();
};

// The fixed order of a normal start; each CreateInstance leaves an existing
// singleton alone and ends the process with its own message on failure.
const StartUpStep StartUpSteps[] = {
    {"operator database", &ZenOperatorDB::CreateInstance},
    {"external procedure manager", [] { ZenExternProcMngr::CreateInstance(); }},
    {"global variable manager", &ZenGlobalVarMngr::CreateInstance},
    {"JIT compiler", &ZenJitCompiler::CreateInstance},
    {"vision library proxy", &ZenZarvik::CreateInstance},
    {"breakpoint manager", &ZenBreakpointMngr::CreateInstance},
    {"bookmark manager", &ZenBookmarkMngr::CreateInstance},
    {"program-edit mutex", &ZenExecInstEditMutex::CreateInstance},
};

} // namespace

ZenEngine::ZenEngine() : m_debugClient(new ZenDebugClient) {}

ZenEngine *ZenEngine::Instance() {
  if (ZenEngine *engine = s_engine.load(std::memory_order_acquire))
    return engine;
  CreateInstance();
  return s_engine.load(std::memory_order_acquire);
}

void ZenEngine::CreateInstance() {
  std::lock_guard<std::recursive_mutex> guard(CreationLock());
  if (s_engine.load(std::memory_order_acquire))
    return;
  SetProcessLocale();
  ZenEngine *engine = nullptr;
  try {
    engine = new ZenEngine;
  } catch (...) {
    engine = nullptr;
  }
  if (!engine)
    ExitOnFailedCreation("Zephrel engine");
  s_engine.store(engine, std::memory_order_release);
  s_shuttingDown.store(false);
}

ZenEngine *ZenEngine::Existing() {
  return s_engine.load(std::memory_order_acquire);
}

ZenEngine *ZenEngine::DetachInstance() {
  std::lock_guard<std::recursive_mutex> guard(CreationLock());
  return s_engine.exchange(nullptr, std::memory_order_acq_rel);
}

int ZenEngine::StartUp() {
  CreateInstance();
  for (const StartUpStep &step : StartUpSteps) {
    if (StartUpObserver observer = s_startUpObserver.load())
      observer(step.name);
    step.create();
  }
  RecordEngineThread();
  return ZenOperatorDB::Instance()->LoadUserPlugins();
}

ZenEngine::~ZenEngine() {
  s_shuttingDown.store(true);
  // Programs first: their procedures still reach every service below.
  std::vector<ZenProgram *> programs;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    programs.swap(m_programs);
  }
  if (m_ownsPrograms)
    for (ZenProgram *program : programs)
      delete program;
  ZenBreakpointMngr::DeleteInstance();
  ZenBookmarkMngr::DeleteInstance();
  // Pointers are cleared before the objects go, so nothing reaches a
  // half-destroyed singleton.
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
    manager->ReleaseAll();
    delete ZenExternProcMngr::DetachInstance();
  }
  ZenGlobalVarMngr::DeleteInstance();
  delete ZenOperatorDB::DetachInstance();
  ReleaseSemTypes();
  ZenExprFuncMngr::DeleteInstance();
  delete ZenZarvik::DetachInstance();
  ZenProcDocuSlot::ClearRegistry();
  delete ZenExecInstEditMutex::Instance();
  ZenJitCompiler::DeleteInstance();
  m_debugClient.reset();
  // The lock, then the publisher (telling its subscribers it dies) go as
  // members.
}

ZenProgram *ZenEngine::CreateProgram() {
  ZenProgram *program = new (std::nothrow) ZenProgram;
  if (!program)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "allocation of program instance failed");
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_programs.push_back(program);
  // Delivered under the lock; a throwing subscriber leaves the program in
  // the list.
  m_publisher.NotifyObject<ZenProgram>(ProgramCreated, program);
  return program;
}

ZenProgram *ZenEngine::GetProgramAt(unsigned index) const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return index < m_programs.size() ? m_programs[index] : nullptr;
}

size_t ZenEngine::GetProgramCount() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_programs.size();
}

bool ZenEngine::IsDebugClientConnected() {
  ZenEngine *engine = s_engine.load(std::memory_order_acquire);
  return engine && engine->m_debugClient &&
         engine->m_debugClient->GetConnectionState() > 1;
}

void ZenEngine::SetDebugClientState(int state) {
  Instance()->m_debugClient->SetConnectionState(state);
}

bool ZenEngine::IsShuttingDown() { return s_shuttingDown.load(); }

void ZenEngine::SetShuttingDown(bool on) { s_shuttingDown.store(on); }

ZenExternProcMngr *ZenEngine::GetExternProcMngr() {
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    return manager;
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

void ZenEngine::ExitOnFailedCreation(const char *what) {
  std::fprintf(stderr, "err: could not create %s\n", what ? what : "");
  std::fflush(stderr);
  std::exit(-1);
}

void ZenEngine::SetStartUpObserver(StartUpObserver observer) {
  s_startUpObserver.store(observer);
}
