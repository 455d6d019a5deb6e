// The user text of exceptions: the layout around the code texts, the
// cached library block, and the program place.
#include "gui/ZuiExceptionText.h"
#include "qt_gtest_print.h"
#include "infra/ZenException.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"

#include <gtest/gtest.h>

namespace {
QString CodeText(ZbException &error) { return QString::fromStdString(error.GetCodeText()); }

// A library error number that has a text, for the library-block cases.
int LibraryErrorWithText() {
  for (int error = 1000; error < 10000; ++error)
    if (!ZenZarvik::GetErrorText(error).empty())
      return error;
  return 0;
}

QString LibraryText(int code) { return QString::fromStdString(ZenZarvik::GetErrorText(code)); }

TEST(ExceptionText, LibraryErrorBlockIsCachedInTheSharedRecord) {
  const int number = LibraryErrorWithText();
  ASSERT_NE(number, 0);
  const QString library = QString::fromStdString(ZenZarvik::GetErrorText(number));
  ZenException error(__FILE__, __LINE__, 21000, number);
  const QString expected =
      CodeText(error) + QString("\n%1 (ZARVIK error code: %2)").arg(library).arg(number);
  EXPECT_EQ(ZbExceptionToText(error), expected);
  ZenException copy(error);
  EXPECT_EQ(ZbExceptionToText(copy), expected);
  EXPECT_NE(dynamic_cast<ZbException::StringUserData *>(error.GetUserData()), nullptr);
}

TEST(ExceptionText, CodesChooseTheirLayout) {
  // The library has a text for every number; a message of the raiser
  // takes its place.
  const int code = 42;
  ZenException user(__FILE__, __LINE__, 21000, code);
  EXPECT_TRUE(ZbExceptionToText(user).endsWith(
      QString("\n%1 (ZARVIK error code: %2)").arg(LibraryText(code)).arg(code)));

  ZenException userWithMessage(__FILE__, __LINE__, 21002, code, std::string("went wrong"));
  QString text = ZbExceptionToText(userWithMessage);
  EXPECT_TRUE(text.contains("(Zephrel error code: 21002)"));
  EXPECT_TRUE(text.endsWith(QString("\nwent wrong (ZARVIK error code: %1)").arg(code)));

  ZenException library(__FILE__, __LINE__, 21012, code);
  EXPECT_FALSE(ZbExceptionToText(library).contains("Zephrel error code"));

  ZbException base(__FILE__, __LINE__, 20019, std::string("empty smart pointer"));
  EXPECT_EQ(ZbExceptionToText(base),
            CodeText(base) + " (Zephrel error code: 20019)\nempty smart pointer");
}

TEST(ExceptionText, ProgramPlaceOnlyWithAProcedureName) {
  const int code = 42;
  ZenException placed(__FILE__, __LINE__, "main", 12, 21000, code, std::string("W"));
  placed.operationName = "threshold";
  EXPECT_EQ(ZbExceptionToText(placed),
            CodeText(placed) +
                QString("\nwhile calling 'threshold' in procedure 'main' line: 12.\n\nW (ZARVIK "
                        "error code: %1)").arg(code));

  ZenException unplaced(__FILE__, __LINE__, 21000, code);
  unplaced.operationName = "threshold";
  EXPECT_FALSE(ZbExceptionToText(unplaced).contains("while calling"));
}

TEST(ExceptionText, ThrownValuesShowAtMost300Elements) {
  ZenTuple values(500, Zlong(1));
  ZenException thrown(__FILE__, __LINE__, 21001, new ZenException::UserThrowData(values));
  QString text = ZbExceptionToText(thrown);
  EXPECT_TRUE(text.contains("\nUser data:\n    [1,1,"));
  EXPECT_TRUE(text.endsWith(",...]"));
  EXPECT_EQ(text.count("1,"), 300);
}
} // namespace
