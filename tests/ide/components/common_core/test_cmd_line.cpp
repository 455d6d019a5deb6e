// The declared command-line parser: grouping, the two value parsers,
// missing options and the usage text.
#include "common/core/ZPCmdLine.h"

#include <gtest/gtest.h>

using namespace ZPCommon;

namespace {

CmdLineParser TestParser() {
  CmdLineSingleStringArgParser oneOf;
  oneOf.AllowedValues = std::vector<std::string>{"cpp", "cs"};
  return CmdLineParser({
      CmdLineOption("flag", {}, I18NString("A flag", "T"), CmdLineFlagParser(), true),
      CmdLineOption("lang", {I18NString("language", "T")},
                    I18NString("Language:\n%1\n\n%2\n", "T").Arg("cpp").Arg("cs"), oneOf, true,
                    boost::any(std::string("cpp"))),
      CmdLineOption("file", {I18NString("file", "T")}, I18NString("The file", "T"),
                    CmdLineSingleStringArgParser(), false, boost::none, std::string("f")),
      CmdLineOption("opt", {I18NString("x", "T")}, I18NString("Optional", "T"),
                    CmdLineSingleStringArgParser(), true),
  });
}

struct Outcome {
  std::map<std::string, CmdLineParseResult> byName;
  std::vector<std::string> leftover;
};

Outcome Parse(const std::vector<std::string> &arguments) {
  Outcome outcome;
  for (const auto &entry : TestParser().Parse(arguments, outcome.leftover))
    outcome.byName[entry.first.Name] = entry.second;
  return outcome;
}

std::string FirstMessage(const CmdLineParseResult &result) {
  return result.Messages.empty() ? std::string() : UntranslatedI18NString(result.Messages.front());
}

} // namespace

TEST(CmdLineParserTest, ResultsOfEachCommandLine) {
  const struct {
    std::vector<std::string> arguments;
    const char *option;
    int status;
    const char *message;
  } cases[] = {
      {{"prog"}, "file", CmdLineParseResult::Missing, "Option file is missing."},
      {{"prog"}, "lang", CmdLineParseResult::Defaulted, ""},
      {{"prog"}, "opt", CmdLineParseResult::Absent, ""},
      {{"prog"}, "flag", CmdLineParseResult::Absent, ""},
      {{"prog", "--flag"}, "flag", CmdLineParseResult::Given, ""},
      {{"prog", "-flag", "a", "b"},
       "flag",
       CmdLineParseResult::Invalid,
       "Argument flag is a flag and does not accept values. 2 values given."},
      {{"prog", "---file", "a"}, "file", CmdLineParseResult::Given, ""},
      {{"prog", "-f", "a"}, "file", CmdLineParseResult::Given, ""},
      {{"prog", "-file"}, "file", CmdLineParseResult::Invalid, "Missing value for argument file"},
      {{"prog", "-file", "a", "b", "c"},
       "file",
       CmdLineParseResult::Invalid,
       "Argument file accepts only one value. 3 values given."},
      {{"prog", "-lang", "CPP"},
       "lang",
       CmdLineParseResult::Invalid,
       "Argument lang accepts only elements from the list [cpp, cs]. Value CPP given."},
      {{"prog", "-file", "-5"},
       "file",
       CmdLineParseResult::Invalid,
       "Missing value for argument file"},
      {{"prog", "-file", "x", "-file"},
       "file",
       CmdLineParseResult::Invalid,
       "Missing value for argument file"},
  };
  for (const auto &c : cases) {
    const Outcome outcome = Parse(c.arguments);
    const CmdLineParseResult &result = outcome.byName.at(c.option);
    EXPECT_EQ(result.Status, c.status) << c.arguments.back() << " " << c.option;
    EXPECT_EQ(FirstMessage(result), c.message) << c.arguments.back();
  }
}

TEST(CmdLineParserTest, UndeclaredOptionsAndTheirValuesAreLeftOver) {
  const Outcome outcome = Parse({"prog", "stray", "-other", "v1", "v2", "-file", "a", "--x"});
  EXPECT_EQ(outcome.leftover, (std::vector<std::string>{"-other", "v1", "v2", "--x"}));
  EXPECT_EQ(boost::any_cast<std::string>(outcome.byName.at("file").Value), "a");
  // The value before the first option is dropped, and so is the program path.
  EXPECT_EQ(Parse({"-file", "b"}).leftover, std::vector<std::string>{});
}

TEST(CmdLineParserTest, UsageTextIndentsEveryDescriptionLine) {
  const std::string text = TestParser().UsageText(nullptr);
  const std::string expected = "  -flag \n"
                               "                    A flag\n"
                               "  -lang <language> \n"
                               "                    Language:\n"
                               "                    cpp\n"
                               "                    cs\n"
                               "                    \n"
                               "  -file <file> \n"
                               "                    The file\n"
                               "  -opt <x> \n"
                               "                    Optional\n";
  EXPECT_EQ(text, expected);
}
