#include "operatorwindow/ZuiOperatorWndForm.h"

#include "execwindow/ZuiRuntimeIcons.h"
#include "graphics/ZuiComboBox.h"
#include "widgets/ZuiLineEdit.h"
#include "widgets/ZuiStatusIcons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("ZuiOperatorWnd", text); }

template <class T> T *Named(T *widget, const char *name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QFont WithWeight(QFont font, int weight) {
  font.setWeight(weight);
  return font;
}

QScrollArea *ParameterScrollArea(QWidget *parent, const char *name) {
  auto *area = Named(new QScrollArea(parent), name);
  area->setFrameShape(QFrame::NoFrame);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setVerticalStretch(2);
  area->setSizePolicy(policy);
  area->setWidgetResizable(true);
  return area;
}

QToolButton *ColumnButton(QWidget *parent, const char *name, const char *icon, bool checked) {
  auto *button = Named(new QToolButton(parent), name);
  button->setIcon(ZuiRuntimeIcons::Get(icon));
  button->setCheckable(true);
  button->setChecked(checked);
  button->setAutoExclusive(true);
  return button;
}

} // namespace

void Ui_ZuiOperatorWnd::setupUi(QWidget *window) {
  if (window->objectName().isEmpty())
    window->setObjectName(QStringLiteral("ZuiOperatorWnd"));
  window->resize(786, 555);
  verticalLayout = Named(new QVBoxLayout(window), "verticalLayout");
  verticalLayout->setContentsMargins(4, 4, 4, 4);

  auto *hboxLayout = Named(new QHBoxLayout(), "hboxLayout");
  hboxLayout->setSpacing(6);
  hboxLayout->setContentsMargins(0, 0, 0, 6);
  LabelOperator = Named(new QLabel(window), "LabelOperator");
  OperatorComboBox = Named(new ZuiComboBox(window), "OperatorComboBox");
  OperatorComboBox->setEditable(true);
  OperatorComboBox->setInsertPolicy(QComboBox::NoInsert);
  QSizePolicy comboPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  comboPolicy.setHorizontalStretch(4);
  OperatorComboBox->setSizePolicy(comboPolicy);
  LabelOperator->setBuddy(OperatorComboBox);
  AutoInsertBlockCheckBox = Named(new QCheckBox(window), "AutoInsertBlockCheckBox");
  AutoInsertBlockCheckBox->hide();
  hboxLayout->addWidget(LabelOperator);
  hboxLayout->addWidget(OperatorComboBox);
  hboxLayout->addWidget(AutoInsertBlockCheckBox);
  verticalLayout->addLayout(hboxLayout);

  GroupBoxShortDescr = Named(new QGroupBox(window), "GroupBoxShortDescr");
  GroupBoxShortDescr->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  GroupBoxShortDescr->setFlat(true);
  GroupBoxShortDescr->setFont(WithWeight(GroupBoxShortDescr->font(), 75));
  GroupBoxShortDescr->hide();
  auto *horizontalLayout_3 = Named(new QHBoxLayout(GroupBoxShortDescr), "horizontalLayout_3");
  horizontalLayout_3->setSpacing(8);
  horizontalLayout_3->setContentsMargins(20, 6, 6, 6);
  LabelOperatorType = Named(new QLabel(GroupBoxShortDescr), "LabelOperatorType");
  LabelOperatorType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  LabelOperatorType->setMinimumWidth(10);
  LabelOperatorType->setFont(WithWeight(LabelOperatorType->font(), 50));
  LabelOperatorType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelShortDescr = Named(new QLabel(GroupBoxShortDescr), "LabelShortDescr");
  LabelShortDescr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  LabelShortDescr->setFont(WithWeight(LabelShortDescr->font(), 50));
  LabelShortDescr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelShortDescr->setWordWrap(true);
  horizontalLayout_3->addWidget(LabelOperatorType);
  horizontalLayout_3->addWidget(LabelShortDescr);
  verticalLayout->addWidget(GroupBoxShortDescr);

  GroupBoxWarning = Named(new QGroupBox(window), "GroupBoxWarning");
  GroupBoxWarning->setFlat(true);
  GroupBoxWarning->setFont(WithWeight(GroupBoxWarning->font(), 75));
  GroupBoxWarning->hide();
  auto *vboxLayout = Named(new QVBoxLayout(GroupBoxWarning), "vboxLayout");
  vboxLayout->setSpacing(6);
  vboxLayout->setContentsMargins(4, 4, 4, 4);
  FrameWarning = Named(new QFrame(GroupBoxWarning), "FrameWarning");
  FrameWarning->setFrameShape(QFrame::Box);
  FrameWarning->setFrameShadow(QFrame::Plain);
  FrameWarning->setLineWidth(2);
  FrameWarning->setAutoFillBackground(true);
  auto *gridLayout = Named(new QGridLayout(FrameWarning), "gridLayout");
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(0, 0, 0, 2);
  TextWarning = Named(new QLabel(FrameWarning), "TextWarning");
  TextWarning->setTextFormat(Qt::RichText);
  TextWarning->setWordWrap(true);
  TextWarning->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
  gridLayout->addWidget(TextWarning, 0, 1, 1, 2);
  gridLayout->addItem(new QSpacerItem(4, 2, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
  CheckBoxForWithInternalIndex = Named(new QCheckBox(FrameWarning), "CheckBoxForWithInternalIndex");
  gridLayout->addWidget(CheckBoxForWithInternalIndex, 1, 1);
  gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  vboxLayout->addWidget(FrameWarning);
  verticalLayout->addWidget(GroupBoxWarning);

  ParameterFrame = Named(new QFrame(window), "ParameterFrame");
  QSizePolicy framePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  framePolicy.setVerticalStretch(2);
  ParameterFrame->setSizePolicy(framePolicy);
  ParameterFrame->setFrameShape(QFrame::StyledPanel);
  ParameterFrame->setFrameShadow(QFrame::Sunken);
  auto *gridLayout_4 = Named(new QGridLayout(ParameterFrame), "gridLayout_4");
  gridLayout_4->setSpacing(0);
  gridLayout_4->setContentsMargins(0, 0, 0, 0);
  auto *frame_2 = Named(new QFrame(ParameterFrame), "frame_2");
  frame_2->setFrameShape(QFrame::NoFrame);
  auto *horizontalLayout_2 = Named(new QHBoxLayout(frame_2), "horizontalLayout_2");
  horizontalLayout_2->setSpacing(0);
  horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
  label = Named(new QLabel(frame_2), "label");
  auto *frame = Named(new QFrame(frame_2), "frame");
  frame->setFrameShape(QFrame::NoFrame);
  auto *horizontalLayout_4 = Named(new QHBoxLayout(frame), "horizontalLayout_4");
  QMargins margins = horizontalLayout_4->contentsMargins();
  horizontalLayout_4->setContentsMargins(margins.left(), 0, margins.right(), 0);
  OneColumnButton = ColumnButton(frame, "OneColumnButton", "one_column_korvane", true);
  TwoColumnButton = ColumnButton(frame, "TwoColumnButton", "two_columns_korvane", false);
  horizontalLayout_4->addWidget(OneColumnButton);
  horizontalLayout_4->addWidget(TwoColumnButton);
  horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  horizontalLayout_2->addWidget(label);
  horizontalLayout_2->addWidget(frame);
  gridLayout_4->addWidget(frame_2, 0, 0, 1, 3);

  ParameterAreaFrame = Named(new QFrame(ParameterFrame), "ParameterAreaFrame");
  ParameterAreaFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ParameterAreaFrame->setFrameShape(QFrame::StyledPanel);
  ParameterAreaFrame->setFrameShadow(QFrame::Raised);
  ParameterAreaFrame->setMinimumHeight(100);
  gridLayout_5 = Named(new QGridLayout(ParameterAreaFrame), "gridLayout_5");
  QMargins areaMargins = gridLayout_5->contentsMargins();
  gridLayout_5->setContentsMargins(areaMargins.left(), areaMargins.top(), 0, 0);
  IconicParameterIcon = Named(new ZuiIconLabel(ParameterAreaFrame), "IconicParameterIcon");
  ControlParameterIcon = Named(new ZuiIconLabel(ParameterAreaFrame), "ControlParameterIcon");
  IconicParameterArea = ParameterScrollArea(ParameterAreaFrame, "IconicParameterArea");
  ControlParameterArea = ParameterScrollArea(ParameterAreaFrame, "ControlParameterArea");
  gridLayout_5->addWidget(IconicParameterIcon, 0, 0);
  gridLayout_5->addWidget(ControlParameterIcon, 0, 1);
  gridLayout_5->addWidget(IconicParameterArea, 1, 0);
  gridLayout_5->addWidget(ControlParameterArea, 1, 1);
  gridLayout_4->addWidget(ParameterAreaFrame, 2, 0, 1, 3);
  verticalLayout->addWidget(ParameterFrame);
  verticalLayout->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));

  WidgetAdvancedParOptions = Named(new QWidget(window), "WidgetAdvancedParOptions");
  WidgetAdvancedParOptions->hide();
  auto *gridLayout_2 = Named(new QGridLayout(WidgetAdvancedParOptions), "gridLayout_2");
  gridLayout_2->setContentsMargins(0, 0, 0, 0);
  auto *horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
  horizontalLayout->setSpacing(4);
  ButtonAdvancedParOptions = Named(new QToolButton(WidgetAdvancedParOptions), "ButtonAdvancedParOptions");
  ButtonAdvancedParOptions->setIcon(ZuiRuntimeIcons::Get("more_info_korvane"));
  ButtonAdvancedParOptions->setIconSize(QSize(10, 10));
  LabelAdvancedParOptions = Named(new QLabel(WidgetAdvancedParOptions), "LabelAdvancedParOptions");
  LabelAdvancedParOptions->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  auto *line = Named(new QFrame(WidgetAdvancedParOptions), "LineAdvancedParOptions");
  line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  horizontalLayout->addWidget(ButtonAdvancedParOptions);
  horizontalLayout->addWidget(LabelAdvancedParOptions);
  horizontalLayout->addWidget(line);
  gridLayout_2->addLayout(horizontalLayout, 0, 0);
  WidgetParStartOptions = Named(new QWidget(WidgetAdvancedParOptions), "WidgetParStartOptions");
  WidgetParStartOptions->hide();
  auto *gridLayout_3 = Named(new QGridLayout(WidgetParStartOptions), "gridLayout_3");
  gridLayout_3->setContentsMargins(6, 0, 6, 4);
  CheckBoxParStart = Named(new QCheckBox(WidgetParStartOptions), "CheckBoxParStart");
  LabelThreadHandle = Named(new QLabel(WidgetParStartOptions), "LabelThreadHandle");
  LineEditThreadHandle = Named(new ZuiLineEdit(WidgetParStartOptions), "LineEditThreadHandle");
  LabelThreadHandleSemType = Named(new QLabel(WidgetParStartOptions), "LabelThreadHandleSemType");
  gridLayout_3->addWidget(CheckBoxParStart, 0, 0, 1, 3);
  gridLayout_3->addWidget(LabelThreadHandle, 1, 0);
  gridLayout_3->addWidget(LineEditThreadHandle, 1, 1);
  gridLayout_3->addWidget(LabelThreadHandleSemType, 1, 2);
  gridLayout_2->addWidget(WidgetParStartOptions, 1, 0);
  verticalLayout->addWidget(WidgetAdvancedParOptions);

  auto *hboxLayout1 = Named(new QHBoxLayout(), "hboxLayout1");
  hboxLayout1->setSpacing(6);
  hboxLayout1->setContentsMargins(0, 0, 0, 0);
  OkButton = Named(new QPushButton(window), "OkButton");
  EnterButton = Named(new QPushButton(window), "EnterButton");
  ApplyButton = Named(new QPushButton(window), "ApplyButton");
  CancelButton = Named(new QPushButton(window), "CancelButton");
  HelpButton = Named(new QPushButton(window), "HelpButton");
  HelpButton->setShortcut(QKeySequence(QStringLiteral("F1")));
  for (QPushButton *button : {OkButton, EnterButton, ApplyButton, CancelButton, HelpButton})
    hboxLayout1->addWidget(button);
  verticalLayout->addLayout(hboxLayout1);

  QWidget::setTabOrder(OkButton, EnterButton);
  QWidget::setTabOrder(EnterButton, ApplyButton);
  QWidget::setTabOrder(ApplyButton, CancelButton);
  QWidget::setTabOrder(CancelButton, HelpButton);
  QWidget::setTabOrder(HelpButton, OperatorComboBox);
  QWidget::setTabOrder(OperatorComboBox, AutoInsertBlockCheckBox);
  retranslateUi(window);
}

void Ui_ZuiOperatorWnd::retranslateUi(QWidget *window) {
  window->setWindowTitle(Tr("Operator"));
  LabelOperator->setText(Tr("Enter Operator or Procedure"));
  AutoInsertBlockCheckBox->setText(Tr("Insert block automatically"));
  AutoInsertBlockCheckBox->setToolTip(Tr("If checked the other block side is entered automatically"));
  GroupBoxShortDescr->setTitle(Tr("Operator name"));
  LabelOperatorType->setText(Tr("OperatorType"));
  LabelOperatorType->setToolTip(Tr("Short description"));
  LabelShortDescr->setText(Tr("ShortDescription"));
  GroupBoxWarning->setTitle(Tr("Warning"));
  CheckBoxForWithInternalIndex->setText(Tr("Use internal index (old behavior of the for loop)"));
  label->setText(Tr("Parameters"));
  OneColumnButton->setText(QStringLiteral("..."));
  OneColumnButton->setToolTip(Tr("Layout the Operator Window in one column"));
  TwoColumnButton->setText(QStringLiteral("..."));
  TwoColumnButton->setToolTip(Tr("Layout the Operator Window in two columns"));
  IconicParameterIcon->setText(QStringLiteral("..."));
  ControlParameterIcon->setText(QStringLiteral("..."));
  ButtonAdvancedParOptions->setText(QStringLiteral("..."));
  LabelAdvancedParOptions->setText(Tr("Advanced Parallelization Options"));
  CheckBoxParStart->setText(
      Tr("Start this procedure or operator in parallel within a new subthread (add par_start)"));
  CheckBoxParStart->setToolTip(
      Tr("<html><head/><body><p>If this option is checked the operator or procedure is executed in a new "
         "subthread in parallel to the calling procedure. Without additional synchronization the calling "
         "thread will not wait for the called procedure to finish.</p><p>If this option is checked, the "
         "par_start statement is added to the current program line.</p></body></html>"));
  LabelThreadHandle->setText(Tr("ThreadID"));
  LabelThreadHandle->setToolTip(
      Tr("<html><head/><body><p>In ThreadID it is possible to set a variable that can be used for "
         "synchronizing the calling thread with the newly created subthread.</p><p>The ThreadID variable "
         "can be passed to  the operator par_join in order to wait until the subthread has "
         "finished.</p></body></html>"));
  LabelThreadHandleSemType->setText(Tr("thread_id (integer)"));
  OkButton->setText(Tr("Ok"));
  EnterButton->setText(Tr("Enter"));
  ApplyButton->setText(Tr("Apply"));
  CancelButton->setText(Tr("Cancel"));
  HelpButton->setText(Tr("Help"));
}
