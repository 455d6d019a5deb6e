// The parameter area: one row per parameter with its name, a value field
// filled with suggestions, an optional file button and its type.

#include "operatorwindow/ZuiOperatorWnd.h"

#include "operatorwindow/ZuiValueSuggestions.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "graphics/ZuiComboBox.h"
#include "gui/ZuiGlobal.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "widgets/ZuiLineEdit.h"
#include "widgets/ZuiStatusIcons.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>

namespace {

QFont ValueEditFont(const QFont &fallback) {
  if (!ZuiSettingMngr::Existing())
    return fallback;
  ZuiSettingsStore store;
  return ReadSettingFont(store, QStringLiteral("ValueEditFont"));
}

bool ReadFlag(const char *key) {
  if (!ZuiSettingMngr::Existing())
    return false;
  ZuiSettingsStore store;
  return ReadSettingBool(store, QLatin1String(key));
}

int64_t ParamCount(const ZenOperatorDescr *descr, int paramClass) {
  int64_t counts[4] = {0, 0, 0, 0};
  if (descr)
    descr->GetParamCounts(counts);
  return counts[paramClass];
}

/// The new widget goes in at once; the old one is deleted later, so that a
/// slot running inside it can still return.
void ReplaceScrollAreaWidget(QScrollArea *area, QWidget *widget) {
  if (QWidget *old = area->takeWidget())
    old->deleteLater();
  area->setWidget(widget);
}

ZuiIconLabel *IconLabel(QWidget *parent, const char *icon, const QString &toolTip) {
  auto *label = new ZuiIconLabel(ZuiRuntimeIcons::Get(icon), QSize(16, 16), parent);
  label->setToolTip(toolTip);
  return label;
}

QGridLayout *NewGrid(QWidget *container) {
  auto *grid = new QGridLayout(container);
  grid->setContentsMargins(0, 9, 9, 9);
  return grid;
}

} // namespace

void ZuiOperatorWnd::BuildParamArea() {
  firstContainer = new QWidget(this);
  firstContainer->setObjectName(QStringLiteral("FirstParameterContainer"));
  firstGrid = NewGrid(firstContainer);
  const bool two = form.TwoColumnButton->isChecked();
  if (two) {
    secondContainer = new QWidget(this);
    secondContainer->setObjectName(QStringLiteral("SecondParameterContainer"));
    secondGrid = NewGrid(secondContainer);
  } else {
    secondContainer = firstContainer;
    secondGrid = firstGrid;
  }

  if (!composedLine) {
    form.ParameterFrame->hide();
  } else {
    form.ParameterFrame->show();
    if (composedLine->IsComment()) {
      form.IconicParameterIcon->hide();
      form.ControlParameterIcon->hide();
      BuildCommentField();
    } else {
      form.IconicParameterIcon->setVisible(two);
      form.ControlParameterIcon->setVisible(two);
      int lineIndex = 0;
      ZenProcedure *procedure = nullptr;
      ZenProcCall *call = nullptr;
      if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance()) {
        procedure = manager->GetActProcCurrentLine(&lineIndex, false);
        call = manager->GetActProcCall();
      }
      if (!call)
        call = CallOfProcedure(procedure);
      if (ZenProcLine *edited = editedLine.Get())
        lineIndex = edited->GetLineIndex(true);
      const auto spacer = [](QGridLayout *grid) {
        grid->addItem(new QSpacerItem(10, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0);
      };
      AddIconicHeader();
      BuildParamFields(0, procedure, call, lineIndex);
      if (ParamCount(operationDescr, 0) && ParamCount(operationDescr, 1))
        spacer(firstGrid);
      BuildParamFields(1, procedure, call, lineIndex);
      AddControlHeader();
      BuildParamFields(2, procedure, call, lineIndex);
      if (ParamCount(operationDescr, 2) && ParamCount(operationDescr, 3))
        spacer(secondGrid);
      BuildParamFields(3, procedure, call, lineIndex);
    }
  }
  for (QGridLayout *grid : {firstGrid, secondGrid}) {
    grid->setRowStretch(grid->rowCount(), 10);
    grid->setColumnStretch(2, 10);
  }
  ReplaceScrollAreaWidget(form.IconicParameterArea, firstContainer);
  if (two)
    ReplaceScrollAreaWidget(form.ControlParameterArea, secondContainer);
}

void ZuiOperatorWnd::AddIconicHeader() {
  if (form.TwoColumnButton->isChecked() || (!ParamCount(operationDescr, 0) && !ParamCount(operationDescr, 1)))
    return;
  firstGrid->addWidget(IconLabel(firstContainer, "param_iconic_korvane", tr("Iconic")), firstGrid->rowCount(), 0);
}

void ZuiOperatorWnd::AddControlHeader() {
  if (form.TwoColumnButton->isChecked() || (!ParamCount(operationDescr, 2) && !ParamCount(operationDescr, 3)))
    return;
  secondGrid->addWidget(IconLabel(secondContainer, "param_ctrl_korvane", tr("Control")), secondGrid->rowCount(),
                        0);
}

void ZuiOperatorWnd::BuildParamFields(int paramClass, ZenProcedure *procedure, ZenProcCall *call, int lineIndex) {
  const int64_t count = ParamCount(operationDescr, paramClass);
  if (count == 0 || !procedure)
    return;
  const QFont font = ValueEditFont(this->font());
  const bool iconic = paramClass < 2;
  QWidget *container = iconic ? firstContainer : secondContainer;
  QGridLayout *grid = iconic ? firstGrid : secondGrid;
  const bool input = paramClass == 0 || paramClass == 2;
  const int row0 = grid->rowCount();
  grid->addWidget(IconLabel(container, input ? "param_in_korvane" : "param_out_korvane",
                            input ? tr("Input") : tr("Output")),
                  row0, 0);
  const bool ignoreSemType = ReadFlag("ExpUserSemTypeIgnore");

  for (int64_t i = 0; i < count; ++i) {
    const int row = row0 + static_cast<int>(i);
    ZenParamDescr *param = operationDescr->GetParam(paramClass, static_cast<size_t>(i));
    if (!param)
      throw ZbException(__FILE__, __LINE__, 20019, "no parameter description in operator window");
    const QString description = WrapParamDescription(QString::fromStdString(param->GetDescription()));
    auto *name = new QLabel(QString::fromStdString(param->GetName()), container);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(name, row, 1);

    auto *field = new ZuiValueComboBox(paramClass, i, container);
    field->setObjectName(QStringLiteral("ValueField_%1_%2").arg(paramClass).arg(i));
    field->setEditable(true);
    field->setFont(font);
    std::list<std::string> suggestions;
    const std::string initial = procedure->SuggestParamValues(lineIndex, composedLine, call, param, suggestions,
                                                               ignoreSemType, editedLine.Get() == nullptr);
    FillValueComboBox(field, suggestions, QString::fromStdString(initial), true);
    grid->addWidget(field, row, 2);

    QString typeText = QString::fromStdString(param->GetSemType());
    if (!iconic && param->GetSemType() != param->GetDefaultType() && !param->GetDefaultType().empty())
      typeText += QStringLiteral(" (%1)").arg(QString::fromStdString(param->GetDefaultType()));
    auto *type = new QLabel(typeText, container);
    grid->addWidget(type, row, 4);
    if (!description.isEmpty())
      for (QWidget *widget : std::initializer_list<QWidget *>{name, field, type})
        widget->setToolTip(description);

    // The interfaces of image acquisition are not offered in this build:
    // the interface name gets no suggestions and says why.
    const std::string &operation = operationDescr->GetName();
    if (param->GetName() == "Name" && (operation == "open_framegrabber" || operation == "info_framegrabber")) {
      field->clear();
      field->setEditText(QString());
      field->lineEdit()->setPlaceholderText(tr("No image acquisition interfaces are available in this build"));
      field->setToolTip(field->lineEdit()->placeholderText());
    } else if (QString::fromStdString(param->GetSemType()).startsWith(QLatin1String("filename"))) {
      // File names get a chooser.
      auto *button = new QToolButton(container);
      auto *action = new QAction(ZuiRuntimeIcons::Get("folder_korvane"), QString(), button);
      action->setData(QVariant::fromValue(static_cast<QWidget *>(field)));
      button->setDefaultAction(action);
      connect(button, &QToolButton::triggered, this, &ZuiOperatorWnd::FileNameButtonSlot);
      grid->addWidget(button, row, 3);
    }
  }
}

void ZuiOperatorWnd::BuildCommentField() {
  const int row = firstGrid->rowCount();
  firstGrid->addWidget(IconLabel(firstContainer, "param_in_korvane", tr("Input")), row, 0);
  ZenParamDescr *param = operationDescr ? operationDescr->GetParam(2, 0) : nullptr;
  if (!param)
    throw ZbException(__FILE__, __LINE__, 20019, "no parameter description in operator window");
  auto *name = new QLabel(QString::fromStdString(param->GetName()), firstContainer);
  name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  firstGrid->addWidget(name, row, 1);
  auto *field = new ZuiValueComboBox(2, 0, firstContainer);
  field->setObjectName(QStringLiteral("ValueField_2_0"));
  field->setEditable(true);
  field->setFont(ValueEditFont(font()));
  field->setCompleter(nullptr);
  if (composedLine->GetParamCount(2) > 0 && !composedLine->GetParamText(2, 0).empty())
    field->addItem(QString::fromStdString(composedLine->GetParamText(2, 0)));
  field->setCurrentIndex(0);
  firstGrid->addWidget(field, row, 2);
}

// Focus ---------------------------------------------------------------------------

ZuiValueComboBox *ZuiOperatorWnd::FindValueField(int type, int index) const {
  int position = 0;
  for (ZuiValueComboBox *field : ValueFields())
    if (field->GetParamGroup() == type && position++ == index)
      return field;
  return nullptr;
}

void ZuiOperatorWnd::RequestFocusToParam(int type, int index, bool selectAll) {
  ProcessPendingEvents(false);
  emit DoSetFocusToParam(type, index, selectAll);
}

void ZuiOperatorWnd::SetFocusToParamSlot(int type, int index, bool selectAll) {
  if (!composedLine)
    return;
  if (type == 3 && index == -1) {
    if (form.WidgetAdvancedParOptions->isVisible())
      form.LineEditThreadHandle->setFocus();
    return;
  }
  if (type > 3 || index < 0)
    return;
  ProcessPendingEvents(false);
  if (ZuiValueComboBox *field = FindValueField(type, index))
    field->SetEditFocus(selectAll);
}

void ZuiOperatorWnd::SetFocusToFirstParamSlot(bool selectAll) {
  if (!composedLine)
    return;
  ProcessPendingEvents(false);
  QList<ZuiValueComboBox *> fields = ValueFields();
  if (!fields.isEmpty())
    fields.first()->SetEditFocus(selectAll);
  else if (form.OkButton->isDefault())
    form.OkButton->setFocus(Qt::OtherFocusReason);
  else if (form.EnterButton->isEnabled())
    form.EnterButton->setFocus(Qt::OtherFocusReason);
  else
    form.OperatorComboBox->setFocus(Qt::OtherFocusReason);
}

// Warning links --------------------------------------------------------------------

void ZuiOperatorWnd::WarningTextLinkHoveredSlot(const QString &link) {
  form.TextWarning->setToolTip(tr("Click here to open the help page for '%1'.").arg(link));
}

void ZuiOperatorWnd::WarningTextLinkActivatedSlot(const QString &link) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  ZenOperatorDescr *descr = db->GetOperatorDescr(db->FindOperation(link.toStdString()));
  if (descr)
    HelpForName(QString::fromStdString(descr->GetName()));
}
