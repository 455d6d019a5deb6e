// Inserting a generated program line (an operator or procedure call with
// suggested parameters) at the insert cursor, as one undo step.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperationId.h"
#include "operatordb/ZenOperatorDB.h"
#include "settings/ZuiSettingsAccess.h"
#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"
#include "utilities/ZenParseTreeError.h"

#include <list>

namespace {
/// Binds a procedure call to the procedure its name means at `position`;
/// false when the name is no procedure there.
bool BindToProcedure(ZenProcLine *line, ZenProcedure *caller, int position) {
  auto *call = dynamic_cast<ZenProcLineProcedure *>(line);
  if (!call)
    return false;
  const ZenOperationId id =
      ZenOperatorDB::Instance()->FindOperationForProcedure(line->GetOperatorName(), caller, position);
  return id.GetKind() == ZenOperationId::KindProcedure && id.GetProcedure() &&
         call->BindProcedure(id.GetProcedure(), false) && line->GetOperatorDescr();
}

/// The first column a syntax error of the line points at; -1 without one.
int FirstErrorColumn(ZenProcLine *line) {
  ZenParseTreeErrorList *errors = line->GetParseError(true);
  int column = -1;
  if (errors)
    for (const ZenParseTreeError *error : errors->errors)
      if (error && error->begin[1] >= 0 && (column < 0 || error->begin[1] < column))
        column = error->begin[1];
  return column;
}
} // namespace

ZenProcLine *ZuiProcListingEditorWdg::InsertCodeText(const QString &text) {
  if (IsLocked() || !procedure)
    return nullptr;
  const int position = static_cast<int>(procedure->GetInsertPosition());
  ZenProcLine *line = nullptr;
  try {
    line = ZenProcLine::CreateForOperator(text.toStdString(), procedure, position);
  } catch (const ZbException &) {
    line = nullptr;
  }
  if (!line)
    return nullptr;
  if (!line->GetOperatorDescr() &&
      (!line->IsProcedureCall() || !BindToProcedure(line, procedure, position))) {
    delete line;
    return nullptr;
  }
  const bool acceptAll =
      ZuiSettingsAccess::Current().Read(QStringLiteral("ExpUserSemTypeIgnore"), false).toBool();
  for (int group = 0; group < 4; ++group) {
    const std::vector<ZenParamDescr *> *descriptions = line->GetParamDescrTable(group);
    if (!descriptions)
      continue;
    for (size_t index = 0; index < descriptions->size(); ++index) {
      // A parameter without a usable suggestion keeps its default text.
      try {
        std::list<std::string> values;
        const std::string value = procedure->SuggestParamValues(
            position, line, GetProcCall(), (*descriptions)[index], values, acceptAll, true);
        line->SetParamText(group, index, value, false, false, false);
      } catch (const ZbException &) {
      } catch (const std::exception &) {
      }
    }
  }
  auto *macro = new ZuiCommand(procedure, position, nullptr, true);
  new ZuiCommandInsertProcLine(macro, procedure, position, line);
  macro->Push(nullptr);
  SetInsertCursor(position + 1, false);
  int start = 0, end = 0;
  if (LineSpan(position, start, end)) {
    const int column = FirstErrorColumn(line);
    programmaticChange = true;
    SetCursorPosition(column >= 0 ? std::min(start + column, end) : end);
    programmaticChange = false;
  }
  return line;
}
