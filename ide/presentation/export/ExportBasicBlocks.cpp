#include "presentation/export/ExportBasicBlocks.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "presentation/export/ZuiExportHelper.h"

void ExportBasicBlocks::Reset(ZenProcedure *value) {
  procedure = value;
  blocks.clear();
  switchOpen.clear();
  labels.clear();
}

void ExportBasicBlocks::Open(const std::string &op, int index) {
  if (op == "switch") {
    blocks.push_back({op, -1});
    switchOpen.push_back(index);
  } else {
    blocks.push_back({op, index});
  }
}

void ExportBasicBlocks::Close() {
  if (blocks.empty())
    return;
  if (blocks.back().first == "switch" && !switchOpen.empty())
    switchOpen.pop_back();
  blocks.pop_back();
}

std::string ExportBasicBlocks::Label(int index) const {
  return std::string("VB_ContinueLabel_") + (procedure ? procedure->GetName() : std::string()) + "_" +
         std::to_string(index);
}

std::string ExportBasicBlocks::LabelIfUsed(int index) const {
  return labels.count(index) ? Label(index) + ":" : std::string();
}

int ExportBasicBlocks::BlockEnd(int open) const {
  int depth = 0;
  for (uint64_t i = static_cast<uint64_t>(open) + 1; i < procedure->GetLineCount(); ++i) {
    ZenProcLine *line = procedure->GetLine(i);
    if (!line->IsActive() || !line->IsValid())
      continue;
    const int role = BlockRole(line->GetOperatorName());
    if (role == 1)
      ++depth;
    else if (role == 3 && depth-- == 0)
      return static_cast<int>(i);
  }
  return static_cast<int>(procedure->GetLineCount());
}

std::string ExportBasicBlocks::Jump(const std::string &op, bool switchBreak) {
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    const std::string &kind = it->first;
    const bool loop = kind == "for" || kind == "while" || kind == "repeat";
    if (!loop && !(kind == "switch" && op == "break" && switchBreak))
      continue;
    if (op == "break" && kind == "for")
      return "Exit For";
    if (op == "break" && loop)
      return "Exit Do";
    const int end = BlockEnd(kind == "switch" ? switchOpen.back() : it->second);
    labels.insert(end);
    return "goto " + Label(end);
  }
  return std::string();
}

std::vector<std::string> ExportBasicBlocks::SwitchLines(const std::string &op, int index, bool afterJump,
                                                        const std::string &text) {
  std::vector<std::string> lines;
  const bool inSwitch = !blocks.empty() && blocks.back().first == "switch";
  if (op == "switch") {
    lines.push_back(text);
    Open(op, index);
    return lines;
  }
  if (inSwitch && blocks.back().second >= 0 && !afterJump)
    lines.push_back("  goto " + Label(index));
  if (inSwitch)
    blocks.back().second = index;
  lines.push_back(text);
  lines.push_back(Label(index) + ":");
  if (op == "endswitch")
    Close();
  return lines;
}
