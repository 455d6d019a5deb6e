// The operator window in the real main window with the example program:
// composing a call from suggestions, inserting it as one undo step and
// running to it; block statements with their partners; the read-image
// dialog and the image argument of the command line.

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"
#include "temp_dir_support.h"

#include "LoadAndExportClient.h"
#include "ZuiArguments.h"
#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZObjEntry.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "library_input_support.h"
#include "variablewindow/ZuiVarWnd.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "graphics/ZuiComboBox.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatorwindow/ZuiOperatorWnd.h"
#include "listing/ZuiEditorTextBlock.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "readimage/ZuiReadImageDlg.h"
#include "telemetry/agreed_tracker.h"
#include "widgets/ZuiLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>
#include <QUndoStack>

namespace {

const QString Example = QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph");

/// Closes every message box that opens and keeps its text, so that no test
/// waits for a person.
class MessageBoxWatch : public QObject {
public:
  MessageBoxWatch() {
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        texts.append(box->text() + QLatin1Char('\n') + box->informativeText() + QLatin1Char('\n') +
                     box->detailedText());
        box->reject();
      }
    });
    timer.start();
  }
  QTimer timer;
  QStringList texts;
};

bool WaitUntil(const std::function<bool()> &done) { return exec_gui_test::WaitUntil(done, 20000); }

class OperatorWndTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ZuiOperatorWnd::RegisterWindowKind();
    Start();
    ZuiProgActionHandler::Instance()->OpenProgramSlot(Example);
    program = ZuiProgramFiles::CurrentProgram();
    mainProc = program->GetMainProcedure();
    ASSERT_NE(mainProc, nullptr);
    ASSERT_EQ(mainProc->GetLine(4)->GetOperatorName(), "for");
    // As after Reset (F2): the main call stands at the first line.
    program->ResetExec();
    Flush();
  }
  void TearDown() override {
    ZuiReadImageDlg::SetRunner(nullptr);
    if (ZuiOperatorWnd *open = ZuiOperatorWnd::Instance())
      delete open;
    // Tests wait for their runs to stop; a hard stop here would stay with
    // the instance into the next test.
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      WaitUntil([&] { return !execution->IsRunning() && !execution->IsExecuting(); });
    program->ClearModified();
    program->Clear();
    MainWindowTest::TearDown();
  }
  /// New lines go in before line `index` of main.
  void PlaceInsertCursor(int index) {
    mainProc->SetInsertPosition(index);
    ZuiProcListingEditorWdg *editor = ZuiActProcMngr::Instance()->GetListingEditor(false);
    ASSERT_NE(editor, nullptr);
    editor->UpdateListing(ZuiProcListingEditorWdg::ReasonAll);
    int line = -1;
    ASSERT_EQ(ZuiActProcMngr::Instance()->GetActProcCurrentLine(&line, false), mainProc);
    ASSERT_EQ(line, index);
  }
  /// As after Reset, once no run is under way: the main call stands at its
  /// first line and is the active one.
  ZenProcCall *ActivateResetMainCall() {
    ZuiExecMngr *execution = ZuiExecMngr::Instance();
    EXPECT_TRUE(WaitUntil([&] { return !execution->IsRunning() && !execution->IsExecuting(); }));
    program->ResetExec();
    ZenProcCall *call = program->GetExecInst(0)->GetInnermostCall();
    if (call)
      ZuiActProcMngr::Instance()->SetActProc(mainProc, call, 2, false);
    return call;
  }
  /// Opened through the Window menu's command, as the user does.
  ZuiOperatorWnd *OpenOperatorWnd() {
    QAction *open = window->findChild<QAction *>(QStringLiteral("actionOperator"));
    EXPECT_NE(open, nullptr);
    EXPECT_TRUE(open && open->isEnabled());
    if (open)
      open->trigger();
    Flush();
    return ZuiOperatorWnd::Instance();
  }
  /// Types the name into the combo box and accepts it with Return.
  static void Choose(ZuiOperatorWnd *wnd, const QString &name) {
    ZuiComboBox *combo = wnd->Form().OperatorComboBox;
    combo->lineEdit()->setText(name);
    QTest::keyClick(combo, Qt::Key_Return);
    // Several matches open the list; the test picks by name already.
    combo->hidePopup();
    Flush();
  }
  static QComboBox *Field(ZuiOperatorWnd *wnd, int type, int index) {
    return wnd->FindValueField(type, index);
  }
  static QStringList Items(QComboBox *box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
      items.append(box->itemText(i));
    return items;
  }

  ZenProgram *program = nullptr;
  ZenProcedure *mainProc = nullptr;
};

TEST_F(OperatorWndTest, AThresholdFromSuggestionsIsInsertedAsOneStepAndRunTo) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->Form().OkButton->isEnabled());
  Choose(wnd, QStringLiteral("threshold"));
  ZenProcLine *composed = wnd->GetComposedLine();
  ASSERT_NE(composed, nullptr);
  EXPECT_EQ(composed->GetOperatorName(), "threshold");
  EXPECT_TRUE(wnd->windowTitle().endsWith(QStringLiteral("Insert: 'threshold'")))
      << wnd->windowTitle().toStdString();

  // The image read above is the suggested input; the output gets a fresh name.
  QComboBox *image = Field(wnd, 0, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->currentText(), QStringLiteral("Image"));
  QComboBox *region = Field(wnd, 1, 0);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->currentText(), QStringLiteral("Region"));
  QComboBox *minGray = Field(wnd, 2, 0);
  ASSERT_NE(minGray, nullptr);
  EXPECT_GT(minGray->count(), 1) << "the operator's value suggestions";
  minGray->setCurrentText(QStringLiteral("128"));
  Field(wnd, 2, 1)->setCurrentText(QStringLiteral("255"));
  ASSERT_TRUE(wnd->Form().OkButton->isEnabled());
  ASSERT_TRUE(wnd->Form().ApplyButton->isEnabled());

  QUndoStack *stack = window->GetUndoStack();
  const int steps = stack->count();
  const size_t lines = mainProc->GetLineCount();
  QTest::mouseClick(wnd->Form().OkButton, Qt::LeftButton);
  Flush();
  ASSERT_EQ(mainProc->GetLineCount(), lines + 1);
  EXPECT_EQ(mainProc->GetLine(4)->GetText(), "threshold (Image, Region, 128, 255)");
  ASSERT_EQ(stack->count(), steps + 1);
  EXPECT_EQ(stack->undoText(), QStringLiteral("Insert operator threshold at line 4"));
  EXPECT_EQ(wnd->GetComposedLine(), nullptr) << "the window lets go of the inserted line";

  // OK ran the program up to and including the new line.
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ASSERT_TRUE(WaitUntil([&] { return !execution->IsRunning() && !execution->IsExecuting(); }));
  ASSERT_TRUE(WaitUntil([&] {
    ZenProcCall *call = instance->GetInnermostCall();
    return call && call->GetCurrentLineIndex() == 5;
  }));

  stack->undo();
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  EXPECT_EQ(mainProc->GetLine(4)->GetOperatorName(), "for");
}

TEST_F(OperatorWndTest, ApplyExecutesTheComposedLineOnceWithoutInsertingIt) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  Choose(wnd, QStringLiteral("gen_image_const"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  QComboBox *output = Field(wnd, 1, 0);
  ASSERT_NE(output, nullptr);
  output->setCurrentText(QStringLiteral("Applied"));
  Field(wnd, 2, 0)->setCurrentText(QStringLiteral("'byte'"));
  Field(wnd, 2, 1)->setCurrentText(QStringLiteral("32"));
  Field(wnd, 2, 2)->setCurrentText(QStringLiteral("24"));
  ASSERT_TRUE(wnd->Form().ApplyButton->isEnabled());
  // The program window shows the main call standing at its first line.
  ZenProcCall *call = ActivateResetMainCall();
  ASSERT_NE(call, nullptr);
  Flush();
  ASSERT_EQ(ZuiActProcMngr::Instance()->GetActProcCall(), call);
  MessageBoxWatch boxes;
  const size_t lines = mainProc->GetLineCount();
  ZuiStatusBar *status = window->GetStatusBar();
  ASSERT_NE(status, nullptr);
  const int starts = status->GetStartsCount(), stops = status->GetStopsCount();
  telemetry_test::ScopedAgreedTracker tracker;
  QTest::mouseClick(wnd->Form().ApplyButton, Qt::LeftButton);
  Flush();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(tracker.Log().find("|[OperatorWindow]|Apply|"), std::string::npos) << tracker.Log();
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  // The main window showed the run of the line and its end like any run.
  EXPECT_EQ(status->GetStartsCount(), starts + 1);
  EXPECT_EQ(status->GetStopsCount(), stops + 1);
  QAction *undo = window->findChild<QAction *>(QStringLiteral("actionUndo"));
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  // The line ran in the main call and stays composed, detached again.
  ZenVariableInst *applied = mainProc->FindVariableInst("Applied", call->GetCallIndex());
  ASSERT_NE(applied, nullptr);
  EXPECT_TRUE(applied->IsDefined());
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  EXPECT_EQ(wnd->GetComposedLine()->GetProcedure(), nullptr);
}

TEST_F(OperatorWndTest, IfWithTheBlockBoxInsertsIfAndEndifAsOneStep) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  Choose(wnd, QStringLiteral("if"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  QCheckBox *box = wnd->Form().AutoInsertBlockCheckBox;
  EXPECT_TRUE(box->isVisibleTo(wnd));
  EXPECT_EQ(box->text(), QStringLiteral("Insert 'endif'  automatically"));
  box->setChecked(true);
  // A block statement is never executed: OK and Apply are off, Enter is the default.
  EXPECT_FALSE(wnd->Form().OkButton->isEnabled());
  EXPECT_FALSE(wnd->Form().ApplyButton->isEnabled());
  EXPECT_TRUE(wnd->Form().EnterButton->isEnabled());
  EXPECT_TRUE(wnd->Form().EnterButton->isDefault());
  Field(wnd, 2, 0)->setCurrentText(QStringLiteral("|Counts| == 0"));

  QUndoStack *stack = window->GetUndoStack();
  const int steps = stack->count();
  const size_t lines = mainProc->GetLineCount();
  QTest::mouseClick(wnd->Form().EnterButton, Qt::LeftButton);
  Flush();
  ASSERT_EQ(mainProc->GetLineCount(), lines + 2);
  EXPECT_EQ(mainProc->GetLine(4)->GetOperatorName(), "if");
  EXPECT_EQ(mainProc->GetLine(5)->GetOperatorName(), "endif");
  EXPECT_EQ(mainProc->GetLine(4)->NextBlockPart(), mainProc->GetLine(5));
  ASSERT_EQ(stack->count(), steps + 1);
  EXPECT_EQ(stack->undoText(), QStringLiteral("Insert operator if at line 4"));
  // The cursor stands inside the new block.
  EXPECT_EQ(mainProc->GetInsertPosition(), 5u);

  stack->undo();
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  EXPECT_EQ(mainProc->GetLine(4)->GetOperatorName(), "for");
}

TEST_F(OperatorWndTest, ReturnInTheComboComposesAndSwallowsTheKeyOnce) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  const size_t lines = mainProc->GetLineCount();
  Choose(wnd, QStringLiteral("threshold"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  // The Return that chose the operator inserted nothing.
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  // Cancel empties the window and keeps it open.
  QTest::mouseClick(wnd->Form().CancelButton, Qt::LeftButton);
  EXPECT_EQ(wnd->GetComposedLine(), nullptr);
  EXPECT_FALSE(wnd->Form().EnterButton->isEnabled());
  EXPECT_EQ(mainProc->GetLineCount(), lines);
}

TEST_F(OperatorWndTest, TheOperatorsMenuListsChaptersAndShowsAChoiceInTheWindow) {
  QMenu *operators = window->findChild<QMenu *>(QStringLiteral("menuOperators"));
  ASSERT_NE(operators, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return operators->isEnabled(); }));
  QMenu *control = window->findChild<QMenu *>(QStringLiteral("menuControl"));
  ASSERT_NE(control, nullptr);
  QAction *ifEntry = nullptr;
  for (QAction *entry : control->actions())
    if (entry->text() == QLatin1String("if"))
      ifEntry = entry;
  ASSERT_NE(ifEntry, nullptr);
  EXPECT_EQ(ifEntry->statusTip(), QStringLiteral("Control statement"));
  QMenu *develop = window->findChild<QMenu *>(QStringLiteral("menuDevelop"));
  ASSERT_NE(develop, nullptr);
  bool devEntry = false;
  for (QAction *entry : develop->actions())
    devEntry = devEntry || entry->text().startsWith(QLatin1String("dev_"));
  EXPECT_TRUE(devEntry);

  // The library's threshold sits in its chapter's menu with a mnemonic.
  QAction *threshold = nullptr;
  for (QMenu *menu : operators->findChildren<QMenu *>())
    for (QAction *entry : menu->actions())
      if (entry->text() == QLatin1String("&threshold"))
        threshold = entry;
  ASSERT_NE(threshold, nullptr);
  EXPECT_FALSE(threshold->statusTip().isEmpty());
  threshold->trigger();
  Flush();
  ZuiOperatorWnd *wnd = ZuiOperatorWnd::Instance();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->Form().OperatorComboBox->currentText(), QStringLiteral("threshold"));
}

/// A grey test image in a temporary directory.
QString WriteTestImage(file_test::TempDir &dir) {
  const QString file = QString::fromStdString(dir.File("3d-scene_01.png"));
  QImage image(40, 30, QImage::Format_Grayscale8);
  image.fill(128);
  EXPECT_TRUE(image.save(file));
  return file;
}

TEST_F(OperatorWndTest, TheReadImageDialogInsertsAReadImageLine) {
  file_test::TempDir dir;
  const QString file = WriteTestImage(dir);
  PlaceInsertCursor(3);
  QStringList proposals;
  QString width;
  ZuiReadImageDlg::SetRunner([&](ZuiReadImageDlg *dialog) {
    width = dialog->findChild<QLineEdit *>(QStringLiteral("WidthEdit"))->text();
    auto *names = dialog->findChild<QComboBox *>(QStringLiteral("VarNameComboBox"));
    proposals = Items(names);
    dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    const int result = dialog->result();
    delete dialog;
    return result;
  });
  QUndoStack *stack = window->GetUndoStack();
  const int steps = stack->count();
  EXPECT_EQ(ZuiReadImageDlg::Run(file), QDialog::Accepted);
  EXPECT_EQ(width, QStringLiteral("40"));
  ASSERT_GE(proposals.size(), 2);
  EXPECT_EQ(proposals[0], QStringLiteral("Image3dScene01"));
  EXPECT_EQ(proposals[1], QStringLiteral("Image"));
  EXPECT_EQ(mainProc->GetLine(3)->GetText(), "read_image (Image3dScene01, '" + file.toStdString() + "')");
  ASSERT_EQ(stack->count(), steps + 1);
  EXPECT_EQ(stack->undoText(), QStringLiteral("Insertion of operator 'read_image'"));
  ZuiSettingsStore store;
  QStringList dirs;
  ReadSettingStringList(store, QStringLiteral("ReadImageDirs"), dirs);
  ASSERT_FALSE(dirs.isEmpty());
  EXPECT_EQ(dirs.first(), QString::fromStdString(dir.File("")).chopped(1));
}

TEST_F(OperatorWndTest, AnImageOnTheCommandLineOpensTheReadImageDialog) {
  file_test::TempDir dir;
  const QString file = WriteTestImage(dir);
  QString shown;
  ZuiReadImageDlg::SetRunner([&](ZuiReadImageDlg *dialog) {
    shown = dialog->findChild<QComboBox *>(QStringLiteral("FileNameComboBox"))->currentText();
    delete dialog;
    return int(QDialog::Rejected);
  });
  ZuiArguments args;
  args.imageFiles = QStringList{file, QStringLiteral("other.png")};
  args.loadRecentProgram = 0;
  LoadAndExportClientImpl client;
  ZuiSettingsStore store;
  bool showStartDialog = true;
  args.LoadStartupFiles(client, ZuiProgActionHandler::Instance(), QString(), store, showStartDialog);
  EXPECT_EQ(shown, file);
  EXPECT_FALSE(showStartDialog);
}

TEST_F(OperatorWndTest, TheColumnLayoutFollowsAndWritesItsSetting) {
  {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("OperatorWindowLayout"), 5, false);
  }
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  const auto layout = [] {
    ZuiSettingsStore store;
    return ReadSettingInt(store, QStringLiteral("OperatorWindowLayout"));
  };
  // Any value but 0 means two columns; applying it wrote 1 back.
  EXPECT_TRUE(wnd->Form().TwoColumnButton->isChecked());
  EXPECT_FALSE(wnd->Form().ControlParameterArea->isHidden());
  EXPECT_EQ(wnd->Form().gridLayout_5->columnStretch(0), 1);
  EXPECT_EQ(layout(), 1);
  wnd->Form().OneColumnButton->click();
  EXPECT_TRUE(wnd->Form().ControlParameterArea->isHidden());
  EXPECT_EQ(wnd->Form().gridLayout_5->columnStretch(0), 0);
  EXPECT_EQ(layout(), 0);
  // In one column the fields of every class stand in one grid and are
  // still found by class and index.
  PlaceInsertCursor(4);
  Choose(wnd, QStringLiteral("threshold"));
  ASSERT_NE(wnd->FindValueField(2, 1), nullptr);
  EXPECT_EQ(wnd->FindValueField(2, 1)->parentWidget(), wnd->FindValueField(0, 0)->parentWidget());
}

TEST_F(OperatorWndTest, TheButtonsFollowTheKindOfTheComposedLine) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    const char *name;
    bool ok, apply;
  };
  // Block ends and jumps are only entered; a procedure call runs to but is
  // not applied alone. With "ExecAtEnterOperator" off, Enter is the default.
  for (const Case &c : {Case{"threshold", true, true}, Case{"endif", false, false}, Case{"break", false, false},
                        Case{"count_blobs", true, false}}) {
    SCOPED_TRACE(c.name);
    Choose(wnd, QString::fromLatin1(c.name));
    ASSERT_NE(wnd->GetComposedLine(), nullptr);
    EXPECT_EQ(wnd->Form().OkButton->isEnabled(), c.ok);
    EXPECT_EQ(wnd->Form().ApplyButton->isEnabled(), c.apply);
    EXPECT_TRUE(wnd->Form().EnterButton->isEnabled());
    EXPECT_TRUE(wnd->Form().EnterButton->isDefault());
    EXPECT_FALSE(wnd->Form().OkButton->isDefault());
  }
}

TEST_F(OperatorWndTest, ARefusedValueIsNamedMarkedAndNothingIsInserted) {
  PlaceInsertCursor(4);
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  Choose(wnd, QStringLiteral("threshold"));
  QComboBox *maxGray = Field(wnd, 2, 1);
  ASSERT_NE(maxGray, nullptr);
  maxGray->setCurrentText(QStringLiteral("(255"));
  const size_t lines = mainProc->GetLineCount();
  MessageBoxWatch boxes;
  QTest::mouseClick(wnd->Form().EnterButton, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !boxes.texts.isEmpty(); }));
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  const QString text = boxes.texts.join(QLatin1Char('\n'));
  EXPECT_TRUE(text.contains(QStringLiteral("control input parameter #2: 'MaxGray'"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Value = <(255>"))) << text.toStdString();
  auto *edit = qobject_cast<ZuiLineEdit *>(maxGray->lineEdit());
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->GetMarkedRanges().isEmpty());
  // The line stays composed for the user to mend.
  EXPECT_NE(wnd->GetComposedLine(), nullptr);
}

TEST_F(OperatorWndTest, AnEditedLineIsReplacedInOneStepAndKeepsItsSpacing) {
  ZenProcLine *written = ZenProcLine::CreateFromText("threshold ( Image ,Region, 128, 255 )", mainProc, 4, false);
  ASSERT_NE(written, nullptr);
  mainProc->InsertLine(written, 4, true);
  Flush();
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  wnd->ShowProcLine(written, nullptr, false);
  Flush();
  EXPECT_EQ(wnd->GetEditedLine(), written);
  EXPECT_EQ(wnd->Form().EnterButton->text(), QStringLiteral("Replace"));
  EXPECT_TRUE(wnd->windowTitle().contains(QStringLiteral("Edit: 'threshold' in procedure 'main' at line 5")))
      << wnd->windowTitle().toStdString();
  QComboBox *maxGray = Field(wnd, 2, 1);
  ASSERT_NE(maxGray, nullptr);
  EXPECT_EQ(maxGray->currentText(), QStringLiteral("255"));
  maxGray->setCurrentText(QStringLiteral("200"));

  QUndoStack *stack = window->GetUndoStack();
  const int steps = stack->count();
  const size_t lines = mainProc->GetLineCount();
  QTest::mouseClick(wnd->Form().EnterButton, Qt::LeftButton);
  Flush();
  EXPECT_EQ(mainProc->GetLineCount(), lines);
  EXPECT_EQ(mainProc->GetLine(4)->GetText(), "threshold ( Image ,Region, 128, 200 )");
  ASSERT_EQ(stack->count(), steps + 1);
  EXPECT_EQ(stack->undoText(), QStringLiteral("Edited operator 'threshold' in procedure 'main' at line 5"));
  EXPECT_EQ(wnd->GetEditedLine(), nullptr);
  stack->undo();
  EXPECT_EQ(mainProc->GetLine(4)->GetText(), "threshold ( Image ,Region, 128, 255 )");
}

TEST_F(OperatorWndTest, ADoubleClickedListingLineOpensInTheOperatorWindow) {
  ZuiProcListingEditorWdg *editor = ZuiActProcMngr::Instance()->GetListingEditor(false);
  ASSERT_NE(editor, nullptr);
  ZuiEditorTextBlock *block = editor->GetSourceCode()->GetBlock(2);
  ASSERT_NE(block, nullptr);
  ZuiTextEdit *text = editor->GetForm()->ProcLines;
  QTextCursor cursor = text->textCursor();
  cursor.setPosition(block->GetPos() + 2);
  text->setTextCursor(cursor);
  emit text->DoubleClicked();
  Flush();
  ZuiOperatorWnd *wnd = ZuiOperatorWnd::Instance();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetEditedLine(), mainProc->GetLine(2));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  EXPECT_EQ(wnd->GetComposedLine()->GetOperatorName(), "read_image");
  EXPECT_EQ(MainWindowTest::SubWindowsOf(Zui::WindowManager::OperatorWnd).size(), 1);
}

/// Ctrl+Return runs the line at the text cursor once in the shown call;
/// block statements, calls and comments are left alone.
TEST_F(OperatorWndTest, CtrlReturnExecutesTheLineAtTheCursorOnly) {
  ZenProcLine *probeLine = ZenProcLine::CreateFromText("Counts := 42", mainProc, 4, false);
  ASSERT_NE(probeLine, nullptr);
  mainProc->InsertLine(probeLine, 4, true);
  Flush();
  // The listing shows the main call of the program's instance.
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  ZuiProcListingEditorWdg *editor = ZuiActProcMngr::Instance()->GetListingEditor(false);
  ASSERT_NE(editor, nullptr);
  editor->SetProcCall(instance->GetInnermostCall());
  Flush();
  ZenProcCall *call = editor->GetProcCall();
  ASSERT_NE(call, nullptr);
  const int pc = call->GetCurrentLineIndex();
  const auto probe = [&]() -> long long {
    ZenVariableInst *var = mainProc->FindVariableInst("Counts", call->GetCallIndex());
    if (!var || !var->IsDefined())
      return -1;
    ZenTuple value;
    var->GetTuple(value);
    return value.Length() == 1 ? value[0].GetL() : -1;
  };
  MessageBoxWatch boxes;
  const auto pressAt = [&](int line) {
    ZuiEditorTextBlock *block = editor->GetSourceCode()->GetBlock(line);
    ASSERT_NE(block, nullptr);
    ZuiTextEdit *text = editor->GetForm()->ProcLines;
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(block->GetPos());
    text->setTextCursor(cursor);
    editor->ApplyLineAtCursor();
  };
  // A for line and the procedure call change nothing.
  pressAt(5);
  pressAt(6);
  EXPECT_EQ(probe(), -1);
  pressAt(4);
  EXPECT_EQ(probe(), 42);
  EXPECT_EQ(call->GetCurrentLineIndex(), pc) << "the program counter stays";
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
  // The shortcut is the listing's own.
  QAction *shortcut = editor->findChild<QAction *>(QStringLiteral("actionApplyLineAtCursor"));
  ASSERT_NE(shortcut, nullptr);
  EXPECT_TRUE(shortcut->shortcuts().contains(QKeySequence(Qt::CTRL + Qt::Key_Return)));
}

TEST(ReadImageNames, FileNamesBecomeCamelIdentifiers) {
  EXPECT_EQ(ZuiReadImageDlg::NameProposals(QStringLiteral("/a/3d-scene_01.png")),
            (QStringList{"Image3dScene01", "Image"}));
  EXPECT_EQ(ZuiReadImageDlg::NameProposals(QStringLiteral("---.tif")), QStringList{"Image"});
  EXPECT_EQ(ZuiReadImageDlg::NameProposals(QStringLiteral("image.png")), QStringList{"Image"});
  EXPECT_EQ(ZuiReadImageDlg::NameProposals(QStringLiteral("fabrik.png")), (QStringList{"Fabrik", "Image"}));
}

TEST_F(OperatorWndTest, ARemovedProcedureOrAClearedProgramLeavesNothingComposed) {
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  ZenProcedure *local = program->FindProcedure("count_blobs", true, false, true);
  ASSERT_NE(local, nullptr);
  Choose(wnd, QStringLiteral("count_blobs"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  ASSERT_EQ(wnd->GetComposedLine()->GetOperatorName(), "count_blobs");
  ASSERT_EQ(program->RemoveProcedure(local), local);
  Flush();
  EXPECT_EQ(wnd->GetComposedLine(), nullptr);
  // Back into the program, which owns it again until it is cleared.
  program->AddProcedure(local, nullptr, 0);
  local->Release();
  Flush();

  Choose(wnd, QStringLiteral("gen_image_const"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  program->ClearModified();
  program->Clear();
  Flush();
  EXPECT_EQ(wnd->GetComposedLine(), nullptr);
}

TEST_F(OperatorWndTest, AnOpenedProcedureFileLeavesNothingComposed) {
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  Choose(wnd, QStringLiteral("gen_image_const"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
  ASSERT_NE(manager, nullptr);
  // The manager announces the opened procedure even when its file cannot
  // be read; the window forgets what it composed.
  file_test::TempDir dir;
  std::list<ZenProcedure *> opened;
  manager->OpenProcedureFile(dir.File("opened_filter.zphp"), &opened);
  ASSERT_EQ(opened.size(), 1u);
  Flush();
  EXPECT_EQ(wnd->GetComposedLine(), nullptr);
  // Composing goes on as before.
  Choose(wnd, QStringLiteral("gen_image_const"));
  EXPECT_NE(wnd->GetComposedLine(), nullptr);
}

TEST_F(OperatorWndTest, ALineRunByHandShowsItsImageAsTheWindowsSelection) {
  // Image is a variable of the program: the variable window has its tile.
  ZenProcLine *probeLine =
      ZenProcLine::CreateFromText("gen_image_const (Image, 'byte', 32, 24)", mainProc, 4, false);
  ASSERT_NE(probeLine, nullptr);
  mainProc->InsertLine(probeLine, 4, true);
  Flush();
  ZuiGraphicsWnd *graphics = window->GetActiveGraphicsWnd();
  if (!graphics) {
    window->OpenGraphicsWnd(QString(), 0);
    Flush();
    graphics = window->GetActiveGraphicsWnd();
  }
  ASSERT_NE(graphics, nullptr);
  // The variable window's tiles report the changed iconic variables.
  ZuiVarWnd::RegisterWindowKind();
  if (!ZuiVarWnd::Instance())
    window->VarWndSlot();
  Flush();
  ASSERT_NE(ZuiVarWnd::Instance(), nullptr);
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  ZuiProcListingEditorWdg *editor = ZuiActProcMngr::Instance()->GetListingEditor(false);
  ASSERT_NE(editor, nullptr);
  editor->SetProcCall(instance->GetInnermostCall());
  Flush();
  MessageBoxWatch boxes;
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  const bool updateVars = execution->GetUpdateVars();
  const size_t entries = graphics->DisplayListSize();
  for (int run = 0; run < 2; ++run) {
    ZuiEditorTextBlock *block = editor->GetSourceCode()->GetBlock(4);
    ASSERT_NE(block, nullptr);
    QTextCursor cursor = editor->GetForm()->ProcLines->textCursor();
    cursor.setPosition(block->GetPos());
    editor->GetForm()->ProcLines->setTextCursor(cursor);
    editor->ApplyLineAtCursor();
    Flush();
    // The result stands over the display list as its selection; a second
    // run replaces it instead of adding an entry.
    ZuiZObjEntry *shown = graphics->GetLastEntry(true);
    ASSERT_NE(shown, nullptr) << run;
    EXPECT_EQ(shown->mName, "Image") << run;
    EXPECT_TRUE(shown->HoldsDisplayableImage()) << run;
    EXPECT_NE(shown, graphics->GetLastEntry(false)) << "not an entry of the display list";
    EXPECT_EQ(graphics->DisplayListSize(), entries) << run;
  }
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
  // Both flags are back as they were.
  EXPECT_FALSE(execution->GetDirectExecution());
  EXPECT_EQ(execution->GetUpdateVars(), updateVars);
}

TEST_F(OperatorWndTest, AProcedureAddedToTheProgramLeavesNothingComposed) {
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  ZenProcedure *local = program->FindProcedure("count_blobs", true, false, true);
  ASSERT_NE(local, nullptr);
  ASSERT_EQ(program->RemoveProcedure(local), local);
  Flush();
  Choose(wnd, QStringLiteral("gen_image_const"));
  ASSERT_NE(wnd->GetComposedLine(), nullptr);
  program->AddProcedure(local, nullptr, 0);
  local->Release();
  Flush();
  EXPECT_EQ(wnd->GetComposedLine(), nullptr);
}

TEST_F(OperatorWndTest, ADrawingRunByHandWaitsInItsWindowUntilEndedOrCancelled) {
  // Line 5 draws in the window that DrawWindow names; line 4 gives it.
  for (const char *text : {"draw_rectangle1 (DrawWindow, Row1, Column1, Row2, Column2)", "DrawWindow := []"})
    mainProc->InsertLine(ZenProcLine::CreateFromText(text, mainProc, 4, false), 4, true);
  window->OpenGraphicsWnd(QString(), 0);
  Flush();
  ZuiGraphicsWnd *graphics = window->GetActiveGraphicsWnd();
  ASSERT_NE(graphics, nullptr);
  const ZenTuple handle = graphics->GetWindowHandle();
  ZuiOperatorWnd *wnd = OpenOperatorWnd();
  ASSERT_NE(wnd, nullptr);
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ZenProcCall *call = ActivateResetMainCall();
  ASSERT_NE(call, nullptr);
  ZuiProcListingEditorWdg *editor = ZuiActProcMngr::Instance()->GetListingEditor(false);
  ASSERT_NE(editor, nullptr);
  editor->SetProcCall(call);
  Flush();
  ZenVariableInst *drawWindow = mainProc->FindVariableInst("DrawWindow", call->GetCallIndex());
  ASSERT_NE(drawWindow, nullptr);
  drawWindow->SetValue(handle);
  const auto value = [&](const char *name) -> double {
    ZenVariableInst *var = mainProc->FindVariableInst(name, call->GetCallIndex());
    if (!var || !var->IsDefined())
      return -1;
    ZenTuple tuple;
    var->GetTuple(tuple);
    return tuple.Length() == 1 ? tuple[0].GetD() : -1;
  };

  struct Case {
    bool fromOperatorWindow;
    bool cancel;
  } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fromOperatorWindow ? "Apply" : "Ctrl+Return");
    SCOPED_TRACE(c.cancel ? "Escape" : "right button");
    for (const char *name : {"Row1", "Column1", "Row2", "Column2"})
      if (ZenVariableInst *var = mainProc->FindVariableInst(name, call->GetCallIndex()))
        var->Clear(true);
    if (!c.fromOperatorWindow) {
      QTextCursor cursor = editor->GetForm()->ProcLines->textCursor();
      cursor.setPosition(editor->GetSourceCode()->GetBlock(5)->GetPos());
      editor->GetForm()->ProcLines->setTextCursor(cursor);
    } else {
      Choose(wnd, QStringLiteral("draw_rectangle1"));
      ASSERT_NE(wnd->GetComposedLine(), nullptr);
      Field(wnd, 2, 0)->setCurrentText(QStringLiteral("DrawWindow"));
      ASSERT_TRUE(wnd->Form().ApplyButton->isEnabled());
    }
    // What the user sees while the operator waits; then the user draws
    // from (30.5, 40) to (10, 12.5) and ends with the right button in the
    // window itself, or presses Escape.
    QString status;
    bool toolsOff = false, windowOn = false, waited = false;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (waited || !window->IsInteractiveDrawing() ||
          !window_test::SendMouseToLibrary(handle, "send_mouse_drag_event", 1, 1, 0))
        return;
      waited = true;
      status = window->GetStatusBar()->GetMessageText();
      toolsOff = !editor->isEnabled() && !wnd->isEnabled() && !window->GetForm()->menuBar->isEnabled();
      windowOn = graphics->GetZarvikWdg()->isEnabled() && graphics->GetZarvikWdg()->IsInDrawMode();
      if (c.cancel) {
        QTest::keyClick(graphics->GetZarvikWdg(), Qt::Key_Escape);
        return;
      }
      window_test::DragLeftInLibrary(handle, 30.5, 40, 10, 12.5);
      QTest::mouseClick(graphics->GetZarvikWdg(), Qt::RightButton, {}, QPoint(3, 3));
    });
    user.start();
    MessageBoxWatch boxes;
    if (c.fromOperatorWindow)
      QTest::mouseClick(wnd->Form().ApplyButton, Qt::LeftButton);
    else
      editor->ApplyLineAtCursor();
    user.stop();
    Flush();
    EXPECT_TRUE(waited);
    EXPECT_EQ(status, ZuiMainWnd::DrawModeStatusText(QStringLiteral("draw_rectangle1"), handle));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Draw a region with the left mouse button in graphics window ")))
        << status.toStdString();
    EXPECT_TRUE(toolsOff);
    EXPECT_TRUE(windowOn);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    // The mode is over and everything is usable again.
    EXPECT_FALSE(window->IsInteractiveDrawing());
    EXPECT_FALSE(graphics->GetZarvikWdg()->IsInDrawMode());
    EXPECT_TRUE(editor->isEnabled() && wnd->isEnabled() && window->GetForm()->menuBar->isEnabled());
    EXPECT_FALSE(execution->GetDirectExecution());
    if (c.cancel) {
      EXPECT_EQ(value("Row1"), -1) << "a cancelled drawing writes nothing";
    } else {
      EXPECT_EQ(value("Row1"), 10);
      EXPECT_EQ(value("Column1"), 12.5);
      EXPECT_EQ(value("Row2"), 30.5);
      EXPECT_EQ(value("Column2"), 40);
    }
  }
}

} // namespace
