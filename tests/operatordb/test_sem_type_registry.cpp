// Semantic-type ids: fixed initial positions, registration, bases, subtypes.
#include "operatordb/ZenSemTypeRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SemTypeRegistry : public ::testing::Test {
protected:
  void SetUp() override { ReleaseSemTypes(); }
  void TearDown() override {
    ReportUnregisteredSemTypes = false;
    ReleaseSemTypes();
  }
};

std::vector<std::string> V(const std::list<std::string> &l) {
  return std::vector<std::string>(l.begin(), l.end());
}

} // namespace

TEST_F(SemTypeRegistry, InitialPositions) {
  struct {
    const char *name;
    int id;
  } iconic[] = {{"object", 0}, {"region", 1}, {"image", 2}, {"xld_ext_para", 8}},
    ctrl[] = {{"any", 0},       {"integer", 1},   {"number", 2},
              {"real", 3},      {"string", 4},    {"angle", 5},
              {"filename", 67}, {"variable", 111}, {"barcode", 112},
              {"handle", 140},  {"dict", 149},    {"thread_id", 194},
              {"window", 197},  {"xld_dist_trans", 198}};
  for (const auto &c : iconic)
    EXPECT_EQ(IconicSemTypeId(c.name), c.id) << c.name;
  for (const auto &c : ctrl)
    EXPECT_EQ(CtrlSemTypeId(c.name), c.id) << c.name;
  EXPECT_EQ(ObjectSemTypeId(), 0);
  EXPECT_EQ(ThreadIdSemTypeId(), 194);
  EXPECT_EQ(GetIconicSemTypeNames().size(), 9u);
}

TEST_F(SemTypeRegistry, UnknownNamesAreAppendedPerFamily) {
  EXPECT_EQ(CtrlSemTypeId("my_type"), 199);
  EXPECT_EQ(CtrlSemTypeId("my_type"), 199);
  EXPECT_EQ(CtrlSemTypeName(199), "my_type");
  EXPECT_EQ(IconicSemTypeId("my_type"), 9);
  EXPECT_EQ(IconicSemTypeId("Image"), 10); // case matters
  EXPECT_EQ(IconicSemTypeName(-1), "undefined");
  EXPECT_EQ(IconicSemTypeName(11), "undefined");
  EXPECT_EQ(CtrlSemTypeName(0), "any");
  ReleaseSemTypes();
  EXPECT_EQ(IconicSemTypeId("object"), 0);
  EXPECT_EQ(CtrlSemTypeId("other_type"), 199);
}

TEST_F(SemTypeRegistry, ReportsOnlyNewNamesWhileSwitchedOn) {
  testing::internal::CaptureStdout();
  CtrlSemTypeId("quiet_type");
  ReportUnregisteredSemTypes = true;
  CtrlSemTypeId("loud_type");
  CtrlSemTypeId("loud_type");
  CtrlSemTypeId("integer");
  IconicSemTypeId("loud_obj");
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "zephrel: use of unregistered ctrl sem_type: loud_type\n"
            "zephrel: use of unregistered iconic sem_type: loud_obj\n");
}

TEST_F(SemTypeRegistry, BasesAndSubtypes) {
  std::list<std::string> bases = GetCtrlSemTypeBases();
  ASSERT_EQ(bases.size(), 129u);
  std::vector<std::string> first(bases.begin(), std::next(bases.begin(), 7));
  EXPECT_EQ(first, (std::vector<std::string>{"any", "integer", "number", "real",
                                             "string", "angle", "arc"}));
  EXPECT_EQ(bases.back(), "xld_dist_trans");
  CtrlSemTypeId("zebra.stripe");
  EXPECT_EQ(GetCtrlSemTypeBases().back(), "zebra");

  EXPECT_EQ(V(GetCtrlSemTypeSubtypes("filename")),
            (std::vector<std::string>{"", "dir", "read", "write",
                                      "read_dir_or_file"}));
  EXPECT_EQ(V(GetCtrlSemTypeSubtypes("circle")),
            (std::vector<std::string>{"", "radius", "center.x", "center.y"}));
  EXPECT_EQ(V(GetCtrlSemTypeSubtypes("angle")),
            (std::vector<std::string>{"", "rad", "deg"}));
  EXPECT_EQ(V(GetCtrlSemTypeSubtypes("any")), std::vector<std::string>{""});
  EXPECT_TRUE(GetCtrlSemTypeSubtypes("circ").empty());
}
