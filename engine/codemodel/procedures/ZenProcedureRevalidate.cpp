//===- ZenProcedureRevalidate.cpp - Retyping and ordering variables -------===//
//
// After edits every variable derives its type again, letting types flow
// along assignments until nothing changes, and the variable list is kept in
// the order the variable window shows: parameters in signature order, then
// the other variables by their first use in the body. Variables that no
// line uses any more are dropped.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "operatordb/ZenParamDescr.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Byte-wise by name; equal names are one element.
struct ByName {
  bool operator()(const ZenVariable *a, const ZenVariable *b) const {
    return a->GetName() < b->GetName();
  }
};
using ResolutionSet = std::set<ZenVariable *, ByName>;

// The column of a variable that its line cannot place: after the ones the
// line places within its first 32768 columns.
constexpr int UnknownColumn = 0x8000;

bool IsControlKind(int32_t kind) {
  return kind >= ZenVarType::KindControl && kind <= ZenVarType::KindHandle;
}

bool KindsMatch(int32_t a, int32_t b) {
  if (a == b)
    return true;
  return (a == ZenVarType::KindControl && IsControlKind(b)) ||
         (b == ZenVarType::KindControl && IsControlKind(a));
}

// Whether a new type keeps the promise of the old one, so that dependants
// need not be asked again.
bool TypeStillMatches(const ZenVarType &old, const ZenVarType &now) {
  bool dimension = old.dimension == now.dimension ||
                   old.dimension == ZenVarType::DimAny ||
                   (old.dimension == ZenVarType::DimAnyVector && now.dimension > 0);
  return KindsMatch(old.kind, now.kind) && dimension;
}

/// Sweeps `set` until a sweep settles nothing more or the set is empty.
void ResolvePass(ResolutionSet &set, bool assumeInitialized, int pass) {
  bool productive = true;
  while (productive && !set.empty()) {
    productive = false;
    for (auto it = set.begin(); it != set.end();) {
      auto next = std::next(it);
      ZenVariable *variable = *it;
      ZenVarType old = variable->GetTypeDescr();
      if (old.kind != ZenVarType::KindConflicting) {
        variable->DeduceType(false, assumeInitialized, pass);
        ZenVarType now = variable->GetTypeDescr();
        if (now.kind != ZenVarType::KindUndefined) {
          set.erase(it);
          productive = true;
          if (!TypeStillMatches(old, now)) {
            std::set<ZenVariable *> dependents;
            variable->CollectDependentVariables(dependents);
            set.insert(dependents.begin(), dependents.end());
          }
        }
      }
      it = next;
    }
  }
}

template <class Tag> void PublishListChange(ZbPublisher &publisher, int kind) {
  if (publisher.CanNotify())
    publisher.NotifyObject<Tag>(kind, nullptr);
}

bool IsOutsideLifetime(int kind) {
  return kind <= ZenProcedure::KindUndefined ||
         kind >= ZenProcedure::KindRemoved;
}

} // namespace

int64_t ZenProcedure::VariableSortKey(int32_t lineIndex, int column) {
  // Lines and columns get 31 bits each: no overflow for any index, and a
  // wide column never reaches into the next line.
  return ((int64_t(lineIndex) + 1) << 31) + (column < 0 ? 0 : column);
}

void ZenProcedure::RefreshAfterEdit() {
  if (IsOutsideLifetime(m_kind))
    return;
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  ZenExecInstEditMutex::LockGuard edit =
      mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
  bool executing = false;
  {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_callPool)
      m_callPool->ForEachCall([&executing](ZenProcCall *call) {
        executing = executing || call->IsExecInstExecuting();
      });
  }
  // While a call runs, the list keeps its order and members; the flush at
  // the end of the run finishes the work.
  if (executing)
    AddToPendingRefresh(this);
  if (RevalidateChanged(0)) {
    if (!IsPendingRefresh(this) && m_procPublisher.CanNotify())
      m_procPublisher.Notify(VariableTypesChanged);
  } else {
    RevalidateVariables(false, 0);
  }
  if (!executing)
    UpdateVariableOrder(false);
}

void ZenProcedure::ResolveVariableTypes(const std::vector<ZenVariable *> &variables, int mode) {
  bool assumeInitialized = mode != 0;
  ResolutionSet unresolved;
  for (ZenVariable *variable : variables) {
    variable->DeduceType(true, assumeInitialized, 0);
    if (variable->GetTypeDescr().kind == ZenVarType::KindUndefined)
      unresolved.insert(variable);
  }
  ResolvePass(unresolved, assumeInitialized, 0);
  ResolvePass(unresolved, assumeInitialized, 1);
}

void ZenProcedure::RevalidateVariables(bool skipRebinding, int mode) {
  if (IsOutsideLifetime(m_kind))
    return;
  // Changes made by the revalidation itself are results, not edits.
  const bool wasRevalidating = m_revalidating.load();
  m_revalidating = true;
  if (!skipRebinding && m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext())
      line->ResetExpressionCaches();

  std::vector<ZenVariable *> all;
  all.reserve(m_variables.size());
  for (const auto &variable : m_variables)
    all.push_back(variable.get());
  ResolveVariableTypes(all, mode);

  if (m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext())
      line->RevalidateVariables(true);
  m_revalidating = wasRevalidating;
  if (!skipRebinding && mode == 0) {
    // Everything has been looked at: later edits start from here.
    std::lock_guard<std::mutex> lock(m_changeNotesLock);
    m_changedLines.clear();
    m_changedVariables.clear();
    m_fullRevalidationNeeded = false;
  }
  if (!IsPendingRefresh(this) && m_procPublisher.CanNotify())
    m_procPublisher.Notify(VariableTypesChanged);
}

int ZenProcedure::GetParamIndex(int group, const ZenVariable *variable) const {
  ZenProcInterface *interface = GetInterface();
  if (m_kind == KindMain || !interface || group < 0 || group > 3)
    return -1;
  const std::vector<ZenParamDescr *> &params = interface->GetParams(group);
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i] && params[i]->GetParamVariable() == variable)
      return static_cast<int>(i);
  return -1;
}

int ZenProcedure::UpdateVariableOrder(bool publishTypes) {
  if (IsOutsideLifetime(m_kind))
    return 0;
  // Signature position within the kind's two groups (inputs first).
  auto signatureKey = [this](const ZenVariable *variable, int64_t &key) {
    bool control = IsControlKind(variable->GetTypeDescr().kind);
    int inputGroup = control ? Zen::ParInputControl : Zen::ParInputIconic;
    int index = GetParamIndex(inputGroup, variable);
    if (index >= 0) {
      key = index;
      return true;
    }
    index = GetParamIndex(inputGroup + 1, variable);
    if (index < 0)
      return false;
    key = int64_t(GetParamCount(inputGroup)) + index;
    return true;
  };

  // Insertion sort: `keys` runs parallel to the part of the list already
  // placed, so a sorted list is walked once and left untouched.
  std::vector<int64_t> keys;
  int64_t lastKey = 0;
  int removed = 0;
  bool controlMoved = false, iconicMoved = false;
  for (auto it = m_variables.begin(); it != m_variables.end();) {
    auto next = std::next(it);
    ZenVariable *variable = it->get();
    int64_t key;
    if (!signatureKey(variable, key)) {
      ZenProcLine *line = variable->GetFirstUseLine(false);
      if (!line) {
        ++removed;
        variable->NotifyRemoved();
        m_variables.erase(it);
        it = next;
        continue;
      }
      int column = line->FindVariablePosition(variable);
      key = VariableSortKey(line->GetLineIndex(true),
                            column < 0 ? UnknownColumn : column);
    }
    if (key >= lastKey) {
      keys.push_back(key);
      lastKey = key;
    } else {
      auto place = std::lower_bound(keys.begin(), keys.end(), key);
      auto before = std::next(m_variables.begin(), place - keys.begin());
      m_variables.splice(before, m_variables, it);
      keys.insert(place, key);
      (IsControlKind(variable->GetTypeDescr().kind) ? controlMoved
                                                    : iconicMoved) = true;
    }
    it = next;
  }

  if (removed)
    PublishListChange<ZenCtrlVariable>(m_procPublisher, VariablesRemoved);
  if (controlMoved)
    PublishListChange<ZenCtrlVariable>(m_procPublisher,
                                       ControlVariablesReordered);
  if (iconicMoved)
    PublishListChange<ZenIconicVariable>(m_procPublisher,
                                         IconicVariablesReordered);
  if (publishTypes && m_procPublisher.CanNotify())
    m_procPublisher.Notify(VariableTypesChanged);
  return removed;
}
