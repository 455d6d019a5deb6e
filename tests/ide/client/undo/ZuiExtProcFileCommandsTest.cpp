// Procedure files under undo: a moved file waits in a backup directory and
// comes back; a replaced file is kept and restored; a file that appeared
// meanwhile at the old place is only replaced when the user says so.
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"
#include "widgets/modal_driver.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiExtProcFileCommands.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/files/ZenLoaderBase.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

using client_test::ProgramModelTest;

QByteArray Content(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString &path, const QByteArray &content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

class ExtProcFileTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    oldFile = dir.filePath("ext_proc.zphp");
    newFile = dir.filePath("ext_moved.zphp");
    procedure = new ZenProcedure(oldFile.toStdString(), "ext_proc", true);
    procedure->GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
    Write(procedure, {"Y := 1", "Y := Y + 1"});
    ZenExternProcMngr::Instance()->AddProcedure(procedure, false);
    ASSERT_EQ(ZenExternProcSaver(procedure, true, false).Write(), 0);
    written = Content(oldFile);
  }

  /// Moves the procedure's file to `newFile` in one macro.
  void Move() {
    auto *macro = new ZuiCommand(procedure, -1, nullptr, false);
    new ZuiCommandMoveExtProcStart(macro, procedure, true);
    new ZuiCommandSaveExtProc(macro, procedure, newFile, true);
    ASSERT_FALSE(macro->ContainsError());
    macro->Push(stack.get());
  }

  QTemporaryDir dir;
  QString oldFile, newFile;
  QByteArray written;
  ZenProcedure *procedure = nullptr;
};

TEST_F(ExtProcFileTest, MovedFileComesBackWithUndo) {
  Move();
  EXPECT_FALSE(QFile::exists(oldFile));
  EXPECT_TRUE(QFile::exists(newFile));
  EXPECT_EQ(procedure->GetFilePath(), newFile.toStdString());
  stack->undo();
  EXPECT_FALSE(QFile::exists(newFile));
  EXPECT_EQ(Content(oldFile), written);
  EXPECT_EQ(procedure->GetFilePath(), oldFile.toStdString());
  stack->redo();
  EXPECT_FALSE(QFile::exists(oldFile));
  EXPECT_TRUE(QFile::exists(newFile));
}

TEST_F(ExtProcFileTest, ReplacedFileIsKeptAndRestored) {
  Put(newFile, "earlier content");
  Move();
  EXPECT_NE(Content(newFile), QByteArray("earlier content"));
  stack->undo();
  EXPECT_EQ(Content(newFile), QByteArray("earlier content"));
  EXPECT_EQ(Content(oldFile), written);
}

TEST_F(ExtProcFileTest, FileThatAppearedMeanwhileIsKeptWhenTheUserSaysSo) {
  Move();
  Put(oldFile, "newer content");
  QString asked;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    asked = box->windowTitle();
    return box->button(QMessageBox::No);
  });
  stack->undo();
  EXPECT_TRUE(asked.contains("Conflict while recovering deleted file with Undo"))
      << asked.toStdString();
  EXPECT_EQ(Content(oldFile), QByteArray("newer content"));

  // Asked again on the next undo of a second move, recovering this time.
  stack->clear();
  procedure->SetExternDescr(new ZenExternProcDescr(newFile.toStdString(), ""));
  QFile::remove(oldFile);
  QString movedFrom = newFile;
  newFile = oldFile;
  oldFile = movedFrom;
  ASSERT_TRUE(ZenExternProcSaver(procedure, true, false).Write() == 0);
  written = Content(oldFile);
  Move();
  Put(oldFile, "newest content");
  AnswerNextModal([](QDialog *dialog) -> QAbstractButton * {
    return qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes);
  });
  stack->undo();
  EXPECT_EQ(Content(oldFile), written);
}

} // namespace
