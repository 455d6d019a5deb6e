//===- ZenProgramExecInsts.cpp - The execution instances of a program ----===//

#include "codemodel/procedures/program/ZenProgram.h"

#include "execution/ZenExecInstMain.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "utilities/ZbEnvironment.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Interpreter loops of one program that may run at the same time.
const int MaxLoops = 65;

void CheckGuiThread(const char *method) {
  if (IsOutsideEngineThread())
    WarnCallOutsideGuiThread(method);
}

} // namespace

ZbTaskExecutor *ZenProgram::GetTaskExecutor() {
  Guard guard(m_execInstLock);
  if (!m_taskExecutor)
    m_taskExecutor = std::make_unique<ZbTaskExecutor>(MaxLoops, 0);
  return m_taskExecutor.get();
}

std::shared_ptr<ZenExecInstMain> ZenProgram::GetExecInst(size_t index) {
  {
    Guard guard(m_execInstLock);
    if (index < m_execInsts.size())
      return std::dynamic_pointer_cast<ZenExecInstMain>(m_execInsts[index]);
  }
  return ZenExecInstMain::Create(this, GetTaskExecutor());
}

size_t ZenProgram::GetExecInstCount() const {
  Guard guard(m_execInstLock);
  return m_execInsts.size();
}

void ZenProgram::RegisterExecInst(ZenExecInst *inst) {
  std::shared_ptr<ZenExecInst> shared = inst->shared_from_this();
  Guard guard(m_execInstLock);
  m_execInsts.push_back(std::move(shared));
}

void ZenProgram::UnregisterExecInst(ZenExecInst *inst) {
  std::shared_ptr<ZenExecInst> shared = inst ? inst->weak_from_this().lock()
                                             : nullptr;
  if (!shared)
    return;
  std::vector<std::shared_ptr<ZenExecInst>> removed;
  {
    Guard guard(m_execInstLock);
    for (auto entry = m_execInsts.begin(); entry != m_execInsts.end();) {
      if (entry->get() == inst) {
        removed.push_back(std::move(*entry));
        entry = m_execInsts.erase(entry);
      } else {
        ++entry;
      }
    }
  }
  // `removed` and `shared` release outside the lock.
}

void ZenProgram::CleanupExecInsts() {
  CheckGuiThread("ZenProgram::CleanupExecInsts");
  for (size_t i = 0; i < GetExecInstCount(); ++i)
    if (std::shared_ptr<ZenExecInstMain> inst = GetExecInst(i))
      inst->Cleanup();
}

void ZenProgram::ResetExec() {
  CheckGuiThread("ZenProgram::ResetExec");
  for (size_t i = 0; i < GetExecInstCount(); ++i)
    if (std::shared_ptr<ZenExecInstMain> inst = GetExecInst(i))
      inst->Reset();
}

void ZenProgram::ShutdownExecInsts() {
  std::vector<std::shared_ptr<ZenExecInst>> insts;
  {
    Guard guard(m_execInstLock);
    insts = m_execInsts;
  }
  for (const std::shared_ptr<ZenExecInst> &inst : insts) {
    inst->Terminate();
    // An instance held elsewhere must not reach back into this program,
    // nor keep frames of its procedures.
    inst->DropPendingException();
    inst->ClearCallStack();
    if (auto *main = dynamic_cast<ZenExecInstMain *>(inst.get()))
      main->DetachFromProgram();
  }
  {
    Guard guard(m_execInstLock);
    insts.insert(insts.end(), m_execInsts.begin(), m_execInsts.end());
    m_execInsts.clear();
  }
  // The last references go here, outside the lock.
  insts.clear();
}
