//===- ZenExprFuncMngr.cpp - Catalogue of the expression vocabulary -----===//

#include "operatordb/ZenExprFuncMngr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

std::atomic<ZenExprFuncMngr *> ZenExprFuncMngr::s_instance{nullptr};

namespace {

/// The creation lock; made once, thread-safely, and kept to process exit.
std::mutex &CreationLock() {
  static std::mutex lock;
  return lock;
}

} // namespace

ZenExprFuncMngr *ZenExprFuncMngr::Instance() {
  ZenExprFuncMngr *manager = s_instance.load(std::memory_order_acquire);
  if (manager)
    return manager;
  CreateInstance();
  return s_instance.load(std::memory_order_acquire);
}

void ZenExprFuncMngr::CreateInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  ZenExprFuncMngr *manager = new (std::nothrow) ZenExprFuncMngr;
  if (!manager) {
    std::fputs("err: could not create Zephrel expression function database\n",
               stderr);
    std::exit(-1);
  }
  s_instance.store(manager, std::memory_order_release);
}

void ZenExprFuncMngr::DeleteInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ZenExprFuncMngr::ZenExprFuncMngr() {
  try {
    RegisterBuiltins();
  } catch (...) {
    // A failure part-way (a text that cannot be translated, no memory) must
    // not leak what was registered so far: the destructor will not run.
    DeleteDescriptors();
    throw;
  }
}

ZenExprFuncMngr::~ZenExprFuncMngr() { DeleteDescriptors(); }

void ZenExprFuncMngr::DeleteDescriptors() {
  for (auto &entry : functions)
    delete entry.second;
  for (auto &entry : methods)
    delete entry.second;
  functions.clear();
  methods.clear();
  intConstants.clear();
  namedConstants.clear();
}

bool ZenExprFuncMngr::AddFunction(ZenIntOperationDescr *descriptor) {
  if (!descriptor)
    return false;
  if (!functions.emplace(descriptor->name, descriptor).second) {
    std::printf("zephrel: expression function manager: Try to add function "
                "%s multiple times\n",
                descriptor->name.c_str());
    std::fflush(stdout);
    delete descriptor; // nobody else would ever free it
    return false;
  }
  return true;
}

bool ZenExprFuncMngr::AddMethod(ZenObjMethodDescr *descriptor) {
  if (!descriptor)
    return false;
  if (!methods.emplace(descriptor->name, descriptor).second) {
    std::printf("zephrel: expression function manager: Try to add method %s "
                "multiple times\n",
                descriptor->name.c_str());
    std::fflush(stdout);
    delete descriptor;
    return false;
  }
  return true;
}

void ZenExprFuncMngr::AddIntConstant(const std::string &name, int64_t value) {
  intConstants[name] = value;
}

void ZenExprFuncMngr::AddNamedConstant(const std::string &name) {
  namedConstants.insert(name);
}

ZenIntOperationDescr *ZenExprFuncMngr::FindFunction(const std::string &name) const {
  auto found = functions.find(name);
  return found == functions.end() ? nullptr : found->second;
}

ZenObjMethodDescr *ZenExprFuncMngr::FindMethod(const std::string &name) const {
  auto found = methods.find(name);
  return found == methods.end() ? nullptr : found->second;
}

bool ZenExprFuncMngr::FindIntConstant(const char *name, int64_t *value) const {
  if (!name)
    return false;
  auto found = intConstants.find(name);
  if (found == intConstants.end())
    return false;
  if (value)
    *value = found->second;
  return true;
}

bool ZenExprFuncMngr::IsNamedConstant(const char *name) const {
  return name && namedConstants.count(name) != 0;
}

namespace {

template <class Map>
size_t CollectMatches(const Map &table, const std::string &text,
                      bool onlyFlagged, Map *prefixMatches,
                      Map *substringMatches) {
  for (const auto &entry : table) {
    if (onlyFlagged && !entry.second->completionFlag)
      continue;
    const std::string &name = entry.first;
    if (prefixMatches && name.compare(0, text.size(), text) == 0) {
      prefixMatches->insert(entry);
      continue;
    }
    if (substringMatches && name.find(text) != std::string::npos)
      substringMatches->insert(entry);
  }
  return (prefixMatches ? prefixMatches->size() : 0) +
         (substringMatches ? substringMatches->size() : 0);
}

} // namespace

size_t ZenExprFuncMngr::FindCompletions(const std::string &text, bool onlyFlagged,
                                        FunctionMap *prefixMatches,
                                        FunctionMap *substringMatches) const {
  return CollectMatches(functions, text, onlyFlagged, prefixMatches,
                        substringMatches);
}

size_t ZenExprFuncMngr::FindMethodCompletions(const std::string &text,
                                              MethodMap *prefixMatches,
                                              MethodMap *substringMatches) const {
  return CollectMatches(methods, text, false, prefixMatches, substringMatches);
}

ZenExprFuncMngr::IdentifierClass
ZenExprFuncMngr::ClassifyIdentifier(const std::string &name,
                                    ZenIntOperationDescr **function,
                                    int64_t *value) const {
  if (ZenIntOperationDescr *descr = FindFunction(name)) {
    int arity = descr->GetArity();
    if (descr->displayText.empty() && arity >= 1 && arity <= 3) {
      if (function)
        *function = descr;
      return IdentFunction;
    }
  }
  if (FindIntConstant(name.c_str(), value))
    return IdentIntConstant;
  if (IsNamedConstant(name.c_str()))
    return IdentNamedConstant;
  return IdentPlain;
}

ZenIntOperationDescr *ZenExprFuncMngr::GetOperatorSlot(int slot) const {
  ZenIntOperationDescr *const slots[SlotCount] = {
      opNot,          opBnot,          opNeg,           opLength,
      opSelect,       opStrBitSelect,  opOr,            opXor,
      opAnd,          opBor,           opBxor,          opBand,
      opString,       opEqual,         opNotEqual,      opGreater,
      opLess,         opGreaterEqual,  opLessEqual,     opEqualElem,
      opNotEqualElem, opGreaterElem,   opLessElem,      opGreaterEqualElem,
      opLessEqualElem, opRegexpTest,   opAdd,           opSub,
      opMult,         opDiv,           opMod,           opConcat,
      opSelectRange,  opSubstr,        opGenSequence,   opGenSequ1};
  if (slot < 0 || slot >= SlotCount)
    return nullptr;
  return slots[slot];
}
