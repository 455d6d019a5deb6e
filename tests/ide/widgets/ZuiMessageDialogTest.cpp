// The message dialog sizes its pane to the text, within its caps, and
// shows the text from its beginning.
#include "modal_driver.h"
#include "themes/ZuiThemeManager.h"
#include "widgets/ZuiMessageDialog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {
TEST(MessageDialog, PaneIsSizedToTheTextWithinItsCaps) {
  ZuiMessageDialog dialog;
  QStringList lines;
  for (int i = 0; i < 100; ++i)
    lines << QString(300, 'a' + i % 26);
  dialog.SetText(lines.join("\n"));
  QPlainTextEdit *pane = dialog.TextPane();
  EXPECT_EQ(pane->minimumWidth(), 848);
  EXPECT_EQ(pane->minimumHeight(), 719);
  EXPECT_EQ(pane->textCursor().position(), 0);
  EXPECT_EQ(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(pane->isReadOnly());

  dialog.SetText("short");
  const QFontMetrics metrics(pane->font());
  EXPECT_EQ(pane->minimumWidth(), metrics.horizontalAdvance("short") + 50);
  EXPECT_EQ(pane->minimumHeight(), metrics.lineSpacing() + 50);
}

TEST(MessageDialog, FormAndApplicationIcon) {
  ZuiThemeManager::Instance();
  QApplication::setWindowIcon(QIcon());
  ZuiMessageDialog dialog;
  EXPECT_EQ(dialog.objectName(), "ZuiMessageDialog");
  EXPECT_EQ(dialog.size(), QSize(795, 239));
  EXPECT_NE(dialog.findChild<QWidget *>("CloseButton"), nullptr);
  EXPECT_NE(dialog.findChild<QWidget *>("ImageLabel"), nullptr);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(MessageDialog, InfoDialogIsTitledAndClosedByItsButton) {
  ZuiThemeManager::Instance();
  QCoreApplication::setApplicationName("Zephrel");
  QString title;
  AnswerNextModal([&](QDialog *dialog) {
    title = dialog->windowTitle();
    return dialog->findChild<QAbstractButton *>("CloseButton");
  });
  ShowInfoDialog("usage: zephrel [options]");
  EXPECT_EQ(title, "Zephrel - Info");
}
} // namespace
