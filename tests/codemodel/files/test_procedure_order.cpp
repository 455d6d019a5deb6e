// The order in which a procedure library lists its procedures.

#include "codemodel/files/ZenProcedureOrder.h"
#include "codemodel/procedures/ZenProcedure.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ZenProcedure> Named(const char *name) {
  return std::make_unique<ZenProcedure>(ZenProcedure::KindLocal, nullptr, name);
}

TEST(ProcedureOrder, ByNameWithoutRegardToCase) {
  struct Case {
    const char *a;
    const char *b;
    bool aFirst;
    bool bFirst;
  } cases[] = {
      {"abc", "ABD", true, false},
      {"Foo", "foo", false, false},
      {"ab", "abc", true, false},
      {"z", "\xC3\xA4", true, false}, // bytes compare unsigned
      {"a_b", "aB", true, false},     // '_' sorts before 'b'
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    auto a = Named(c.a), b = Named(c.b);
    EXPECT_EQ(CompareProceduresByName(a.get(), b.get()), c.aFirst);
    EXPECT_EQ(CompareProceduresByName(b.get(), a.get()), c.bFirst);
  }
  auto any = Named("any");
  EXPECT_FALSE(CompareProceduresByName(nullptr, any.get()));
  EXPECT_FALSE(CompareProceduresByName(any.get(), nullptr));
}

} // namespace
