// The export dialog: construction, the rules that tie the controls
// together, its slots other than the export run, and closing.
#include "presentation/export/dialog/ZuiExportProgDlg.h"

#include "presentation/export/dialog/ExportDialogMemory.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "graphics/ZuiComboBox.h"
#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "telemetry/TelemetryEvents.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

ExportDialogMemory &Memory() { return ExportDialogMemory::Instance(); }

struct Format {
  const char *extension;
  const char *filter;
};
// By format index: extension and file-dialog filter.
const Format Formats[] = {{".txt", "Text File (*.txt)"},
                          {".c", "C (*.c)"},
                          {".cpp", "C++ (*.cpp)"},
                          {".vb", "Visual Basic .NET ZARVIK/.NET (*.vb)"},
                          {".cs", "C# ZARVIK/.NET (*.cs)"}};
constexpr int FormatCount = 5;

/// The file name without directory and without the part from its last '.'.
QString BaseNameOf(const std::string &path) {
  QString name = QString::fromStdString(path);
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

void SetChecked(QAbstractButton *button, bool checked) { button->setChecked(checked); }

} // namespace

ExportDialogMemory &ExportDialogMemory::Instance() {
  static ExportDialogMemory memory;
  return memory;
}

// Settings --------------------------------------------------------------------

ZuiExportProgDlg::WndSettings::WndSettings(ZuiExportProgDlg *dialog)
    : ZuiWndSettings<ZuiExportProgDlg>(QLatin1String(ZuiExportProgDlgSettings::Name()), dialog, true),
      keys(dialog ? &dialog->state : nullptr) {
  RegisterSize(QSize(-1, -1));
}

ZuiExportProgDlg::WndSettings::~WndSettings() {
  // The base would save only its own size setting once this object is
  // gone: an accepted dialog saves everything here, while it still can.
  if (m_typedWindow && !IsClosed() && m_typedWindow->result() != 0)
    CloseWindow();
}

void ZuiExportProgDlg::WndSettings::RestoreExtra(ZuiSettingsStore *store) {
  if (!m_typedWindow || !store)
    return;
  keys.Restore(*store);
  m_typedWindow->ApplyState();
}

void ZuiExportProgDlg::WndSettings::SaveExtra(ZuiSettingsStore *store, bool accepted) {
  // Every key is saved on accept and none on reject.
  if (!m_typedWindow || !store || !accepted)
    return;
  m_typedWindow->CaptureState();
  keys.Save(*store);
}

// Construction ----------------------------------------------------------------

ZuiExportProgDlg::ZuiExportProgDlg(ZenProgram *program)
    : QDialog(ZuiMainWndLink::MainWindow()), program(program) {
  settings = std::make_unique<WndSettings>(this);
  SetupUi();
  RetranslateUi();
  setWindowModality(Qt::WindowModal);
  FillLists();
  settings->RestoreSettings(nullptr);
  UpdateWindowExportState();
  DisableUnavailableRanges();
  ExportDialogMemory &memory = Memory();
  if (!memory.initialised) {
    memory.initialised = true;
    memory.bodyLocal = ExportBodyLocal->isChecked();
    memory.bodyExternal = ExportBodyExternal->isChecked();
    memory.referenced = ExportReferencedExternal->isChecked();
    memory.ifNewer = ExportIfNewer->isChecked();
  }
  UpdateOptionStates();
  InitExportName();

  NamespaceInfoLabel->setText(
      tr("Using a namespace can cause complications.") +
      QStringLiteral(" <a href=\"zephrel://help\"><span style=\" text-decoration: underline; color:#F28D26;\">") +
      tr("Read more in help...") + QStringLiteral("</span></a>"));
  double pointSize = font().pointSizeF();
  if (ZuiSettingMngr::Existing()) {
    ZuiSettingsStore store;
    pointSize = ReadSettingFont(store, QStringLiteral("MainFont")).pointSizeF();
  }
  NamespaceInfoLabel->setStyleSheet(QStringLiteral("*{font-size: %1pt}").arg(0.8 * pointSize, 0, 'g'));
  UpdateNamespaceState(false);

  Connect();
  show();
  TrackTelemetryEvent(0, "Export", Telemetry::OpenViaMenu);
}

ZuiExportProgDlg::~ZuiExportProgDlg() {
  // First, while the controls exist: an accepted dialog saves from them.
  settings.reset();
}

void ZuiExportProgDlg::OpenForCurrentProgram() {
  ZenEngine *engine = ZenEngine::Instance();
  // Deletes itself when it closes.
  new ZuiExportProgDlg(engine && engine->GetProgramCount() > 0 ? engine->GetProgramAt(0) : nullptr);
}

void ZuiExportProgDlg::ClearLastExportName() { Memory().lastExportName.clear(); }

void ZuiExportProgDlg::closeEvent(QCloseEvent *event) {
  if (!rejected)
    settings->SaveSettingsAccepted(true);
  QDialog::closeEvent(event);
  TrackTelemetryEvent(0, "Export", Telemetry::Close);
}

void ZuiExportProgDlg::RejectSlot() {
  rejected = true;
  close();
}

// State record <-> controls -------------------------------------------------------

void ZuiExportProgDlg::ApplyState() {
  lastDir = state.lastDir;
  ExportFormatComboBox->setCurrentIndex(ExportFormatComboBox->findText(state.lastFormat, Qt::MatchExactly |
                                                                                          Qt::MatchCaseSensitive));
  ExportFormatComboBox->setCurrentIndex(
      ExportFormatComboBox->findData(state.lastFormatNew, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
  SetChecked(ProgRangeButton, true);
  if (state.range == 1 && !CurrentProcIsMain())
    SetChecked(CurrProcRangeButton, true);
  else if (state.range == 2 && CurrentProcIsLibraryProc())
    SetChecked(CurrLibRangeButton, true);
  else if (state.range == 3 && HasExternalProcedures())
    SetChecked(ExtProcsRangeButton, true);
  SetChecked(ExportBodyLocal, state.localProcBody);
  SetChecked(ExportBodyExternal, state.externalProcBody);
  SetChecked(ExportReferencedExternal, state.referencedExternal);
  ExportDestinationComboBox->setCurrentIndex(ExportDestinationComboBox->findData(
      state.destination, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
  SetChecked(ExportIfNewer, state.ifNewer);
  if (state.windowExport == 1) {
    SetChecked(WinExpZarvikWinButton, true);
  } else if (state.windowExport == 2) {
    SetChecked(WinExpTemplateButton, true);
  } else if (state.windowExport == 0) {
    for (QRadioButton *button : {WinExpZarvikWinButton, WinExpTemplateButton}) {
      button->setAutoExclusive(false);
      button->setChecked(false);
    }
    for (QRadioButton *button : {WinExpZarvikWinButton, WinExpTemplateButton})
      button->setAutoExclusive(true);
  }
  SetChecked(state.encoding == 1 ? EncUtf8Button : EncNativeButton, true);
  NamespaceLineEdit->setText(state.nameSpace);
  SetChecked(KeepOpenBox, state.keepOpen);
}

void ZuiExportProgDlg::CaptureState() {
  state.lastDir = lastDir;
  state.lastFormat = ExportFormatComboBox->currentText();
  state.lastFormatNew = ExportFormatComboBox->currentData().toString();
  state.range = ExportRange();
  state.localProcBody = ExportBodyLocal->isChecked();
  state.externalProcBody = ExportBodyExternal->isChecked();
  state.referencedExternal = ExportReferencedExternal->isChecked();
  state.destination = ExportDestinationComboBox->currentData().toString();
  state.ifNewer = ExportIfNewer->isChecked();
  state.windowExport = WinExpZarvikWinButton->isChecked() ? 1 : WinExpTemplateButton->isChecked() ? 2 : 0;
  state.encoding = EncUtf8Button->isChecked() ? 1 : 0;
  state.nameSpace = NamespaceLineEdit->text();
  state.keepOpen = KeepOpenBox->isChecked();
}

// Queries -------------------------------------------------------------------------

namespace {
ZenProcedure *ActiveProcedure() {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  return manager ? manager->GetActProc() : nullptr;
}
} // namespace

bool ZuiExportProgDlg::CurrentProcIsMain() const {
  return program && ActiveProcedure() == program->GetMainProcedure();
}

bool ZuiExportProgDlg::CurrentProcIsLibraryProc() const {
  ZenProcedure *active = ActiveProcedure();
  return active && active->IsLibraryProc();
}

bool ZuiExportProgDlg::HasExternalProcedures() const {
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  if (!manager)
    return false;
  std::list<ZenProcedure *> procedures;
  manager->CollectSourceProcedures(procedures);
  if (!procedures.empty())
    return true;
  for (ZenProcLibrary *library : manager->GetLibraries())
    if (library && library->GetProcedureCount() > 0)
      return true;
  return false;
}

int ZuiExportProgDlg::FormatIndex() const { return ExportFormatComboBox->currentIndex(); }

int ZuiExportProgDlg::ExportRange() const {
  if (CurrProcRangeButton->isChecked())
    return 1;
  if (CurrLibRangeButton->isChecked())
    return 2;
  if (ExtProcsRangeButton->isChecked())
    return 3;
  return 0;
}

bool ZuiExportProgDlg::IsSeparateDestination() const { return ExportDestinationComboBox->currentIndex() != 0; }

bool ZuiExportProgDlg::IsLibraryDestination() const { return ExportDestinationComboBox->currentIndex() == 2; }

bool ZuiExportProgDlg::IsHeaderExport() const {
  return (ExtProcsRangeButton->isChecked() || CurrLibRangeButton->isChecked()) && !ExportBodyExternal->isChecked();
}

int ZuiExportProgDlg::FormatIndexToLanguage(int index) {
  static const int languages[FormatCount] = {0, 1, 2, 6, 7};
  return index >= 0 && index < FormatCount ? languages[index] : 0;
}

QString ZuiExportProgDlg::AppendFormatExtension(int formatIndex, const QString &name, bool header) {
  if (formatIndex < 0 || formatIndex >= FormatCount)
    return name;
  const QString extension =
      header && (formatIndex == 1 || formatIndex == 2) ? QStringLiteral(".h") : QLatin1String(Formats[formatIndex].extension);
  return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

QString ZuiExportProgDlg::StripExportExtension(const QString &name) {
  for (const char *extension : {".txt", ".h", ".c", ".cpp", ".vb", ".cs", ".bas"})
    if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
      return name.left(name.lastIndexOf(QLatin1Char('.')));
  return name;
}

// Rules -------------------------------------------------------------------------------

void ZuiExportProgDlg::DisableUnavailableRanges() {
  if (CurrentProcIsMain())
    CurrProcRangeButton->setEnabled(false);
  if (!HasExternalProcedures())
    ExtProcsRangeButton->setEnabled(false);
  if (!CurrentProcIsLibraryProc())
    CurrLibRangeButton->setEnabled(false);
}

void ZuiExportProgDlg::InitExportName() {
  if (IsSeparateDestination()) {
    ExportNameLineEdit->setText(lastDir + QLatin1Char('/'));
  } else if (!Memory().lastExportName.isEmpty()) {
    ExportNameLineEdit->setText(Memory().lastExportName);
  } else {
    if (lastDir.isEmpty())
      lastDir = QDir::currentPath();
    QString base = program ? BaseNameOf(program->GetFileNameOrName(false)) : QString();
    if (base.isEmpty())
      base = QStringLiteral("unnamed");
    ExportNameLineEdit->setText(
        AppendFormatExtension(FormatIndex(), lastDir + QLatin1Char('/') + base, IsHeaderExport()));
  }
  ExportNameLineEdit->setToolTip(ExportNameLineEdit->text());
}

void ZuiExportProgDlg::UpdateOptionStates() {
  const ExportDialogMemory &memory = Memory();
  auto restore = [](QCheckBox *box, bool remembered) {
    box->setEnabled(true);
    box->setChecked(remembered);
  };
  auto follow = [](QCheckBox *box, bool on, bool remembered) {
    box->setEnabled(on);
    box->setChecked(on && remembered);
  };
  if (CurrLibRangeButton->isChecked()) {
    ExportBodyLocal->setEnabled(false);
    ExportBodyLocal->setChecked(false);
    restore(ExportBodyExternal, memory.bodyExternal);
    follow(ExportReferencedExternal, ExportBodyExternal->isChecked(), memory.referenced);
  } else if (ExtProcsRangeButton->isChecked()) {
    ExportBodyLocal->setEnabled(false);
    ExportBodyLocal->setChecked(false);
    restore(ExportBodyExternal, memory.bodyExternal);
    ExportReferencedExternal->setChecked(false);
    ExportReferencedExternal->setEnabled(false);
  } else if (CurrProcRangeButton->isChecked()) {
    restore(ExportBodyLocal, memory.bodyLocal);
    restore(ExportReferencedExternal, memory.referenced);
    restore(ExportBodyExternal, memory.bodyExternal);
  } else {
    restore(ExportBodyLocal, memory.bodyLocal);
    restore(ExportReferencedExternal, memory.referenced);
    follow(ExportBodyExternal, ExportReferencedExternal->isChecked(), memory.bodyExternal);
  }
  ExportIfNewer->setEnabled(IsSeparateDestination());
}

void ZuiExportProgDlg::UpdateWindowExportState() {
  WinExpZarvikWinButton->setAutoExclusive(true);
  WinExpTemplateButton->setAutoExclusive(true);
  const int format = FormatIndex();
  if (format == 1 || format == 2) {
    WinExpZarvikWinButton->setEnabled(true);
    WinExpZarvikWinButton->setChecked(true);
    WinExpTemplateButton->setEnabled(false);
  } else if (format == 3 || format == 4) {
    WinExpZarvikWinButton->setEnabled(true);
    WinExpTemplateButton->setEnabled(true);
    if (!WinExpZarvikWinButton->isChecked() && !WinExpTemplateButton->isChecked())
      WinExpZarvikWinButton->setChecked(true);
  } else if (format == 0) {
    for (QRadioButton *button : {WinExpZarvikWinButton, WinExpTemplateButton}) {
      button->setAutoExclusive(false);
      button->setChecked(false);
      button->setEnabled(false);
    }
  }
}

void ZuiExportProgDlg::UpdateNamespaceState(bool globalNote) {
  const int language = FormatIndexToLanguage(FormatIndex());
  const bool available = language == 2 || language == 6 || language == 7;
  const bool templateNote = (language == 6 || language == 7) && WinExpTemplateButton->isChecked();
  for (QAction *action : NamespaceLineEdit->actions()) {
    NamespaceLineEdit->removeAction(action);
    delete action;
  }
  NamespaceLineEdit->setEnabled(available);
  NamespaceLineEdit->setEchoMode(available ? QLineEdit::Normal : QLineEdit::NoEcho);
  if (!available || NamespaceLineEdit->text().trimmed().isEmpty())
    return;
  QStringList notes;
  if (globalNote)
    notes << tr("The last code export contained global variables. Note all exported code sharing these global "
                "variables must be exported with the same namespace.");
  if (!ExportBodyLocal->isChecked() || !ExportBodyExternal->isChecked() || !ExportReferencedExternal->isChecked())
    notes << tr("Some referenced local or external procedure bodies are not included in this export. Note all "
                "dependencies must be exported with the same namespace.");
  if (templateNote)
    notes << tr("This is a template export. Note the ZephrelTemplate examples projects will not work out of the "
                "box with exported code that uses a namespace.");
  if (notes.isEmpty())
    return;
  auto *warning = new QAction(QIcon::fromTheme(QStringLiteral("icon_warning_filled_korvane")), QString(),
                              NamespaceLineEdit);
  warning->setToolTip(notes.join(QLatin1Char('\n')));
  connect(warning, &QAction::triggered, this, &ZuiExportProgDlg::NamespaceInfoLinkActivatedSlot);
  NamespaceLineEdit->addAction(warning, QLineEdit::LeadingPosition);
}

void ZuiExportProgDlg::RederiveExtension() {
  if (IsSeparateDestination())
    return;
  ExportNameLineEdit->setText(
      AppendFormatExtension(FormatIndex(), StripExportExtension(ExportNameLineEdit->text()), IsHeaderExport()));
}

// Slots ------------------------------------------------------------------------------

void ZuiExportProgDlg::EditExportNameSlot() { ExportNameLineEdit->setToolTip(ExportNameLineEdit->text()); }

void ZuiExportProgDlg::ExportFormatChangedSlot() {
  RederiveExtension();
  UpdateWindowExportState();
  UpdateOptionStates();
  UpdateNamespaceState(false);
}

void ZuiExportProgDlg::BodyLocalChangedSlot() {
  Memory().bodyLocal = ExportBodyLocal->isChecked();
  UpdateNamespaceState(false);
}

void ZuiExportProgDlg::BodyExternalChangedSlot() {
  const bool on = ExportBodyExternal->isChecked();
  if (ExtProcsRangeButton->isChecked() || CurrLibRangeButton->isChecked())
    RederiveExtension();
  if (CurrLibRangeButton->isChecked()) {
    ExportReferencedExternal->setEnabled(on);
    ExportReferencedExternal->setChecked(on && Memory().referenced);
  }
  Memory().bodyExternal = on;
  UpdateNamespaceState(false);
}

void ZuiExportProgDlg::ReferencedChangedSlot() {
  const bool on = ExportReferencedExternal->isChecked();
  if (!CurrLibRangeButton->isChecked() && !CurrProcRangeButton->isChecked()) {
    ExportBodyExternal->setEnabled(on);
    ExportBodyExternal->setChecked(on && Memory().bodyExternal);
  }
  Memory().referenced = on;
  UpdateNamespaceState(false);
}

void ZuiExportProgDlg::ExportDestinationChangedSlot() {
  const bool separate = IsSeparateDestination();
  ExportIfNewer->setEnabled(separate);
  ExportIfNewer->setChecked(separate && Memory().ifNewer);
  InitExportName();
}

void ZuiExportProgDlg::IfNewerChangedSlot() { Memory().ifNewer = ExportIfNewer->isChecked(); }

void ZuiExportProgDlg::NamespaceInfoLinkActivatedSlot() {
  // The help window belongs to the main window, which may not offer it yet.
  if (QWidget *main = ZuiMainWndLink::MainWindow())
    if (main->metaObject()->indexOfMethod("HelpWndSlot(bool)") >= 0)
      QMetaObject::invokeMethod(main, "HelpWndSlot", Q_ARG(bool, false));
}

void ZuiExportProgDlg::NamespaceChangedSlot() { UpdateNamespaceState(false); }

void ZuiExportProgDlg::SetFileAndTypeSlot() {
  QWidget *main = ZuiMainWndLink::MainWindow();
  if (IsSeparateDestination()) {
    const QString answer =
        GetExistingDirectory(main, tr("Choose a directory"), lastDir + QLatin1Char('/'),
                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!answer.isEmpty()) {
      lastDir = answer + QLatin1Char('/');
      ExportNameLineEdit->setText(lastDir);
    }
    return;
  }
  const QString start =
      lastDir + QLatin1Char('/') + (program ? BaseNameOf(program->GetFileNameOrName(true)) : QString());
  const int format = FormatIndex();
  QString filters;
  QString selected;
  if (IsHeaderExport()) {
    filters = QStringLiteral("C (*.h)\nC++ (*.h)\n");
    selected = format == 1 ? QStringLiteral("C (*.h)") : QStringLiteral("C++ (*.h)");
  } else {
    QStringList all;
    for (const Format &entry : Formats)
      all << QLatin1String(entry.filter);
    filters = all.join(QLatin1Char('\n'));
    selected = QLatin1String(Formats[format >= 0 && format < FormatCount ? format : 0].filter);
  }
  QString answer = GetSaveFileName(main, tr("Select Export File and Format"), start, filters, &selected,
                                   QFileDialog::DontResolveSymlinks | QFileDialog::DontConfirmOverwrite);
  if (answer.isEmpty())
    return;
  int chosen = 0;
  if (selected == QLatin1String("C (*.c)") || selected == QLatin1String("C (*.h)"))
    chosen = 1;
  else if (selected == QLatin1String("C++ (*.cpp)") || selected == QLatin1String("C++ (*.h)"))
    chosen = 2;
  else if (selected == QLatin1String(Formats[3].filter))
    chosen = 3;
  else if (selected == QLatin1String(Formats[4].filter))
    chosen = 4;
  answer = AppendFormatExtension(chosen, answer, IsHeaderExport());
  if (answer.contains(QLatin1Char('/')))
    lastDir = answer.left(answer.lastIndexOf(QLatin1Char('/')));
  ExportNameLineEdit->setText(answer);
  ExportFormatComboBox->setCurrentIndex(chosen);
}
