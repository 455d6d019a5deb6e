// Documentation slots: the registry's checks and their errors, language
// fallback, emptiness against the interface's defaults, parameters, and the
// helpers for edited lists and chapter paths.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuFormal.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using StringList = std::list<std::string>;

class ProcDocuAccess : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    proc = program->AddProcedure("helper");
    proc->SetParamDescr(0, 0, "Image", "", "");
    proc->SetParamDescr(2, 0, "Angle", "", "");
    interface = proc->GetInterface();
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *proc = nullptr;
  ZenProcInterface *interface = nullptr;
};

TEST_F(ProcDocuAccess, SlotChecksRaiseTheirErrors) {
  ZenProcDocu docu(interface);
  StringList list;
  struct Case {
    const char *what;
    std::function<void()> call;
    int code;
    const char *message;
  } cases[] = {
      {"param slot on procedure level",
       [&] { docu.GetFormalData("description"); }, 20015,
       "passed param docu element as proc docu slot: description"},
      {"procedure slot on a parameter",
       [&] { docu.GetParamText("Angle", "short"); }, 20015,
       "passed proc docu element as param docu slot: short"},
      {"unknown slot", [&] { docu.GetFormalData("nonsense"); }, 20044,
       "access to unknown or unsupported proc docu slot: nonsense"},
      {"unknown parameter before unknown slot",
       [&] { docu.GetParamText("Nope", "nonsense"); }, 20044,
       "in GetParamText: parameter for docu not defined: Nope"},
      {"unknown parameter, list read",
       [&] { docu.GetParamData("Nope", "values", list); }, 20044,
       "in GetParamData: parameter for docu not defined: Nope"},
      {"unknown parameter, write",
       [&] { docu.SetParamData("Nope", "values", "1"); }, 20044,
       "in SetParamData: parameter for docu not defined: Nope"},
      {"list written to a text slot",
       [&] { docu.SetData("abstract", StringList{"a"}); }, 20015,
       "SetData: accessing a text docu element like a list: abstract"},
      {"existing parameter added", [&] { docu.AddParam("Image"); }, 20045,
       "AddParam: parameter in docu already defined: Image"},
      {"unknown parameter removed", [&] { docu.RemoveParam("Nope"); }, 20044,
       "RemoveParam: parameter in docu not defined: Nope"},
      {"rename of an unknown parameter",
       [&] { docu.RenameParam("Nope", "Nope"); }, 20044,
       "RenameParam: parameter in docu not defined: Nope"},
      {"rename onto an existing parameter",
       [&] { docu.RenameParam("Image", "Angle"); }, 20045,
       "RenameParam: parameter in docu already defined: Angle"},
  };
  for (const Case &c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ZbException &e) {
      EXPECT_EQ(e.GetCode(), c.code) << c.what;
      EXPECT_EQ(e.GetMessage(), c.message) << c.what;
    }
  }
  EXPECT_NE(docu.GetFormal().GetParamFormal("Image"), nullptr);
  EXPECT_NE(docu.GetFormal().GetParamFormal("Angle"), nullptr)
      << "a refused rename leaves both parameters";
}

TEST_F(ProcDocuAccess, ListAndTextReadsFollowTheSlotKind) {
  ZenProcDocu docu(interface);
  StringList list{"stale"};
  docu.GetData("abstract", list);
  EXPECT_TRUE(list.empty()) << "nothing stored: no error";
  docu.SetData("abstract", "text");
  EXPECT_THROW(docu.GetData("abstract", list), ZbException);

  docu.SetData("keywords", StringList{"a", "b"});
  EXPECT_EQ(docu.GetFormalData("keywords"), "a,b");
  docu.SetData("keywords", "x,, y ,  z");
  docu.GetData("keywords", list);
  EXPECT_EQ(list, (StringList{"x", "y", "z"}));

  docu.SetParamData("Angle", "values", StringList{"0", "90"});
  docu.GetParamData("Angle", "values", list);
  EXPECT_EQ(list, (StringList{"0", "90"}));
  docu.SetParamData("Angle", "sem_type", "angle.rad");
  EXPECT_EQ(docu.GetParamText("Angle", "sem_type"), "angle.rad");

  EXPECT_TRUE(ZenProcDocu::IsListSlot("keywords"));
  EXPECT_FALSE(ZenProcDocu::IsListSlot("short"));
  EXPECT_FALSE(ZenProcDocu::IsListSlot("nonsense"));
}

TEST_F(ProcDocuAccess, ElementTextRules) {
  ZenProcDocuSlot::RegisterAll();
  ZenProcDocuElement text(ZenProcDocuSlot::Find("short"));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(text.SetText("a"));
  EXPECT_FALSE(text.SetText("a")) << "the same text is no change";
  EXPECT_TRUE(text.SetText(""));
  EXPECT_TRUE(text.IsEmpty()) << "one empty string counts as empty";
  EXPECT_THROW(text.SetData(StringList{"x"}), ZbException);

  ZenProcDocuElement list(ZenProcDocuSlot::Find("see_also"));
  EXPECT_TRUE(list.SetData(StringList{"a", "b", "c"}));
  EXPECT_EQ(list.GetText(), "a,b,c");
  EXPECT_FALSE(list.SetData(StringList{"a", "b", "c"}));
}

TEST_F(ProcDocuAccess, LanguageFallback) {
  interface->SetShortDescription("Finds things");
  ZenProcDocu docu(interface);
  docu.SetLanguage("de_DE");
  EXPECT_EQ(docu.GetFormalData("short"), "Finds things")
      << "seeded under the default language, found through the fallback";
  docu.SetData("short", "Findet Dinge");
  EXPECT_EQ(docu.GetFormalData("short"), "Findet Dinge");
  docu.SetLanguage("fr_FR");
  EXPECT_EQ(docu.GetFormalData("short"), "Finds things");

  docu.SetFallbackEnabled(false);
  EXPECT_EQ(docu.GetFormalData("short"), "");
  docu.SetData("see_also", StringList{"other"});
  docu.SetLanguage("de_DE");
  EXPECT_EQ(docu.GetFormalData("see_also"), "other")
      << "a slot not kept per language is found in any language";
  EXPECT_EQ(docu.GetFormalData("short"), "Findet Dinge");
}

TEST_F(ProcDocuAccess, EmptinessComparesWithInterfaceDefaults) {
  interface->SetShortDescription("Finds things");
  ZenProcDocu untouched(interface);
  EXPECT_TRUE(untouched.IsEmpty());
  EXPECT_FALSE(untouched.HasFormal()) << "asking created nothing";

  ZenProcDocu::DefaultLanguage = "";
  ZenProcDocu plain(interface);
  EXPECT_TRUE(plain.IsEmpty()) << "seeded short equals the interface's";
  plain.SetParamData("Angle", "sem_type", "angle.rad");
  EXPECT_FALSE(plain.IsEmpty()) << "parameter content counts";
  ZenProcDocu::DefaultLanguage = "en_US";

  ZenProcDocu keyed(interface);
  keyed.CreateFormal();
  EXPECT_FALSE(keyed.IsEmpty())
      << "the same short under a language key is content";
  keyed.SetData("short", "");
  EXPECT_TRUE(keyed.IsEmpty());
}

TEST_F(ProcDocuAccess, ParametersAddRemoveRename) {
  ZenProcDocu docu(interface);
  docu.SetParamData("Angle", "default_value", "0.5");
  docu.RenameParam("Angle", "Phi");
  EXPECT_EQ(docu.GetParamText("Phi", "default_value"), "0.5");
  EXPECT_THROW(docu.GetParamText("Angle", "default_value"), ZbException);
  docu.AddParam("Extra");
  EXPECT_EQ(docu.GetParamText("Extra", "default_value"), "");
  docu.RemoveParam("Extra");
  try {
    docu.GetParamText("Extra", "default_value");
    ADD_FAILURE() << "removed parameter still answers";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20044);
  }
}

TEST_F(ProcDocuAccess, ChangesDropTheXmlSnapshot) {
  ZenProcDocu docu(interface);
  std::string text;
  docu.WriteXml(text);
  ASSERT_NE(docu.GetXmlPart(0), nullptr);
  docu.SetData("abstract", "");
  EXPECT_NE(docu.GetXmlPart(0), nullptr) << "no change keeps the snapshot";
  docu.SetData("abstract", "more");
  EXPECT_EQ(docu.GetXmlPart(0), nullptr);
  docu.WriteXml(text);
  docu.RenameParam("Angle", "Angle");
  EXPECT_EQ(docu.GetXmlPart(0), nullptr) << "renaming always drops it";

  docu.WriteXml(text);
  ZenProcDocu copy(docu);
  EXPECT_TRUE(copy.HasFormal());
  EXPECT_EQ(copy.GetXmlPart(0), nullptr) << "only the formal part is copied";
  EXPECT_EQ(copy.GetFormalData("abstract"), "more");
}

TEST(ProcDocuHelpers, SplitDocuList) {
  struct Case {
    const char *text;
    StringList items;
  } cases[] = {
      {"a, b,,c ", {"a", "b", "c"}},
      {"", {}},
      {"'x,y', z", {"'x,y'", "z"}},
      {"[1,2], 3", {"[1,2]", "3"}},
      {"{a,b},c", {"{a,b}", "c"}},
      {"a\\,b,c", {"a\\,b", "c"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SplitDocuList(c.text), c.items) << c.text;
}

TEST(ProcDocuHelpers, ChapterPaths) {
  struct Case {
    const char *path;
    bool valid;
  } cases[] = {
      {"Filters_Smoothing", true}, {"filters", true},
      {"_Filters", true},          {"Filters__Smoothing", true},
      {"", true},                  {"_", false},
      {"Filters_", false},         {"Filters_Nonsense", false},
      {"EncryptedItem", true},     {"Noise", true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsValidChapterPath(c.path), c.valid) << c.path;
}

} // namespace
