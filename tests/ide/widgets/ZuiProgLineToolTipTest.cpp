// Tool tips of real program lines, and the invalid-line question built on
// them.
#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "gui/ZuiProgLineToolTip.h"
#include "modal_driver.h"
#include "operatordb/ZenOperatorDescr.h"
#include "qt_gtest_print.h"
#include "widgets/ZuiMessageBox.h"

#include <QCheckBox>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace {
class LineToolTips : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  std::unique_ptr<ZenProcLine> FromText(const std::string &text) {
    return std::unique_ptr<ZenProcLine>(
        ZenProcLine::CreateFromText(text, program->GetMainProcedure(), 0, true));
  }
  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

TEST_F(LineToolTips, OperatorLinesShowTheirDescriptionAndHints) {
  auto line = FromText("threshold (Image, Region, 128, 255)");
  ASSERT_NE(line->GetOperatorDescr(), nullptr);
  EXPECT_EQ(ProgLineToolTip(line.get(), true, nullptr, -1),
            QString::fromStdString(line->GetOperatorDescr()->GetToolTipHtml()));

  auto replaced = FromText("clear_obj (Image)");
  ASSERT_NE(replaced->GetOperatorDescr(), nullptr);
  const QString tip = ProgLineToolTip(replaced.get(), true, nullptr, -1);
  EXPECT_TRUE(tip.startsWith(QString::fromStdString(replaced->GetOperatorDescr()->GetSignatureHtml())));
  EXPECT_TRUE(tip.contains(WarningBanner()));
  EXPECT_TRUE(tip.contains("Using the operator 'clear_obj' in Zephrel is not recommended."));
  // Without hints the same line shows its full description only.
  EXPECT_FALSE(ProgLineToolTip(replaced.get(), false, nullptr, -1).contains(WarningBanner()));
}

TEST_F(LineToolTips, UnknownLinesSayWhatTheyAre) {
  auto unknown = FromText("nothing_known (1)");
  EXPECT_TRUE(ProgLineToolTip(unknown.get(), true, nullptr, -1).contains("nothing_known"));
  auto blank = FromText("   ");
  EXPECT_TRUE(ProgLineToolTip(blank.get(), true, nullptr, -1).isEmpty());
}

TEST_F(LineToolTips, InvalidLineQuestionWithoutProcedureUsesTheShortHeading) {
  auto line = FromText("nothing_known (1)");
  ASSERT_EQ(line->GetProcedure(), nullptr);
  QString text;
  int rows = 0;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    text = box->text();
    rows = box->findChildren<QCheckBox *>().size();
    return box->button(QMessageBox::No);
  });
  EXPECT_EQ(ZuiMessageBox::AskContinueAfterInvalidLine(nullptr, line.get()), QMessageBox::No);
  EXPECT_TRUE(text.startsWith("<html><body><nobr>Invalid program line:<br><br>"));
  EXPECT_TRUE(text.contains("edit the erroneous program line?"));
  EXPECT_EQ(rows, 1);
}
} // namespace

namespace {
TEST(ProcedureNotes, SayWhyAProcedureCannotRun) {
  struct Case {
    bool open;
    bool active;
    const char *expected; // empty: no attention note
  } const cases[] = {
      {true, true, "opened explicitly and is currently not reachable"},
      {true, false, "opened explicitly and is currently not reachable"},
      {false, false, "was deactivated and is therefore"},
      {false, true, ""},
  };
  for (const Case &c : cases) {
    // A procedure file that no search path reaches.
    ZenProcedure loose("/nowhere/loose.zphp", "", true);
    loose.GetExternProcDescr()->SetOpen(c.open);
    loose.SetActive(c.active);
    const QString notes = ProcedureAttentionNotes(&loose);
    EXPECT_TRUE(notes.startsWith("<hr>/nowhere/loose.zphp")) << notes.toStdString();
    if (*c.expected)
      EXPECT_TRUE(notes.contains(c.expected)) << c.open << c.active << notes.toStdString();
    else
      EXPECT_FALSE(notes.contains("Attention")) << notes.toStdString();
  }
  ZenProgram program;
  EXPECT_TRUE(ProcedureAttentionNotes(program.GetMainProcedure()).isEmpty());
}
} // namespace
