//===- ZenProcedureLegacySave.cpp - Can the older file format hold it? ----===//
//
// The line-oriented procedure file format predates password-locked XML
// procedure files, vector variables, parallel execution and iconic
// assignments and comparisons. The check collects why a procedure cannot be
// written in it; the writers and the program's own check raise the reasons
// as one message.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenPathUtils.h"
#include "utilities/text/ZenString.h"

#include <algorithm>

namespace {

void AddReason(std::vector<int32_t> &reasons, int32_t code) {
  if (std::find(reasons.begin(), reasons.end(), code) == reasons.end())
    reasons.push_back(code);
}

std::string LegacyHeading() {
  return ZbTranslate("The procedure cannot be saved in legacy Zephrel 5.0 - "
                     "9.0 dev file format.");
}

} // namespace

bool ZenProcedure::UsesVectorVariables() const {
  for (const auto &variable : m_variables)
    if (variable->GetVectorDim() > 0)
      return true;
  return false;
}

bool ZenProcedure::CheckLegacySave(std::vector<int32_t> &reasons,
                                   bool throwOnReason,
                                   bool protectionIsReason) const {
  // A locked procedure of an XML procedure file has no legacy form at all.
  // Extensions compare lower-cased, as everywhere else.
  bool refused = m_protectionState == 2 && m_kind == KindExternal &&
                 ToLowerString(PathExtension(GetFilePath())) == ".zphp";
  if (!refused)
    refused = protectionIsReason && m_protectionState != 0;
  if (refused) {
    if (throwOnReason)
      throw ZenException(__FILE__, __LINE__, 21034,
                         LegacyHeading() + "\n" +
                             ZenLegacySaveReasonText(21034));
    AddReason(reasons, 21034);
    return true;
  }

  if (UsesVectorVariables())
    AddReason(reasons, 21036);
  if (m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext())
      if (line->IsLegacyIncompatible()) {
        AddReason(reasons, 21035);
        break;
      }

  // The list may hold other procedures' reasons from earlier calls.
  if (reasons.empty() || !throwOnReason)
    return !reasons.empty();
  std::string message = LegacyHeading();
  for (int32_t code : reasons)
    message += "\n- " + ZenLegacySaveReasonText(code);
  throw ZenException(__FILE__, __LINE__, reasons.front(), message);
}
