// Message boxes built from each kind of button list, their titles and
// icons, the shortening of long texts and the check boxes that write
// settings.
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/ZenException.h"
#include "modal_driver.h"
#include "qt_gtest_print.h"
#include "widgets/ZuiMessageBox.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
struct Seen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QString detailed;
  int checkBoxes = 0;
};

// Records the box, ticks its check box when asked, and presses `press`.
void Answer(Seen &seen, QMessageBox::StandardButton press, bool tick = false) {
  AnswerNextModal([&seen, press, tick](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (!box)
      return nullptr;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.detailed = box->detailedText();
    seen.buttons.clear();
    for (QAbstractButton *button : box->buttons())
      seen.buttons << button->text().remove('&');
    if (box->defaultButton())
      seen.defaultButton = box->defaultButton()->text();
    const auto checks = box->findChildren<QCheckBox *>();
    seen.checkBoxes = checks.size();
    if (tick && !checks.isEmpty())
      checks.first()->setChecked(true);
    return box->button(press);
  });
}

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto memory = std::make_unique<ZuiMemorySettings>();
    settings = memory.get();
    ZuiSettingsAccess::Install(std::move(memory));
  }
  ZuiMemorySettings *settings = nullptr;
};

TEST_F(MessageBoxTest, TitleRule) {
  EXPECT_EQ(ZuiMessageBox::MakeTitle("", ""), "Zephrel");
  EXPECT_EQ(ZuiMessageBox::MakeTitle("Save", ""), "Zephrel - Save");
  EXPECT_EQ(ZuiMessageBox::MakeTitle("Open", "Error"), "Zephrel - Open - Error");
}

TEST_F(MessageBoxTest, StandardBoxesOfEachKind) {
  struct Case {
    int (*show)(QWidget *, const QString &, const QString &, const ZuiMessageBoxButtons &);
    QMessageBox::Icon icon;
    QStringList buttons;
    QMessageBox::StandardButton press;
    QString title;
  };
  const Case cases[] = {
      {ZuiMessageBox::Information, QMessageBox::Information, {"OK"}, QMessageBox::Ok, "Zephrel"},
      {ZuiMessageBox::Question, QMessageBox::Question, {"Yes", "No"}, QMessageBox::No, "Zephrel"},
      {ZuiMessageBox::Warning, QMessageBox::Warning, {"OK"}, QMessageBox::Ok, "Zephrel"},
      {ZuiMessageBox::Error, QMessageBox::Warning, {"OK"}, QMessageBox::Ok, "Zephrel - Error"},
  };
  for (const Case &c : cases) {
    Seen seen;
    Answer(seen, c.press);
    EXPECT_EQ(c.show(nullptr, "text", "", {}), c.press);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.buttons, c.buttons);
  }
}

TEST_F(MessageBoxTest, CallerButtonListsKeepOrderTextAndDefault) {
  Seen seen;
  Answer(seen, QMessageBox::Discard);
  const ZuiMessageBoxButtons buttons = {{QMessageBox::Save, true},
                                        {QMessageBox::Discard, "Throw away", false},
                                        {QMessageBox::Cancel, true}};
  EXPECT_EQ(ZuiMessageBox::Error(nullptr, "text", "", buttons), QMessageBox::Discard);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.title, "Zephrel");
  EXPECT_TRUE(seen.buttons.contains("Save"));
  EXPECT_TRUE(seen.buttons.contains("Throw away"));
  EXPECT_EQ(seen.defaultButton, "Cancel"); // the last marked one wins

  EXPECT_EQ(ZuiMessageBoxButton(QMessageBox::RestoreDefaults, false).GetText(), "Restore Defaults");
  EXPECT_EQ(ZuiMessageBoxButton(QMessageBox::NoButton, false).GetText(), "");
}

TEST_F(MessageBoxTest, YesNoWithCancelDefaultsToNo) {
  Seen seen;
  Answer(seen, QMessageBox::Cancel);
  EXPECT_EQ(ZuiMessageBox::YesNo(nullptr, "Go on?", false, "Run", true), QMessageBox::Cancel);
  EXPECT_EQ(seen.title, "Zephrel - Run");
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons.size(), 3);
  EXPECT_EQ(seen.defaultButton, "No");

  Answer(seen, QMessageBox::Ok);
  EXPECT_EQ(ZuiMessageBox::OkCancel(nullptr, "Proceed?"), QMessageBox::Ok);
  EXPECT_EQ(seen.defaultButton, "Ok");
}

TEST_F(MessageBoxTest, LongTextsAreShortenedWithTheFullTextInTheDetails) {
  QString shortened;
  QString lines;
  for (int i = 0; i < 40; ++i)
    lines += QString(99, 'x') + "\n"; // the 30th break lies at 2999
  EXPECT_TRUE(ZuiMessageBox::ShortenText(lines, shortened));
  EXPECT_EQ(shortened, lines.left(2999) + "...");

  QString wide(10000, 'y');
  for (int i = 0; i < 10; ++i)
    wide[100 * i] = '\n';
  for (int i = 0; i < 30; ++i)
    wide[5000 + 100 * i] = '\n';
  EXPECT_TRUE(ZuiMessageBox::ShortenText(wide, shortened));
  EXPECT_EQ(shortened, wide.left(4096) + "...");

  EXPECT_FALSE(ZuiMessageBox::ShortenText("short\ntext", shortened));
  EXPECT_EQ(shortened, "short\ntext");

  Seen seen;
  Answer(seen, QMessageBox::Yes);
  ZuiMessageBox::YesNo(nullptr, lines, true);
  EXPECT_EQ(seen.text, lines.left(2999) + "...");
  EXPECT_EQ(seen.detailed, lines);
}

TEST_F(MessageBoxTest, CheckBoxRowsReportTheirState) {
  Seen seen;
  Qt::CheckState state = Qt::Unchecked;
  Answer(seen, QMessageBox::Yes, true);
  EXPECT_EQ(ZuiMessageBox::YesNoWithCheckBox(nullptr, "Again?", &state, "Do not ask again", true),
            QMessageBox::Yes);
  EXPECT_EQ(state, Qt::Checked);
  EXPECT_EQ(seen.checkBoxes, 1);

  Answer(seen, QMessageBox::Ok);
  state = Qt::Checked;
  ZuiMessageBox::QuestionWithCheckBox(nullptr, "q", &state, "remember", "", {{QMessageBox::Ok, true}});
  EXPECT_EQ(state, Qt::Unchecked);
}

TEST_F(MessageBoxTest, RunTimeQuestionsWriteTheirSettingsWhenTicked) {
  ZenException error(__FILE__, __LINE__, 21001, 0);
  Seen seen;
  Answer(seen, QMessageBox::Yes, true);
  EXPECT_EQ(ZuiMessageBox::AskContinueAfterException(nullptr, error, false), QMessageBox::Yes);
  EXPECT_EQ(seen.title, "Zephrel - Handled exception in try-catch block");
  EXPECT_TRUE(settings->Read("ExpUserSuppressErrMsgBox", false).toBool());
  EXPECT_TRUE(settings->LastWriteNotified("ExpUserSuppressErrMsgBox"));

  Answer(seen, QMessageBox::No, true);
  EXPECT_EQ(ZuiMessageBox::AskContinueAfterLowLevelError(nullptr, "bad pointer"), QMessageBox::No);
  EXPECT_EQ(seen.title, "Zephrel - ZARVIK Low Level Error");
  EXPECT_EQ(seen.buttons, QStringList({"Continue", "Stop"}));
  EXPECT_FALSE(settings->Read("ExpUserShowLowError", true).toBool());

  // Unticked: nothing is written.
  Answer(seen, QMessageBox::Yes, false);
  ZuiMessageBox::AskContinueAfterLowLevelError(nullptr, "again");
  EXPECT_EQ(settings->WriteCount("ExpUserShowLowError"), 1);

  EXPECT_EQ(ZuiMessageBox::AskContinueAfterInvalidLine(nullptr, nullptr), QMessageBox::Yes);
  EXPECT_FALSE(settings->Contains("ExpUserFailOnInvalidProcLines"));
}

TEST_F(MessageBoxTest, ExceptionsAreShownWithTheirText) {
  ZbException error(__FILE__, __LINE__, 20019, std::string("empty smart pointer"));
  Seen seen;
  Answer(seen, QMessageBox::Ok);
  EXPECT_EQ(ZuiMessageBox::ShowException(nullptr, error, "while saving", "Save"), QMessageBox::Ok);
  EXPECT_EQ(seen.title, "Zephrel - Save - Error");
  EXPECT_TRUE(seen.text.endsWith("empty smart pointer\nwhile saving\n"));
}
} // namespace
