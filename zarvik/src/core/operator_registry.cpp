// The operator table: collected from static initialisers, frozen and
// numbered by name on first query.
#include "core/operator_registry.h"
#include "core/operator_table.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zarvik {
namespace {

struct Table {
  std::mutex mutex;
  std::vector<OperatorSpec> pending;  // registration order
  std::once_flag frozen_once;
  std::atomic<bool> frozen_ready{false};  // set once frozen_once has run
  bool frozen = false;                // written under mutex
  std::vector<OperatorSpec> ops;      // name order once frozen; immutable afterwards
  std::vector<ParamCounts> counts;
};

Table& TheTable() {
  static Table* table = new Table;  // never destroyed: queried from other static destructors
  return *table;
}

bool ParamsInClassOrder(const OperatorSpec& spec) {
  for (size_t i = 1; i < spec.params.size(); ++i)
    if (static_cast<int>(spec.params[i].cls) < static_cast<int>(spec.params[i - 1].cls)) return false;
  return true;
}

void Freeze(Table& t) {
  std::lock_guard<std::mutex> lock(t.mutex);
  std::vector<OperatorSpec> specs = std::move(t.pending);
  t.pending.clear();
  t.frozen = true;
  // Stable, so that of two operators with one name the first registered wins.
  std::stable_sort(specs.begin(), specs.end(),
                   [](const OperatorSpec& a, const OperatorSpec& b) { return std::strcmp(a.name, b.name) < 0; });
  for (auto& spec : specs) {
    if (!t.ops.empty() && std::strcmp(t.ops.back().name, spec.name) == 0) {
      std::fprintf(stderr, "zarvik: operator '%s' registered twice; the second registration is ignored\n", spec.name);
      continue;
    }
    t.ops.push_back(std::move(spec));
  }
  t.counts.reserve(t.ops.size());
  for (const auto& spec : t.ops) {
    ParamCounts c{};
    for (const auto& p : spec.params) ++c.n[static_cast<int>(p.cls)];
    t.counts.push_back(c);
  }
}

Table& FrozenTable() {
  Table& t = TheTable();
  // Asked several times in every operator call: std::call_once alone costs
  // thread-local writes and a library call each time.
  if (!t.frozen_ready.load(std::memory_order_acquire)) {
    std::call_once(t.frozen_once, [&t] { Freeze(t); });
    t.frozen_ready.store(true, std::memory_order_release);
  }
  return t;
}

// Returns a reason why the spec cannot be registered, or null.
const char* SpecDefect(const OperatorSpec& spec) {
  if (!spec.name || !*spec.name) return "has no name";
  if (!spec.short_description || !*spec.short_description) return "has no short description";
  if (!spec.function) return "has no function";
  if (!ParamsInClassOrder(spec)) return "lists its parameters out of class order";
  for (const auto& p : spec.params)
    if (!p.name || !p.sem_type || !p.default_type || !p.default_value || !p.value_list || !p.description ||
        !p.file_ext)
      return "has a parameter with a missing text";
  return nullptr;
}

}  // namespace

OperatorRegistrar::OperatorRegistrar(OperatorSpec spec) {
  if (const char* defect = SpecDefect(spec)) {
    std::fprintf(stderr, "zarvik: operator '%s' %s and is not registered\n", spec.name ? spec.name : "", defect);
    assert(!"operator spec incomplete");
    return;
  }
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.frozen) {
    std::fprintf(stderr, "zarvik: operator '%s' registered after the operator table was frozen; ignored\n",
                 spec.name);
    return;
  }
  t.pending.push_back(std::move(spec));
}

int OperatorCount() { return static_cast<int>(FrozenTable().ops.size()); }

const OperatorSpec* OperatorByIndex(int index) {
  Table& t = FrozenTable();
  if (index < 0 || index >= static_cast<int>(t.ops.size())) return nullptr;
  return &t.ops[index];
}

int OperatorIndex(const char* name) {
  if (!name) return -1;
  Table& t = FrozenTable();
  auto it = std::lower_bound(t.ops.begin(), t.ops.end(), name,
                             [](const OperatorSpec& s, const char* n) { return std::strcmp(s.name, n) < 0; });
  if (it == t.ops.end() || std::strcmp(it->name, name) != 0) return -1;
  return static_cast<int>(it - t.ops.begin());
}

const ParamCounts* OperatorParamCounts(int index) {
  Table& t = FrozenTable();
  if (index < 0 || index >= static_cast<int>(t.counts.size())) return nullptr;
  return &t.counts[index];
}

int ParamCount(const OperatorSpec& spec, ParamClass cls) {
  return static_cast<int>(
      std::count_if(spec.params.begin(), spec.params.end(), [cls](const ParamSpec& p) { return p.cls == cls; }));
}

const ParamSpec* ParamOfClass(const OperatorSpec& spec, ParamClass cls, int k) {
  if (k < 0) return nullptr;
  for (const auto& p : spec.params)
    if (p.cls == cls && k-- == 0) return &p;
  return nullptr;
}

}  // namespace zarvik
