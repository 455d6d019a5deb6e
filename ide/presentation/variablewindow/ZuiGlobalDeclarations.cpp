#include "variablewindow/ZuiGlobalDeclarations.h"

#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"

#include <QAction>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace ZuiGlobalDeclarations {

bool HasDeclarations(const ZenVariable *variable) {
  return variable && variable->GetReference() && !variable->IsUnresolvedRef();
}

std::vector<Entry> EntriesOf(const ZenVariable *variable) {
  std::vector<Entry> entries;
  if (!HasDeclarations(variable))
    return entries;
  const ZenVariable *global = variable->IsGlobalObject() ? variable : variable->GetGlobal();
  if (!global)
    return entries;
  struct Found {
    std::string procedure;
    int line;
    Entry entry;
  };
  std::vector<Found> found;
  for (const auto &use : global->GetDeclLines()) {
    auto *line = dynamic_cast<ZenProcLineGlobalOp *>(use.first);
    ZenProcedure *procedure = line ? line->GetProcedure() : nullptr;
    if (!procedure)
      continue;
    const int index = line->GetLineIndex(true);
    QString text = QStringLiteral("%1: %2").arg(QString::fromStdString(procedure->GetName())).arg(index + 1);
    if (line->IsDef())
      text += QStringLiteral(" (def)");
    found.push_back({procedure->GetName(), index,
                     {text, line->IsDef() ? "global_var_def_korvane" : "global_var_use_korvane", procedure}});
  }
  std::sort(found.begin(), found.end(),
            [](const Found &a, const Found &b) { return std::tie(a.procedure, a.line) < std::tie(b.procedure, b.line); });
  for (Found &entry : found)
    entries.push_back(entry.entry);
  return entries;
}

void SetProcedure(QAction *action, ZenProcedure *procedure) {
  action->setProperty("proc", QVariant::fromValue(static_cast<void *>(procedure)));
}

bool Target(const QAction *action, ZenProcedure *&procedure, int &lineIndex) {
  procedure = action ? static_cast<ZenProcedure *>(action->property("proc").value<void *>()) : nullptr;
  if (!procedure)
    return false;
  // The number right after the first ": "; " (def)" is not part of it.
  const std::string text = action->text().toStdString();
  const size_t start = text.find(": ");
  if (start == std::string::npos)
    return false;
  size_t end = start + 2;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9')
    ++end;
  if (end == start + 2)
    return false;
  lineIndex = std::stoi(text.substr(start + 2, end - start - 2)) - 1;
  return true;
}

} // namespace ZuiGlobalDeclarations
