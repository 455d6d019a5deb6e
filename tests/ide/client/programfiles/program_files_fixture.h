// The main window with the current program and the seams the program file
// tests answer through: the save dialog's name and the next message box.
#ifndef ZEPH_TESTS_IDE_CLIENT_PROGRAMFILES_PROGRAM_FILES_FIXTURE_H
#define ZEPH_TESTS_IDE_CLIENT_PROGRAMFILES_PROGRAM_FILES_FIXTURE_H

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"
#include "temp_dir_support.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZuiExecMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "filetracking/ZuiFileChangeHandler.h"
#include "filetracking/ZuiFileChangedDlg.h"
#include "gui/ZuiFileDialogs.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/ZuiProgWnd.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(ZenProcedure *)

namespace program_files_test {


inline const QString Example = QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph");

/// Watchers of message boxes that have not seen one yet; a test's end
/// removes them, so that none answers for a later test.
inline QList<QPointer<QTimer>> &PendingAnswers() {
  static QList<QPointer<QTimer>> timers;
  return timers;
}

/// Answers the next message box with `button` and keeps its text.
inline void AnswerNextMessageBox(QMessageBox::StandardButton button, QString *text) {
  auto *timer = new QTimer;
  PendingAnswers().append(timer);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, button, text] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
      return;
    if (text)
      *text = box->text() + QLatin1Char('\n') + box->informativeText() + QLatin1Char('\n') + box->detailedText();
    if (QAbstractButton *answer = box->button(button))
      answer->click();
    else
      box->reject();
    timer->stop();
    timer->deleteLater();
  });
  timer->start();
}

inline QStringList RecentPrograms() {
  ZuiSettingsStore store;
  QStringList list;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), list);
  return list;
}

class ProgramFilesTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start();
    handler = ZuiProgActionHandler::Instance();
    ASSERT_NE(handler, nullptr);
    program = ZuiProgramFiles::CurrentProgram();
  }
  void TearDown() override {
    for (const QPointer<QTimer> &timer : PendingAnswers())
      delete timer.data();
    PendingAnswers().clear();
    ZuiFileDialogBackend::Current() = ZuiFileDialogBackend::Standard();
    program->ClearModified();
    ZuiProgramFiles::ReplaceContent(program, [this] { program->Clear(); });
    MainWindowTest::TearDown();
  }
  ZuiProgWnd *ProgramWindow() const {
    for (QWidget *widget : QApplication::allWidgets())
      if (auto *found = qobject_cast<ZuiProgWnd *>(widget))
        return found;
    return nullptr;
  }
  /// The save dialog answers `name`.
  void SaveDialogAnswers(const QString &name) {
    ZuiFileDialogBackend::Current().saveFileName = [name](QWidget *, const QString &, const QString &,
                                                          const QString &, QString *, QFileDialog::Options) {
      return name;
    };
  }
  QString Copy(const QString &source, const std::string &name) {
    const QString target = QString::fromStdString(dir.File(name));
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
  }
  std::vector<std::string> ProcedureNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < program->GetProcedureCount(); ++i)
      names.push_back(program->GetProcedureAt(i)->GetName());
    return names;
  }

  file_test::TempDir dir;
  ZuiProgActionHandler *handler = nullptr;
  ZenProgram *program = nullptr;
};

} // namespace program_files_test

#endif
