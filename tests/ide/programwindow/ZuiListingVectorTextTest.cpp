// The tool-tip text of a control vector: bounded to five elements one per
// line (ten on the value's line for a single element), with size, value
// count, semantics and dimension.

#include "listing/ZuiListingValueText.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <gtest/gtest.h>

namespace {

ZenValueContainer Vector(int elements) {
  ZenValueContainer value(ZenVarType(ZenVarType::KindControl, 1));
  auto &items = value.GetVectorForWrite();
  for (int i = 0; i < elements; ++i) {
    ZenTuple tuple;
    tuple.Resize(2);
    tuple[0].TupleElementSetLong(i);
    tuple[1].TupleElementSetLong(10 * i);
    items.emplace_back(ZenVarType(ZenVarType::KindControl, 0));
    items.back().SetTuple(tuple);
  }
  return value;
}

TEST(ListingVectorText, EmptyOneAndManyElements) {
  EXPECT_EQ(VectorToolTip(Vector(0), "V", "number", -1, false),
            QStringLiteral("V &brvbar; Empty control vector\nsemantics: number\ndimension: 1"));
  EXPECT_EQ(VectorToolTip(Vector(1), "V", "number", -1, false),
            QStringLiteral("V &brvbar; { [0, 0] }\nvector of size  1,  semantics: number\n"
                           "2 value(s), dimension: 1"));
  const QString many = VectorToolTip(Vector(7), "V", "number", -1, false);
  // Five of seven, one a line behind two tabs, then the figures of all.
  EXPECT_TRUE(many.startsWith(QStringLiteral("V &brvbar;\n"))) << many.toStdString();
  EXPECT_TRUE(many.contains(QStringLiteral("\t\t[4, 40]"))) << many.toStdString();
  EXPECT_FALSE(many.contains(QStringLiteral("[5, 50]"))) << many.toStdString();
  EXPECT_TRUE(many.endsWith(QStringLiteral(
      "<hr>vector of size  7,  semantics: number\n14 value(s) alltogether,  dimension: 1")))
      << many.toStdString();
}

} // namespace
