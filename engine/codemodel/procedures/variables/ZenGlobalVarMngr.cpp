//===- ZenGlobalVarMngr.cpp - The global variables of the engine --------===//

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"

#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/ZenException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

std::atomic<ZenGlobalVarMngr *> ZenGlobalVarMngr::s_instance{nullptr};

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::recursive_mutex &CreationLock() {
  static std::recursive_mutex lock;
  return lock;
}

} // namespace

void ZenGlobalVarMngr::VariableDeleter::operator()(ZenVariable *variable) const {
  delete variable;
}

ZenGlobalVarMngr *ZenGlobalVarMngr::Instance() {
  ZenGlobalVarMngr *manager = s_instance.load(std::memory_order_acquire);
  if (manager)
    return manager;
  CreateInstance();
  return s_instance.load(std::memory_order_acquire);
}

void ZenGlobalVarMngr::CreateInstance() {
  Guard guard(CreationLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  ZenGlobalVarMngr *manager = new (std::nothrow) ZenGlobalVarMngr;
  if (!manager) {
    std::fputs("err: could not create Global Variable Manager\n", stderr);
    std::exit(-1);
  }
  s_instance.store(manager, std::memory_order_release);
}

void ZenGlobalVarMngr::DeleteInstance() {
  ZenGlobalVarMngr *manager = s_instance.load(std::memory_order_acquire);
  delete manager; // the destructor clears the singleton pointer
}

ZenGlobalVarMngr::~ZenGlobalVarMngr() {
  {
    Guard guard(lock);
    Guard creation(CreationLock());
    ZenGlobalVarMngr *self = this;
    s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  }
  globals.clear();
}

void ZenGlobalVarMngr::Publish(int32_t kind, ZenVariable *variable) {
  publisher.NotifyObject<ZenVariable>(kind, variable);
}

bool ZenGlobalVarMngr::AddDeclaration(ZenProcLineGlobalOp *line) {
  if (!line || !line->GetLocalVariable())
    return false;
  const std::string &name = line->GetDeclaredName();
  Guard guard(lock);
  auto &entry = globals[name];
  if (!entry) {
    entry.reset(ZenVariable::CreateGlobal(name, line->GetDeclaredType()));
    if (!entry)
      return false;
  }
  ZenVariable *global = entry.get();
  global->RegisterUse(line, line->GetDeclaredType(), true);
  global->UpdateGlobalType(line->GetProcedure(), nullptr);
  ZenVariable *local = line->GetLocalVariable();
  local->LinkToGlobal(global);
  Publish(DeclarationAdded, local);
  return true;
}

bool ZenGlobalVarMngr::RemoveDeclaration(ZenProcLineGlobalOp *line) {
  if (!line)
    return false;
  Guard guard(lock);
  auto found = globals.find(line->GetDeclaredName());
  ZenVariable *local = line->GetLocalVariable();
  if (found == globals.end() || !local)
    return false;
  ZenVariable *global = found->second.get();
  if (global) {
    global->RemoveUse(line);
    global->UpdateGlobalType(line->GetProcedure(), nullptr);
  }
  if (!local->GetDeclLines().empty() && !local->GetParamDescr())
    return true; // another `global` line of the procedure still declares it
  local->UnlinkFromGlobal(local->GetParamDescr() == nullptr);
  if (!global || global->GetDeclLines().empty()) {
    globals.erase(found);
    global = nullptr;
  }
  Publish(DeclarationRemoved, global);
  return true;
}

void ZenGlobalVarMngr::ForgetDeclarationLine(ZenProcLineGlobalOp *line) {
  if (!line)
    return;
  Guard guard(lock);
  auto found = globals.find(line->GetDeclaredName());
  if (found == globals.end() || !found->second ||
      found->second->GetDeclLines().count(line) == 0)
    return;
  ZenVariable *global = found->second.get();
  global->RemoveUse(line);
  global->UpdateGlobalType(line->GetProcedure(), nullptr);
  if (global->GetDeclLines().empty()) {
    globals.erase(found);
    Publish(DeclarationRemoved, nullptr);
  }
}

ZenVariable *ZenGlobalVarMngr::FindGlobal(const std::string &name) const {
  Guard guard(lock);
  auto found = globals.find(name);
  return found == globals.end() ? nullptr : found->second.get();
}

ZenVariableInst *ZenGlobalVarMngr::GetGlobalInst(const std::string &name) const {
  Guard guard(lock);
  auto found = globals.find(name);
  if (found == globals.end() || !found->second)
    throw ZenException(__FILE__, __LINE__, 21091, 0);
  ZenVariable *global = found->second.get();
  ZenVariable *reference = global->GetReference();
  if (reference && reference != ZenVariable::UnresolvedMarker())
    if (ZenVariableInst *inst = global->GetInst(0))
      return inst;
  throw ZenException(__FILE__, __LINE__, 21092, 0);
}

void ZenGlobalVarMngr::ResetAll() {
  Guard guard(lock);
  for (auto &entry : globals)
    if (entry.second)
      if (ZenVariableInst *inst = entry.second->GetInst(0))
        inst->Clear(true);
}

void ZenGlobalVarMngr::CollectIconicGlobals(std::list<ZenVariable *> &out) const {
  out.clear();
  Guard guard(lock);
  for (const auto &entry : globals)
    if (entry.second && entry.second->GetTypeDescr().kind == 4)
      out.push_back(entry.second.get());
}

void ZenGlobalVarMngr::CollectControlGlobals(std::list<ZenVariable *> &out) const {
  out.clear();
  Guard guard(lock);
  for (const auto &entry : globals) {
    if (!entry.second)
      continue;
    int32_t kind = entry.second->GetTypeDescr().kind;
    if (kind >= 1 && kind <= 3)
      out.push_back(entry.second.get());
  }
}

size_t ZenGlobalVarMngr::CollectSemTypes(const ZenVariable *variable,
                                         std::list<std::string> &out) const {
  out.clear();
  if (!variable || !variable->GetReference())
    return 0;
  Guard guard(lock);
  auto found = globals.find(variable->GetName());
  if (found == globals.end() || !found->second)
    return 0;
  for (const auto &entry : found->second->GetDeclLines()) {
    auto *decl = static_cast<ZenProcLineGlobalOp *>(entry.first);
    ZenProcedure *owner = decl->GetProcedure();
    ZenVariable *local = decl->GetLocalVariable();
    if (!owner || !local)
      continue;
    std::list<std::string> types;
    owner->CollectSemTypes(local, types);
    for (const std::string &type : types)
      if (std::find(out.begin(), out.end(), type) == out.end())
        out.push_back(type);
  }
  return out.size();
}

size_t ZenGlobalVarMngr::GetGlobalCount() const {
  Guard guard(lock);
  return globals.size();
}
