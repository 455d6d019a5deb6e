#include "lineactions/ZuiProgLineCommands.h"

#include "clipboard/ZuiClipboard.h"
#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlCatch.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "settings/ZuiSettingsAccess.h"

#include <QString>

#include <algorithm>

namespace {

bool Contains(const std::vector<ZenProcLine *> &lines, const ZenProcLine *line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

ZenProcLine *FirstLine(const std::vector<ZenProcLine *> &lines) {
  auto first = std::find_if(lines.begin(), lines.end(), [](ZenProcLine *l) { return l; });
  return first == lines.end() ? nullptr : *first;
}

QString OperatorName(const ZenProcLine *line) {
  return QString::fromStdString(line->GetOperatorName());
}

/// The parts of `line`'s block statement towards its begin (`next` false)
/// or its end.
std::vector<ZenProcLine *> BlockParts(ZenProcLine *line, bool next) {
  std::vector<ZenProcLine *> parts;
  for (ZenProcLine *part = next ? line->NextBlockPart() : line->PrevBlockPart();
       part && !Contains(parts, part) && part != line;
       part = next ? part->NextBlockPart() : part->PrevBlockPart())
    parts.push_back(part);
  return parts;
}

} // namespace

void ZuiProgLineCommands::CopyLines(const Lines &lines) {
  ZuiClipboard::Instance()->Copy(lines, QString());
}

void ZuiProgLineCommands::CutLines(const Lines &lines, ZenProcedure *procedure,
                                   QUndoStack *stack) {
  ZenProcLine *first = FirstLine(lines);
  if (!first)
    return;
  ZuiClipboard::Instance()->Copy(lines, QString());
  auto *macro = new ZuiCommand(procedure, first->GetLineIndex(true), nullptr, true);
  int count = 0;
  for (ZenProcLine *line : lines)
    if (line) {
      new ZuiCommandRemoveProcLine(macro, line);
      ++count;
    }
  macro->setText(count == 1 ? tr("Cut program line: %1").arg(OperatorName(first))
                            : tr("Cut %n program line(s)", "", count));
  macro->Push(stack);
}

void ZuiProgLineCommands::DeleteLines(const Lines &lines, ZenProcedure *procedure,
                                      QUndoStack *stack) {
  bool otherSide =
      ZuiSettingsAccess::Current().Read(QStringLiteral("AutoDeleteOtherBlockSide"), true).toBool();
  ZenProcLine *first = FirstLine(lines);
  if (!first)
    return;
  auto *macro = new ZuiCommand(procedure, first->GetLineIndex(true), nullptr, true);
  std::vector<ZenProcLine *> removed;
  auto remove = [&](ZenProcLine *line) {
    removed.push_back(line);
    new ZuiCommandRemoveProcLine(macro, line);
  };
  int count = 0;
  for (ZenProcLine *line : lines) {
    if (!line || Contains(removed, line))
      continue;
    if (line->IsBlockMid()) {
      // The block stays whole without its middle part.
      auto *before = dynamic_cast<ZenProcLineBlockOp *>(line->PrevBlockPart());
      auto *after = dynamic_cast<ZenProcLineBlockOp *>(line->NextBlockPart());
      if (before && after)
        ZenProcLineBlockOp::SetNextPart(before, after, true);
    } else if ((line->IsBlockBegin() || line->IsBlockEnd()) && otherSide) {
      for (bool next : {false, true})
        for (ZenProcLine *part : BlockParts(line, next))
          if (!Contains(lines, part) && !Contains(removed, part))
            remove(part);
    }
    remove(line);
    ++count;
  }
  macro->setText(count == 1 ? tr("Delete program line: %1").arg(OperatorName(first))
                            : tr("Delete %n program line(s)", "", count));
  macro->Push(stack);
}

void ZuiProgLineCommands::ChangeLinesActivation(bool activate, const Lines &lines,
                                                QUndoStack *stack) {
  std::vector<ZenProcLine *> counted, partners;
  auto addPartner = [&](ZenProcLine *part) {
    if (part && !Contains(partners, part))
      partners.push_back(part);
  };
  for (ZenProcLine *line : lines) {
    if (!line || line->IsComment() || line->IsActive() == activate)
      continue;
    counted.push_back(line);
    if (!line->IsBlockOp())
      continue;
    if (dynamic_cast<ZenProcLineCatchOp *>(line)) {
      addPartner(line->PrevBlockPart());
      addPartner(line->NextBlockPart());
    } else if (line->IsBlockBegin() || line->IsBlockEnd()) {
      for (ZenProcLine *part : BlockParts(line, line->IsBlockBegin()))
        if (part->IsActive() != activate && !Contains(lines, part))
          addPartner(part);
    }
  }
  int total = static_cast<int>(counted.size() + partners.size());
  if (total == 0)
    return;
  ZenProcedure *procedure = counted.front()->GetProcedure();
  for (ZenProcLine *line : lines)
    if (line && line->GetProcedure() != procedure)
      procedure = nullptr;
  auto *macro = new ZuiCommand(procedure, -1, nullptr, true);
  ZenProcLine *first = counted.front();
  if (total < 2)
    macro->setText((activate ? tr("Activation of program line: %1 (%2)")
                             : tr("Deactivation of program line: %1 (%2)"))
                       .arg(first->GetLineIndex(true) + 1)
                       .arg(OperatorName(first)));
  else
    macro->setText(activate ? tr("Activation of %n program lines", "", total)
                            : tr("Deactivation of %n program lines", "", total));
  // The partners follow along without being selected afterwards.
  macro->SetSelectLines(false);
  for (ZenProcLine *part : partners)
    new ZuiCommandActivateProcLine(macro, activate, part);
  macro->SetSelectLines(true);
  for (ZenProcLine *line : lines)
    if (line && !line->IsComment() && line->IsActive() != activate)
      new ZuiCommandActivateProcLine(macro, activate, line);
  macro->Push(stack);
}
