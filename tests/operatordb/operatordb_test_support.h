// Helpers of the operator catalogue tests: the shared database, a fresh
// external procedure manager per test, exception checks.
#ifndef ZEPH_TESTS_OPERATORDB_OPERATORDB_TEST_SUPPORT_H
#define ZEPH_TESTS_OPERATORDB_OPERATORDB_TEST_SUPPORT_H

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDB.h"

#include <gtest/gtest.h>

#include <string>

namespace opdb_test {

inline ZenOperatorDB &Db() { return *ZenOperatorDB::Instance(); }

/// An empty external procedure manager for the scope.
class ScopedExternProcMngr {
public:
  ScopedExternProcMngr() {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  ~ScopedExternProcMngr() { delete ZenExternProcMngr::DetachInstance(); }
  ZenExternProcMngr *operator->() const { return ZenExternProcMngr::Instance(); }
};

/// Runs `action` and expects a ZbException of `code` whose message holds
/// `text`.
template <class Action>
void ExpectZbError(Action action, int code, const std::string &text) {
  try {
    action();
    ADD_FAILURE() << "no exception, expected " << code;
  } catch (const ZbException &error) {
    EXPECT_EQ(error.GetCode(), code);
    EXPECT_NE(error.GetMessage().find(text), std::string::npos)
        << error.GetMessage();
  }
}

} // namespace opdb_test

#endif
