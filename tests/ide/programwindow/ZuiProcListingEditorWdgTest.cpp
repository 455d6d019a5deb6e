// The listing editor shows a procedure body as text, one block per program
// line, rebuilds it only for the reasons that ask for it, and stays
// read-only.

#include "exec_gui_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "programwindow/listingeditor/ZuiEditorTraceRing.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "themes/ZuiTheme.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

class ListingEditorTest : public exec_gui_test::ProgramFixture {
protected:
  void TearDown() override {
    editor.reset();
    ProgramFixture::TearDown();
  }
  ZuiProcListingEditorWdg &Open(ZenProcedure *proc = nullptr) {
    editor = std::make_unique<ZuiProcListingEditorWdg>(proc ? proc : mainProc, nullptr);
    return *editor;
  }
  QString Text() const { return editor->GetForm()->ProcLines->toPlainText(); }
  /// Checks the block invariant against the procedure's lines.
  void ExpectBlocksFollowLines(ZenProcedure *proc) {
    const auto &blocks = editor->GetSourceCode()->GetBlocks();
    ASSERT_EQ(blocks.size(), proc->GetLineCount());
    int start = 0, textLine = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(i);
      const ZuiEditorTextBlock &block = *blocks[i];
      const QString text = QString::fromStdString(proc->GetLine(i)->GetText());
      EXPECT_EQ(block.GetProcLine(), proc->GetLine(i));
      EXPECT_EQ(block.GetPos(), start);
      EXPECT_EQ(block.GetLength(), text.length());
      EXPECT_EQ(block.GetFirstLine(), textLine);
      EXPECT_EQ(block.GetLineCount(), text.count('\n') + 1);
      EXPECT_EQ(editor->GetBlockText(&block), text);
      start += block.GetLength() + 1;
      textLine += block.GetLineCount();
    }
    EXPECT_EQ(editor->GetSourceCode()->CheckConsistency(), 0);
  }

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

TEST_F(ListingEditorTest, TheTextIsTheLineTextsJoinedByLineFeeds) {
  Write({"A := 1", "for I := 1 to 3 by 1", "A := A * 2", "endfor", "* done"});
  Open();
  QStringList texts;
  for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
    texts << QString::fromStdString(mainProc->GetLine(i)->GetText());
  EXPECT_EQ(Text(), texts.join('\n'));
  ExpectBlocksFollowLines(mainProc);
  EXPECT_EQ(editor->GetIconRowCount(), 5);
  EXPECT_EQ(editor->GetLineCount(), 5);
  EXPECT_TRUE(editor->IsListingShown());
}

TEST_F(ListingEditorTest, AnEmptyBodyGivesNoTextAndNoBlocks) {
  Open();
  EXPECT_TRUE(Text().isEmpty());
  EXPECT_TRUE(editor->GetSourceCode()->GetBlocks().empty());
  EXPECT_EQ(editor->GetForm()->ProcLines->textCursor().position(), 0);
}

TEST_F(ListingEditorTest, ALineOfSeveralTextLinesIsOneBlock) {
  Write({"A := 1"});
  ZenProcLine *comment = ZenProcLine::CreateCommentLine("first\nsecond");
  mainProc->GetBody()->InsertLine(comment);
  Write({"B := 2"});
  const std::string commentText = comment->GetText();
  ASSERT_NE(commentText.find('\n'), std::string::npos) << commentText;
  Open();
  const auto &blocks = editor->GetSourceCode()->GetBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1]->GetLineCount(), 2);
  EXPECT_EQ(blocks[2]->GetFirstLine(), 3);
  EXPECT_EQ(editor->GetForm()->ProcLines->document()->blockCount(), 4);
  ExpectBlocksFollowLines(mainProc);
}

TEST_F(ListingEditorTest, OnlyRebuildingReasonsRebuildTheText) {
  Write({"A := 1"});
  Open();
  Write({"B := 2"}); // the scheduled rebuild has not run yet
  const QString before = Text();
  for (int reasons : {8, 2, 4, 64}) {
    editor->UpdateListing(reasons);
    EXPECT_EQ(Text(), before) << reasons;
  }
  for (int reasons : {8 | 16, 1, 32}) {
    editor->UpdateListing(reasons);
    EXPECT_EQ(Text(), QStringLiteral("A := 1\nB := 2")) << reasons;
  }
}

TEST_F(ListingEditorTest, ChangedLinesAreShownOnceTheEventLoopRuns) {
  Write({"A := 1"});
  Open();
  for (const char *text : {"B := 2", "C := 3"})
    mainProc->InsertLine(ZenProcLine::CreateFromText(text, mainProc, 1, false), 1, true);
  ASSERT_TRUE(WaitUntil([&] { return Text().count('\n') == 2; }));
  EXPECT_EQ(Text(), QStringLiteral("A := 1\nC := 3\nB := 2"));
  ZenProcLine *first = mainProc->GetLine(0);
  mainProc->RemoveLine(first);
  delete first;
  ASSERT_TRUE(WaitUntil([&] { return Text().count('\n') == 1; }));
  ExpectBlocksFollowLines(mainProc);
}

TEST_F(ListingEditorTest, PendingReasonsWaitUntilTheEditorIsShown) {
  Write({"A := 1"});
  Open();
  Write({"B := 2"});
  QCoreApplication::removePostedEvents(editor.get()); // keep only the pending reason
  editor->AddPendingReasons(16);
  EXPECT_EQ(Text(), QStringLiteral("A := 1"));
  editor->show();
  ASSERT_TRUE(WaitUntil([&] { return editor->GetPendingReasons() == 0; }));
  EXPECT_EQ(Text(), QStringLiteral("A := 1\nB := 2"));
}

TEST_F(ListingEditorTest, ALockedProcedureShowsTheLockedView) {
  Write({"A := 1"});
  mainProc->SetProtectionState(2, false);
  ASSERT_TRUE(mainProc->IsLocked());
  Open();
  editor->show();
  EXPECT_TRUE(editor->GetForm()->FrameLockedProc->isVisible());
  EXPECT_FALSE(editor->GetForm()->FrameListing->isVisible());
  EXPECT_EQ(editor->GetText(0, 3), QString());
  EXPECT_EQ(editor->GetForm()->LabelLockedProc->text(), QStringLiteral("This procedure is locked!"));
}

/// A locked procedure, the password questions asked and their answers.
class LockedListingTest : public ListingEditorTest {
protected:
  void SetUp() override {
    ListingEditorTest::SetUp();
    helper = program->AddProcedure("helper");
    Write({"A := 1"}, helper);
    ZuiProcListingEditorWdg::SetPasswordAsker(
        [this](QWidget *, int scope, const QString &message, QString &password) {
          scopes.push_back(scope);
          messages.push_back(message);
          if (answers.empty())
            return false;
          password = answers.front();
          answers.erase(answers.begin());
          return true;
        });
  }
  void TearDown() override {
    ZuiProcListingEditorWdg::SetPasswordAsker(nullptr);
    ListingEditorTest::TearDown();
  }
  void Lock(ZenProcedure *proc) {
    ASSERT_EQ(proc->SetPassword("secret", false), 0);
    ASSERT_EQ(proc->Lock(false), 0);
    ASSERT_TRUE(proc->IsLocked());
  }
  QString Warning() {
    QLabel *label = editor->GetForm()->LabelLockedProcWarning;
    return label->isVisibleTo(editor.get()) ? label->text() : QString();
  }

  ZenProcedure *helper = nullptr;
  std::vector<QString> answers;
  std::vector<int> scopes;
  std::vector<QString> messages;
};

TEST_F(LockedListingTest, ALockedProcedureWithoutBrokenCallsShowsNoWarning) {
  Lock(helper);
  Open(helper);
  EXPECT_TRUE(editor->GetForm()->FrameLockedProc->isVisibleTo(editor.get()));
  EXPECT_TRUE(Warning().isEmpty());
}

TEST_F(LockedListingTest, BrokenProcedureCallsAreListedOnceAndOperatorsNever) {
  ZenProcedure *callee = program->AddProcedure("callee");
  for (const char *text : {"missing_proc (A)", "missing_proc (B)", "callee (1, 2, 3)",
                           "threshold (X)"})
    helper->AddLineFromText(text, 0);
  helper->GetBody()->LinkControlFlow(false, true);
  ASSERT_NE(callee, nullptr);
  Lock(helper);
  Open(helper);
  const QString warning = Warning();
  ASSERT_FALSE(warning.isEmpty());
  EXPECT_TRUE(warning.startsWith("This procedure has unresolved or invalid references"));
  EXPECT_EQ(warning.count("missing_proc ("), 1) << warning.toStdString();
  EXPECT_TRUE(warning.contains("missing_proc (unresolved)\n")) << warning.toStdString();
  EXPECT_TRUE(warning.contains("callee (invalid)\n")) << warning.toStdString();
  EXPECT_FALSE(warning.contains("threshold")) << warning.toStdString();
}

TEST_F(LockedListingTest, AWrongPasswordIsAskedAgainAndTheRightOneUnlocks) {
  Lock(helper);
  Open(helper);
  editor->show();
  answers = {"wrong", "secret"};
  editor->GetForm()->ButtonPassword->click();
  EXPECT_EQ(messages, (std::vector<QString>{
                          "", "The password you entered was wrong. Please try again"}));
  EXPECT_EQ(scopes, (std::vector<int>{0, 0}));
  EXPECT_FALSE(helper->IsLocked());
  ASSERT_TRUE(WaitUntil([&] { return editor->GetForm()->FrameListing->isVisible(); }));
  EXPECT_FALSE(editor->GetForm()->FrameLockedProc->isVisible());
  EXPECT_EQ(Text(), QStringLiteral("A := 1"));
}

TEST_F(LockedListingTest, CancellingLeavesTheProcedureLocked) {
  Lock(helper);
  Open(helper);
  editor->GetForm()->ButtonPassword->click();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(helper->IsLocked());
  EXPECT_TRUE(editor->GetForm()->FrameLockedProc->isVisibleTo(editor.get()));
}

TEST_F(LockedListingTest, AWrongPasswordForTheWholeProgramIsAskedAgain) {
  ASSERT_EQ(program->Protect("secret", false), 0);
  ASSERT_EQ(program->Lock(false), 0);
  ASSERT_TRUE(mainProc->IsLocked());
  Open();
  answers = {"wrong"};
  editor->GetForm()->ButtonPassword->click();
  // The second question comes with the reason; it is cancelled.
  EXPECT_EQ(scopes, (std::vector<int>{1, 1}));
  EXPECT_EQ(messages.back(), "The password you entered was wrong. Please try again");
  EXPECT_TRUE(mainProc->IsLocked());
}

TEST_F(ListingEditorTest, TextRangesComeBackWithLineFeeds) {
  Write({"A := 1", "B := 2"});
  Open();
  EXPECT_EQ(editor->GetText(0, 0), QString());
  EXPECT_EQ(editor->GetText(0, -3), QString());
  EXPECT_EQ(editor->GetText(5, 4), QStringLiteral("1\nB "));
  EXPECT_EQ(editor->GetBlockNumber(8), 1);
}

TEST_F(ListingEditorTest, ReplacedTextBecomesTheProgramLine) {
  Write({"A := 1"});
  Open();
  EXPECT_FALSE(editor->GetForm()->ProcLines->isReadOnly());
  EXPECT_EQ(editor->ReplaceText(QStringLiteral("B := 2"), 0, 6), 6);
  EXPECT_EQ(Text(), QStringLiteral("B := 2"));
  EXPECT_EQ(mainProc->GetLine(0)->GetText(), "B := 2");
  // A range outside the text changes nothing.
  EXPECT_EQ(editor->ReplaceText(QStringLiteral("C"), 4, 99), -1);
  EXPECT_EQ(Text(), QStringLiteral("B := 2"));
}

TEST_F(ListingEditorTest, DarkBackgroundsGetWhiteTextAndSwappedHighlight) {
  struct Case {
    QColor background;
    QColor text;
    bool swapped;
  };
  // A gray value of exactly 128 still counts as light.
  const Case cases[] = {{QColor(30, 30, 30), Qt::white, true},
                        {QColor(128, 128, 128), Qt::black, false},
                        {QColor(250, 250, 250), Qt::black, false}};
  const QColor saved = GetThemeColor(10);
  Write({"A := 1"});
  Open();
  const QPalette standard = QApplication::palette();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.background.name().toStdString());
    SetListingColor(10, c.background);
    editor->UpdateListing(4);
    const QPalette palette = editor->palette();
    EXPECT_EQ(palette.color(QPalette::Base), c.background);
    EXPECT_EQ(palette.color(QPalette::Text), c.text);
    EXPECT_EQ(palette.color(QPalette::Highlight),
              standard.color(c.swapped ? QPalette::HighlightedText : QPalette::Highlight));
  }
  SetListingColor(10, saved);
}

TEST_F(ListingEditorTest, HighlightRequestsAreHandledOnceTheEventLoopRuns) {
  Write({"A := 1", "B := 2"});
  Open();
  EXPECT_EQ(editor->GetHighlightCount(), -1); // every block after a rebuild
  ASSERT_TRUE(WaitUntil([&] { return editor->GetHighlightCount() == 0; }));
  editor->MarkBlockForHighlight(editor->GetSourceCode()->GetBlock(1));
  editor->MarkBlockForHighlight(editor->GetSourceCode()->GetBlock(1));
  EXPECT_EQ(editor->GetHighlightCount(), 1);
}

TEST(EditorTraceRing, KeepsTheNewestEntriesUpToItsCapacity) {
  ZuiEditorTraceRing none(0);
  none.Append("a");
  EXPECT_TRUE(none.Entries().empty());
  ZuiEditorTraceRing ring(2);
  for (const char *entry : {"a", "b", "c"})
    ring.Append(entry);
  EXPECT_EQ(ring.Entries(), (std::vector<QString>{"b", "c"}));
  {
    ZuiEditorTraceGuard guard(ring, "Cls", "Op");
    ring.Append("in");
  }
  EXPECT_EQ(ring.Entries(), (std::vector<QString>{"in", "Cls::(Out)Op"}));
}

} // namespace
