//===- ZenProcLineExportDefOp.cpp - Text for the code export --------------===//

#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"

#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenString.h"

namespace {

struct PositionName {
  const char *word;
  const char *quoted;
  const char *marker;
};

const PositionName kPositions[] = {
    {"at_file_begin", "'at_file_begin'", "#^^"},
    {"before_procedure", "'before_procedure'", "#^"},
    {"in_place", "'in_place'", "#"},
    {"after_procedure", "'after_procedure'", "#$"},
    {"at_file_end", "'at_file_end'", "#$$"},
};

} // namespace

const char *ZenProcLineExportDefOp::GetPositionMarker(int32_t position) {
  if (position < AtFileBegin || position > AtFileEnd)
    return "##";
  return kPositions[position].marker;
}

bool ZenProcLineExportDefOp::SetParamText(ZenProcLineParam *param,
                                          const std::string &text, bool, bool,
                                          bool keepParseResult) {
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s",
                      GetOperatorName().c_str());
  std::string stored = text;
  if (GetParamCount(2) > 0 && param == GetParam(2, 0) && !text.empty() &&
      text[0] == '#') {
    for (const PositionName &position : kPositions)
      if (text == position.marker)
        stored = position.quoted;
  }
  return StoreParamText(param, stored, keepParseResult);
}

int32_t ZenProcLineExportDefOp::GetPosition() const {
  std::string text = TrimString(GetDeclarationText());
  if (!text.empty() && text.front() == '\'' && text.back() == '\'')
    text = text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
  for (int32_t i = AtFileBegin; i <= AtFileEnd; ++i)
    if (text == kPositions[i].word || text == kPositions[i].marker)
      return i;
  return NoPosition;
}

std::string ZenProcLineExportDefOp::GetExportText() const {
  if (GetParamCount(2) < 2 || !GetParam(2, 1))
    return std::string();
  return GetParam(2, 1)->GetStoredText();
}

void ZenProcLineExportDefOp::BuildText(std::string &out, bool) {
  out = BuildLinePrefix(true) + GetPositionMarker(GetPosition()) + " " +
        GetExportText() + BuildTrailingComment();
}
