// The obsolete-protection warning shows the command line literally and the
// download link; the save confirmation needs the box ticked, once per run.

#include "modal_driver.h"

#include "protectiondialogs/ZuiObsoleteProtection.h"
#include "protectiondialogs/ZuiObsoleteProtectionDlg.h"
#include "protectiondialogs/ZuiObsoleteProtectionSaveDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ObsoleteProtection, TheWarningShowsThePlaceHoldersAndTheLink) {
  ZuiObsoleteProtectionDlg dialog("/p/a.zphp /p/b.zphp");
  EXPECT_EQ(dialog.windowTitle(), "Warning");
  EXPECT_EQ(dialog.FileNameLineEdit->text(), "/p/a.zphp /p/b.zphp");
  EXPECT_TRUE(dialog.FileNameLineEdit->isReadOnly());
  const QString info = dialog.InfoLabel->text();
  EXPECT_TRUE(info.contains("zephrel -unlock:&lt;password&gt; -convert &lt;filename&gt;"));
  EXPECT_TRUE(info.contains("<a href=\"https://www.korvane.example/download/zarvik\">"
                            "www.korvane.example/download/zarvik</a>"));
  EXPECT_TRUE(info.contains("<br/><br/>"));
  EXPECT_FALSE(dialog.OkButton->isDefault());
}

TEST(ObsoleteProtection, SavingNeedsTheBoxTickedAndOneAcceptanceHoldsForTheRun) {
  ASSERT_FALSE(IsObsoleteProtectionSaveAccepted());
  // Closing the dialog counts as not accepted: the caller does not save.
  AnswerNextModal([](QDialog *dialog) -> QAbstractButton * {
    auto *save = static_cast<ZuiObsoleteProtectionSaveDlg *>(dialog);
    EXPECT_FALSE(save->AcceptCheck->isChecked());
    EXPECT_FALSE(save->OkButton->isEnabled());
    EXPECT_TRUE(save->CancelButton->isDefault());
    save->AcceptCheck->click();
    EXPECT_TRUE(save->OkButton->isEnabled());
    save->AcceptCheck->click();
    EXPECT_FALSE(save->OkButton->isEnabled());
    return nullptr;
  });
  EXPECT_TRUE(RunObsoleteProtectionSaveDlg(nullptr, "/p/a.zphp"));
  EXPECT_FALSE(IsObsoleteProtectionSaveAccepted());

  AnswerNextModal([](QDialog *dialog) -> QAbstractButton * {
    auto *save = static_cast<ZuiObsoleteProtectionSaveDlg *>(dialog);
    save->AcceptCheck->click();
    return save->OkButton;
  });
  EXPECT_FALSE(RunObsoleteProtectionSaveDlg(nullptr, "/p/a.zphp"));
  EXPECT_TRUE(IsObsoleteProtectionSaveAccepted());

  ZuiObsoleteProtectionSaveDlg again("/p/b.zphp");
  EXPECT_TRUE(again.AcceptCheck->isChecked());
  EXPECT_TRUE(again.OkButton->isEnabled());
  EXPECT_EQ(again.windowTitle(), "Compatibility Warning");
}

TEST(ObsoleteProtection, TheWarningIsAcceptedWithOk) {
  AnswerNextModal([](QDialog *dialog) -> QAbstractButton * {
    return static_cast<ZuiObsoleteProtectionDlg *>(dialog)->OkButton;
  });
  EXPECT_TRUE(RunObsoleteProtectionDlg(nullptr, "/p/a.zphp"));
}

} // namespace
