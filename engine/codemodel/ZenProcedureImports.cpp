//===- ZenProcedureImports.cpp - Imports resolved again -------------------===//
//
// An import names its directory relative to the procedure's file, so a
// procedure that moves (saved elsewhere, renamed) resolves its imports again
// and lets its calls look their procedures up among the new sources.
//
//===----------------------------------------------------------------------===//

#include "codemodel/ZenProcedure.h"

#include "codemodel/ZenProcBody.h"
#include "codemodel/ZenProcLineImportOp.h"
#include "codemodel/ZenProcLineProcedure.h"
#include "codemodel/ZenProgram.h"

void ZenProcedure::ResolveImports() {
  ZenProcBody *body = GetBody();
  if (!body || body->GetLineCount() == 0)
    return;
  for (ZenProcLine *line = body->GetLine(0); line; line = line->GetNext())
    if (auto *import = dynamic_cast<ZenProcLineImportOp *>(line))
      import->ResolveImport();

  // The rebinding lines publish their changes even while the publisher was
  // switched off, as the editor has to show the new bindings.
  ZbPublisher &publisher = GetLinePublisher();
  const bool wasEnabled = publisher.IsEnabled();
  publisher.SetEnabled(true);
  for (ZenProcLine *line = body->GetLine(0); line; line = line->GetNext())
    if (auto *call = dynamic_cast<ZenProcLineProcedure *>(line))
      call->RebindProcedure(false);
  publisher.SetEnabled(wasEnabled);
}

void ZenProgram::ResolveImports() {
  for (size_t i = 0; i < GetProcedureCount(); ++i)
    if (ZenProcedure *procedure = GetProcedureAt(i))
      procedure->ResolveImports();
}
