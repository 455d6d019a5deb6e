#include "outputconsole/ZuiEventLogSettingsDlg.h"

#include "execwindow/ZuiRuntimeIcons.h"
#include "utilities/events/ZenEventLogEntry.h"
#include "widgets/ZuiSpinBox.h"
#include "widgets/ZuiStatusIcons.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct BoxRow {
  int category;
  const char *name;
  const char *text;
};

struct Group {
  const char *iconLabel;
  const char *icon;
  std::initializer_list<BoxRow> boxes;
};

} // namespace

ZuiEventLogSettingsDlg::ZuiEventLogSettingsDlg(int numEntries, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ZuiEventLogSettingsDlg"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(256, 378);
  setWindowTitle(tr("Output Console Preferences"));
  auto *outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("vboxLayout"));
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  outer->addWidget(scroll);
  auto *contents = new QWidget;
  contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
  auto *grid = new QGridLayout(contents);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setSizeConstraint(QLayout::SetMinimumSize);

  auto *top = new QHBoxLayout;
  spinBox = new ZuiSpinBox(contents);
  spinBox->setObjectName(QStringLiteral("NumEntriesSpinBox"));
  spinBox->setRange(0, 99999);
  top->addWidget(spinBox);
  auto *label = new QLabel(tr("Stored Events"), contents);
  label->setObjectName(QStringLiteral("label"));
  top->addWidget(label);
  grid->addLayout(top, 0, 0);
  auto line = [contents](const char *name) {
    auto *frame = new QFrame(contents);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
  };
  grid->addWidget(line("line_4"), 1, 0);

  auto *events = new QGridLayout;
  events->setObjectName(QStringLiteral("EventGridLayout"));
  const Group groups[] = {
      {"infoEventIconLabel", "icon_info_filled_korvane",
       {{ZenEventLogEntry::ExecInfo, "ExecInfoCheckBox", QT_TR_NOOP("Program Execution Info Events")},
        {ZenEventLogEntry::JitInfo, "JitInfoCheckBox", QT_TR_NOOP("Just-in-Time Compiler Info Events")},
        {ZenEventLogEntry::FileInfo, "FileInfoCheckBox", QT_TR_NOOP("File Operation Info Events")}}},
      {"eventWarningIconLabel", "icon_warning_filled_korvane",
       {{ZenEventLogEntry::ExecWarning, "ExecWarningCheckBox", QT_TR_NOOP("Program Execution Warning Events")},
        {ZenEventLogEntry::JitWarning, "JitWarningCheckBox", QT_TR_NOOP("Just-in-Time Compiler Warning Events")},
        {ZenEventLogEntry::FileWarning, "FileWarningCheckBox", QT_TR_NOOP("File Operation Warning Events")},
        {ZenEventLogEntry::LibLowLevelError, "ZarLibWarningCheckBox", QT_TR_NOOP("ZARVIK Low Level Error Events")},
        {ZenEventLogEntry::ProcLineWarning, "ProcLineWarningCheckBox", QT_TR_NOOP("Invalid Program Line Events")}}},
      {"eventErrorIconLabel", "icon_error_filled_korvane",
       {{ZenEventLogEntry::ExecError, "ExecErrorCheckBox", QT_TR_NOOP("Program Execution Error Events")},
        {ZenEventLogEntry::LibError, "ZarLibErrorCheckBox", QT_TR_NOOP("ZARVIK Error Events")},
        {ZenEventLogEntry::InternalError, "InternalErrorCheckBox", QT_TR_NOOP("Internal Error Events")}}},
      {"eventExceptionIconLabel", "icon_exception_filled_korvane",
       {{ZenEventLogEntry::Exception, "ExceptionCheckBox", QT_TR_NOOP("Exception Events")}}},
  };
  const char *separators[] = {"line", "line_2", "line_3"};
  int row = 0;
  for (size_t g = 0; g < 4; ++g) {
    if (g > 0)
      events->addWidget(line(separators[g - 1]), row++, 0, 1, 2);
    auto *icon = new ZuiIconLabel(ZuiRuntimeIcons::Get(groups[g].icon), QSize(16, 16), contents);
    icon->setObjectName(QLatin1String(groups[g].iconLabel));
    icon->setText(QStringLiteral("..."));
    icon->setFixedSize(16, 16);
    events->addWidget(icon, row, 0);
    for (const BoxRow &box : groups[g].boxes) {
      auto *check = new QCheckBox(tr(box.text), contents);
      check->setObjectName(QLatin1String(box.name));
      events->addWidget(check, row++, 1);
      categoryBoxes[box.category] = check;
    }
  }
  grid->addLayout(events, 2, 0);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
  scroll->setWidget(contents);

  // Set before connecting: the given number is not a change.
  spinBox->setValue(numEntries);
  for (auto &[category, box] : categoryBoxes) {
    boxCategories[box] = category;
    connect(box, &QCheckBox::clicked, this, &ZuiEventLogSettingsDlg::CategoryClickedSlot);
  }
  connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZuiEventLogSettingsDlg::NumEntriesChangedSlot);
}

void ZuiEventLogSettingsDlg::RegisterWindowKind() {
  ZuiWindowManager::RegisterWindowKind(Zui::WindowManager::EventLogSettingsDlg,
                                       [](const QString &, const QVariant &argument) -> QObject * {
                                         return new ZuiEventLogSettingsDlg(argument.toInt());
                                       });
}

void ZuiEventLogSettingsDlg::SetCategoryChecked(int category, bool on) {
  if (QCheckBox *box = CategoryBox(category)) {
    QSignalBlocker blocker(box);
    box->setChecked(on);
  }
}

QCheckBox *ZuiEventLogSettingsDlg::CategoryBox(int category) const {
  auto found = categoryBoxes.find(category);
  return found == categoryBoxes.end() ? nullptr : found->second;
}

void ZuiEventLogSettingsDlg::NumEntriesChangedSlot(int value) {
  emit NumEventEntriesChanged(static_cast<size_t>(value));
}

void ZuiEventLogSettingsDlg::CategoryClickedSlot() {
  auto *box = qobject_cast<QCheckBox *>(sender());
  auto found = boxCategories.find(box);
  if (found != boxCategories.end())
    emit CategoryClicked(found->second, box->isChecked());
}
