#include "readimage/ZuiReadImageDlg.h"

#include "activeproc/ZuiActProcMngr.h"
#include "activeproc/ZuiActProcWindow.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "graphics/ZuiComboBox.h"
#include "graphics/ZuiIconicConvert.h"
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiLibraryCall.h"
#include "gui/ZuiMainWndLink.h"
#include "gui/ZuiOperatorFileParams.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"
#include "utilities/library/ZenZarvik.h"
#include "widgets/ZuiMessageBox.h"
#include "widgets/ZuiStatusIcons.h"

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <list>

namespace {

const char *const ImagePatterns =
    "*.tif *.tiff *.gif *.bmp *.jpg *.jpeg *.jp2 *.png *.pcx *.pgm *.ppm *.pbm *.xwd *.ima *.zobj";

const int ReadImageDlgSettingsQueued =
    ZuiSettingMngr::QueueRegistration([] { ZuiReadImageDlg::WndSettings registration(nullptr); });

/// A string constant of program text: single quotes around it, with
/// backslashes, quotes and control characters escaped.
std::string QuotedConstant(const std::string &text) {
  std::string out = "'";
  for (unsigned char c : text) {
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '\'': out += "\\'"; break;
    case '\n': out += "\\n"; break;
    case '\t': out += "\\t"; break;
    case '\r': out += "\\r"; break;
    default:
      if (c < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\%03o", c);
        out += buffer;
      } else {
        out += static_cast<char>(c);
      }
    }
  }
  return out + "'";
}

QLineEdit *InfoEdit(QWidget *parent, const char *name) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setFrame(false);
  edit->setReadOnly(true);
  return edit;
}

QGroupBox *InfoGroup(QWidget *parent, const char *name, const QString &title,
                     const std::initializer_list<std::pair<QString, QLineEdit *>> &rows) {
  auto *group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  auto *grid = new QGridLayout(group);
  grid->setSpacing(4);
  grid->setContentsMargins(6, 6, 6, 6);
  int row = 0;
  for (const auto &[label, edit] : rows) {
    grid->addWidget(new QLabel(label, group), row, 0);
    grid->addWidget(edit, row++, 1);
  }
  return group;
}

} // namespace

ZuiReadImageDlg::WndSettings::WndSettings(ZuiReadImageDlg *window)
    : ZuiWndSettings<ZuiReadImageDlg>(QStringLiteral("ReadImageDlg"), window, true) {
  RegisterSize(QSize(-1, -1));
}

ZuiReadImageDlg::ZuiReadImageDlg(const QString &name) : QDialog(ZuiMainWndLink::MainWindow()) {
  (void)ReadImageDlgSettingsQueued;
  settings = std::make_unique<WndSettings>(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("ZuiReadImageDlg"));
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    programWindow = manager->GetProgWnd(true);
  BuildForm();
  setWindowModality(Qt::WindowModal);
  preview = std::make_unique<ZuiIconicConvert>();
  ShowFileInfo(FileInfo());
  varNameCombo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  FillDirectoryList();
  connect(fileNameCombo, &QComboBox::editTextChanged, this, &ZuiReadImageDlg::FileNameChangedSlot);
  connect(fileNameCombo, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { FileDirChangedSlot(fileNameCombo->itemText(index)); });
  connect(okButton, &QPushButton::clicked, this, &ZuiReadImageDlg::OkSlot);
  connect(fileSelectButton, &QToolButton::clicked, this, &ZuiReadImageDlg::FileSelectButtonSlot);
  if (!programWindow || !programWindow->GetEditorProcedure()) {
    programCounterButton->setEnabled(false);
    insertCursorButton->setChecked(true);
  }
  QString start = name;
  if (start.isEmpty() && ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    start = ReadSettingString(store, QStringLiteral("ReadImageLastFileName"));
  }
  fileNameCombo->setEditText(start);
  if (start.isEmpty() || fileName != start)
    FileNameChangedSlot(start);
  settings->RestoreSettings(nullptr);
}

ZuiReadImageDlg::~ZuiReadImageDlg() = default;

namespace {
std::function<int(ZuiReadImageDlg *)> &Runner() {
  static std::function<int(ZuiReadImageDlg *)> runner;
  return runner;
}
} // namespace

void ZuiReadImageDlg::SetRunner(std::function<int(ZuiReadImageDlg *)> runner) { Runner() = std::move(runner); }

int ZuiReadImageDlg::Run(const QString &fileName) {
  auto *dialog = new ZuiReadImageDlg(fileName);
  return Runner() ? Runner()(dialog) : dialog->exec();
}

void ZuiReadImageDlg::BuildForm() {
  setWindowTitle(tr("Read Image"));
  resize(660, 568);
  auto *grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  auto *top = new QGridLayout();
  top->setSpacing(6);
  top->setContentsMargins(0, 0, 0, 0);
  auto *fileLabel = new QLabel(tr("File Name"), this);
  fileLabel->setObjectName(QStringLiteral("FileNameLabel"));
  fileNameCombo = new ZuiComboBox(this);
  fileNameCombo->setObjectName(QStringLiteral("FileNameComboBox"));
  fileNameCombo->setEditable(true);
  fileSelectButton = new QToolButton(this);
  fileSelectButton->setObjectName(QStringLiteral("FileSelectButton"));
  fileSelectButton->setText(QStringLiteral("..."));
  fileSelectButton->setIcon(QIcon::fromTheme(QStringLiteral("folder_korvane"),
                                             QIcon(QStringLiteral(":/images/light/folder_korvane.svg"))));
  auto *varLabel = new QLabel(tr("Variable Name"), this);
  varLabel->setObjectName(QStringLiteral("VarNameLabel"));
  varNameCombo = new ZuiComboBox(this);
  varNameCombo->setObjectName(QStringLiteral("VarNameComboBox"));
  varNameCombo->setEditable(true);
  top->addWidget(fileLabel, 0, 0);
  top->addWidget(fileNameCombo, 0, 1);
  top->addWidget(fileSelectButton, 0, 2);
  top->addWidget(varLabel, 1, 0);
  top->addWidget(varNameCombo, 1, 1);
  grid->addLayout(top, 0, 0, 1, 2);

  previewFrame = new QLabel(this);
  previewFrame->setObjectName(QStringLiteral("PreviewFrame"));
  previewFrame->setMinimumSize(256, 256);
  previewFrame->setFrameShape(QFrame::StyledPanel);
  previewFrame->setFrameShadow(QFrame::Sunken);
  previewFrame->setAlignment(Qt::AlignCenter);
  previewFrame->setStyleSheet(QStringLiteral("background: black"));
  grid->addWidget(previewFrame, 1, 0, 5, 1);

  widthEdit = InfoEdit(this, "WidthEdit");
  widthEdit->setMinimumWidth(60);
  heightEdit = InfoEdit(this, "HeightEdit");
  typeEdit = InfoEdit(this, "TypeEdit");
  channelEdit = InfoEdit(this, "ChannelNumEdit");
  imageInfo = InfoGroup(this, "GroupBoxImageInfo", tr("Image Info"),
                        {{tr("Width:"), widthEdit}, {tr("Height:"), heightEdit}, {tr("Color Type:"), typeEdit},
                         {tr("Channel Number:"), channelEdit}});
  objNumEdit = InfoEdit(this, "ObjNumEdit");
  objTypeEdit = InfoEdit(this, "ObjTypeEdit");
  objInfo = InfoGroup(this, "GroupBoxObjInfo", tr("Object Info"), {{tr("Number:"), objNumEdit}, {tr("Type:"), objTypeEdit}});
  grid->addWidget(imageInfo, 1, 1);
  grid->addWidget(objInfo, 2, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);

  auto *insertPos = new QGroupBox(tr("Insert Position"), this);
  insertPos->setObjectName(QStringLiteral("GroupBoxInsertPos"));
  auto *box = new QVBoxLayout(insertPos);
  box->setSpacing(4);
  box->setContentsMargins(6, 6, 6, 6);
  insertCursorButton = new QRadioButton(tr("Insert Cursor"), insertPos);
  insertCursorButton->setObjectName(QStringLiteral("InsertCursorButton"));
  insertCursorButton->setChecked(true);
  programCounterButton = new QRadioButton(tr("Program Counter"), insertPos);
  programCounterButton->setObjectName(QStringLiteral("ProgramCounterButton"));
  box->addWidget(insertCursorButton);
  box->addWidget(programCounterButton);
  grid->addWidget(insertPos, 4, 1);

  auto *buttons = new QHBoxLayout();
  okButton = new QPushButton(tr("OK"), this);
  okButton->setObjectName(QStringLiteral("OkButton"));
  auto *cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(okButton);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 5, 1);

  auto *statusLayout = new QHBoxLayout();
  auto *statusBar = new QStatusBar(this);
  statusIcon = new ZuiIconLabel(QIcon(QStringLiteral(":/images/dark/icon_warning_filled_korvane.svg")),
                                QSize(16, 16), statusBar);
  statusIcon->setObjectName(QStringLiteral("StatusInfoIconButton"));
  statusIcon->setAutoRaise(true);
  statusIcon->setText(QStringLiteral("..."));
  statusLabel = new QLabel(statusBar);
  statusLabel->setObjectName(QStringLiteral("StatusInfoLabel"));
  statusBar->addWidget(statusIcon);
  statusBar->addWidget(statusLabel, 1);
  statusLayout->addWidget(statusBar);
  grid->addLayout(statusLayout, 6, 0, 1, 2);
  setTabOrder(fileSelectButton, varNameCombo);
  setTabOrder(varNameCombo, widthEdit);
  setTabOrder(widthEdit, heightEdit);
}

void ZuiReadImageDlg::FillDirectoryList() {
  const bool blocked = fileNameCombo->blockSignals(true);
  fileNameCombo->clear();
  QStringList dirs{QStringLiteral(".")};
  const std::string examples = ZenZarvik::GetExampleDir();
  if (!examples.empty())
    dirs.append(QString::fromStdString(examples) + QStringLiteral("/images"));
  for (const QString &part : QString::fromLocal8Bit(qgetenv("ZARVIKIMAGES")).split(QLatin1Char(';')))
    if (!part.isEmpty())
      dirs.append(part);
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    QStringList remembered;
    ReadSettingStringList(store, QStringLiteral("ReadImageDirs"), remembered);
    dirs.append(remembered);
  }
  dirs.removeDuplicates();
  fileNameCombo->addItems(dirs);
  fileNameCombo->setEditText(fileName);
  fileNameCombo->blockSignals(blocked);
}

void ZuiReadImageDlg::FileNameChangedSlot(const QString &text) {
  fileName = text;
  ShowFileInfo(AnalyzeFile(text));
}

void ZuiReadImageDlg::FileDirChangedSlot(const QString &text) {
  fileName = text;
  FileSelectButtonSlot();
}

void ZuiReadImageDlg::FileSelectButtonSlot() {
  const QString filter = QStringLiteral("Images (%1)\nSequences (%2)\nAll Files (*)")
                             .arg(QLatin1String(ImagePatterns), QStringLiteral("*.seq"));
  const QString chosen = GetOpenFileName(nullptr, tr("Choose a file"), fileName, filter, nullptr,
                                         QFileDialog::DontResolveSymlinks);
  if (!chosen.isEmpty())
    fileNameCombo->setEditText(chosen);
}

ZuiReadImageDlg::FileInfo ZuiReadImageDlg::AnalyzeFile(const QString &name) {
  FileInfo info;
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) {
    info.kind = 1;
    return info;
  }
  const ZenTuple file = TextTuple(name.toUtf8().constData());
  objects.ClearForOutput();
  ZuiLibraryOutputs outputs;
  const int imageResult = CallLibraryOperator("read_image", {}, {&file}, &outputs);
  if (imageResult == 2) {
    objects.Attach(outputs.TakeObject(0));
    if (objects.CountObj() == 1) {
      info.kind = 2;
      info.width = QString::number(objects.GetImageWidth());
      info.height = QString::number(objects.GetImageHeight());
      info.channels = QString::number(objects.CountChannels());
      info.pixelType = QString::fromStdString(objects.GetImageTypeName());
      return info;
    }
  }
  info.kind = 1;
  objects.ClearForOutput();
  outputs.Reset();
  const int objectResult = CallLibraryOperator("read_object", {}, {&file}, &outputs);
  if (objectResult == 2) {
    objects.Attach(outputs.TakeObject(0));
    info.kind = 3;
    ZenTuple classes;
    objects.GetObjClass(classes);
    int64_t images = 0, regions = 0, xlds = 0;
    for (Zlong i = 0; i < classes.Length(); ++i) {
      const std::string name = classes[i].GetString();
      if (name == "image")
        ++images;
      else if (name == "region")
        ++regions;
      else if (name.rfind("xld", 0) == 0)
        ++xlds;
    }
    info.objectCount = QString::number(objects.CountObj());
    const auto part = [](int64_t count, const char *one, const char *many) {
      return count == 0 ? QString() : count == 1 ? QLatin1String(one) : QString::fromLatin1(many).arg(count);
    };
    if (images && !regions && !xlds)
      info.objectType = images == 1 ? QStringLiteral("image") : QStringLiteral("image array");
    else if (regions && !images && !xlds)
      info.objectType = regions == 1 ? QStringLiteral("region") : QStringLiteral("region array");
    else if (xlds && !images && !regions)
      info.objectType = xlds == 1 ? QStringLiteral("xld") : QStringLiteral("xld array");
    else
      info.objectType = part(images, "1 image ", "%1 images ") + part(regions, "1 region ", "%1 regions ") +
                        part(xlds, "1 xld ", "%1 xlds ");
    return info;
  }
  info.width = info.height = info.channels = info.pixelType = QStringLiteral("-");
  const int code = trimmed.endsWith(QLatin1String(".zobj"), Qt::CaseInsensitive) ? objectResult : imageResult;
  info.message = QString::fromStdString(ZenZarvik::GetErrorText(code)) +
                 QStringLiteral(" (Zarvik operator error: %1)").arg(code);
  return info;
}

void ZuiReadImageDlg::ShowFileInfo(const FileInfo &info) {
  statusLabel->setText(info.message);
  const bool failed = !fileName.trimmed().isEmpty() && info.kind == 1;
  statusIcon->setVisible(failed);
  statusLabel->setVisible(failed);
  okButton->setEnabled(info.kind == 2 || info.kind == 3);
  kind = info.kind;
  widthEdit->setText(info.width);
  heightEdit->setText(info.height);
  channelEdit->setText(info.channels);
  typeEdit->setText(info.pixelType);
  objNumEdit->setText(info.objectCount);
  objTypeEdit->setText(info.objectType);
  imageInfo->setVisible(info.kind != 3);
  objInfo->setVisible(info.kind == 3);
  DispPreviewSlot();
  UpdateVariableNames();
}

void ZuiReadImageDlg::DispPreviewSlot() {
  previewFrame->clear();
  if (kind < 2 || !preview)
    return;
  const QImage picture = preview->ToImage(objects, 256, 256, 1.0, true);
  if (!picture.isNull())
    previewFrame->setPixmap(QPixmap::fromImage(picture));
}

QStringList ZuiReadImageDlg::NameProposals(const QString &name) {
  // Only ASCII letters and digits stay; every run starts upper-case.
  const QString base = QFileInfo(name).completeBaseName();
  QString identifier;
  bool startOfRun = true;
  for (QChar c : base) {
    const bool ascii = c.unicode() < 128 && c.isLetterOrNumber();
    if (!ascii) {
      startOfRun = true;
      continue;
    }
    identifier += startOfRun ? c.toUpper() : c.toLower();
    startOfRun = false;
  }
  if (identifier.isEmpty())
    return {QStringLiteral("Image")};
  if (identifier.front().isDigit())
    identifier.prepend(QStringLiteral("Image"));
  QStringList proposals{identifier};
  if (identifier != QLatin1String("Image"))
    proposals.append(QStringLiteral("Image"));
  return proposals;
}

void ZuiReadImageDlg::UpdateVariableNames() {
  QStringList proposals = NameProposals(fileName);
  if (ZenProcedure *procedure = programWindow ? programWindow->GetEditorProcedure() : nullptr) {
    std::list<std::string> names, types;
    procedure->CollectVariableSuggestions(static_cast<int64_t>(procedure->GetLineCount()), names, types,
                                          ZenVarType(ZenVarType::KindIconic, 0));
    for (const std::string &name : names) {
      const QString variable = QString::fromStdString(name);
      if (!proposals.contains(variable))
        proposals.append(variable);
    }
  }
  varNameCombo->clear();
  varNameCombo->addItems(proposals);
  varNameCombo->setEditText(proposals.first());
}

void ZuiReadImageDlg::AddImageDirectory(const QString &directory) {
  if (directory.isEmpty() || !ZuiSettingMngr::Existing())
    return;
  ZuiSettingsStore store;
  QStringList dirs;
  ReadSettingStringList(store, QStringLiteral("ReadImageDirs"), dirs);
  if (!dirs.isEmpty() && dirs.first() == directory)
    return;
  dirs.removeAll(directory);
  dirs.prepend(directory);
  while (dirs.size() > 10)
    dirs.removeLast();
  WriteSettingStringList(store, QStringLiteral("ReadImageDirs"), dirs, true);
}

void ZuiReadImageDlg::OkSlot() {
  ZenProcedure *procedure = programWindow ? programWindow->GetEditorProcedure() : nullptr;
  if (!procedure)
    return;
  int index = programWindow->GetCurrentLine();
  if (programCounterButton->isChecked())
    if (ZenProcCall *call = programWindow->GetEditorProcCall())
      index = static_cast<int>(call->GetCurrentLineIndex());
  if (fileName.contains(QLatin1Char('/')))
    AddImageDirectory(fileName.left(fileName.lastIndexOf(QLatin1Char('/'))));
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    WriteSettingString(store, QStringLiteral("ReadImageLastFileName"), fileName);
  }
  const char *op = kind == 2 ? "read_image" : kind == 3 ? "read_object" : nullptr;
  if (!op)
    return;
  QString programPath = fileName;
  ConvertPathForProgramCode(fileName, programPath, false, "!image");
  // The conversion may hand back a quoted text; the constant is made here.
  if (programPath.size() >= 2 && programPath.startsWith(QLatin1Char('\'')) && programPath.endsWith(QLatin1Char('\'')))
    programPath = programPath.mid(1, programPath.size() - 2);
  ZenProcLine *line = ZenProcLine::CreateForOperator(op, procedure, index);
  if (!line)
    return;
  try {
    line->SetParamText(2, 0, QuotedConstant(programPath.toStdString()), false, true, false);
    line->SetParamText(1, 0, varNameCombo->currentText().toStdString(), false, true, false);
  } catch (ZbException &error) {
    ZuiMessageBox::ShowException(this, error, tr("Please enter a valid variable name!"));
    delete line;
    return;
  }
  auto *macro = new ZuiCommand(procedure, index, nullptr, true);
  macro->setText(tr("Insertion of operator '%1'").arg(QLatin1String(op)));
  new ZuiCommandInsertProcLine(macro, procedure, index, line);
  macro->Push(ZuiMainWndLink::UndoStack());
  procedure->SetInsertPosition(index + 1);
  accept();
}
