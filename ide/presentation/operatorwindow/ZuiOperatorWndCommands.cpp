// The slots of the buttons and the operator combo box, the default line of
// a chosen operation, the caption, and the binding to an edited line.

#include "operatorwindow/ZuiOperatorWnd.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "graphics/ZuiComboBox.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiOperatorFileParams.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "telemetry/TelemetryEvents.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiMessageBox.h"
#include "windows/ZuiToolUsageName.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdio>

Q_DECLARE_METATYPE(ZenProcedure *)

namespace {

/// The active procedure and the line a new line would go to; an edited
/// line's own index wins.
ZenProcedure *InsertPlace(ZenProcLine *edited, int &lineIndex) {
  lineIndex = 0;
  ZenProcedure *procedure = nullptr;
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    procedure = manager->GetActProcCurrentLine(&lineIndex, false);
  if (edited)
    lineIndex = edited->GetLineIndex(true);
  return procedure;
}

ZenOperationId IdOfEntry(ZenProcedure *procedure, const QString &text) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  return procedure ? db->ProcedureOperationId(procedure) : db->FindOperation(text.toStdString());
}

} // namespace

std::function<void(const QString &, ZenProcedure *)> &ZuiOperatorWnd::HelpOpener() {
  static std::function<void(const QString &, ZenProcedure *)> opener;
  return opener;
}

void ZuiOperatorWnd::HelpForName(const QString &name, ZenProcedure *procedure) {
  if (HelpOpener())
    HelpOpener()(name, procedure);
}

// Buttons ----------------------------------------------------------------------

void ZuiOperatorWnd::OkButtonClicked(bool) {
  applyProcedure = nullptr;
  ApplyLine(true);
}

void ZuiOperatorWnd::EnterButtonClicked(bool) {
  applyProcedure = nullptr;
  ApplyLine(false);
}

void ZuiOperatorWnd::ApplyButtonClicked() {
  if (!composedLine)
    return;
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  if (execution && execution->RequestStop(true, this, "1ApplyButtonClicked()"))
    return;
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  if (!manager)
    return;
  if (ZenProcLine *edited = editedLine.Get())
    manager->SetActProc(edited->GetProcedure(), editedCall.Get(), 2, false);
  ZenProcCall *call = manager->GetActProcCall();
  ZenProcedure *procedure = call ? call->GetProcedure() : nullptr;
  if (!procedure || procedure->IsLocked() || procedure->HasLoadError())
    return;
  int result = 2;
  {
    // Update-variables and direct-execution flags, back at the block end.
    ZuiExecMngr::DirectExecutionScope direct(execution);
    if (execution)
      execution->LineRunStarted(call);
    try {
      ApplyFieldsToLine();
      composedLine->AttachToProcedure(procedure);
      procedure->RefreshAfterEdit();
      applyProcedure = procedure;
      const int status = direct.ExecuteLine(call, composedLine);
      if (status != 0 && status != 2 && status != ZenProcCall::StepInterrupted)
        throw ZenException(__FILE__, __LINE__, composedLine->GetLineKind() == 0 ? 21000 : 21002,
                           status);
    } catch (ZbException &error) {
      ZuiMessageBox::ShowException(this, error);
      result = error.GetCode();
      const int code = static_cast<int>(error.GetExtCode());
      // The library names the parameter it refused by the error number.
      if (code >= 1201 && code <= 1220)
        RequestFocusToParam(2, code - 1201, true);
      else if (code >= 1301 && code <= 1320)
        RequestFocusToParam(2, code - 1301, true);
      else if (code >= 1401 && code <= 1420)
        RequestFocusToParam(2, code - 1401, true);
      else if (code >= 1501 && code <= 1509)
        RequestFocusToParam(0, code - 1501, true);
    }
    if (composedLine)
      composedLine->DetachFromProcedure();
    // After the detach: nothing the main window refreshes may keep the
    // composed line, which the window replaces or deletes later.
    if (execution)
      execution->LineRunEnded(call, call->GetCurrentLine());
    TrackTelemetryEvent(0, ToCamelCase(QStringLiteral("operator_window")).toStdString(), Telemetry::Apply);
  }
  if (result != 0 && result != 2) {
    procedure->RefreshAfterEdit();
    applyProcedure = nullptr;
  }
}

void ZuiOperatorWnd::CancelButtonClicked(bool) {
  ReleaseApplyProcedure();
  SetProcLine(nullptr, true, true);
}

void ZuiOperatorWnd::closeEvent(QCloseEvent *event) {
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("AutoInsertOtherBlockSide"),
                      form.AutoInsertBlockCheckBox->checkState() == Qt::Checked, false);
  }
  ReleaseApplyProcedure();
  QWidget::closeEvent(event);
}

void ZuiOperatorWnd::HelpButtonClicked(bool) {
  if (!operationDescr)
    return;
  ZenProcedure *procedure = chosenProcedure;
  if (!procedure && composedLine)
    procedure = composedLine->GetCalledProcedure();
  HelpForName(QString::fromStdString(operationDescr->GetName()), procedure);
}

void ZuiOperatorWnd::FileNameButtonSlot(QAction *action) {
  auto *field = qobject_cast<ZuiValueComboBox *>(action ? action->data().value<QWidget *>() : nullptr);
  if (!field || !operationDescr)
    return;
  ZenParamDescr *param = operationDescr->GetParam(field->GetParamGroup(), static_cast<size_t>(field->GetParamIndex()));
  const QString chosen = ChooseFileForParam(field->currentText(), param, nullptr, false);
  if (chosen.isEmpty())
    return;
  QString text = chosen;
  ConvertPathForProgramCode(chosen, text, false, operationDescr->GetName());
  field->addItem(text);
  field->setCurrentIndex(field->count() - 1);
}

// The operator combo box ----------------------------------------------------------

void ZuiOperatorWnd::OperatorTextChangedSlot(const QString &) { listStale = true; }

void ZuiOperatorWnd::OperatorKeyPressedSlot(QKeyEvent *event) {
  if (!event || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
    return;
  SelectOperatorByText(form.OperatorComboBox->currentText());
  if (form.OperatorComboBox->count() < 2)
    form.OperatorComboBox->hidePopup();
  else
    form.OperatorComboBox->showPopup();
  swallowEnter = true;
}

void ZuiOperatorWnd::OperatorMousePressedSlot(QMouseEvent *event) {
  if (event && event->button() == Qt::LeftButton)
    SelectOperatorByText(form.OperatorComboBox->currentText());
}

void ZuiOperatorWnd::SelectOperatorByText(const QString &text) {
  QComboBox *combo = form.OperatorComboBox;
  if (listStale) {
    int lineIndex = 0;
    ZenProcedure *procedure = InsertPlace(editedLine.Get(), lineIndex);
    std::list<std::string> names;
    std::list<ZenProcedure *> procedures;
    ZenOperatorDB *db = ZenOperatorDB::Instance();
    db->CollectOperatorNamesForProcedure(text.toStdString(), names, procedures, procedure, lineIndex, false);
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    auto procIt = procedures.begin();
    for (const std::string &name : names) {
      ZenProcedure *entryProc = procIt != procedures.end() ? *procIt++ : nullptr;
      const QString entry = QString::fromStdString(name);
      combo->addItem(entry);
      const int row = combo->count() - 1;
      if (entryProc)
        combo->setItemIcon(row, ZuiThemeManager::GetProcedureIcon(*entryProc, false, 0));
      QString toolTip = entry;
      if (ZenOperatorDescr *descr = db->GetOperatorDescr(IdOfEntry(entryProc, entry)))
        toolTip = QString::fromStdString(descr->GetToolTip());
      combo->setItemData(row, toolTip, Qt::ToolTipRole);
      combo->setItemData(row, QVariant::fromValue(entryProc), ProcedureRole);
    }
    combo->setCurrentIndex(0);
    combo->blockSignals(blocked);
    OperatorSelectedSlot(0);
    listStale = false;
  }
  const int index = combo->findText(text, Qt::MatchCaseSensitive | Qt::MatchExactly);
  if (index < 0)
    return;
  if (index == combo->currentIndex())
    FocusFirstParam(true);
  else
    combo->setCurrentIndex(index);
  if (!composedLine)
    OperatorSelectedSlot(index);
}

void ZuiOperatorWnd::OperatorSelectedSlot(int index) {
  if (index < 0)
    return;
  listStale = false;
  QComboBox *combo = form.OperatorComboBox;
  if (index >= combo->count())
    return;
  auto *procedure = combo->itemData(index, ProcedureRole).value<ZenProcedure *>();
  const QString text = combo->itemText(index);
  const ZenOperationId id = IdOfEntry(procedure, text);
  if (!id.IsValid())
    return;
  // Choosing the operation already shown keeps the line and its values.
  if (composedLine && composedLine->GetOperationId() == id)
    return;
  chosenName = text;
  chosenProcedure = procedure;
  SetEditedLine(nullptr, nullptr, true);
  SetProcLine(CreateDefaultLine(), true, true);
}

ZenProcLine *ZuiOperatorWnd::CreateDefaultLine() {
  if (chosenName.isEmpty())
    return nullptr;
  const std::string name = chosenName == QLatin1String("ifelse") ? std::string("if") : chosenName.toStdString();
  int lineIndex = 0;
  ZenProcedure *procedure = InsertPlace(editedLine.Get(), lineIndex);
  ZenProcLine *line = ZenProcLine::CreateForOperator(name, procedure, lineIndex);
  if (!line)
    return nullptr;
  try {
    line->SetDefaultParamTexts(false);
  } catch (ZbException &error) {
    std::fprintf(stderr, "error while setting the default values in operator: %s\nerror message: %s\n",
                 name.c_str(), error.GetText().c_str());
  }
  return line;
}

// Caption, focus and the edited line ------------------------------------------------

void ZuiOperatorWnd::UpdateCaption() {
  QString title = tr("Operator Window");
  form.EnterButton->setText(tr("Enter"));
  ZenProcLine *edited = editedLine.Get();
  if (edited && edited->GetProcedure()) {
    title += QStringLiteral(" - ") + tr("Edit: '%1' in procedure '%2' at line %3")
                                         .arg(QString::fromStdString(edited->GetOperatorName()),
                                              QString::fromStdString(edited->GetProcedure()->GetName()))
                                         .arg(edited->GetLineIndex(true) + 1);
    form.EnterButton->setText(tr("Replace"));
  } else if (composedLine) {
    title += QStringLiteral(" - %1: '%2'").arg(tr("Insert"), QString::fromStdString(composedLine->GetOperatorName()));
  }
  setWindowTitle(title);
}

void ZuiOperatorWnd::SetFocusToOperatorComboBoxSlot() {
  form.OperatorComboBox->setFocus(Qt::MouseFocusReason);
}

void ZuiOperatorWnd::SetEditedLine(ZenProcLine *line, ZenProcCall *call, bool) {
  editedCall = call;
  if (line == editedLine.Get())
    return;
  // The weak pointer forgets a line that leaves the program.
  editedLine = line;
}
