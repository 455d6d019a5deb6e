// Descriptions of library operators, operator information and lookup.
#include "zarvik_test_support.h"

#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/library/ZenOperatorInfoHelper.h"

#include <gtest/gtest.h>

#include <set>

using namespace zarvik_test;

namespace {

ZenOperatorDescr *Describe(const char *name) {
  ZenZarvik *proxy = ZenZarvik::Instance();
  int index = ZenZarvik::FindOperatorIndex(name);
  EXPECT_GE(index, 0) << name;
  return index < 0 ? nullptr : proxy->GetOperatorDescr(index);
}

std::string Names(const ZenOperatorDescr &d, int group) {
  std::string names;
  for (const ZenParamDescr *p : d.GetParams(group))
    names += (names.empty() ? "" : ",") + p->GetName();
  return names;
}

} // namespace

TEST(ZarvikDescr, ThresholdFromTheLibrarysInformation) {
  ZenOperatorDescr *d = Describe("threshold");
  ASSERT_NE(d, nullptr);
  int64_t counts[4];
  d->GetParamCounts(counts);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(counts[3], 0);
  EXPECT_EQ(d->GetName(), "threshold");
  EXPECT_EQ(d->GetKind(), ZenOperatorDescr::KindLibraryOperator);
  EXPECT_EQ(d->GetWindowClass(), 0);
  EXPECT_FALSE(d->IsWarningSet());
  EXPECT_EQ(Names(*d, 0), "Image");
  EXPECT_EQ(Names(*d, 1), "Region");
  EXPECT_EQ(Names(*d, 2), "MinGray,MaxGray");

  const ZenParamDescr *image = d->GetParam(0, 0);
  EXPECT_EQ(image->GetOwner(), d);
  EXPECT_EQ(image->GetType(), ZenVarType(ZenVarType::KindIconic, 0));
  EXPECT_EQ(image->GetDefaultType(), "object");
  EXPECT_EQ(image->GetSemType(), "image");
  EXPECT_EQ(image->GetSemTypeId(), IconicSemTypeId("image"));

  const ZenParamDescr *minGray = d->GetParam(2, 0);
  EXPECT_EQ(minGray->GetPosition(), 0);
  EXPECT_EQ(minGray->GetType(), ZenVarType(ZenVarType::KindControl, 0));
  EXPECT_EQ(minGray->GetDefaultType(), "real");
  EXPECT_EQ(minGray->GetSemType(), "number");
  EXPECT_EQ(minGray->GetSemTypeId(), CtrlSemTypeId("number"));
  ASSERT_EQ(minGray->GetDefaultValue().Length(), 1);
  EXPECT_DOUBLE_EQ(minGray->GetDefaultValue().GetD(0), 128.0);
  EXPECT_EQ(minGray->GetValueList().Length(), 8);
  EXPECT_DOUBLE_EQ(minGray->GetValueList().GetD(7), 255.0);

  EXPECT_EQ(d->GetShortDescription(),
            "Select pixels whose gray values lie within a range.");
  EXPECT_EQ(d->GetChapterPath(), "Segmentation / Threshold");
  EXPECT_EQ(minGray->GetDescription(),
            "Lower limit of the gray values (one for all images or one per "
            "image).");
}

TEST(ZarvikDescr, ReadImageAndConnection) {
  ZenOperatorDescr *read = Describe("read_image");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Names(*read, 1), "Image");
  EXPECT_EQ(Names(*read, 2), "FileName");
  const ZenParamDescr *file = read->GetParam(2, 0);
  EXPECT_EQ(file->GetSemType(), "filename.read");
  EXPECT_EQ(file->GetDefaultType(), "string");
  ASSERT_EQ(file->GetDefaultValue().Length(), 1);
  EXPECT_STREQ(file->GetDefaultValue().GetS(0), "fruits");

  ZenOperatorDescr *connection = Describe("connection");
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(Names(*connection, 0), "Region");
  EXPECT_EQ(Names(*connection, 1), "ConnectedRegions");
  EXPECT_EQ(connection->GetParam(1, 0)->GetSemType(), "region");
}

TEST(ZarvikDescr, BuiltOnceAndOutOfRangeRejected) {
  ZenZarvik *proxy = ZenZarvik::Instance();
  int index = ZenZarvik::FindOperatorIndex("count_obj");
  ZenOperatorDescr *first = proxy->GetOperatorDescr(index);
  EXPECT_EQ(proxy->CreateOperatorDescr(index), 0);
  EXPECT_EQ(proxy->GetOperatorDescr(index), first);
  for (int bad : {-1, proxy->GetOperatorCount()}) {
    try {
      proxy->GetOperatorDescr(bad);
      FAIL() << bad;
    } catch (const ZbException &e) {
      EXPECT_EQ(e.GetCode(), 20040);
      EXPECT_NE(e.GetMessage().find("operator id out of range idx="),
                std::string::npos);
    }
  }
}

TEST(ZarvikDescr, WindowOperatorKindsByName) {
  struct Case {
    const char *name;
    bool firstIsWindow;
    int kind;
  } cases[] = {
      {"disp_image", true, 3},         {"display_something", true, 3},
      {"attach_background", true, 3},  {"dump_window_image", true, 3},
      {"clear_window", true, 3},       {"new_line", true, 3},
      {"set_draw", true, 2},           {"get_mbutton_sub_pix", true, 1},
      {"draw_region", true, 1},        {"read_char", true, 1},
      {"get_mposition", true, 4},      {"close_window", true, 6},
      {"get_window_extents", true, 7}, {"open_window", false, 5},
      {"open_textwindow", false, 5},   {"wait_seconds", false, 9},
      {"set_system", false, 0},        {"disp_image", false, 0},
      {"open_window", true, 0},        {"threshold", true, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ZenZarvik::WindowOperatorKind(c.name, c.firstIsWindow), c.kind)
        << c.name;
}

TEST(ZarvikInfo, SubstitutesOnlyForChapterAndShort) {
  ZenTuple out;
  ZenZarvik::GetOperatorChapter(ZenTuple("no_such_operator"), out);
  ASSERT_EQ(out.Length(), 1);
  EXPECT_STREQ(out.GetS(0), "Unclassified Operators");
  ZenZarvik::GetOperatorInfo(ZenTuple("no_such_operator"), ZenTuple("warning"),
                             out);
  EXPECT_EQ(out.Length(), 0);

  TempDir empty;
  ScopedHelpDir help(empty.Path());
  ZenZarvik::GetOperatorChapter(ZenTuple("threshold"), out);
  ASSERT_EQ(out.Length(), 1);
  EXPECT_STREQ(out.GetS(0), "Unclassified System Operators");
  std::string text;
  ZenZarvik::GetOperatorShortDescription(text, "threshold");
  EXPECT_EQ(text, "Owing to missing help files it is not possible to display "
                  "the correct short description of this system operator.");
  ZenZarvik::GetParamDescription(text, ZenTuple("threshold"),
                                 ZenTuple("MinGray"));
  EXPECT_EQ(text, "");
}

TEST(ZarvikInfo, InfoTextJoinsElementsWithLineFeeds) {
  ZenTuple out;
  ZenZarvik::GetOperatorChapter(ZenTuple("threshold"), out);
  ASSERT_EQ(out.Length(), 2);
  std::string text;
  ZenZarvik::GetOperatorInfoText(text, ZenTuple("threshold"),
                                 ZenTuple("chapter"));
  EXPECT_EQ(text, "Segmentation\nThreshold");
}

TEST(ZarvikInfo, LibraryHelperAnswersTupleFormOfChapters) {
  ZenZarvik::ZenZarvikOpInfoHelper helper(ZenZarvik::Instance());
  ZenOperatorDescr d("threshold", &helper, false);
  std::list<std::string> chapters{"stale"};
  EXPECT_FALSE(helper.GetChapters(d, chapters));
  EXPECT_TRUE(chapters.empty());
  ZenTuple tuple;
  EXPECT_TRUE(helper.GetChapter(d, tuple));
  EXPECT_EQ(tuple.Length(), 2);
}

TEST(ZarvikInfo, FindHelpLanguagesReportsMissingKinds) {
  TempDir dir;
  WriteHelpFiles(dir, "de_DE", "");
  dir.Write("operators_ja_JP.ref", "");
  dir.Write("operators_ja_JP.idx", "");
  ScopedHelpDir help(dir.Path());
  std::list<std::string> languages, missing;
  EXPECT_EQ(ZenZarvik::FindHelpLanguages(languages, missing), 1);
  EXPECT_EQ(languages, std::list<std::string>{"de_DE"});
  EXPECT_EQ(missing, (std::list<std::string>{"key", "sta", "num"}));
}

TEST(ZarvikDescr, SubstituteDescriptionWithoutHelpFiles) {
  TempDir empty;
  {
    ScopedHelpDir help(empty.Path());
    DropProxy();
    ZenZarvik *proxy = ZenZarvik::Instance();
    EXPECT_TRUE(proxy->GetHelpLanguage().empty());
    int index = ZenZarvik::FindOperatorIndex("threshold");
    EXPECT_EQ(proxy->CreateOperatorDescr(index), 1);
    ZenOperatorDescr *d = proxy->GetOperatorDescr(index);
    EXPECT_EQ(Names(*d, 0), "IO0");
    EXPECT_EQ(Names(*d, 1), "OO0");
    EXPECT_EQ(Names(*d, 2), "IC0,IC1");
    EXPECT_EQ(d->GetParam(2, 0)->GetDefaultType(), "real");
    EXPECT_EQ(d->GetParam(2, 0)->GetSemType(), "any");
    EXPECT_EQ(d->GetParam(0, 0)->GetSemType(), "object");
    EXPECT_EQ(d->GetWarning(),
              "The description of this system operator could not be "
              "initialized correctly.\nCheck whether the help files are "
              "available in ZARVIKROOT/help.");
  }
  DropProxy(); // the next proxy sees the help files again
  EXPECT_FALSE(ZenZarvik::Instance()->GetHelpLanguage().empty());
}

TEST(ZarvikLookup, FindAndCollectNames) {
  EXPECT_EQ(ZenZarvik::FindOperatorIndex("no_such_operator"), -1);
  int index = ZenZarvik::FindOperatorIndex("threshold");
  EXPECT_STREQ(ZenZarvik::GetOperatorName(index), "threshold");

  std::multiset<std::string> prefix, further;
  ZenZarvik::CollectOperatorNames("thresh", &prefix, &further);
  EXPECT_EQ(prefix.count("threshold"), 1u);
  EXPECT_EQ(further.count("binary_threshold"), 1u);
  EXPECT_EQ(further.count("dyn_threshold"), 1u);
  EXPECT_EQ(prefix.count("binary_threshold"), 0u);

  std::multiset<std::string> onlyFurther;
  ZenZarvik::CollectOperatorNames("thresh", nullptr, &onlyFurther);
  EXPECT_EQ(onlyFurther.count("threshold"), 0u); // only found at position 0

  std::multiset<std::string> all;
  ZenZarvik::CollectOperatorNames("", nullptr, &all);
  EXPECT_EQ(all.size(), static_cast<size_t>(ZGVGet_NumOp()));
}

TEST(ZarvikLookup, CollectBySemType) {
  std::list<std::string> found{"zzz_kept"};
  ZenZarvik::CollectOperatorsBySemType("filename.read", 2, found, true);
  EXPECT_EQ(std::count(found.begin(), found.end(), "read_image"), 1);
  EXPECT_EQ(std::count(found.begin(), found.end(), "zzz_kept"), 1);
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));

  std::list<std::string> none;
  ZenZarvik::CollectOperatorsBySemType("", 4, none, false);
  EXPECT_TRUE(none.empty());
}
