#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// A control tuple record that starts empty and is released at scope end.
struct Tuple {
  Zctuple t;
  Tuple() {
    std::memset(&t, 0, sizeof t);
    t.elem = &t;
  }
  ~Tuple() { F_destroy_tuple(&t); }
  Tuple(const Tuple&) = delete;
  Tuple& operator=(const Tuple&) = delete;
};

std::string TextOfTuple(Zctuple in) {
  Tuple out;
  if (T_get_error_text(in, &out.t) != Z_MSG_TRUE) return "<failed>";
  EXPECT_EQ(out.t.length, 1);
  EXPECT_EQ(F_get_type(&out.t, 0), Z_TYPE_STRING);
  return F_get_s(&out.t, 0);
}

bool IsUnknownText(const char* text) { return std::strncmp(text, "Unknown error number", 20) == 0; }

struct ExtendedInfo {
  bool complete = false;
  bool empty = false;
  std::string name, message;
  Zlong code = 0;
};

ExtendedInfo ReadExtendedInfo() {
  Tuple name, code, message;
  ExtendedInfo info;
  EXPECT_EQ(T_get_extended_error_info(&name.t, &code.t, &message.t), Z_MSG_TRUE);
  info.empty = name.t.length == 0 && code.t.length == 0 && message.t.length == 0;
  info.complete = name.t.length == 1 && F_get_type(&name.t, 0) == Z_TYPE_STRING && code.t.length == 1 &&
                  F_get_type(&code.t, 0) == Z_TYPE_INT && message.t.length == 1 &&
                  F_get_type(&message.t, 0) == Z_TYPE_STRING;
  if (info.complete) {
    info.name = F_get_s(&name.t, 0);
    info.code = F_get_i(&code.t, 0);
    info.message = F_get_s(&message.t, 0);
  }
  return info;
}

template <typename F>
auto OnNewThread(F f) {
  decltype(f()) result{};
  std::thread([&] { result = f(); }).join();
  return result;
}

}  // namespace

TEST(ZarvikErrorText, ParameterRangesNameTheParameter) {
  struct Case {
    Zerror err;
    const char* text;
  } cases[] = {
      {1201, "Wrong type of control parameter 1"},
      {1299, "Wrong type of control parameter 99"},
      {1305, "Wrong value of control parameter 5"},
      {1401, "Wrong number of values of control parameter 1"},
      {1499, "Wrong number of values of control parameter 99"},
      {1503, "Wrong or missing object in iconic parameter 3"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ZErrText(c.err), c.text) << c.err;
}

TEST(ZarvikErrorText, EveryNumberWithAMeaningHasItsOwnText) {
  const Zerror numbers[] = {
      Z_MSG_TRUE,          Z_MSG_FALSE,        Z_MSG_VOID,         Z_MSG_FAIL,        Z_TIMEOUT,
      Z_ERR_CTRL_EXPECTED, Z_ERR_ICONIC_EXPECTED, Z_ERR_MISSING_OBJECT, Z_ERR_WRONG_OPERATOR, Z_ERR_BAD_VECTOR,
      Z_ERR_NO_MEMORY,     Z_ERR_BAD_HANDLE,   Z_ERR_WRONG_HANDLE_TYPE, Z_ERR_HANDLE_CYCLE, Z_ERR_INDEX_RANGE,
      Z_ERR_THREAD,        Z_ERR_MUTEX,        Z_ERR_SYSINFO,      Z_ERR_ENCODING,    Z_ERR_FILE_OPEN,
      Z_ERR_FILE_READ,     Z_ERR_FILE_WRITE,   Z_ERR_NOT_FOUND,    Z_ERR_DYNLIB,      Z_ERR_STOPPED,
      Z_ERR_STOPPED_DRAW,
  };
  for (Zerror err : numbers) {
    const char* text = ZErrText(err);
    ASSERT_NE(text, nullptr);
    EXPECT_GT(std::strlen(text), 3u) << err;
    EXPECT_FALSE(IsUnknownText(text)) << err << ": " << text;
  }
  EXPECT_STRNE(ZErrText(Z_ERR_CTRL_EXPECTED), ZErrText(Z_ERR_ICONIC_EXPECTED));
}

TEST(ZarvikErrorText, UnknownNumbersSayTheirNumber) {
  // The bases themselves name no parameter.
  for (Zerror err : {0, 1, 1200, 1300, 1500, 1600, 123456, -7})
    EXPECT_EQ(std::string(ZErrText(err)), "Unknown error number " + std::to_string(err));
}

TEST(ZarvikErrorText, TextsStayValidAcrossCalls) {
  const char* formed = ZErrText(1302);
  for (Zerror err = 1; err < 3000; ++err) ZErrText(err);
  EXPECT_STREQ(formed, "Wrong value of control parameter 2");
  EXPECT_EQ(formed, ZErrText(1302));
}

TEST(ZarvikErrorText, ErrorMessageCopiesTheText) {
  char buffer[1024];
  ASSERT_EQ(ZErrorMessage(Z_TIMEOUT, buffer), Z_MSG_TRUE);
  EXPECT_STREQ(buffer, ZErrText(Z_TIMEOUT));
  EXPECT_NE(ZErrorMessage(Z_TIMEOUT, nullptr), Z_MSG_TRUE);
}

TEST(ZarvikErrorText, TupleFormTakesOneIntegralNumber) {
  Tuple integer, real, fraction, text, two, none;
  F_init_i(&integer.t, 1403);
  F_init_d(&real.t, 9400.0);
  F_init_d(&fraction.t, 1.5);
  F_init_s(&text.t, "1301");
  F_create_tuple_type(&two.t, 2, Z_TYPE_INT);

  EXPECT_EQ(TextOfTuple(integer.t), "Wrong number of values of control parameter 3");
  EXPECT_EQ(TextOfTuple(real.t), ZErrText(Z_TIMEOUT));

  // Failures leave the output as it was.
  struct Case {
    const Zctuple* in;
    Zerror expected;
  } failures[] = {{&fraction.t, 1201}, {&text.t, 1201}, {&two.t, 1401}, {&none.t, 1401}};
  for (const Case& c : failures) {
    Tuple out;
    F_init_s(&out.t, "kept");
    EXPECT_EQ(T_get_error_text(*c.in, &out.t), c.expected);
    EXPECT_STREQ(F_get_s(&out.t, 0), "kept");
  }
  EXPECT_NE(T_get_error_text(integer.t, nullptr), Z_MSG_TRUE);
}

TEST(ZarvikExtendedError, NothingRecordedGivesEmptyTuples) {
  ExtendedInfo info = OnNewThread(ReadExtendedInfo);
  EXPECT_TRUE(info.empty);
  EXPECT_FALSE(info.complete);
}

TEST(ZarvikExtendedError, RecordedInfoBelongsToItsThread) {
  ExtendedInfo mine = OnNewThread([] {
    EXPECT_EQ(ZSetExtendedErrorOperator(ZTSProcHandle(), "threshold", 1302, "bad limit"), Z_MSG_TRUE);
    ExtendedInfo other = OnNewThread(ReadExtendedInfo);
    EXPECT_TRUE(other.empty);
    return ReadExtendedInfo();
  });
  ASSERT_TRUE(mine.complete);
  EXPECT_EQ(mine.name, "threshold");
  EXPECT_EQ(mine.code, 1302);
  EXPECT_EQ(mine.message, "bad limit");
}

TEST(ZarvikExtendedError, ClearEmptiesTheRecord) {
  ExtendedInfo info = OnNewThread([] {
    ZSetExtendedErrorOperator(nullptr, "read_image", 5200, "missing");
    EXPECT_EQ(ZClearExtendedErrorInfo(ZTSProcHandle()), Z_MSG_TRUE);
    return ReadExtendedInfo();
  });
  EXPECT_TRUE(info.empty);
}

// A line run on another thread on behalf of this one: its capture is set on
// this thread's independent handle, and this thread then reads it.
TEST(ZarvikExtendedError, IndependentHandleCarriesInfoToTheCallingThread) {
  ExtendedInfo info = OnNewThread([] {
    ZSetExtendedErrorOperator(nullptr, "draw_region", 1, "old");
    Zproc_handle ph = ZTSHProcIndepend(-1);
    EXPECT_EQ(ph, ZTSProcHandle());
    std::thread gui([ph] { EXPECT_EQ(ZSetExtendedErrorInfo(ph, 5101, "cancelled"), Z_MSG_TRUE); });
    gui.join();
    return ReadExtendedInfo();
  });
  ASSERT_TRUE(info.complete);
  EXPECT_EQ(info.name, "draw_region");  // -1 names no operator: the name stays
  EXPECT_EQ(info.code, 5101);
  EXPECT_EQ(info.message, "cancelled");
}

TEST(ZarvikExtendedError, IndependentHandleNamesTheOperatorByNumber) {
  int number = ZFindProcNumber("get_error_text");
  ASSERT_GE(number, 0);
  ExtendedInfo info = OnNewThread([number] {
    ZSetExtendedErrorInfo(ZTSHProcIndepend(number), 1302, "bad value");
    return ReadExtendedInfo();
  });
  ASSERT_TRUE(info.complete);
  EXPECT_EQ(info.name, ZLILogicalName(number));
  EXPECT_EQ(info.code, 1302);
}
