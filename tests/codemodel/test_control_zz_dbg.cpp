#include "control_test_support.h"
using namespace control_test;
TEST(ControlDbg, Dup) {
  Body b;
  b.Ctl("switch", {"1"});
  auto *c1 = b.Ctl<ZenProcLineCaseOp>("case", {"3"});
  auto *c2 = b.Ctl<ZenProcLineCaseOp>("case", {"3"});
  b.Ctl("endswitch");
  b.Link();
  printf("prev %p c1 %p next %p\n", (void*)c2->GetPrevPart(), (void*)c1, (void*)c2->GetNextPart());
  c2->SetFlags(ZenProcLine::DuplicateLabel, false, false);
  for (uint64_t i = 0; i < 4; ++i) printf("%d %x\n", (int)i, b.Line(i)->GetFlags());
  c2->SetFlags(ZenProcLine::DuplicateLabel, true, false);
  for (uint64_t i = 0; i < 4; ++i) printf("%d %x\n", (int)i, b.Line(i)->GetFlags());
}
