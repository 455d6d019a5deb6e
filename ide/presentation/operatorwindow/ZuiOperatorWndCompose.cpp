// The composed line: showing it, and turning it into one undoable change of
// the program (OK, Enter, Return).

#include "operatorwindow/ZuiOperatorWnd.h"

#include "operatorwindow/ZuiBlockOffer.h"

#include "activeproc/ZuiActProcMngr.h"
#include "activeproc/ZuiActProcWindow.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZuiExecMngr.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiProgLineToolTip.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"
#include "widgets/ZuiLineEdit.h"
#include "widgets/ZuiMessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

/// The pieces of a comment text between its line breaks; CR LF is one
/// break. With `withSeparator` the Unicode line separator breaks too.
std::vector<std::string> CommentPieces(const std::string &text, bool withSeparator) {
  static const std::string separator = "\xE2\x80\xA8";
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      pieces.push_back(piece);
      piece.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else if (withSeparator && text.compare(i, separator.size(), separator) == 0) {
      pieces.push_back(piece);
      piece.clear();
      i += separator.size() - 1;
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

ZenProcLine *CommentClone(ZenProcLine *line, const std::string &text) {
  ZenProcLine *clone = line->Clone();
  clone->SetParamText(2, 0, text, false, true, false);
  return clone;
}

/// A partner statement of a block with its default parameters.
ZenProcLineBlockOp *NewBlockPart(const std::string &name, int code, const char *what) {
  ZenProcLine *line = ZenProcLine::CreateForOperator(name, nullptr, -1);
  auto *block = dynamic_cast<ZenProcLineBlockOp *>(line);
  if (!block) {
    delete line;
    throw ZbException(__FILE__, __LINE__, code, "%s", what);
  }
  block->SetDefaultParamTexts(true);
  return block;
}

} // namespace

void ZuiOperatorWnd::SetProcLine(ZenProcLine *line, bool deleteOld, bool focusFirstParam) {
  if (line && line->GetOperationId().GetKind() == ZenOperationId::KindNone) {
    form.AutoInsertBlockCheckBox->hide();
    ZuiMessageBox::Warning(this, tr("It is not possible to edit unresolved procedure calls."));
    return;
  }
  if (line == composedLine)
    return;
  if (composedLine && deleteOld)
    delete composedLine;
  composedLine = line;

  QString title, kindText, shortDescription;
  bool offerBlock = false;
  if (line) {
    operationDescr = line->GetOperatorDescr();
    if (operationDescr) {
      title = QString::fromStdString(operationDescr->GetName());
      kindText = QString::fromStdString(operationDescr->GetKindName());
    }
    shortDescription = QString::fromStdString(line->GetShortDescription()).simplified();
    if (!shortDescription.isEmpty())
      kindText += QLatin1Char(':');
    if (line->IsBlockOp() && !editedLine.Get()) {
      std::list<std::string> before, after;
      LookUpBlockPartners(line, chosenName, before, after);
      if (!before.empty() || !after.empty()) {
        form.AutoInsertBlockCheckBox->setText(BlockOfferText(tr("Insert %1 automatically"), before, after));
        offerBlock = true;
      }
    }
  } else {
    chosenName.clear();
    chosenProcedure = nullptr;
    operationDescr = nullptr;
    SetEditedLine(nullptr, nullptr, true);
  }
  form.AutoInsertBlockCheckBox->setVisible(offerBlock);
  UpdateCaption();
  form.LabelShortDescr->setText(shortDescription);
  form.LabelOperatorType->setText(kindText);
  form.GroupBoxShortDescr->setVisible(!shortDescription.isEmpty() || !kindText.isEmpty());
  form.GroupBoxShortDescr->setTitle(title);

  QString hint;
  if (line && GetForLoopCompatibilityHint(line, hint, true)) {
    form.TextWarning->setText(hint);
    form.GroupBoxWarning->show();
    auto *forLine = dynamic_cast<ZenProcLineForOp *>(line);
    form.CheckBoxForWithInternalIndex->setVisible(forLine && forLine->IsCompatibilityMode());
    form.CheckBoxForWithInternalIndex->setChecked(forLine && forLine->IsCompatibilityMode());
  } else {
    form.GroupBoxWarning->hide();
  }
  BuildParamArea();
  UpdateButtons();
  UpdateParStartOptions();
  if (focusFirstParam)
    FocusFirstParam(true);
  // The preview of the last Apply belongs to the line that is gone.
  applyGraphicsWnd = nullptr;
}

void ZuiOperatorWnd::UpdateParStartOptions() {
  // Only calls of operators and procedures can start a sub-thread.
  const bool possible = composedLine && !composedLine->IsControlOp() && !composedLine->IsComment() &&
                        composedLine->GetOperationId().GetKind() != ZenOperationId::KindInternalOperation;
  form.WidgetAdvancedParOptions->setVisible(possible);
  if (!possible)
    return;
  const bool parStart = composedLine->IsParStart();
  form.CheckBoxParStart->setChecked(parStart);
  if (parStart && composedLine->GetThreadParam())
    form.LineEditThreadHandle->setText(QString::fromStdString(composedLine->GetThreadParamText()));
  else
    form.LineEditThreadHandle->setText(QStringLiteral("ThreadID"));
  if (parStart)
    optionsGroup.SetVisible(true);
}

void ZuiOperatorWnd::FocusFirstParam(bool selectAll) {
  if (!composedLine)
    return;
  ProcessPendingEvents(false);
  emit DoSetFocusToFirstParam(selectAll);
}

void ZuiOperatorWnd::FocusOperatorComboLater() {
  QTimer::singleShot(2, this, &ZuiOperatorWnd::SetFocusToOperatorComboBoxSlot);
}

void ZuiOperatorWnd::ApplyLine(bool execute) {
  if (!composedLine)
    return;
  try {
    ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
    if (!manager)
      return;
    ZenProcLine *edited = editedLine.Get();
    ZenProcLine *runTo = composedLine;
    if (edited) {
      if (edited->IsComment() && (edited->GetFlags() & 0x40))
        edited->SetFlags(0x40, false, true);
      manager->SetActProc(edited->GetProcedure(), editedCall.Get(), 3, false);
      runTo = edited;
    }
    int index = 0;
    ZenProcedure *procedure = manager->GetActProcCurrentLine(&index, false);
    ZenProcCall *call = manager->GetActProcCall();
    if (!procedure)
      return;
    if (!call)
      call = CallOfProcedure(procedure);
    ApplyFieldsToLine();
    QUndoStack *stack = ZuiMainWndLink::UndoStack();

    if (edited && edited->GetProcedure()) {
      // Replacing the edited line.
      ZenProcedure *owner = edited->GetProcedure();
      if (edited->HaveDifferentSettings(composedLine) || multiLineComment) {
        auto *macro = new ZuiCommand(owner, -1, nullptr, true);
        std::vector<ZenProcLine *> partners;
        if (auto *block = dynamic_cast<ZenProcLineBlockOp *>(edited); block && !block->IsActive()) {
          if (block->IsBlockBegin())
            for (ZenProcLineBlockOp *part = block->GetNextPart(); part; part = part->GetNextPart())
              if (!part->IsActive())
                partners.push_back(part);
          if (block->IsBlockEnd())
            for (ZenProcLineBlockOp *part = block->GetPrevPart(); part; part = part->GetPrevPart())
              if (!part->IsActive())
                partners.push_back(part);
        }
        const int editedIndex = edited->GetLineIndex(true);
        if (multiLineComment) {
          macro->setText(tr("Replacing a comment by several comment lines starting at line %1").arg(editedIndex));
          std::vector<std::string> pieces = CommentPieces(composedLine->GetParamText(2, 0), true);
          composedLine->SetParamText(2, 0, pieces.front(), false, true, false);
          new ZuiCommandEditProcLine(macro, composedLine, edited);
          for (size_t k = 1; k < pieces.size(); ++k)
            new ZuiCommandInsertProcLine(macro, owner, editedIndex + static_cast<int>(k),
                                         CommentClone(composedLine, pieces[k]));
        } else {
          new ZuiCommandEditProcLine(macro, composedLine, edited);
        }
        for (ZenProcLine *partner : partners)
          new ZuiCommandActivateProcLine(macro, true, partner);
        if (!multiLineComment)
          macro->setText(tr("Edited operator '%1' in procedure '%2' at line %3")
                             .arg(QString::fromStdString(composedLine->GetOperatorName()),
                                  QString::fromStdString(owner->GetName()))
                             .arg(editedIndex + 1));
        macro->Push(stack);
      }
      SetProcLine(nullptr, true, true);
    } else {
      // Inserting at the insert position.
      auto *macro = new ZuiCommand(procedure, index, nullptr, true);
      macro->setText(tr("Insert operator %1 at line %2")
                         .arg(QString::fromStdString(composedLine->GetOperatorName()))
                         .arg(index));
      if (composedLine->IsBlockOp()) {
        execute = false;
        if (form.AutoInsertBlockCheckBox->isVisible() && form.AutoInsertBlockCheckBox->isChecked())
          InsertBlock(procedure, index, macro);
        else
          new ZuiCommandInsertProcLine(macro, procedure, index, composedLine);
      } else if (multiLineComment) {
        macro->setText(tr("Insert several comments starting at line %1").arg(index));
        std::vector<std::string> pieces = CommentPieces(composedLine->GetParamText(2, 0), false);
        for (size_t k = 0; k + 1 < pieces.size(); ++k)
          new ZuiCommandInsertProcLine(macro, procedure, index++, CommentClone(composedLine, pieces[k]));
        composedLine->SetParamText(2, 0, pieces.back(), false, true, false);
        new ZuiCommandInsertProcLine(macro, procedure, index, composedLine);
      } else {
        new ZuiCommandInsertProcLine(macro, procedure, index, composedLine);
        if (composedLine->IsJumpOp())
          execute = false;
      }
      macro->Push(stack);
      SetProcLine(nullptr, false, true);
      procedure->SetInsertPosition(index + 1);
      if (ZuiActProcWindow *window = manager->GetProgWnd(false))
        window->ScrollToLines(index + 1, 1, false);
    }

    if (call && execute)
      if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
        execution->RunToLine(procedure, call, runTo->GetLineIndex(true), nullptr, true, true);
    FocusOperatorComboLater();
  } catch (ZbException &error) {
    ZuiMessageBox::ShowException(this, error);
  }
}

void ZuiOperatorWnd::InsertBlock(ZenProcedure *procedure, int &index, ZuiCommand *macro) {
  std::list<std::string> before, after;
  LookUpBlockPartners(composedLine, chosenName, before, after);
  int k = index;
  ZenProcLineBlockOp *previous = nullptr;
  for (const std::string &name : before) {
    ZenProcLineBlockOp *part = NewBlockPart(name, 20030, "creation of block proc line failed");
    new ZuiCommandInsertProcLine(macro, procedure, k++, part);
    if (previous)
      part->LinkToPrevious(previous, true);
    previous = part;
  }
  ZenProcLine *composed = composedLine;
  new ZuiCommandInsertProcLine(macro, procedure, k, composed);
  if (k > index)
    index = k - 1;
  auto *current = dynamic_cast<ZenProcLineBlockOp *>(composed);
  if (previous) {
    if (!current)
      throw ZbException(__FILE__, __LINE__, 20019, "access to block proc line");
    current->LinkToPrevious(previous, true);
  }
  for (const std::string &name : after) {
    ZenProcLineBlockOp *part = NewBlockPart(name, 20019, "access to block proc line");
    new ZuiCommandInsertProcLine(macro, procedure, ++k, part);
    if (current)
      part->LinkToPrevious(current, true);
    current = part;
  }
  if (before.empty() && after.empty() && composed->IsBlockMid())
    if (auto *control = dynamic_cast<ZenProcLineControlOp *>(composed))
      control->LinkBlockMid(true);
}
