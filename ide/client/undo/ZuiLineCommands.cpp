#include "undo/ZuiLineCommands.h"

#include "undo/ZuiCommand.h"

namespace {
void Count(ZenProcedure *procedure, bool forward) {
  if (forward)
    procedure->MarkModified();
  else
    procedure->UnmarkModified();
}
} // namespace

// Activation -----------------------------------------------------------------

ZuiCommandActivateProcLine::ZuiCommandActivateProcLine(ZuiCommand *owner, bool activate,
                                                       ZenProcLine *line)
    : ZuiProcLineCommand(line, owner), m_activate(activate) {
  QString text = activate ? tr("Activate program line %1 (%2)")
                          : tr("Deactivate program line %1 (%2)");
  setText(text.arg(GetLineIndex() + 1).arg(QString::fromStdString(line->GetOperatorName())));
  redo();
}

void ZuiCommandActivateProcLine::Apply(bool active, bool forward) {
  ZenProcLine *line = ResolveLine();
  ZenProcedure *procedure = UsableProcedure();
  if (!line || !procedure)
    return;
  // Value 1000 tells the views that the macro does not select this line.
  // Block lines read the value of their own SetActive as a mask of partner
  // parts to change along; here every part has a command of its own, and
  // the macro relinks the body when it closes.
  int value = m_selectLines ? 0 : 1000;
  if (line->IsBlockOp())
    line->ZenProcLine::SetActive(active, true, value);
  else
    line->SetActive(active, true, value);
  Count(procedure, forward);
  if (m_selectLines)
    GetOwner()->RecordLine(line, 1);
}

// Edit in place --------------------------------------------------------------

ZuiCommandEditProcLine::ZuiCommandEditProcLine(ZuiCommand *owner, ZenProcLine *edited,
                                               ZenProcLine *line)
    : ZuiProcLineCommand(line, owner), m_newState(edited->Clone()),
      m_oldState(line->Clone()) {
  setText(tr("Edit program line %1 (%2)")
              .arg(GetLineIndex() + 1)
              .arg(QString::fromStdString(line->GetOperatorName())));
  redo();
}

ZuiCommandEditProcLine::~ZuiCommandEditProcLine() {
  delete m_newState;
  delete m_oldState;
}

void ZuiCommandEditProcLine::Apply(ZenProcLine *state, bool forward) {
  ZenProcLine *line = ResolveLine();
  if (!line || !line->GetProcedure() || line->GetProcedure()->IsLocked())
    return;
  // The line object stays the same, so views pointing at it stay valid.
  bool changed = line->InheritSettings(state);
  if (changed && m_procedure.IsValid())
    Count(m_procedure.Get(), forward);
  if (m_selectLines)
    GetOwner()->RecordLine(line, 1);
}

// Insert ---------------------------------------------------------------------

ZuiCommandInsertProcLine::ZuiCommandInsertProcLine(ZuiCommand *owner,
                                                   ZenProcedure *procedure, int index,
                                                   ZenProcLine *line)
    : ZuiProcLineCommand(procedure, index, owner) {
  m_line = line;
  if (line && line->IsBlockOp())
    owner->MarkRelink(procedure);
  redo();
}

ZuiCommandInsertProcLine::~ZuiCommandInsertProcLine() { DisposeHeldLine(); }

void ZuiCommandInsertProcLine::DoRedo() {
  ZenProcedure *procedure = UsableProcedure();
  if (procedure && PutLineIntoBody(procedure))
    procedure->MarkModified();
}

void ZuiCommandInsertProcLine::DoUndo() {
  ZenProcedure *procedure = UsableProcedure();
  if (!procedure)
    return;
  TakeLineOutOfBody(procedure);
  procedure->UnmarkModified();
}

// Remove ---------------------------------------------------------------------

ZuiCommandRemoveProcLine::ZuiCommandRemoveProcLine(ZuiCommand *owner, ZenProcLine *line)
    : ZuiProcLineCommand(line->GetProcedure(), line->GetLineIndex(true), owner) {
  if (line->IsBlockOp())
    owner->MarkRelink(line->GetProcedure());
  redo();
}

ZuiCommandRemoveProcLine::~ZuiCommandRemoveProcLine() { DisposeHeldLine(); }

void ZuiCommandRemoveProcLine::DoRedo() {
  ZenProcedure *procedure = UsableProcedure();
  if (!procedure)
    return;
  TakeLineOutOfBody(procedure);
  procedure->MarkModified();
}

void ZuiCommandRemoveProcLine::DoUndo() {
  ZenProcedure *procedure = UsableProcedure();
  if (!procedure)
    return;
  PutLineIntoBody(procedure);
  procedure->UnmarkModified();
}

void PushGeneratedProcLines(ZenProcedure *procedure, int index, const std::vector<ZenProcLine *> &lines,
                            const QString &text) {
  if (lines.empty())
    return;
  auto *macro = new ZuiCommand(procedure, index, nullptr, true);
  macro->setText(text);
  int at = index;
  for (ZenProcLine *line : lines)
    new ZuiCommandInsertProcLine(macro, procedure, at++, line);
  macro->Push(nullptr);
}

void PushGeneratedProcLine(ZenProcedure *procedure, int index, ZenProcLine *line, const QString &text) {
  PushGeneratedProcLines(procedure, index, {line}, text);
}
