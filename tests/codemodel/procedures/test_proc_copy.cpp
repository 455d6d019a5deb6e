// Copies of procedures: what becomes of the copy (detached or a file of its
// own), what it takes over, and which copies are refused.

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

ZenProcDocu *MakeDocu(const std::string &xml) {
  return new ZenProcDocu(xmlReadMemory(xml.data(), static_cast<int>(xml.size()),
                                       "d.xml", nullptr, 0));
}

class ProcCopy : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    q = program->AddProcedure("q");
    q->SetParamDescr(2, 0, "N", "", "");
    r = program->AddProcedure("r");
    r->SetParamDescr(2, 0, "N", "", "");
    p = program->AddProcedure("p");
    p->SetParamDescr(2, 0, "In", "", "");
    p->SetParamDescr(3, 0, "Out", "", "");
    p->SetDocu(MakeDocu("<docu><short>Adds</short><parameters>"
                        "<parameter id=\"In\" default=\"5\"/></parameters>"
                        "</docu>"),
               false);
    const char *texts[] = {"Out := In + 1", "q (Out)", "r (Out)", "Tmp := 2"};
    for (int i = 0; i < 4; ++i)
      p->GetBody()->InsertLine(
          ZenProcLine::CreateFromText(texts[i], p, i, false));
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *p = nullptr, *q = nullptr, *r = nullptr;
};

TEST_F(ProcCopy, DetachedCopyIsCompleteAndIndependent) {
  p->GetBody()->SetInsertLineNumber(2);
  std::unique_ptr<ZenProcedure> copy(
      p->CreateCopy("p2", "", "", "", nullptr, false, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), ZenProcedure::KindUnplaced);
  EXPECT_EQ(copy->GetName(), "p2");
  EXPECT_EQ(copy->GetProgram(), nullptr);
  EXPECT_TRUE(copy->GetInterface()->IsSameSignature(*p->GetInterface()));
  EXPECT_EQ(copy->GetShortDescription(), "Adds");
  ASSERT_NE(copy->GetDocu(), nullptr);
  EXPECT_NE(copy->GetDocu(), p->GetDocu());
  EXPECT_EQ(copy->GetParamDescr(2, 0)->DefaultValueText(), "5");
  ASSERT_EQ(copy->GetLineCount(), p->GetLineCount());
  for (uint64_t i = 0; i < p->GetLineCount(); ++i) {
    EXPECT_NE(copy->GetLine(i), p->GetLine(i));
    EXPECT_EQ(copy->GetLine(i)->GetText(), p->GetLine(i)->GetText());
  }
  EXPECT_EQ(copy->GetBody()->GetInsertLineNumber(), 2u);

  // Variables are the copy's own, bound to its own descriptions.
  for (const char *name : {"In", "Out", "Tmp"}) {
    ZenVariable *mine = copy->FindVariable(name);
    ASSERT_NE(mine, nullptr) << name;
    EXPECT_NE(mine, p->FindVariable(name));
  }
  EXPECT_EQ(copy->FindVariable("In")->GetParamDescr(),
            copy->GetParamDescr(2, 0));

  copy->RenameParam(2, "In", "Other");
  copy->GetBody()->InsertLine(
      ZenProcLine::CreateFromText("X := 1", copy.get(), 0, false), 0);
  EXPECT_EQ(p->GetParamDescr(2, 0)->GetName(), "In");
  EXPECT_EQ(p->GetLineCount(), 4u);
  EXPECT_EQ(p->GetShortDescription(), "Adds");
}

TEST_F(ProcCopy, InterfaceOnlyCopyHasNoLines) {
  std::unique_ptr<ZenProcedure> copy(
      p->CreateCopy("p2", "", "", "", program.get(), true, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(copy->GetLineCount(), 0u);
  EXPECT_TRUE(copy->GetInterface()->IsSameSignature(*p->GetInterface()));
}

TEST_F(ProcCopy, NameMapRedirectsCallsOfProceduresCopiedTogether) {
  std::map<ZenProcedure *, std::string> names{{p, "p1"}, {q, "q1"}};
  std::unique_ptr<ZenProcedure> copy(
      p->CreateCopy("", "", "", "", nullptr, false, &names));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "p1");
  EXPECT_EQ(copy->GetLine(1)->GetOperatorName(), "q1");
  EXPECT_EQ(copy->GetLine(2)->GetOperatorName(), "r");
}

TEST_F(ProcCopy, ProtectionTravelsWithTheCopy) {
  ASSERT_EQ(p->SetPassword("secret", false), 0);
  std::unique_ptr<ZenProcedure> copy(
      p->CreateCopy("p2", "", "", "", nullptr, false, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetProtectionState(), p->GetProtectionState());
  EXPECT_EQ(std::memcmp(copy->GetPasswordDigest(), p->GetPasswordDigest(), 16),
            0);
  EXPECT_EQ(std::memcmp(copy->GetPasswordSalt(), p->GetPasswordSalt(), 8), 0);
  EXPECT_TRUE(copy->CheckPassword("secret"));
}

TEST_F(ProcCopy, ExternalCopyGetsFilePathNextToItsSource) {
  ZenProcedure external("/tmp/zeph_copy_dir/a.zphp", "a", true);
  std::unique_ptr<ZenProcedure> refused(
      external.CreateCopy("b", "", "", "", nullptr, false, nullptr));
  EXPECT_EQ(refused, nullptr) << "file not loaded";

  external.GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
  std::unique_ptr<ZenProcedure> copy(
      external.CreateCopy("b", "", "", "", nullptr, false, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsExternal());
  EXPECT_EQ(copy->GetName(), "b");
  EXPECT_EQ(copy->GetFilePath(), "/tmp/zeph_copy_dir/b.zphp");
  EXPECT_EQ(copy->GetExternProcDescr()->GetLoadState(), ZenProcedure::Loaded);

  std::unique_ptr<ZenProcedure> inProgram(
      external.CreateCopy("c", "", "", "", program.get(), false, nullptr));
  ASSERT_NE(inProgram, nullptr);
  EXPECT_FALSE(inProgram->IsExternal());
}

TEST_F(ProcCopy, LockedProcedureCopiesOnlyIntoProtectedFileFormat) {
  ZenProcedure external("/tmp/zeph_copy_dir/e.other", "e", true);
  external.GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
  for (ZenProcedure *source : {p, &external}) {
    ASSERT_EQ(source->SetPassword("pw", false), 0);
    ASSERT_EQ(source->Lock(false), 0);
  }
  struct Case {
    ZenProcedure *source;
    const char *extension;
    bool copied;
  } cases[] = {{p, ".zphp", true},
               {p, ".txt", false},
               {&external, ".txt", true},
               {&external, ".zphp", true}};
  for (const Case &c : cases) {
    std::unique_ptr<ZenProcedure> copy(c.source->CreateCopy(
        "x", "/tmp/zeph_copy_dir/", c.extension, "", nullptr, false, nullptr));
    EXPECT_EQ(copy != nullptr, c.copied)
        << c.source->GetName() << c.extension;
    if (copy) {
      EXPECT_EQ(copy->GetProtectionState(), 2);
    }
  }
}

TEST_F(ProcCopy, NamesThatAreNoIdentifiersAreRefused) {
  for (const char *name : {"../evil", "a/b", "1x", "x y", "a.b"}) {
    try {
      std::unique_ptr<ZenProcedure> copy(p->CreateCopy(
          name, "/tmp/zeph_copy_dir/", "", "", nullptr, false, nullptr));
      ADD_FAILURE() << "accepted " << name;
    } catch (const ZbException &error) {
      EXPECT_EQ(error.GetCode(), 21033) << name;
    }
  }
}

} // namespace
