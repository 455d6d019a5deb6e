//===- ZenVariable.h - A variable of a procedure or a global ----*- C++ -*-===//
//
// A variable holds no value itself: every active call of its procedure has
// its own instance, at the position of the call's index. A local variable
// that its procedure declares `global` stands for the global variable object
// of that name: lookups, type, breakpoint and value notifications go to that
// object, which has exactly one instance.
//
// The variable also records which program lines use it and with which type;
// its type is deduced from these records (ZenVariableUses.cpp).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENVARIABLE_H
#define ZENGINE_CODEMODEL_ZENVARIABLE_H

#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/ZbList.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/ZbShared.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/ZbSlotTable.h"
#include "utilities/values/ZenVarType.h"

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>

class ZenProcedure;
class ZenProcLine;
class ZenProcCall;
class ZenParamDescr;
class ZenVarBreakpoint;
class ZenVariableInst;

class ZenVariable {
public:
  /// Change kinds published on the change publisher.
  enum ChangeKind : int32_t {
    InstValueChanged = ZbChangeContext::Change, ///< -96, carries the instance
    VariableAdded = 1100,     ///< published by the procedure
    VariableRemoved = 1101,
    TypeChanged = 1102,
    BreakpointChanged = 1105,
    GlobalLinkChanged = 1160,
    GlobalDeclared = 1161,    ///< published by the global variable manager
    GlobalUndeclared = 1162,  ///< published by the global variable manager
  };

  /// What one line asks of the variable. Kinds 2 and 3 are kept as 1; kind
  /// 0 means the line is asked at deduction time, -1 that the same line
  /// registered contradictory types.
  struct VarUse {
    ZenVarType type;
    bool writes = false;
  };
  using UseMap = std::map<ZenProcLine *, VarUse>;

  ZenVariable(const std::string &name, ZenProcedure *procedure);
  /// A global variable object with one instance; ZbException 20030 when it
  /// cannot be made.
  static ZenVariable *CreateGlobal(const std::string &name, const ZenVarType &type);
  virtual ~ZenVariable();
  ZenVariable(const ZenVariable &) = delete;
  ZenVariable &operator=(const ZenVariable &) = delete;

  virtual void AddRef() { refCount.AddRef(); }
  virtual bool Release() { return refCount.Release(); }

  // Identity and type.
  const std::string &GetName() const { return name; }
  ZenProcedure *GetProcedure() const { return procedure; }
  /// The effective type: the type at the end of the reference chain.
  const ZenVarType &GetTypeDescr() const;
  /// The variable's own deduced type, shadowed while linked.
  const ZenVarType &GetOwnType() const { return type; }
  int32_t GetVectorDim() const { return GetTypeDescr().dimension; }
  bool IsTypeKnown() const { return typeKnown; }
  bool IsInitialized() const { return initialized; }
  /// Stands for another variable's global object.
  bool IsReference() const;
  bool IsUnresolvedRef() const;
  bool IsGlobalObject() const { return reference == this; }
  /// The global object a linked variable stands for; null otherwise.
  ZenVariable *GetGlobal() const { return IsReference() ? reference : nullptr; }
  /// The raw reference (null, this, a global object or the marker).
  ZenVariable *GetReference() const { return reference; }
  /// Marks the reference as unresolved (the marker value).
  void SetUnresolvedRef();
  static ZenVariable *UnresolvedMarker();

  // Interface parameters.
  void SetParamDescr(ZenParamDescr *param);
  void ClearParamDescr(ZenParamDescr *param);
  ZenParamDescr *GetParamDescr() const { return paramDescr; }
  const ZenVarType &GetParamType() const { return paramType; }
  bool IsInputParam() const;
  bool IsOutputParam() const;
  bool IsParameter() const { return IsInputParam() || IsOutputParam(); }

  // Instances. Lookups never throw: a missing instance is null.
  ZenVariableInst *AddInst();
  void RemoveLastInst();
  ZenVariableInst *GetInst(uint64_t index) const;
  ZenVariableInst *GetInstFor(const ZenProcCall *call) const;
  ZenVariableInst *GetLastInst() const;
  size_t GetInstCount() const;
  bool IsDefinedAt(uint64_t index) const;

  // Global variables (the global variable manager calls these).
  /// `global` must not be null (ZbException 20019).
  void LinkToGlobal(ZenVariable *global);
  void UnlinkFromGlobal(bool refreshProcedure);

  // Breakpoints.
  void SetBreakpoint(bool on);
  bool IsBreakpointSet() const;
  /// 1 enabled, -1 disabled, 0 none (at the end of the reference chain).
  int GetBreakpointState() const;
  bool IsBreakpointEnabled() const;
  ZenVarBreakpoint *GetBreakpoint() const { return breakpoint; }
  ZenVarBreakpoint *GetParkedBreakpoint() const { return parkedBreakpoint; }
  // Called by ZenVarBreakpoint only.
  void AttachBreakpoint(ZenVarBreakpoint *bp);
  void DetachBreakpoint();
  void OnBreakpointEnabled(bool enabled);
  void UpdateBreakpointMarks();

  /// Semantic types under which the variable is used; returns the count.
  size_t CollectSemTypes(std::list<std::string> &out) const;

  // Uses and type deduction (ZenVariableUses.cpp).
  void RegisterUse(ZenProcLine *line, ZenVarType useType, bool writes);
  void RemoveUse(ZenProcLine *line);
  /// Deduces the type of a procedure variable; true when it changed.
  bool DeduceType(bool stopAtUntyped, bool assumeInitialized, int deduceMode);
  /// Merges the declared types of a global object; `out` (may be null)
  /// gets the result.
  void UpdateGlobalType(ZenProcedure *skip, ZenVarType *out);
  bool IsTypeCompatible(ZenVarType requested) const;
  bool ConflictsAt(ZenProcLine *line) const;
  ZenProcLine *GetFirstUseLine(bool skipDeclarations) const;
  void CollectDependentVariables(std::set<ZenVariable *> &out) const;
  const UseMap &GetUses() const { return uses; }
  const UseMap &GetDeclLines() const { return declLines; }

  // Notifications.
  /// Publishes `kind` with this variable on the change publisher.
  void Notify(int32_t kind, int64_t value = 0);
  void PublishInstChanged(ZenVariableInst *inst);
  void NotifyRemoved() { Notify(VariableRemoved); }
  ZbPublisher &GetChangePublisher() { return changePublisher; }
  /// Announces the variable's end; for ZenVariableAutoRefPtr.
  ZbPublisher &GetPublisher() { return lifetimePublisher; }

private:
  void OnGlobalChange(ZbChangeContext *context);
  /// Changes the procedure's count of enabled breakpoints of plain locals.
  void AdjustProcBreakpointCount(int delta) const;
  /// The variable at the end of the reference chain.
  const ZenVariable *ChainEnd() const;

  ZbShared refCount;
  ZbPublisher lifetimePublisher;
  ZenProcedure *procedure;
  std::string name;
  ZenParamDescr *paramDescr = nullptr;
  ZenVarType paramType{0, 0};
  UseMap declLines;
  UseMap uses;
  bool initialized = false;
  ZenVarBreakpoint *breakpoint = nullptr;
  ZenVarBreakpoint *parkedBreakpoint = nullptr;
  bool typeKnown = false;
  bool updatingGlobalType = false;
  ZenVariable *reference = nullptr;
  ZbList<ZenVariableInst *> insts;
  ZbSlotTable<ZenVariableInst> instTable; // the same instances, read without a lock
  mutable std::recursive_mutex instLock;
  ZenVarType type{0, -1};
  ZbPublisher changePublisher;
  ZbSubscriber globalSubscriber;
};

/// A variable reference that clears itself when the variable goes away.
using ZenVariableAutoRefPtr = ZbAutoRefPtr<ZenVariable>;

#endif
