//===- ZenGlobalVarMngr.h - The global variables of the engine --*- C++ -*-===//
//
// All `global` declarations of one name, in any procedure, refer to one
// global variable object with a single instance. The manager owns these
// objects by name: it creates one for the first declaration, links each
// declaring procedure's local variable to it, merges the declared types and
// deletes the object when the last declaration goes.
//
// Every operation holds the manager's (recursive) lock for its whole
// duration, lookups included; lock order: the manager's lock, then a
// variable's instance lock, then the instance's and its container's locks.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENGLOBALVARMNGR_H
#define ZENGINE_CODEMODEL_ZENGLOBALVARMNGR_H

#include "infra/notify/ZbPublisher.h"

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class ZenProcLineGlobalOp;
class ZenVariable;
class ZenVariableInst;

class ZenGlobalVarMngr {
public:
  /// Change kinds of the manager's publisher.
  enum ChangeKind : int32_t {
    DeclarationAdded = 1161,   ///< carries the declaring local variable
    DeclarationRemoved = 1162, ///< carries the global object, null when deleted
  };

  /// The manager; made on first use.
  static ZenGlobalVarMngr *Instance();
  static void CreateInstance();
  /// Deletes the manager at engine end.
  static void DeleteInstance();

  virtual ~ZenGlobalVarMngr();
  ZenGlobalVarMngr(const ZenGlobalVarMngr &) = delete;
  ZenGlobalVarMngr &operator=(const ZenGlobalVarMngr &) = delete;

  /// False for a line without local variable or when no global could be
  /// made; nothing changes then.
  bool AddDeclaration(ZenProcLineGlobalOp *line);
  bool RemoveDeclaration(ZenProcLineGlobalOp *line);
  /// Drops a dying line from its global's declarations when it is still
  /// there (its local variable went first); deletes a global left without
  /// declarations (1162 with null).
  void ForgetDeclarationLine(ZenProcLineGlobalOp *line);
  ZenVariable *FindGlobal(const std::string &name) const;
  /// ZenException 21091 for an unknown name, 21092 for an invalid global.
  ZenVariableInst *GetGlobalInst(const std::string &name) const;
  /// Every global's value becomes undefined (-96 for each).
  void ResetAll();
  /// Globals of kind 4, respectively 1 to 3, in name order.
  void CollectIconicGlobals(std::list<ZenVariable *> &out) const;
  void CollectControlGlobals(std::list<ZenVariable *> &out) const;
  size_t CollectSemTypes(const ZenVariable *variable, std::list<std::string> &out) const;
  size_t GetGlobalCount() const;

  ZbPublisher &GetPublisher() { return publisher; }

private:
  struct VariableDeleter {
    void operator()(ZenVariable *variable) const;
  };
  using GlobalMap = std::map<std::string, std::unique_ptr<ZenVariable, VariableDeleter>>;

  ZenGlobalVarMngr() = default;
  void Publish(int32_t kind, ZenVariable *variable);

  GlobalMap globals;
  ZbPublisher publisher;
  mutable std::recursive_mutex lock;

  static std::atomic<ZenGlobalVarMngr *> s_instance;
};

#endif
