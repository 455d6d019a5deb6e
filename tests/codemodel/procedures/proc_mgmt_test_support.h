#ifndef ZEPH_TESTS_CODEMODEL_PROC_MGMT_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_PROC_MGMT_TEST_SUPPORT_H

#include "proc_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace proc_mgmt_test {

/// A line that places its variables at given columns and, when asked to
/// deduce a type, answers one only from a given pass on.
class ColumnLine : public proc_test::TestLine {
public:
  ColumnLine() : TestLine(ZenOperationId(), "nothing_known", nullptr) {}
  ColumnLine(const ColumnLine &other)
      : TestLine(other), columns(other.columns) {}
  ZenProcLine *Clone() const override { return new ColumnLine(*this); }
  int FindVariablePosition(ZenVariable *variable) override {
    auto found = columns.find(variable->GetName());
    return found == columns.end() ? -1 : found->second;
  }
  void DeduceVariableType(ZenVariable *, ZenVarType &out, int mode) override {
    if (mode >= deducedFromPass)
      out = deduced;
  }

  std::map<std::string, int> columns;
  ZenVarType deduced{ZenVarType::KindControl, 0};
  int deducedFromPass = 99;
};

/// A local procedure whose body holds `lineCount` column lines.
class ProcFixture {
public:
  explicit ProcFixture(size_t lineCount, int kind = ZenProcedure::KindLocal)
      : proc(new ZenProcedure(kind, nullptr, "proc")) {
    for (size_t i = 0; i < lineCount; ++i) {
      auto *line = new ColumnLine;
      proc->GetBody()->InsertLine(line);
      lines.push_back(line);
    }
  }

  /// The variable `name`, used by line `index` at `column` (-1: unknown).
  ZenVariable *Use(const std::string &name, size_t index, int column,
                   ZenVarType type = ZenVarType(ZenVarType::KindControl, 0)) {
    if (column >= 0)
      lines[index]->columns[name] = column;
    return proc->GetOrCreateVariableForUse(name, type, lines[index], true,
                                           false);
  }

  /// The variable names in list order.
  std::vector<std::string> Names() const {
    std::list<std::string> out;
    proc->CollectVariablesWithPrefix("", out);
    return std::vector<std::string>(out.begin(), out.end());
  }

  std::unique_ptr<ZenProcedure> proc;
  std::vector<ColumnLine *> lines;
};

} // namespace proc_mgmt_test

#endif
