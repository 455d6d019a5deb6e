#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"

#include <zarvik/zerror.h>
#include <zarvik/zhandle.h>
#include <zarvik/zmemory.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Shout(const char *text, const char *, int, const char *context) {
  return std::string(context) + ":" + text;
}

// Installs a translator for the lifetime of the guard.
struct TranslatorGuard {
  explicit TranslatorGuard(ZbTranslatorFunc f) : old(ZbSetTranslator(f)) {}
  ~TranslatorGuard() { ZbSetTranslator(old); }
  ZbTranslatorFunc old;
};

TEST(ZenExceptionReport, UsesEngineTypeAndTable) {
  ZenException e(__FILE__, __LINE__, 21012, 5200, "in %s", "read_image");
  EXPECT_EQ(e.GetText(), "Zen Engine Error\n    ZARVIK operator error (error code: "
                         "21012/5200)\n    in read_image\n");
  ZenException base(__FILE__, __LINE__, 20030, std::string());
  EXPECT_EQ(base.GetText(),
            "Zen Engine Error\n    Memory allocation failed (error code: 20030)\n");
}

TEST(ZenExceptionReport, EmptyEngineTextFallsBackToBaseTable) {
  EXPECT_EQ(ZenErrorCodeText(21202), "");
  ZenException e(__FILE__, __LINE__, 21202, 0);
  EXPECT_EQ(e.GetCodeText(), "Unknown error");
}

TEST(ZenExceptionReport, TranslatedPartsGoThroughTheHook) {
  TranslatorGuard guard(&Shout);
  ZenException e(__FILE__, __LINE__, 21001, std::string("50% done"));
  EXPECT_EQ(e.GetText(), "Zen Engine Error\n    Zb:User defined exception ('throw') "
                         "(Zb:error code: 21001)\n    50% done\n");
  EXPECT_EQ(ZenErrorCodeText(22401), "Accessing an invalid calling context");
  EXPECT_EQ(ZenErrorCodeText(20040), "Zb:Index is not valid");
  EXPECT_EQ(ZenLegacySaveReasonText(21036), "Zb:Vector variables");
}

TEST(ZenExceptionSharing, EngineFieldsAreCopiedRecordIsShared) {
  ZenException e(__FILE__, __LINE__, "main", 12, 21060, 0, "x");
  EXPECT_EQ(e.procedureName, "main");
  EXPECT_EQ(e.line, 12);
  EXPECT_EQ(e.callDepth, -1);
  e.operationName = "threshold";
  e.callDepth = 3;
  e.SetExtendedError(77, "ext");
  e.SetInProtectedProcedure(true);

  ZenException copy(e);
  copy.line = 40;
  copy.SetMessage(std::string("changed"));
  EXPECT_EQ(e.line, 12);
  EXPECT_EQ(e.GetMessage(), "changed");
  EXPECT_EQ(copy.operationName, "threshold");

  std::unique_ptr<ZbException> clone(e.Clone());
  auto *zen = dynamic_cast<ZenException *>(clone.get());
  ASSERT_NE(zen, nullptr);
  EXPECT_EQ(zen->callDepth, 3);

  e.ResetContext();
  EXPECT_EQ(e.callDepth, -1);
  EXPECT_EQ(e.line, -1);
  EXPECT_EQ(e.GetExtendedErrorCode(), 0);
  EXPECT_FALSE(e.inProtectedProcedure);
  EXPECT_EQ(e.procedureName, "main");
  EXPECT_EQ(e.operationName, "threshold");
  EXPECT_EQ(e.extendedErrorMessage, "ext");
  EXPECT_TRUE(e.IsExtendedErrorSet());
}

TEST(ZenExceptionSharing, FromBaseExceptionAnswersWithEngineTable) {
  ZbException base(__FILE__, __LINE__, 21040, 0);
  ZenException zen(base);
  EXPECT_EQ(zen.GetCodeText(), "Unable to open file");
  EXPECT_EQ(base.GetCodeText(), "Unknown error");
  EXPECT_EQ(zen.line, -1);
  zen.SetCode(21041);
  EXPECT_EQ(base.GetCode(), 21041);
}

TEST(ZenExceptionSharing, ThrowKeepsDynamicClass) {
  ZenException e(__FILE__, __LINE__, 21051, 0);
  e.line = 9;
  const ZbException &asBase = e;
  try {
    asBase.Throw();
    FAIL();
  } catch (const ZenException &caught) {
    EXPECT_EQ(caught.line, 9);
  }
}

TEST(ZenExceptionThrowData, OwnsADeepCopyOfTheThrownValue) {
  Zphandle dict = nullptr;
  ASSERT_EQ(ZDictCreate(&dict), Z_MSG_TRUE);
  ZenException thrown(__FILE__, __LINE__, 21001, 0);
  {
    ZenTuple value;
    value.ParseText("[1,2.5,'text']");
    value.SetH(3, dict);
    thrown.SetUserData(new ZenException::UserThrowData(value));
    value.At(2).TupleElementSetString("changed");
  } // the program's variable is gone
  EXPECT_EQ(ZHandleRefCount(dict), 2);

  ZenException caught(thrown);
  auto *data = dynamic_cast<ZenException::UserThrowData *>(caught.GetUserData());
  ASSERT_NE(data, nullptr);
  const ZenTuple &copy = data->GetTuple();
  ASSERT_EQ(copy.length, 4);
  EXPECT_STREQ(copy.At(2).GetS(), "text");
  EXPECT_EQ(copy.At(3).GetH(), dict);

  thrown.SetUserData(nullptr); // the payload dies with its handle reference
  EXPECT_EQ(ZHandleRefCount(dict), 1);
  ZHandleClear(nullptr, dict);

  ZenException::UserThrowData empty{ZenTuple()};
  EXPECT_EQ(empty.GetTuple().length, 0);
}

TEST(ZenExceptionThrowData, FailedCopyRaises21012) {
  ZenTuple value;
  value.ParseText("['a','b']");
  ZMemFailNextAllocations(1);
  try {
    ZenException::UserThrowData data(value);
    ZMemFailNextAllocations(0);
    FAIL() << "the copy did not fail";
  } catch (const ZenException &e) {
    ZMemFailNextAllocations(0);
    EXPECT_EQ(e.GetCode(), 21012);
    EXPECT_EQ(e.GetMessage(), "ZenTuple::CopyTuple( const Ztuple&, Ztuple&) err=" +
                                  std::to_string(Z_ERR_NO_MEMORY));
  }
}

TEST(ZenErrorCodeTextTable, RowsSharedTextsAndFallThrough) {
  EXPECT_EQ(ZenErrorCodeText(21000), ZenErrorCodeText(21012));
  EXPECT_EQ(ZenErrorCodeText(21118), ZenErrorCodeText(21119));
  EXPECT_EQ(ZenErrorCodeText(21087),
            "The type of the variable could not be determined (conflicting type "
            "definitions found)");
  EXPECT_EQ(ZenErrorCodeText(21239),
            "Dictionary expression cannot be used as parameter in par_start call");
  EXPECT_EQ(ZenErrorCodeText(30000), "User defined exception");
  EXPECT_EQ(ZenErrorCodeText(23101), "The generic parameter name is unknown");
  EXPECT_EQ(ZenErrorCodeText(20030), "Memory allocation failed");
  EXPECT_EQ(ZenErrorCodeText(20999), "Unknown error");
  // Codes outside both tables take the vision library's text.
  for (int code : {0, 2, 5200, 21004})
    EXPECT_EQ(ZenErrorCodeText(code), ZErrText(code)) << code;
}

TEST(ZenErrorCodeTextTable, LegacySaveReasons) {
  EXPECT_EQ(ZenLegacySaveReasonText(21034), "Password protection/locked procedures");
  EXPECT_EQ(ZenLegacySaveReasonText(21035),
            "Parallel execution statements, iconic assignments, or iconic comparisons");
  EXPECT_EQ(ZenLegacySaveReasonText(21033), "Unknown reason");
}

} // namespace
