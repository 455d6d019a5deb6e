#include "common/core/ZPCmdLine.h"

#include <set>

namespace ZPCommon {

namespace {

const char *const kContext = "ZPCommon";

bool IsOptionToken(const std::string &token) { return !token.empty() && token[0] == '-'; }

std::string OptionName(std::string token) {
  while (!token.empty() && token[0] == '-')
    token.erase(0, 1);
  return token;
}

CmdLineParseResult Refused(const I18NString &message) {
  CmdLineParseResult result;
  result.Status = CmdLineParseResult::Invalid;
  result.Messages.push_back(message);
  return result;
}

} // namespace

CmdLineOption::CmdLineOption(std::string name, std::vector<I18NString> valueNames,
                             I18NString description, CmdLineOptionParser parser, bool isOptional,
                             boost::optional<boost::any> defaultValue,
                             boost::optional<std::string> alternativeName)
    : Name(std::move(name)), ValueNames(std::move(valueNames)), Description(std::move(description)),
      Parser(std::move(parser)), IsOptional(isOptional), DefaultValue(std::move(defaultValue)),
      AlternativeName(std::move(alternativeName)) {}

CmdLineParseResult CmdLineFlagParser::operator()(const CmdLineOption &option,
                                                 const std::vector<std::string> &group) const {
  if (group.size() <= 1) {
    CmdLineParseResult result;
    result.Status = CmdLineParseResult::Given;
    return result;
  }
  return Refused(
      I18NString(kContext, "Argument %1 is a flag and does not accept values. %2 values given.", {})
          .Arg(option.Name)
          .Arg(std::to_string(group.size() - 1)));
}

CmdLineParseResult
CmdLineSingleStringArgParser::operator()(const CmdLineOption &option,
                                         const std::vector<std::string> &group) const {
  if (group.size() <= 1)
    return Refused(I18NString(kContext, "Missing value for argument %1", {}).Arg(option.Name));
  if (group.size() > 2)
    return Refused(I18NString(kContext, "Argument %1 accepts only one value. %2 values given.", {})
                       .Arg(option.Name)
                       .Arg(std::to_string(group.size() - 1)));
  const std::string &value = group[1];
  if (AllowedValues) {
    bool allowed = false;
    std::string list;
    for (const std::string &each : *AllowedValues) {
      allowed = allowed || each == value;
      list += (list.empty() ? "" : ", ") + each;
    }
    if (!allowed)
      return Refused(
          I18NString(kContext,
                     "Argument %1 accepts only elements from the list [%2]. Value %3 given.", {})
              .Arg(option.Name)
              .Arg(list)
              .Arg(value));
  }
  CmdLineParseResult result;
  result.Status = CmdLineParseResult::Given;
  result.Value = value;
  return result;
}

std::map<CmdLineOption, CmdLineParseResult>
CmdLineParser::Parse(int argc, char **argv, std::vector<std::string> &unrecognized) const {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i)
    arguments.emplace_back(argv[i] ? argv[i] : "");
  return Parse(arguments, unrecognized);
}

std::map<CmdLineOption, CmdLineParseResult>
CmdLineParser::Parse(const std::vector<std::string> &arguments,
                     std::vector<std::string> &unrecognized) const {
  std::vector<std::vector<std::string>> groups;
  for (const std::string &argument : arguments) {
    if (IsOptionToken(argument))
      groups.push_back({argument});
    else if (!groups.empty())
      groups.back().push_back(argument);
    // Arguments before the first option belong to no group.
  }
  std::map<CmdLineOption, CmdLineParseResult> results;
  std::set<std::string> seen;
  for (const auto &group : groups) {
    const std::string name = OptionName(group.front());
    const CmdLineOption *match = nullptr;
    for (const CmdLineOption &option : m_options)
      if (option.Name == name || (option.AlternativeName && *option.AlternativeName == name)) {
        match = &option;
        break;
      }
    if (!match) {
      unrecognized.insert(unrecognized.end(), group.begin(), group.end());
      continue;
    }
    results[*match] = match->Parser(*match, group);
    seen.insert(match->Name);
  }
  for (const CmdLineOption &option : m_options) {
    if (seen.count(option.Name))
      continue;
    seen.insert(option.Name);
    CmdLineParseResult result;
    if (option.IsOptional && option.DefaultValue) {
      result.Status = CmdLineParseResult::Defaulted;
      result.Value = *option.DefaultValue;
    } else if (option.IsOptional) {
      result.Status = CmdLineParseResult::Absent;
    } else {
      result.Status = CmdLineParseResult::Missing;
      result.Messages.push_back(I18NString(kContext, "Option %1 is missing.", {}).Arg(option.Name));
    }
    results[option] = result;
  }
  return results;
}

std::string
CmdLineParser::UsageText(std::function<std::string(const I18NString &)> translate) const {
  if (!translate)
    translate = [](const I18NString &text) { return UntranslatedI18NString(text); };
  std::string text;
  for (const CmdLineOption &option : m_options) {
    text += "  -" + option.Name + " ";
    for (const I18NString &valueName : option.ValueNames)
      text += "<" + translate(valueName) + "> ";
    text += "\n";
    const std::string description = translate(option.Description);
    size_t from = 0;
    while (from <= description.size()) {
      size_t end = description.find('\n', from);
      if (end == std::string::npos)
        end = description.size();
      if (end > from || from == description.size())
        text += std::string(20, ' ') + description.substr(from, end - from) + "\n";
      // Adjacent line breaks are merged.
      from = end + 1;
      while (from < description.size() && description[from] == '\n')
        ++from;
      if (end == description.size())
        break;
    }
  }
  return text;
}

} // namespace ZPCommon
