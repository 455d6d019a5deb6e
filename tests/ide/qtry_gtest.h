// QTRY_VERIFY and QTRY_COMPARE wait on the event loop, then check with QVERIFY
// and QCOMPARE. Outside a QTest run those only note the failure and return
// from the test body, and GoogleTest would count the test as passed. Included
// after <QTest>, this header makes the final checks GoogleTest assertions, so
// a condition that never came true fails the test.
#ifndef ZEPH_TESTS_IDE_QTRY_GTEST_H
#define ZEPH_TESTS_IDE_QTRY_GTEST_H

#include "qt_gtest_print.h"

#include <QTest>
#include <gtest/gtest.h>
#include "qtry_gtest.h"

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(static_cast<bool>(statement)) << #statement
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)

#endif
