//===- ZenProcedureImports.cpp - Imports resolved again -------------------===//
//
// An import names its directory relative to the procedure's file, so a
// procedure that moves (saved elsewhere, renamed) resolves its imports again
// and lets its calls look their procedures up among the new sources. The
// rebinding lines publish their changes even while the line publisher was
// switched off, as the editor has to show the new bindings.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

namespace {

/// Lets every call line from `first` on look its procedure up again, with
/// the line publisher switched on meanwhile.
void RebindFrom(ZenProcedure &procedure, ZenProcLine *first, bool informCalls) {
  ZbPublisher &publisher = procedure.GetLinePublisher();
  const bool wasEnabled = publisher.IsEnabled();
  publisher.SetEnabled(true);
  for (ZenProcLine *line = first; line; line = line->GetNext())
    if (auto *call = dynamic_cast<ZenProcLineProcedure *>(line))
      call->RebindProcedure(informCalls);
  publisher.SetEnabled(wasEnabled);
}

} // namespace

void ZenProcedure::ResolveImports() {
  ZenProcBody *body = GetBody();
  if (!body || body->GetLineCount() == 0)
    return;
  for (ZenProcLine *line = body->GetFirstLine(); line; line = line->GetNext())
    if (auto *import = dynamic_cast<ZenProcLineImportOp *>(line))
      import->ResolveImport();
  RebindFrom(*this, body->GetFirstLine(), false);
}

void ZenProcedure::RebindCallLinesFrom(ZenProcLine *line) {
  if (line)
    RebindFrom(*this, line, true);
}

void ZenProcedure::RebindSiblingCalls(ZenProcedure *other) {
  ZenProcBody *body = GetBody();
  if (!body || !other || !m_library || other->GetLibrary() != m_library)
    return;
  std::list<ZenProcLine *> invalid, unresolved;
  body->CollectInvalidLines(invalid, unresolved, false);
  const std::string name = other->GetName();
  for (ZenProcLine *line : unresolved)
    if (auto *call = dynamic_cast<ZenProcLineProcedure *>(line))
      if (call->GetOperatorName() == name)
        call->RebindProcedure(false);
}

void ZenProgram::ResolveImports() {
  for (size_t i = 0; i < GetProcedureCount(); ++i)
    if (ZenProcedure *procedure = GetProcedureAt(i))
      procedure->ResolveImports();
}
