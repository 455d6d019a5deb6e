//===- ZenProcLineComment.cpp - Free text in a procedure body -------------===//

#include "codemodel/lines/operations/ZenProcLineComment.h"

#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"

namespace {

bool IsBlank(const std::string &text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

const std::string kNoText;

} // namespace

const std::string &ZenProcLineCommentOp::GetCommentText() const {
  if (GetParamCount(2) == 0 || !GetParam(2, 0))
    return kNoText;
  return GetParam(2, 0)->GetStoredText();
}

bool ZenProcLineCommentOp::SetParamText(ZenProcLineParam *param,
                                        const std::string &text, bool, bool,
                                        bool keepParseResult) {
  auto *input = dynamic_cast<ZenProcLineInputParam *>(param);
  if (!input)
    throw ZbException(__FILE__, __LINE__, 20011,
                      "Wrong parameter in SetParamText: op=%s",
                      GetOperatorName().c_str());
  if (!keepParseResult)
    DropParseResult();
  return input->SetLiteralText(text);
}

bool ZenProcLineCommentOp::InheritSettings(ZenProcLine *other) {
  bool changed = ZenProcLine::InheritSettings(other);
  uint32_t errors = other->GetFlags() & LineErrorMask;
  if (errors) {
    SetFlags(errors, true, false);
    changed = true;
  }
  return changed;
}

int ZenProcLineCommentOp::GetDisplayClass() const {
  return HasNoFlag(LineErrorMask) ? 3 : 6;
}

void ZenProcLineCommentOp::BuildText(std::string &out, bool) {
  std::string text;
  if (GetFlags() == 0) {
    const std::string unit = GetIndentUnit();
    for (int i = 0; i < GetOwnIndent(); ++i)
      text += unit;
    text += "* ";
  }
  out = text + GetCommentText() + BuildTrailingComment();
}

bool ZenProcLineCommentOp::IsValid() const {
  return GetFlags() == 0 || IsBlank(GetStoredText());
}
