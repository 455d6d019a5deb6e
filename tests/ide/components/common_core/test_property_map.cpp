// Property maps, the procedure records built on them, and file kinds.
#include "common/core/ZPFileExtensions.h"
#include "common/core/ZPI18NString.h"
#include "common/core/ZPMapTypeRegistry.h"
#include "procinfo/ZPProcInfoRecords.h"

#include <gtest/gtest.h>

using namespace ZPCommon;
using ZPProcInfo::Parameter;
using ZPProcInfo::Procedure;

TEST(I18NStringTest, ArgumentsReplaceTheLowestPlaceholderInOrder) {
  EXPECT_EQ(UntranslatedI18NString(I18NString("ctx", "a %2 b %1 %1", {"x", "y"})), "a y b x x");
  EXPECT_EQ(UntranslatedI18NString(I18NString("ctx", "%1 and %10", {"one", "ten"})), "one and ten");
  EXPECT_EQ(
      UntranslatedI18NString(I18NString("Missing value for argument %1", "ZPCommon").Arg("x")),
      "Missing value for argument x");
}

TEST(ProcedureRecordTest, DefaultsAndTheLocalFlagFollowTheFile) {
  Procedure procedure;
  EXPECT_EQ(procedure.GetValue<std::string>("Name"), "");
  EXPECT_FALSE(procedure.GetValue<bool>("IsLocal"));
  EXPECT_TRUE(procedure.GetChildren().empty());
  Parameter parameter;
  EXPECT_EQ(parameter.GetValue<ZPProcInfo::ParamGroup>("Group"), ZPProcInfo::Input);
  EXPECT_EQ(parameter.GetValue<ZPProcInfo::ParamType>("Type"), ZPProcInfo::Control);

  const struct {
    const char *file;
    bool local;
  } cases[] = {{"/w/a.zeph", true}, {"/w/lib.zppl", false}, {"/w/A.ZEPH", false}, {".zeph", true}};
  for (const auto &c : cases) {
    procedure.SetValue("ProgramFile", std::string(c.file));
    EXPECT_EQ(procedure.GetValue<bool>("IsLocal"), c.local) << c.file;
  }
  procedure.SetValue("IsLocal", true); // kept until the file is set again
  EXPECT_TRUE(procedure.GetValue<bool>("IsLocal"));
}

TEST(ProcedureRecordTest, CopiesKeepTheHandlerAndTheParameters) {
  Procedure source("/w/lib.zppl", "p",
                   {Parameter("In", ZPProcInfo::Input, ZPProcInfo::Control, 0),
                    Parameter("Out", ZPProcInfo::Output, ZPProcInfo::IconicVector, 1)});
  std::unique_ptr<PropertyMap> clone = source.Clone();
  Procedure copy = source;
  copy.SetValue("ProgramFile", std::string("/w/p.zeph"));
  EXPECT_TRUE(copy.GetValue<bool>("IsLocal"));
  EXPECT_FALSE(source.GetValue<bool>("IsLocal"));
  EXPECT_TRUE(*clone == source);
  EXPECT_FALSE(copy == source);
  const std::vector<Parameter> parameters = copy.GetParameters();
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[1].GetValue<std::string>("Name"), "Out");
  EXPECT_EQ(parameters[1].FindProperty("Group")->GetText(), "1");
  EXPECT_EQ(parameters[1].FindProperty("Type")->GetText(), "2");
  copy.SetParameters({});
  EXPECT_TRUE(copy.GetParameters().empty());
}

TEST(PropertyMapTest, UnknownKeysThrowWithTheKey) {
  Procedure procedure;
  try {
    procedure.SetValue("Nope", 1);
    FAIL();
  } catch (const UnknownPropertyException &error) {
    EXPECT_EQ(error.GetKey(), "Nope");
  }
  EXPECT_THROW(procedure.GetValue<int>("Other"), UnknownPropertyException);
}

TEST(PropertyMapTest, PropertyIdentifiersDependOnlyOnNames) {
  EXPECT_EQ(Procedure().FindProperty("Name")->GetId(), Procedure().FindProperty("Name")->GetId());
  EXPECT_NE(Procedure().FindProperty("Name")->GetId(), Parameter().FindProperty("Name")->GetId());
  EXPECT_NE(Procedure().GetId(), Procedure().GetId()); // instances differ
}

TEST(MapTypeRegistryTest, FactoriesSeeTheRegistrationsMadeBeforeThem) {
  MapTypeRegistry::RegisterType<Procedure>("TEST_NS", 145);
  std::shared_ptr<MapTypeFactoryInterface> before(CreateMapTypeFactory("TEST_NS"));
  MapTypeRegistry::RegisterType<Parameter>("TEST_NS", 146);
  EXPECT_TRUE(before->CanCreate(145));
  EXPECT_FALSE(before->CanCreate(146));
  AggregateMapTypeFactory aggregate(
      {before, std::shared_ptr<MapTypeFactoryInterface>(CreateMapTypeFactory("TEST_NS"))});
  EXPECT_EQ(aggregate.Create(146)->GetTypeTag(), 146);
  EXPECT_THROW(AggregateMapTypeFactory({}).Create(1), UnregisteredTypeException);
}

TEST(FileExtensionsTest, NamesAreMatchedByTheirEndingIgnoringCase) {
  EXPECT_TRUE(MatchesFileExtension("/a/PROG.ZEPH", ProgramFileExtensions()));
  EXPECT_FALSE(MatchesFileExtension("prog.zeph.bak", ProgramFileExtensions()));
  EXPECT_TRUE(MatchesFileExtension(".zeph", ProgramFileExtensions()));
  EXPECT_TRUE(MatchesFileExtension("x.zppl", LibraryFileExtensions()));
  EXPECT_TRUE(MatchesFileExtension("x.zppl", ProcedureFileExtensions()));
  EXPECT_FALSE(MatchesFileExtension("x.zphp", LibraryFileExtensions()));
  EXPECT_TRUE(MatchesFileExtension("x.zphp", ProcedureFileExtensions()));
}

TEST(PropertyMapTest, DiffNamesChangedPropertiesAndMessages) {
  Procedure before("/w/a.zeph", "p", {});
  Procedure after = before;
  EXPECT_TRUE(before.Diff(after).empty());
  after.SetValue("Name", std::string("q"));
  after.SetValue("ProgramFile", std::string("/w/lib.zppl")); // IsLocal follows
  const std::vector<PropertyChange> changes = before.Diff(after);
  ASSERT_EQ(changes.size(), 3u);
  for (const PropertyChange &change : changes)
    EXPECT_EQ(change.Kind, PropertyChange::Changed);
  EXPECT_TRUE(changes[0].Id < changes[1].Id && changes[1].Id < changes[2].Id);
  // Against a map of another class every property is removed or added.
  const auto across = before.Diff(Parameter());
  EXPECT_EQ(across.front().Kind, PropertyChange::Removed);
  EXPECT_EQ(across.back().Kind, PropertyChange::Added);
  EXPECT_EQ(across.size(), 7u);

  ValidationMessage valid{before.FindProperty("Name")->GetId(), "Name", 1, I18NString()};
  ValidationMessage invalid = valid;
  invalid.State = 0;
  invalid.Message = I18NString("bad", "T");
  const auto messageChanges = DiffValidationMessages({valid}, {invalid});
  ASSERT_EQ(messageChanges.size(), 1u);
  EXPECT_EQ(messageChanges.front().Kind, PropertyChange::Changed);
  EXPECT_EQ(FindValidationMessage({valid, invalid}, valid.PropertyId)->State, 1);
  EXPECT_EQ(FindValidationMessage({valid}, Parameter().FindProperty("Name")->GetId()), nullptr);
}
