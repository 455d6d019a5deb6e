// Operation and parameter descriptions: table rows, placing parameters,
// signatures, default and suggested value texts.
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"

#include <gtest/gtest.h>

namespace {

const char *const kIn[] = {"Image", nullptr};
const char *const kOut[] = {"Region", nullptr};
const char *const kValues[] = {"1", "abc", "[1,2]", "", nullptr};
const ZenCtrlInParamDef kCtrlIn[] = {
    {"Mode", "string", "string", "abc", kValues},
    {"Size", "integer", "extent.x", " [0,0] ", nullptr},
    {"Angle", "real", "angle.rad", "3.14159265358979", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};
const ZenCtrlOutParamDef kCtrlOut[] = {{"Result", "integer", "integer"},
                                       {nullptr, nullptr, nullptr}};

ZenOperatorDescr *Row() {
  return new ZenOperatorDescr("my_op", kIn, kOut, kCtrlIn, kCtrlOut);
}

ZenParamDescr *Param(const char *name, int group = 2) {
  return new ZenParamDescr(group, name, ZenVarType(1, 0), "integer", "number");
}

} // namespace

TEST(OperatorDescr, TableRowAbi) {
  EXPECT_EQ(sizeof(ZenCtrlInParamDef), 40u);
  EXPECT_EQ(offsetof(ZenCtrlInParamDef, defaultType), 8u);
  EXPECT_EQ(offsetof(ZenCtrlInParamDef, semType), 16u);
  EXPECT_EQ(offsetof(ZenCtrlInParamDef, defaultValue), 24u);
  EXPECT_EQ(offsetof(ZenCtrlInParamDef, values), 32u);
  EXPECT_EQ(sizeof(ZenCtrlOutParamDef), 24u);

  ZenOperatorDescr empty(nullptr, nullptr, nullptr, nullptr, nullptr);
  int64_t counts[4];
  EXPECT_EQ(empty.GetParamCounts(counts), 0);
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0);
  EXPECT_EQ(empty.GetName(), "");
  EXPECT_EQ(empty.GetKind(), ZenOperatorDescr::KindUndefined);

  std::unique_ptr<ZenOperatorDescr> d(Row());
  d->GetParamCounts(counts);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[2], 3);
  EXPECT_EQ(counts[3], 1);
  const ZenParamDescr *size = d->GetParam(2, 1);
  EXPECT_EQ(size->GetOwner(), d.get());
  EXPECT_EQ(size->GetPosition(), 1);
  EXPECT_EQ(size->GetSemTypeId(), CtrlSemTypeId("extent.x"));
  EXPECT_EQ(d->GetParam(0, 0)->GetSemTypeId(), IconicSemTypeId("object"));
  EXPECT_EQ(d->GetParam(0, 0)->GetType(), ZenVarType(4, 0));
  EXPECT_EQ(d->GetParamAt(3)->GetName(), "Size");
  EXPECT_EQ(d->GetParamAt(6), nullptr);
}

TEST(OperatorDescr, DefaultAndValueTexts) {
  std::unique_ptr<ZenOperatorDescr> d(Row());
  const ZenParamDescr *mode = d->GetParam(2, 0);
  EXPECT_EQ(mode->DefaultValueText(), "'abc'");
  std::list<std::string> texts;
  mode->GetValueTexts(texts);
  // An empty text read as a value makes an undefined element: no entry.
  EXPECT_EQ(texts, (std::list<std::string>{"1", "'abc'", "[1,2]"}));
  ZenParamDescr strings(2, "S", ZenVarType(1, 0), "string", "string");
  strings.SetValueList({"1", "abc", "[1,2]", "", "0.5x"});
  texts.clear();
  strings.GetValueTexts(texts);
  EXPECT_EQ(texts,
            (std::list<std::string>{"1", "'abc'", "[1,2]", "", "'0.5x'"}));
  EXPECT_EQ(d->GetParam(2, 1)->DefaultValueText(), "[0,0]");
  EXPECT_EQ(d->GetParam(2, 2)->DefaultValueText(), "3.14159265");

  ZenParamDescr variable(2, "V", ZenVarType(1, 0), "string", "variable");
  variable.SetDefaultValueText("abc");
  EXPECT_EQ(variable.DefaultValueText(), "abc");
  variable.SetDefaultValueText("[]");
  EXPECT_EQ(variable.DefaultValueText(), "[]");
  variable.SetDefaultValueText(nullptr);
  EXPECT_EQ(variable.DefaultValueText(), "");
}

TEST(OperatorDescr, SetParamPlacement) {
  ZenOperatorDescr d("x", nullptr, false);
  d.SetParam(2, 5, Param("a"));
  ASSERT_EQ(d.GetParams(2).size(), 6u);
  EXPECT_EQ(std::count(d.GetParams(2).begin(), d.GetParams(2).end(), nullptr),
            5);
  d.SetParam(2, 5, Param("b")); // occupied: first hole
  EXPECT_EQ(d.GetParam(2, 0)->GetName(), "b");
  EXPECT_EQ(d.GetParam(2, 0)->GetPosition(), 5);

  ZenOperatorDescr full("y", nullptr, false);
  full.SetParam(3, 0, Param("p", 3));
  full.SetParam(3, 1, Param("q", 3));
  full.SetParam(3, 0, Param("r", 3)); // no hole: inserted, others move up
  ASSERT_EQ(full.GetParams(3).size(), 3u);
  EXPECT_EQ(full.GetParam(3, 0)->GetName(), "r");
  EXPECT_EQ(full.GetParam(3, 1)->GetName(), "p");

  try {
    full.SetParam(3, 0, nullptr);
    FAIL();
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
  }
  std::unique_ptr<ZenParamDescr> far(Param("far"));
  try {
    full.SetParam(2, int64_t{1} << 32, far.get());
    FAIL();
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20040); // would not fit the 32-bit position
  }
}

TEST(OperatorDescr, ModifiedMarkReachesTheOwner) {
  ZenOperatorDescr d("x", nullptr, false);
  ZenParamDescr *p = d.AddParam(0, 0, "Image", "object", "image");
  EXPECT_FALSE(d.ModifiesInput());
  p->MarkModified();
  EXPECT_TRUE(d.ModifiesInput());
  EXPECT_EQ(p->GetType(), ZenVarType(4, 0));
}

TEST(OperatorDescr, EditAndCompareSignatures) {
  std::unique_ptr<ZenOperatorDescr> a(Row()), b(Row());
  EXPECT_TRUE(a->IsSameSignature(*b));
  b->GetParam(2, 0)->SetDefaultValueText("other");
  EXPECT_TRUE(a->IsSameSignature(*b)); // default values are not compared
  b->MoveParam(2, 2, "Mode");
  EXPECT_FALSE(a->IsSameSignature(*b));
  EXPECT_EQ(b->GetParam(2, 0)->GetName(), "Size");
  EXPECT_EQ(b->GetParam(2, 2)->GetName(), "Mode");
  EXPECT_THROW(b->MoveParam(2, 3, "Mode"), ZbException);

  std::vector<ZenParamDescr *> params[4];
  a->TakeParams(params);
  EXPECT_EQ(params[2][0]->GetOwner(), nullptr);
  EXPECT_EQ(params[2][0]->GetPosition(), -1);
  std::unique_ptr<ZenOperatorDescr> c(Row());
  a->SetParams(params);
  EXPECT_TRUE(a->IsSameSignature(*c));

  a->RenameParam(2, "Size", "Extent");
  EXPECT_TRUE(a->ContainsParam("Extent"));
  a->SetOwnsParams(2, false);
  ZenParamDescr *kept = a->FindParam(2, "Extent");
  a->RemoveParam(2, "Extent");
  EXPECT_EQ(a->FindParam(2, "Extent"), nullptr);
  delete kept; // not owned any more
  a->SetOwnsParams(2, true);
}

TEST(OperatorDescr, NoSourceGivesEmptyDocs) {
  std::unique_ptr<ZenOperatorDescr> d(Row());
  EXPECT_EQ(d->GetChapterPath(), "");
  EXPECT_EQ(d->GetShortDescription(), "");
  EXPECT_EQ(d->GetParam(2, 0)->GetDescription(), "");
  ZenTuple info("stale");
  d->GetInfoTuple("short", info);
  EXPECT_EQ(info.Length(), 0);
  EXPECT_THROW(d->CallFunction(nullptr, nullptr, nullptr, nullptr),
               ZenException);
  d->SetWindowClass(5);
  EXPECT_TRUE(d->NeedsGuiWindow());
  d->SetWindowClass(3);
  EXPECT_FALSE(d->NeedsGuiWindow());
}
