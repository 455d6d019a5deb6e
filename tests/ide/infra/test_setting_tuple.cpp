// Tuples in the settings file.
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingTuple.h"
#include "settings_test_support.h"
#include "utilities/ZenTuple.h"

using namespace settings_test;

namespace {

class SettingTuple : public SettingsTest {};

TEST_F(SettingTuple, MixedTupleRoundTripsThroughTheFile) {
  Declare(QStringLiteral("TupleValue"), QVariant());
  ZenTuple tuple;
  tuple.Resize(4);
  tuple.SetElemL(0, -123456789012LL);
  tuple.SetElemD(1, 0.1);
  tuple.SetElemS(2, "Grüße, \"quoted\"");
  tuple.SetElemD(3, 1e-300);
  {
    ZuiSettingsStore store;
    WriteSettingTuple(store, QStringLiteral("TupleValue"), tuple, false);
  }
  ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("TupleValue"), true)->DropCachedValue();
  ZuiSettings::MainQSettings::Instance()->sync();
  ZenTuple back;
  ZuiSettingsStore store;
  ReadSettingTuple(store, QStringLiteral("TupleValue"), back);
  ASSERT_EQ(4, back.Length());
  EXPECT_EQ(-123456789012LL, back.GetL(0));
  EXPECT_EQ(0.1, back.GetD(1));
  EXPECT_STREQ("Grüße, \"quoted\"", back.GetS(2));
  EXPECT_EQ(1e-300, back.GetD(3));
}

TEST_F(SettingTuple, HandleElementsAreWrittenAsDashAndReadBackUnset) {
  ZenTuple tuple;
  tuple.Resize(2);
  tuple.SetElemL(0, 5);
  // Element 1 stays as Resize left it: no integer, real or text.
  const QVariantList list = TupleToVariant(tuple).toList();
  ASSERT_EQ(4, list.size());
  EXPECT_EQ(QStringLiteral("-"), list[3].toString());
  ZenTuple back;
  ReadTupleFromVariant(QStringList{QStringLiteral("1"), QStringLiteral("5"),
                                   QStringLiteral("16"), QStringLiteral("-")},
                       back);
  ASSERT_EQ(2, back.Length());
  EXPECT_EQ(5, back.GetL(0));
  EXPECT_NE(1, back.GetElemType(1));
}

TEST_F(SettingTuple, OtherStoredValuesGiveAnEmptyTuple) {
  ZenTuple back(3, 1);
  ReadTupleFromVariant(QStringLiteral("not a list"), back);
  EXPECT_EQ(0, back.Length());
}

} // namespace
