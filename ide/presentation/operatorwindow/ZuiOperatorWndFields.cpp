// Writing the values of the parameter fields into the composed line, and the
// message and marks for a value the line refuses.

#include "operatorwindow/ZuiOperatorWnd.h"

#include "operatorwindow/ZuiLineLayout.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "graphics/ZuiComboBox.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenParseTreeError.h"
#include "widgets/ZuiLineEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr uint32_t ErrorFlags = 0x7DFFC8;
constexpr uint32_t RefusedFlag = 0x100;
const std::string LineSeparator = "\xE2\x80\xA8";

bool HasLineBreak(const std::string &text) {
  return text.find('\n') != std::string::npos || text.find(LineSeparator) != std::string::npos;
}

/// Line feeds and line separators become the two characters \ and n: a
/// parameter value is one line of program text.
std::string EscapeLineBreaks(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out += "\\n";
    } else if (text.compare(i, LineSeparator.size(), LineSeparator) == 0) {
      out += "\\n";
      i += LineSeparator.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

void MarkWholeText(QLineEdit *edit) {
  if (auto *marked = qobject_cast<ZuiLineEdit *>(edit))
    if (!marked->text().isEmpty())
      marked->AddMarkedRange(0, marked->text().size() - 1);
}

} // namespace

QList<ZuiValueComboBox *> ZuiOperatorWnd::ValueFields() const {
  QList<ZuiValueComboBox *> fields;
  QList<QGridLayout *> grids{firstGrid};
  if (form.TwoColumnButton->isChecked() && secondGrid && secondGrid != firstGrid)
    grids.append(secondGrid);
  for (QGridLayout *grid : grids)
    for (int i = 0; grid && i < grid->count(); ++i)
      if (auto *field = qobject_cast<ZuiValueComboBox *>(grid->itemAt(i)->widget()))
        fields.append(field);
  return fields;
}

QString ZuiOperatorWnd::RefusedValueMessage(const ZuiValueComboBox *field, int type, int index) const {
  static const char *const classNames[] = {" iconic input parameter", " iconic output parameter",
                                           " control input parameter", " control output parameter"};
  std::string name;
  if (ZenParamDescr *descr = composedLine->GetParamDescr(type, static_cast<uint64_t>(index)))
    name = descr->GetName();
  QString message = QStringLiteral("...%1 #%2: '%3'\n%4 = <%5>\n")
                        .arg(tr(classNames[type]))
                        .arg(index + 1)
                        .arg(QString::fromStdString(name), tr("Value"), field->currentText());
  auto *edit = qobject_cast<ZuiLineEdit *>(field->lineEdit());
  if (type != 2) {
    MarkWholeText(field->lineEdit());
    return message;
  }
  ZenProcLineParam *param = composedLine->GetParam(type, static_cast<uint64_t>(index));
  if (!param)
    return message;
  int32_t lastStart = -2;
  for (const ZenParseTreeError *error : param->GetErrors().errors) {
    const int32_t start = error->begin[0];
    // Several records at one place are one complaint.
    if (start == lastStart)
      continue;
    lastStart = start;
    const int32_t end = start < error->end[0] ? error->end[0] - 1 : error->end[0];
    if (start < end)
      message += QLatin1Char('\n') + tr("Columns:") + QStringLiteral(" %1..%2 -> ").arg(start + 1).arg(end + 1);
    else
      message += QLatin1Char('\n') + tr("Column:") + QStringLiteral(" %1 -> ").arg(start + 1);
    message += QString::fromStdString(error->message);
    if (edit)
      edit->AddMarkedRange(start, end);
  }
  return message;
}

void ZuiOperatorWnd::ApplyFieldsToLine() {
  multiLineComment = false;
  composedLine->SetActive(true, false);
  if (auto *forLine = dynamic_cast<ZenProcLineForOp *>(composedLine))
    forLine->SetCompatibilityMode(form.CheckBoxForWithInternalIndex->isChecked());
  std::vector<std::string> oldLayout;
  SplitLineLayout(composedLine, oldLayout);
  if ((composedLine->GetFlags() & ErrorFlags) != 0) {
    composedLine->DropParseResult();
    composedLine->SetFlags(ErrorFlags, false, true);
  }

  for (ZuiValueComboBox *field : ValueFields()) {
    std::string text = field->currentText().toStdString();
    const int type = field->GetParamGroup();
    const int index = static_cast<int>(field->GetParamIndex());
    if (HasLineBreak(text)) {
      if (composedLine->IsComment())
        multiLineComment = true;
      else
        text = EscapeLineBreaks(text);
    }
    try {
      composedLine->SetParamText(type, static_cast<uint64_t>(index), text, false, true, false);
    } catch (ZbException &error) {
      error.SetMessage(RefusedValueMessage(field, type, index).toStdString());
      composedLine->SetFlags(RefusedFlag, true, true);
      RequestFocusToParam(type, index, false);
      throw;
    }
  }

  const bool wanted = form.WidgetAdvancedParOptions->isVisible() && form.WidgetParStartOptions->isVisible() &&
                      form.CheckBoxParStart->isChecked();
  if (composedLine->IsParStart() != wanted) {
    composedLine->SetParStart(wanted);
    composedLine->DropParseResult();
    if (!wanted)
      composedLine->SetThreadParam(false);
  }
  if (wanted)
    ApplyThreadField();
  RestoreLineLayout(composedLine, oldLayout);
}

void ZuiOperatorWnd::ApplyThreadField() {
  if (!composedLine->GetThreadParam())
    composedLine->SetThreadParam(true);
  try {
    composedLine->SetParamText(composedLine->GetThreadParam(),
                               EscapeLineBreaks(form.LineEditThreadHandle->text().toStdString()), false, true,
                               false);
  } catch (ZbException &error) {
    error.SetMessage(QStringLiteral("... par_start %1: ThreadID\n%2 = <%3>\n")
                         .arg(tr("parameter"), tr("Value"), form.LineEditThreadHandle->text())
                         .toStdString());
    MarkWholeText(form.LineEditThreadHandle);
    composedLine->SetFlags(RefusedFlag, true, true);
    RequestFocusToParam(3, -1, false);
    throw;
  }
}
