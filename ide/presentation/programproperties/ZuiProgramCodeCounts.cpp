#include "programproperties/ZuiProgramCodeCounts.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <list>

ZuiProgramCodeCounts ZuiProgramCodeCounts::Of(const ZenProgram &program) {
  ZuiProgramCodeCounts counts;
  ZenProcedure *main = program.GetMainProcedure();
  counts.linesOfCode += static_cast<int64_t>(main->GetLineCount());

  // Every procedure is listed once however often it is called.
  std::list<ZenProcedure *> used;
  program.CollectUsedProcedures(used, 255);
  for (ZenProcedure *procedure : used) {
    if (procedure->IsExternal()) {
      ++counts.usedExtern;
      if (procedure->IsLocked())
        ++counts.usedProtected;
    } else {
      ++counts.usedLocal;
      counts.linesOfCode += static_cast<int64_t>(procedure->GetLineCount());
    }
  }

  std::list<ZenProcedure *> unused;
  program.CollectUnusedProcedures(unused, 1);
  for (ZenProcedure *procedure : unused) {
    ++counts.unusedLocal;
    counts.linesOfCode += static_cast<int64_t>(procedure->GetLineCount());
  }
  return counts;
}
