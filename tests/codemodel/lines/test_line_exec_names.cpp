// Display names of run modes and execution states.

#include "codemodel/lines/ZenRunModeNames.h"
#include "utilities/ZbTranslate.h"

#include <gtest/gtest.h>

namespace {

std::string Upper(const char *text, const char *, int, const char *context) {
  std::string out = text ? text : "";
  for (char &c : out)
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return std::string(context) + ":" + out;
}

/// Installs the upper-casing translator for a scope.
struct TranslatorScope {
  TranslatorScope() : saved(ZbSetTranslator(&Upper)) {}
  ~TranslatorScope() { ZbSetTranslator(saved); }
  ZbTranslatorFunc saved;
};

TEST(RunModeNames, EveryNumberAndTheRest) {
  const struct {
    int mode;
    const char *name;
  } cases[] = {{0, "Not started"},
               {1, "Single step"},
               {2, "Step into"},
               {3, "Started subthread"},
               {4, "Apply"},
               {5, "Begin of run commands block"},
               {6, "Step out"},
               {7, "Step to the next greater program line"},
               {8, "Run continuously"},
               {9, "Run up to the specified program line"},
               {10, "Run over the specified program line"},
               {11, "unknown run mode"},
               {-1, "unknown run mode"}};
  for (const auto &c : cases)
    EXPECT_EQ(ZenRunModeName(c.mode), c.name) << c.mode;
}

TEST(RunModeNames, TranslatedExceptTheInternalOne) {
  TranslatorScope scope;
  EXPECT_EQ(ZenRunModeName(8), "Zb:RUN CONTINUOUSLY");
  EXPECT_EQ(ZenRunModeName(11), "Zb:UNKNOWN RUN MODE");
  EXPECT_EQ(ZenRunModeName(5), "Begin of run commands block");
}

TEST(ExecStateNames, EveryNumberTranslatedOrNot) {
  const struct {
    int state;
    const char *plain;
    const char *translated;
  } cases[] = {{0, "Stopped", "Zb:STOPPED"},
               {1, "Finished", "Zb:FINISHED"},
               {2, "ExecRunBegin", "ExecRunBegin"},
               {3, "WaitForTrigger", "WaitForTrigger"},
               {4, "Running", "Zb:RUNNING"},
               {5, "Suspended", "Zb:SUSPENDED"},
               {6, "unknown exec status", "unknown exec status"},
               {-2, "unknown exec status", "unknown exec status"}};
  for (const auto &c : cases)
    EXPECT_EQ(ZenExecStateName(c.state), c.plain) << c.state;
  TranslatorScope scope;
  for (const auto &c : cases)
    EXPECT_EQ(ZenExecStateName(c.state), c.translated) << c.state;
}

} // namespace
