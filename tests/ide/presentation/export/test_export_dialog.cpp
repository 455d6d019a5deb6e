// The export dialog: its form, the rules that tie its controls together,
// its settings, and exports into a temporary directory with the questions
// answered through the dialog's seam.
#include "presentation/export/dialog/ExportDialogMemory.h"
#include "presentation/export/dialog/ZuiExportDlgQuestions.h"
#include "presentation/export/dialog/ZuiExportProgDlg.h"

#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "operatordb/ZenParamDescr.h"
#include "settings_test_support.h"
#include "utilities/values/ZenVarType.h"
#include "windows/ZuiWndGeometryCache.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <deque>
#include <memory>

using namespace settings_test;

namespace {

class ExportDialogTest : public SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ExportDialogMemory::Instance() = ExportDialogMemory();
    ZenExecInstEditMutex::CreateInstance();
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    program = std::make_unique<ZenProgram>();
    program->SetFileName("/data/inspect.zeph", false);
    ZuiStatusBar::CreateInstance(&host);
    ZuiExportDlgQuestions &seam = ZuiExportDlgQuestions::Current();
    seam.askYesNo = [this](QWidget *, const QString &text) {
      asked << text;
      if (answers.empty())
        return int(QMessageBox::Yes);
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    };
    seam.confirmSaveFilePath = [this](const QString &path, QWidget *) {
      confirmed << path;
      return saveAnswer;
    };
    seam.warning = [this](QWidget *, const QString &text) { warned << text; };
    seam.exception = [this](QWidget *, ZbException &exception, const QString &caption) {
      failures << caption + QStringLiteral(": ") + QString::fromStdString(exception.GetMessage());
    };
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    if (dialog)
      delete dialog.data();
    ZuiExportDlgQuestions::Current() = ZuiExportDlgQuestions::Standard();
    ZuiStatusBar::DestroyInstance();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }

  ZuiExportProgDlg *Open() {
    dialog = new ZuiExportProgDlg(program.get());
    return dialog;
  }
  template <class W = QWidget> W *Child(const char *name) {
    W *widget = dialog->findChild<W *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit *Name() { return Child<QLineEdit>("ExportNameLineEdit"); }
  QComboBox *FormatBox() { return Child<QComboBox>("ExportFormatComboBox"); }
  QComboBox *DestinationBox() { return Child<QComboBox>("ExportDestinationComboBox"); }
  QAbstractButton *Button(const char *name) { return Child<QAbstractButton>(name); }
  void Click(const char *name) { Button(name)->click(); }
  /// Lets a closed dialog go (delete-on-close is deferred).
  void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  QString Path(const QString &name) const { return QDir(dir.path()).filePath(name); }
  QString Status() const { return ZuiStatusBar::Instance()->GetMessageText(); }

  /// An external procedure the program can call, known to the manager.
  ZenProcedure *AddExternal(const std::string &name) {
    auto *procedure = new ZenProcedure(ZenProcedure::KindExternal, nullptr, name);
    auto *descr = new ZenExternProcDescr("/procs/" + name + ".zphp", name);
    descr->SetLoadState(ZenProcedure::Loaded);
    procedure->SetExternDescr(descr);
    Signature(procedure);
    EXPECT_NE(procedure->AddLineFromText("Out := In * 2", 0), nullptr);
    procedure->RevalidateVariables(true, 0);
    ZenExternProcMngr::Instance()->AddProcedure(procedure, true);
    return procedure;
  }
  static void Signature(ZenProcedure *procedure) {
    procedure->GetInterface()->SetParam(2, 0, new ZenParamDescr(2, "In", ZenVarType(1, 0), "", ""));
    procedure->GetInterface()->SetParam(3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
  }
  void Main(const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
      ASSERT_NE(program->GetMainProcedure()->AddLineFromText(line, 0), nullptr) << line;
    program->GetMainProcedure()->RevalidateVariables(true, 0);
  }

  QWidget host;
  std::unique_ptr<ZenProgram> program;
  QPointer<ZuiExportProgDlg> dialog;
  QTemporaryDir dir;
  QStringList asked, confirmed, warned, failures;
  std::deque<int> answers;
  int saveAnswer = 0;
};

TEST_F(ExportDialogTest, FormHasItsNamesTextsListsAndTabOrder) {
  Open();
  EXPECT_EQ(dialog->objectName(), QStringLiteral("ZuiExportProgDlg"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Program"));
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  struct Text {
    const char *name;
    const char *text;
    const char *toolTip;
  };
  const Text texts[] = {
      {"FileAndTypeButton", "...", nullptr},
      {"ProgRangeButton", "Program", "The entire program is exported (main procedure and all local procedures).\n"},
      {"CurrProcRangeButton", "Current Procedure", nullptr},
      {"ExtProcsRangeButton", "External Procedures", nullptr},
      {"CurrLibRangeButton", "Current Library", nullptr},
      {"ExportBodyLocal", "Export local procedures body", nullptr},
      {"ExportBodyExternal", "Export external procedures body", nullptr},
      {"ExportReferencedExternal", "Export all referenced external procedures", nullptr},
      {"ExportIfNewer", "Export only if procedure is newer than export file",
       "Export only those procedures to separate files whose time\nstamp is newer"},
      {"WinExpZarvikWinButton", "Use ZARVIK Windows", "Export as a stand-alone project."},
      {"WinExpTemplateButton", "Use Export Template", nullptr},
      {"EncNativeButton", "Native", "Export in the encoding defined by the operating system."},
      {"EncUtf8Button", "UTF-8", "Force export in UTF-8 encoding (Unicode)."},
      {"KeepOpenBox", "Keep dialog open", "Checking this box keeps the dialog open for subsequent exports."},
      {"ExportButton", "Export", nullptr},
      {"CancelButton", "Cancel", nullptr},
  };
  for (const Text &t : texts) {
    QAbstractButton *button = Button(t.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QLatin1String(t.text)) << t.name;
    if (t.toolTip)
      EXPECT_TRUE(button->toolTip().startsWith(QLatin1String(t.toolTip))) << t.name;
  }
  const std::pair<const char *, const char *> groups[] = {
      {"FileGroupBox", "Export File and Format"}, {"RangeGroupBox", "Export Range"},
      {"OptionsGroupBox", "Procedure Options"},   {"WindowOpExpGroupBox", "Window Export"},
      {"EncodingGroupBox", "Encoding"},           {"NamespaceGroupBox", "Namespace"}};
  for (const auto &group : groups) {
    auto *box = Child<QGroupBox>(group.first);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QLatin1String(group.second));
    EXPECT_TRUE(box->isFlat());
  }
  EXPECT_EQ(Child<QLabel>("label")->text(), QStringLiteral("External Procedures Destination"));
  EXPECT_TRUE(Child<QLabel>("NamespaceInfoLabel")->text().startsWith("Using a namespace can cause complications."));
  ASSERT_NE(Child<QLineEdit>("NamespaceLineEdit"), nullptr);

  const QStringList formats = {"Text File", "C - ZARVIK/C", "C++ - ZARVIK/C++", "Visual Basic .NET - ZARVIK/.NET",
                               "C# - ZARVIK/.NET"};
  const QStringList formatData = {"Text", "C", "C++", "VBN_NET", "C#_NET"};
  ASSERT_EQ(FormatBox()->count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(FormatBox()->itemText(i), formats[i]);
    EXPECT_EQ(FormatBox()->itemData(i).toString(), formatData[i]);
  }
  const QStringList destinations = {"Single", "Separate", "Library"};
  ASSERT_EQ(DestinationBox()->count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(DestinationBox()->itemData(i).toString(), destinations[i]);
  EXPECT_EQ(DestinationBox()->itemText(2), QStringLiteral("Separate or Library Files"));
  EXPECT_EQ(DestinationBox()->itemData(0, Qt::ToolTipRole).toString(),
            QStringLiteral("External procedures are exported to a single file."));

  const QStringList order = {"ExportNameLineEdit", "FileAndTypeButton", "ExportFormatComboBox", "ProgRangeButton",
                             "CurrProcRangeButton", "ExtProcsRangeButton", "CurrLibRangeButton", "ExportBodyLocal",
                             "ExportBodyExternal", "ExportReferencedExternal", "ExportDestinationComboBox",
                             "ExportIfNewer", "WinExpZarvikWinButton", "WinExpTemplateButton", "EncNativeButton",
                             "EncUtf8Button", "KeepOpenBox", "ExportButton", "CancelButton"};
  QStringList chain;
  QWidget *widget = Name();
  for (int i = 0; i < 200 && chain.size() < order.size(); ++i, widget = widget->nextInFocusChain())
    if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
      chain << widget->objectName();
  EXPECT_EQ(chain, order);
}

TEST_F(ExportDialogTest, WithoutStoredValuesOpensWithTheDefaults) {
  Open();
  EXPECT_EQ(FormatBox()->currentText(), QStringLiteral("Text File"));
  EXPECT_TRUE(Button("ProgRangeButton")->isChecked());
  for (const char *option : {"ExportBodyLocal", "ExportBodyExternal", "ExportReferencedExternal"})
    EXPECT_TRUE(Button(option)->isChecked() && Button(option)->isEnabled()) << option;
  EXPECT_EQ(DestinationBox()->currentIndex(), 0);
  EXPECT_TRUE(Button("ExportIfNewer")->isChecked());
  EXPECT_FALSE(Button("ExportIfNewer")->isEnabled());
  for (const char *window : {"WinExpZarvikWinButton", "WinExpTemplateButton"})
    EXPECT_FALSE(Button(window)->isChecked() || Button(window)->isEnabled()) << window;
  EXPECT_TRUE(Button("EncNativeButton")->isChecked());
  EXPECT_FALSE(Child<QLineEdit>("NamespaceLineEdit")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("NamespaceLineEdit")->echoMode(), QLineEdit::NoEcho);
  EXPECT_FALSE(Button("KeepOpenBox")->isChecked());
  // No external procedures and no library procedure active.
  EXPECT_FALSE(Button("ExtProcsRangeButton")->isEnabled());
  EXPECT_FALSE(Button("CurrLibRangeButton")->isEnabled());
  EXPECT_EQ(Name()->text(), QDir::currentPath() + QStringLiteral("/inspect.txt"));
  EXPECT_EQ(Name()->toolTip(), Name()->text());
}

TEST_F(ExportDialogTest, FormatRulesFollowTheChosenFormat) {
  Open();
  struct Case {
    const char *name;
    int format;
    const char *expected;
  };
  const Case cases[] = {{"/a/b.c", 4, "/a/b.cs"},
                        {"/a/B.C", 4, "/a/B.cs"},
                        {"/a/b.x", 4, "/a/b.x.cs"},
                        {"/a/b.cs", 2, "/a/b.cpp"},
                        {"/a/b.cpp", 0, "/a/b.txt"}};
  for (const Case &c : cases) {
    FormatBox()->setCurrentIndex(c.format == 0 ? 1 : 0);
    Name()->setText(QLatin1String(c.name));
    FormatBox()->setCurrentIndex(c.format);
    EXPECT_EQ(Name()->text(), QLatin1String(c.expected)) << c.name;
  }
  FormatBox()->setCurrentIndex(1);
  EXPECT_TRUE(Button("WinExpZarvikWinButton")->isChecked() && Button("WinExpZarvikWinButton")->isEnabled());
  EXPECT_FALSE(Button("WinExpTemplateButton")->isEnabled());
  FormatBox()->setCurrentIndex(4);
  EXPECT_TRUE(Button("WinExpTemplateButton")->isEnabled());
  EXPECT_TRUE(Button("WinExpZarvikWinButton")->isChecked());

  // The namespace: blanks give no warning; an unchecked body option does.
  auto *space = Child<QLineEdit>("NamespaceLineEdit");
  FormatBox()->setCurrentIndex(2);
  EXPECT_TRUE(space->isEnabled());
  space->setText(QStringLiteral("   "));
  EXPECT_TRUE(space->actions().isEmpty());
  space->setText(QStringLiteral("Vision"));
  EXPECT_TRUE(space->actions().isEmpty());
  Click("ExportBodyLocal");
  ASSERT_EQ(space->actions().size(), 1);
  EXPECT_TRUE(space->actions().first()->toolTip().startsWith("Some referenced local or external procedure bodies"));
}

TEST_F(ExportDialogTest, DestinationAndOptionsFollowEachOther) {
  AddExternal("ext_scale");
  Open();
  // "Program": the external body option follows the referenced option.
  Click("ExportReferencedExternal");
  EXPECT_FALSE(Button("ExportBodyExternal")->isEnabled() || Button("ExportBodyExternal")->isChecked());
  Click("ExportReferencedExternal");
  EXPECT_TRUE(Button("ExportBodyExternal")->isEnabled() && Button("ExportBodyExternal")->isChecked());

  // "External Procedures" with C and no external bodies is a header export.
  FormatBox()->setCurrentIndex(1);
  ASSERT_TRUE(Button("ExtProcsRangeButton")->isEnabled());
  Click("ExtProcsRangeButton");
  EXPECT_FALSE(Button("ExportBodyLocal")->isEnabled() || Button("ExportReferencedExternal")->isEnabled());
  Click("ExportBodyExternal");
  EXPECT_TRUE(Name()->text().endsWith(".h"));
  Click("ExportBodyExternal");
  EXPECT_TRUE(Name()->text().endsWith(".c"));

  // Separate files: a directory name and "only if newer" with its memory.
  Click("ExportIfNewer"); // disabled: no effect on the memory
  DestinationBox()->setCurrentIndex(1);
  EXPECT_EQ(Name()->text(), dialog->GetLastDir() + QStringLiteral("/"));
  EXPECT_TRUE(Button("ExportIfNewer")->isEnabled() && Button("ExportIfNewer")->isChecked());
  DestinationBox()->setCurrentIndex(0);
  EXPECT_FALSE(Button("ExportIfNewer")->isEnabled() || Button("ExportIfNewer")->isChecked());
  EXPECT_TRUE(Name()->text().endsWith("/inspect.c"));
}

TEST_F(ExportDialogTest, SettingsAreSavedOnCloseButNotOnCancel) {
  WndGeometryCache::Create();
  Open();
  FormatBox()->setCurrentIndex(2);
  Click("CancelButton");
  Settle();
  EXPECT_TRUE(dialog.isNull());
  ZuiSettingsStore store;
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportLastFormatNew")), QStringLiteral("Text"));

  Open();
  FormatBox()->setCurrentIndex(2);
  Click("EncUtf8Button");
  Child<QLineEdit>("NamespaceLineEdit")->setText(QStringLiteral(" Vision "));
  dialog->close();
  Settle();
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportLastFormatNew")), QStringLiteral("C++"));
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportLastFormat")), QStringLiteral("C++ - ZARVIK/C++"));
  EXPECT_EQ(ReadSettingInt(store, QStringLiteral("ExportProgEncoding")), 1);
  EXPECT_EQ(ReadSettingInt(store, QStringLiteral("ExportWindowExport")), 1);
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportNamespace")), QStringLiteral(" Vision "));
  // The size goes through the window framework's geometry of the run.
  EXPECT_TRUE(WndGeometryCache::Instance()->sizes.contains(QStringLiteral("ExportProgDlgSize")));

  // Restored: the format, and the format rule over a stored template choice.
  WriteSettingValue(store, QStringLiteral("ExportWindowExport"), 2, false);
  WriteSettingValue(store, QStringLiteral("ExportProgRange"), 2, false);
  Open();
  EXPECT_EQ(FormatBox()->currentIndex(), 2);
  EXPECT_TRUE(Button("EncUtf8Button")->isChecked());
  EXPECT_EQ(Child<QLineEdit>("NamespaceLineEdit")->text(), QStringLiteral(" Vision "));
  EXPECT_TRUE(Button("WinExpZarvikWinButton")->isChecked());
  EXPECT_FALSE(Button("WinExpTemplateButton")->isEnabled());
  EXPECT_TRUE(Button("ProgRangeButton")->isChecked()) << "no library procedure is active";
}

TEST_F(ExportDialogTest, TheRunsMemoryOfTheOptionsWinsOverTheSettings) {
  Open();
  Click("ExportBodyLocal");
  Click("CancelButton");
  Settle();
  ZuiSettingsStore store;
  EXPECT_TRUE(ReadSettingBool(store, QStringLiteral("ExportLocalProcBody"))) << "Cancel saves nothing";
  Open();
  EXPECT_FALSE(Button("ExportBodyLocal")->isChecked()) << "the click of this run is remembered";
}

TEST_F(ExportDialogTest, KeepingTheDialogOpenSavesItsSettingsAtOnce) {
  Main({"A := 1"});
  Open();
  Click("KeepOpenBox");
  FormatBox()->setCurrentIndex(1);
  Name()->setText(Path("kept.c"));
  Click("ExportButton");
  EXPECT_TRUE(QFile::exists(Path("kept.c")));
  ZuiSettingsStore store;
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportLastFormatNew")), QStringLiteral("C"));
  EXPECT_TRUE(ReadSettingBool(store, QStringLiteral("ExportProgDlgKeepOpen")));
  Settle();
  EXPECT_FALSE(dialog.isNull());
}

TEST_F(ExportDialogTest, ExportWritesOneFileAndReportsIt) {
  Main({"A := 1", "B := A + 2"});
  Open();
  Name()->setText(Path("single.txt"));
  Click("ExportButton");
  EXPECT_EQ(confirmed, QStringList{Path("single.txt")});
  EXPECT_TRUE(QFile::exists(Path("single.txt")));
  EXPECT_EQ(Status(), QStringLiteral("Exported program to '%1'").arg(Path("single.txt")));
  EXPECT_TRUE(asked.isEmpty());
  Settle();
  EXPECT_TRUE(dialog.isNull()) << "without \"Keep dialog open\" the dialog closes";
  EXPECT_EQ(ExportDialogMemory::Instance().lastExportName, Path("single.txt"));
  ZuiSettingsStore store;
  EXPECT_EQ(ReadSettingString(store, QStringLiteral("ExportLastDir")), dir.path())
      << "an accepted dialog saves its settings when it goes";
  // The next dialog proposes the same file.
  Open();
  EXPECT_EQ(Name()->text(), Path("single.txt"));
}

TEST_F(ExportDialogTest, ExportStopsWhereTheUserSaysSo) {
  Main({"A := 1"});
  Open();
  Click("KeepOpenBox");
  Name()->clear();
  Click("ExportButton");
  EXPECT_TRUE(confirmed.isEmpty()) << "an empty name does nothing";

  Name()->setText(Path("refused.txt"));
  saveAnswer = 1;
  Click("ExportButton");
  EXPECT_FALSE(QFile::exists(Path("refused.txt")));
  saveAnswer = 0;

  // Invalid lines: the question lists them; No writes nothing.
  ASSERT_NE(program->GetMainProcedure()->AddLineFromText("no_such_operator (X)", 0), nullptr);
  answers = {QMessageBox::No};
  Click("ExportButton");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("Invalid program lines exist.\nInvalid program lines are exported as comments."));
  EXPECT_TRUE(asked[0].contains("The following program lines are invalid:\n\n")) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains("no_such_operator (X)")) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].endsWith("\n\n\nContinue export?\n"));
  EXPECT_FALSE(QFile::exists(Path("refused.txt")));
  Click("ExportButton");
  EXPECT_TRUE(QFile::exists(Path("refused.txt")));
  Settle();
  EXPECT_FALSE(dialog.isNull()) << "\"Keep dialog open\"";

  // A writer failure leaves the dialog open with its inputs.
  Name()->setText(Path("missing/dir/out.txt"));
  answers = {QMessageBox::Yes};
  Click("ExportButton");
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].startsWith("Code Export: "));
  EXPECT_EQ(Name()->text(), Path("missing/dir/out.txt"));
  Settle();
  EXPECT_FALSE(dialog.isNull());

  // A separate-files directory that cannot be made.
  DestinationBox()->setCurrentIndex(1);
  Name()->setText(Path("single.txt/sub/"));
  QFile blocker(Path("single.txt"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  asked.clear();
  answers = {QMessageBox::No};
  Click("ExportButton");
  EXPECT_EQ(asked, QStringList{"External procedures export directory could not be created.\nContinue export?"});
}

TEST_F(ExportDialogTest, AnUnknownStoredFormatExportsAsTextNeverToTheOutputStream) {
  Main({"A := 1"});
  {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("ExportLastFormat"), QStringLiteral("Pascal"), false);
    WriteSettingValue(store, QStringLiteral("ExportLastFormatNew"), QStringLiteral("Pascal"), false);
  }
  Open();
  EXPECT_EQ(FormatBox()->currentIndex(), -1);
  // A name without any '.' would select the standard output.
  Name()->setText(Path("plain"));
  Click("ExportButton");
  EXPECT_EQ(FormatBox()->currentIndex(), 0);
  EXPECT_EQ(confirmed, QStringList{Path("plain.txt")});
  EXPECT_TRUE(QFile::exists(Path("plain.txt")));
}

TEST_F(ExportDialogTest, SeparateFilesGoIntoTheDirectory) {
  AddExternal("ext_scale");
  AddExternal("ext_offset");
  Main({"ext_scale (2, X)", "ext_offset (X, Y)"});
  Open();
  FormatBox()->setCurrentIndex(1);
  DestinationBox()->setCurrentIndex(1);
  const QString target = Path("out") + QStringLiteral("/");
  Name()->setText(target);
  Click("ExportButton");
  EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
  EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
  for (const char *file : {"main.c", "ext_scale.c", "ext_offset.c"})
    EXPECT_TRUE(QFile::exists(Path("out/") + QLatin1String(file))) << file;
  EXPECT_EQ(Status(), QStringLiteral("Exported program to '%1'").arg(target));
  EXPECT_TRUE(ExportDialogMemory::Instance().lastExportName.isEmpty());
  Settle();
  Open();
  EXPECT_EQ(Name()->text(), Path("out") + QStringLiteral("/")) << "the last directory, not a file name";

  // Only if newer: a file newer than the procedure is left alone.
  QFile::remove(Path("out/ext_scale.c"));
  QFile newer(Path("out/ext_offset.c"));
  ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
  newer.write("kept");
  newer.close();
  ASSERT_TRUE(Button("ExportIfNewer")->isChecked());
  Click("ExportButton");
  EXPECT_TRUE(QFile::exists(Path("out/ext_scale.c")));
  QFile kept(Path("out/ext_offset.c"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

TEST_F(ExportDialogTest, LibraryProceduresGoIntoOneFilePerLibrary) {
  // The manager owns the library and its procedures.
  auto *library = new ZenProcLibrary("/libs/vision.zppl");
  for (const char *name : {"lib_a", "lib_b"}) {
    ZenProcedure *procedure = library->AddProcedure(name);
    Signature(procedure);
    ASSERT_NE(procedure->AddLineFromText("Out := In + 1", 0), nullptr);
    procedure->RevalidateVariables(true, 0);
  }
  AddExternal("ext_scale");
  Open();
  ASSERT_TRUE(Button("ExtProcsRangeButton")->isEnabled());
  Click("ExtProcsRangeButton");
  DestinationBox()->setCurrentIndex(2);
  Name()->setText(Path("lib"));
  Click("ExportButton");
  EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
  EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
  EXPECT_EQ(QDir(Path("lib")).entryList(QDir::Files), (QStringList{"ext_scale.txt", "vision.txt"}));
  EXPECT_EQ(Status(), QStringLiteral("Exported external procedures to '%1'").arg(Path("lib")));
  QFile text(Path("lib/vision.txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QByteArray body = text.readAll();
  EXPECT_TRUE(body.contains("lib_a") && body.contains("lib_b"));
}

} // namespace
