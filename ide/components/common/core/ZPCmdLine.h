//===- ZPCmdLine.h - Declared command-line options and their parser -*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPCMDLINE_H
#define ZP_COMMON_CORE_ZPCMDLINE_H

#include "common/core/ZPI18NString.h"

#include <boost/any.hpp>
#include <boost/optional.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZPCommon {

class CmdLineOption;

struct CmdLineParseResult {
  enum StatusKind { Given = 0, Missing = 1, Invalid = 2, Defaulted = 3, Absent = 4 };
  int Status = Absent;
  boost::any Value;
  std::vector<I18NString> Messages;

  bool IsSet() const { return Status != Absent; }
  bool IsMissing() const { return Status == Missing; }
  bool IsInvalid() const { return Status == Invalid; }
  bool IsError() const { return IsMissing() || IsInvalid(); }
};

using CmdLineOptionParser =
    std::function<CmdLineParseResult(const CmdLineOption &, const std::vector<std::string> &)>;

class CmdLineOption {
public:
  CmdLineOption(std::string name, std::vector<I18NString> valueNames, I18NString description,
                CmdLineOptionParser parser, bool isOptional,
                boost::optional<boost::any> defaultValue = boost::none,
                boost::optional<std::string> alternativeName = boost::none);

  std::string Name;
  std::vector<I18NString> ValueNames;
  I18NString Description;
  CmdLineOptionParser Parser;
  bool IsOptional;
  boost::optional<boost::any> DefaultValue;
  boost::optional<std::string> AlternativeName;

  bool operator<(const CmdLineOption &other) const { return Name < other.Name; }
};

/// For options without values.
struct CmdLineFlagParser {
  CmdLineParseResult operator()(const CmdLineOption &option,
                                const std::vector<std::string> &group) const;
};

/// For options with exactly one value, optionally out of a list.
struct CmdLineSingleStringArgParser {
  boost::optional<std::vector<std::string>> AllowedValues;
  CmdLineParseResult operator()(const CmdLineOption &option,
                                const std::vector<std::string> &group) const;
};

class CmdLineParser {
public:
  explicit CmdLineParser(std::vector<CmdLineOption> options) : m_options(std::move(options)) {}

  /// argv[0] included; undeclared options with their values go to `unrecognized`.
  std::map<CmdLineOption, CmdLineParseResult> Parse(int argc, char **argv,
                                                    std::vector<std::string> &unrecognized) const;
  std::map<CmdLineOption, CmdLineParseResult> Parse(const std::vector<std::string> &arguments,
                                                    std::vector<std::string> &unrecognized) const;
  /// The help text of all options; an empty translator gives the source texts.
  std::string UsageText(std::function<std::string(const I18NString &)> translate) const;

  const std::vector<CmdLineOption> &GetOptions() const { return m_options; }

private:
  std::vector<CmdLineOption> m_options;
};

} // namespace ZPCommon

#endif
