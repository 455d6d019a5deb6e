#include "programproperties/ZuiPropertyWnd.h"

#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingMngr.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The size setting exists before the window is first opened.
const int PropertyWndSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiPropertyWnd::WndSettings registration(nullptr); });

// One row of the General tab, top to bottom; a row without a label name is
// a separator line.
struct Row {
  const char *labelName;
  const char *labelText;
  const char *valueName;
  bool lineEdit;
};
const Row Rows[] = {
    {"FileNameLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "File Name:"), "FileName", true},
    {"PathLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Path:"), "Path", true},
    {nullptr, nullptr, "line", false},
    {"CreatedLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Created:"), "Created", false},
    {"LastModifiedLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Last Modified:"), "LastModified", false},
    {"WritableLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Writable:"), "Writable", false},
    {nullptr, nullptr, "line_2", false},
    {"SizeLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Size:"), "Size", false},
    {"LinesLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Lines of Code:"), "Lines", false},
    {"UsedLocalLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Used Local Procedures:"), "UsedLocal", false},
    {"UnusedLocalLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Unused Local Procedures:"), "UnusedLocal", false},
    {nullptr, nullptr, "line_3", false},
    {"UsedExternLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Used External Procedures:"), "UsedExtern", false},
    {"UsedProtectedLabel", QT_TRANSLATE_NOOP("ZuiPropertyWnd", "Used Protected Procedures:"), "UsedProtected",
     false},
};

ZenProgram *CurrentProgram() {
  ZenEngine *engine = ZenEngine::Instance();
  return engine ? engine->GetProgramAt(0) : nullptr;
}

QString ShortDateTime(const QDateTime &time) {
  return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : QString();
}

} // namespace

ZuiPropertyWnd::WndSettings::WndSettings(ZuiPropertyWnd *window)
    : ZuiWndSettings<ZuiPropertyWnd>(QStringLiteral("PropertyWnd"), window, true) {
  RegisterSize(QSize(-1, -1));
}

ZuiPropertyWnd::ZuiPropertyWnd() : ZuiPropertyWnd(CurrentProgram()) {}

ZuiPropertyWnd::ZuiPropertyWnd(ZenProgram *program) : QDialog(ZuiMainWndLink::MainWindow()), program(program) {
  settings = std::make_unique<WndSettings>(this);
  SetupUi();
  RetranslateUi();
  setWindowModality(Qt::WindowModal);
  // A program without main procedure throws here, before anything shows.
  if (program)
    counts = ZuiProgramCodeCounts::Of(*program);
  FillGeneralTab();
  settings->RestoreSettings(nullptr);
}

ZuiPropertyWnd::~ZuiPropertyWnd() = default;

void ZuiPropertyWnd::ShowForCurrentProgram() {
  auto *window = new ZuiPropertyWnd();
  window->exec();
}

void ZuiPropertyWnd::SetupUi() {
  setObjectName(QStringLiteral("ZuiPropertyWnd"));
  resize(324, 450);
  auto *grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(0, 0, 0, 0);
  auto *tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabWidget"));
  grid->addWidget(tabs, 0, 0);
  generalTab = new QWidget();
  generalTab->setObjectName(QStringLiteral("PropertyGeneralTab"));
  tabs->addTab(generalTab, QString());
  auto *rows = new QVBoxLayout(generalTab);
  rows->setObjectName(QStringLiteral("vboxLayout"));
  rows->setSpacing(6);

  for (const Row &row : Rows) {
    if (!row.labelName) {
      auto *line = new QFrame(generalTab);
      line->setObjectName(QLatin1String(row.valueName));
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      rows->addWidget(line);
      continue;
    }
    auto *pair = new QHBoxLayout();
    auto *label = new QLabel(generalTab);
    label->setObjectName(QLatin1String(row.labelName));
    pair->addWidget(label);
    QWidget *value = nullptr;
    if (row.lineEdit) {
      auto *edit = new QLineEdit(generalTab);
      edit->setReadOnly(true);
      edit->setFrame(false);
      edit->setAutoFillBackground(true);
      edit->setAlignment(Qt::AlignRight);
      value = edit;
    } else {
      auto *text = new QLabel(generalTab);
      text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value = text;
    }
    value->setObjectName(QLatin1String(row.valueName));
    pair->addWidget(value);
    rows->addLayout(pair);
  }
  rows->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

  fileNameValue = generalTab->findChild<QLineEdit *>(QStringLiteral("FileName"));
  pathValue = generalTab->findChild<QLineEdit *>(QStringLiteral("Path"));
  auto labelNamed = [this](const char *name) { return generalTab->findChild<QLabel *>(QLatin1String(name)); };
  createdValue = labelNamed("Created");
  lastModifiedValue = labelNamed("LastModified");
  writableValue = labelNamed("Writable");
  sizeValue = labelNamed("Size");
  linesValue = labelNamed("Lines");
  usedLocalValue = labelNamed("UsedLocal");
  unusedLocalValue = labelNamed("UnusedLocal");
  usedExternValue = labelNamed("UsedExtern");
  usedProtectedValue = labelNamed("UsedProtected");
}

void ZuiPropertyWnd::RetranslateUi() {
  setWindowTitle(tr("Properties"));
  auto *tabs = findChild<QTabWidget *>(QStringLiteral("tabWidget"));
  tabs->setTabText(tabs->indexOf(generalTab), tr("General"));
  for (const Row &row : Rows)
    if (row.labelName)
      generalTab->findChild<QLabel *>(QLatin1String(row.labelName))->setText(tr(row.labelText));
}

void ZuiPropertyWnd::FillGeneralTab() {
  QPalette shaded = palette();
  shaded.setBrush(QPalette::Base, shaded.brush(QPalette::Window));
  setPalette(shaded);

  const QString programPath =
      program ? QString::fromStdString(program->GetFileNameOrName(true)) : QString();
  if (programPath.isEmpty())
    return;
  const QFileInfo file(programPath);
  QString name = file.fileName();
  if (program->IsModified())
    name += QLatin1String(" *");
  fileNameValue->setText(name);
  // A bare name (a program never saved) has no directory to show.
  const int slash = programPath.lastIndexOf(QLatin1Char('/'));
  pathValue->setText(slash < 0 ? QString() : file.path());
  createdValue->setText(ShortDateTime(file.birthTime()));
  lastModifiedValue->setText(ShortDateTime(file.lastModified()));
  writableValue->setText(file.exists() && file.isWritable() ? tr("yes") : tr("no"));
  sizeValue->setText(QStringLiteral("%1 Bytes").arg(file.exists() ? file.size() : 0));
  linesValue->setText(QString::number(counts.linesOfCode));
  usedLocalValue->setText(QString::number(counts.usedLocal));
  unusedLocalValue->setText(QString::number(counts.unusedLocal));
  usedExternValue->setText(QString::number(counts.usedExtern));
  usedProtectedValue->setText(QString::number(counts.usedProtected));
}
