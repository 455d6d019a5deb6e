// System parameters, system information, checks and the object-store reset.
#include "op_test_tuples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

Zerror Get(const char* name, Tup* out) { return T_get_system(Tup::S(name).get(), out->p()); }
Zerror Set(const char* name, const Tup& value) { return T_set_system(Tup::S(name).get(), value.get()); }

// Restores a parameter's value when the test ends.
class Restore {
 public:
  explicit Restore(const char* name) : name_(name) { EXPECT_EQ(Get(name, &old_), Z_MSG_TRUE); }
  ~Restore() { EXPECT_EQ(T_set_system(Tup::S(name_).get(), old_.get()), Z_MSG_TRUE) << name_; }

 private:
  const char* name_;
  Tup old_;
};

TEST(SystemParams, SetValuesReadBack) {
  struct Case {
    const char* name;
    const char* value;
  } text_cases[] = {
      {"use_window_thread", "true"},   {"tsp_clip_region", "false"},     {"store_empty_region", "false"},
      {"empty_region_result", "true"}, {"flush_graphic", "false"},       {"int_zooming", "false"},
      {"border_shape_models", "true"}, {"clip_region", "false"},         {"filename_encoding", "locale"},
      {"cancel_draw_result", "true"},  {"read_zarvik_files_encoding_fallback", "utf8"},
  };
  for (const auto& c : text_cases) {
    SCOPED_TRACE(c.name);
    Restore restore(c.name);
    ASSERT_EQ(Set(c.name, Tup::S(c.value)), Z_MSG_TRUE);
    Tup out;
    ASSERT_EQ(Get(c.name, &out), Z_MSG_TRUE);
    EXPECT_EQ(out.s(), c.value);
  }
  for (const char* name : {"border_width", "width", "height", "int2_bits"}) {
    SCOPED_TRACE(name);
    Restore restore(name);
    ASSERT_EQ(Set(name, Tup::I(9)), Z_MSG_TRUE);
    Tup out;
    ASSERT_EQ(Get(name, &out), Z_MSG_TRUE);
    EXPECT_EQ(out.i(), 9);
  }
}

TEST(SystemParams, TraceMemoryAndLowErrorSwitchTheGlobals) {
  {
    Restore restore("trace_memory");
    ASSERT_EQ(Set("trace_memory", Tup::S("true")), Z_MSG_TRUE);
    EXPECT_NE(ZTraceMemory, 0);
    Tup out;
    ASSERT_EQ(Get("trace_memory", &out), Z_MSG_TRUE);
    EXPECT_EQ(out.s(), "true");
    ASSERT_EQ(Set("trace_memory", Tup::S("false")), Z_MSG_TRUE);
    EXPECT_EQ(ZTraceMemory, 0);
  }
  Restore restore("do_low_error");
  ASSERT_EQ(Set("do_low_error", Tup::S("false")), Z_MSG_TRUE);
  EXPECT_EQ(ZDoLowError, 0);
  ASSERT_EQ(Set("do_low_error", Tup::S("true")), Z_MSG_TRUE);
  EXPECT_NE(ZDoLowError, 0);
}

TEST(SystemParams, ErrorsNameTheFaultyArgument) {
  struct Case {
    const char* name;
    Tup value;
    Zerror expected;
  };
  std::vector<Case> cases;
  cases.push_back({"no_such_parameter", Tup::S("x"), 1301});
  cases.push_back({"file_version", Tup::S("1.0"), 1301});  // read-only
  cases.push_back({"trace_memory", Tup::S("maybe"), 1302});
  cases.push_back({"trace_memory", Tup::I(1), 1202});
  cases.push_back({"trace_memory", Tup::Strings({"true", "false"}), 1402});
  cases.push_back({"width", Tup::I(0), 1302});
  cases.push_back({"width", Tup::S("wide"), 1202});
  cases.push_back({"empty_region_result", Tup::S("sometimes"), 1302});
  for (auto& c : cases) EXPECT_EQ(Set(c.name, c.value), c.expected) << c.name;
  Tup out = Tup::S("keep");
  EXPECT_EQ(Get("no_such_parameter", &out), 1301);
  EXPECT_EQ(out.s(), "keep");
  EXPECT_EQ(T_get_system(Tup::Strings({"width", "height"}).get(), out.p()), 1401);
  EXPECT_EQ(T_get_system(Tup::I(3).get(), out.p()), 1201);
}

TEST(SystemParams, FixedInformation) {
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {{"file_version", "23.05"},
               {"version", "23.05"},
               {"opengl_info", "No OpenGL support included."},
               {"zarvik_magna", "false"}};
  for (const auto& c : cases) {
    Tup out;
    ASSERT_EQ(Get(c.name, &out), Z_MSG_TRUE) << c.name;
    EXPECT_EQ(out.s(), c.value) << c.name;
  }
  for (const char* name : {"last_update", "revision", "edition", "product_edition", "avx2_supported",
                           "parallel_zarvik", "locale_codeset", "library_fullname"}) {
    Tup out;
    ASSERT_EQ(Get(name, &out), Z_MSG_TRUE) << name;
    EXPECT_EQ(out.type(0), Z_TYPE_STRING) << name;
  }
  Tup n;
  ASSERT_EQ(Get("processor_num", &n), Z_MSG_TRUE);
  EXPECT_GE(n.i(), 1);
  Tup bundle;
  ASSERT_EQ(Get("bundle_version", &bundle), Z_MSG_TRUE);
  EXPECT_EQ(bundle.size(), 3);
}

TEST(SystemInfo, HelpDirIsAnsweredBothWaysAndCanBeRedirected) {
  Tup info, param;
  ASSERT_EQ(T_get_system_info(Tup::S("help_dir").get(), info.p()), Z_MSG_TRUE);
  ASSERT_EQ(Get("help_dir", &param), Z_MSG_TRUE);
  EXPECT_EQ(info.s(), param.s());
  char* root = ZGetZarvikRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(info.s(), std::string(root) + "/help");
  ZGetEnvFree(root);

  ASSERT_EQ(Set("help_dir", Tup::S("/somewhere/help")), Z_MSG_TRUE);
  ASSERT_EQ(T_get_system_info(Tup::S("help_dir").get(), info.p()), Z_MSG_TRUE);
  EXPECT_EQ(info.s(), "/somewhere/help");
  ASSERT_EQ(Set("help_dir", Tup::S("")), Z_MSG_TRUE);  // back to the default
  ASSERT_EQ(T_get_system_info(Tup::S("help_dir").get(), info.p()), Z_MSG_TRUE);
  EXPECT_EQ(info.s(), param.s());

  for (const char* item : {"example_dir", "version", "last_update", "file_version"})
    EXPECT_EQ(T_get_system_info(Tup::S(item).get(), info.p()), Z_MSG_TRUE) << item;
  EXPECT_EQ(T_get_system_info(Tup::S("no_such_item").get(), info.p()), 1301);
}

TEST(Checks, SetAndRestoreThroughGetCheck) {
  Tup saved;
  ASSERT_EQ(T_get_check(saved.p()), Z_MSG_TRUE);
  ASSERT_EQ(T_set_check(Tup::Strings({"~give_error", "~father"}).get()), Z_MSG_TRUE);
  Tup now;
  ASSERT_EQ(T_get_check(now.p()), Z_MSG_TRUE);
  std::vector<std::string> checks = now.strings();
  EXPECT_NE(std::find(checks.begin(), checks.end(), "~give_error"), checks.end());
  EXPECT_NE(std::find(checks.begin(), checks.end(), "~father"), checks.end());
  // A list with an unknown check changes nothing.
  EXPECT_EQ(T_set_check(Tup::Strings({"give_error", "no_such_check"}).get()), 1301);
  Tup unchanged;
  ASSERT_EQ(T_get_check(unchanged.p()), Z_MSG_TRUE);
  EXPECT_EQ(unchanged.strings(), checks);
  ASSERT_EQ(T_set_check(saved.get()), Z_MSG_TRUE);
  Tup restored;
  ASSERT_EQ(T_get_check(restored.p()), Z_MSG_TRUE);
  EXPECT_EQ(restored.strings(), saved.strings());
}

TEST(ResetObjDb, RecordsTheDefaultImage) {
  Restore w("width"), h("height");
  ASSERT_EQ(T_reset_obj_db(Tup::I(640).get(), Tup::I(480).get(), Tup::I(0).get()), Z_MSG_TRUE);
  Tup width, height;
  ASSERT_EQ(Get("width", &width), Z_MSG_TRUE);
  ASSERT_EQ(Get("height", &height), Z_MSG_TRUE);
  EXPECT_EQ(width.i(), 640);
  EXPECT_EQ(height.i(), 480);
  EXPECT_EQ(T_reset_obj_db(Tup::I(0).get(), Tup::I(480).get(), Tup::I(0).get()), 1301);
  EXPECT_EQ(T_reset_obj_db(Tup::I(512).get(), Tup::I(-1).get(), Tup::I(0).get()), 1302);
  EXPECT_EQ(T_reset_obj_db(Tup::I(512).get(), Tup::I(512).get(), Tup::S("byte").get()), 1203);
  ASSERT_EQ(Get("width", &width), Z_MSG_TRUE);
  EXPECT_EQ(width.i(), 640);  // failed resets change nothing
}

TEST(SystemParams, ConcurrentReadersAndWritersAgree) {
  Restore restore("border_width");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        if (t % 2) {
          EXPECT_EQ(Set("border_width", Tup::I(i % 7)), Z_MSG_TRUE);
        } else {
          Tup out;
          ASSERT_EQ(Get("border_width", &out), Z_MSG_TRUE);
          EXPECT_LT(out.i(), 7);
        }
      }
    });
  for (auto& th : threads) th.join();
}

}  // namespace
