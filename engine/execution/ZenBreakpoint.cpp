//===- ZenBreakpoint.cpp - A place where a running program stops ---------===//

#include "execution/ZenBreakpoint.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenBreakpointMngr.h"
#include "infra/ZbException.h"

ZenBreakpoint::~ZenBreakpoint() = default;

void ZenBreakpoint::CopySettings(const ZenBreakpoint *other) {
  if (other)
    SetEnabled(other->IsEnabled());
}

void ZenBreakpoint::SetAttached(bool attached) {
  if (attached)
    ZenBreakpointMngr::Instance()->Add(this);
  else if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
    manager->Remove(this);
}

int ZenBreakpoint::Compare(const ZenBreakpoint *breakpoint,
                           const ZenProcedure *procedure, int32_t lineIndex,
                           const std::string &name) {
  const ZenProcedure *own = breakpoint->GetProcedure();
  if (own != procedure)
    return ZenProcedure::CompareKindFirst(own, procedure);
  int32_t index = breakpoint->GetLineIndex();
  if (index != lineIndex)
    return index < lineIndex ? -1 : 1;
  int byName = breakpoint->GetVariableName().compare(name);
  return byName < 0 ? -1 : byName > 0 ? 1 : 0;
}

bool ZenBreakpoint::Less(const ZenBreakpoint *a, const ZenBreakpoint *b) {
  if (!a)
    throw ZbException(__FILE__, __LINE__, 20019,
                      std::string("undefined breakpoint 1 in Less"));
  if (!b)
    throw ZbException(__FILE__, __LINE__, 20019,
                      std::string("undefined breakpoint 2 in Less"));
  return Compare(a, b->GetProcedure(), b->GetLineIndex(),
                 b->GetVariableName()) < 0;
}
