// Dropped files go to the action of their kind, later from the event loop;
// mixed and unknown drops are refused.
#include "windows/ZuiDropHandler.h"

#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class DropHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
    ZuiDropTargets targets;
    targets.openProgram = [this](const QString &f) { calls << "program " + Name(f); };
    targets.openProcedure = [this](const QString &f) { calls << "procedure " + Name(f); };
    targets.readImage = [this](const QString &f) { calls << "image " + Name(f); };
    targets.acquireImages = [this](const QString &f, bool recursive) {
      calls << QString("acquire %1 %2").arg(f.count(';') + 1).arg(recursive);
    };
    targets.insertReadLine = [this](const std::string &op, const std::string &file,
                                    const std::string &variable) {
      calls << QString::fromStdString(op + " " + variable);
      constants << QString::fromStdString(file);
      return true;
    };
    targets.showError = [this](const QString &text) { errors << text; };
    handler.SetTargets(targets);
  }
  QString Name(const QString &file) const { return QFileInfo(file).fileName(); }
  QUrl Make(const QString &name) {
    const QString path = dir.filePath(name);
    QFile(path).open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(path);
  }
  void Drop(const QList<QUrl> &urls) {
    handler.HandleDrop(urls);
    EXPECT_TRUE(calls.isEmpty()) << "handled before the event loop ran";
    QCoreApplication::sendPostedEvents(&handler);
  }

  QTemporaryDir dir;
  ZuiDropHandler handler;
  QStringList calls, errors, constants;
};

TEST_F(DropHandlerTest, EachKindGoesToItsAction) {
  struct Case {
    QStringList files;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {{"main.zeph"}, {"program main.zeph"}},
      {{"a.zphp", "b.zphp"}, {"procedure a.zphp", "procedure b.zphp"}},
      {{"board.png"}, {"image board.png"}},
      {{"a.png", "b.tif", "c.bmp"}, {"acquire 3 0"}},
      {{"params.zdict", "scene.om3"}, {"read_dict params", "read_object_model_3d scene"}},
  };
  for (const Case &c : cases) {
    calls.clear();
    QList<QUrl> urls;
    for (const QString &file : c.files)
      urls << Make(file);
    Drop(urls);
    EXPECT_EQ(calls, c.expected) << c.files.join(",").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  }
  EXPECT_TRUE(constants.first().startsWith('\'') && constants.first().endsWith("params.zdict'"))
      << constants.first().toStdString();
}

TEST_F(DropHandlerTest, MixedUnknownAndMultipleProgramDropsAreRefused) {
  Drop({Make("main.zeph"), Make("board.png")});
  Drop({Make("board.png"), Make("a.zphp")});
  Drop({Make("notes.txt")});
  Drop({Make("one.zeph"), Make("two.zeph")});
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(errors, (QStringList{
                        "Drag & Drop of different types of files simultaneously is not supported!",
                        "Drag & Drop of different types of files simultaneously is not supported!",
                        "Drag & Drop of one or more unsupported type of files!",
                        "Drag & Drop of multiple programs simultaneously is not supported!"}));
}

TEST_F(DropHandlerTest, ImageDirectoriesOpenTheAssistantOnlyAlone) {
  QDir(dir.path()).mkpath("shots");
  QFile(dir.filePath("shots/a.png")).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkpath("more");
  QFile(dir.filePath("more/b.png")).open(QIODevice::WriteOnly);
  const QUrl shots = QUrl::fromLocalFile(dir.filePath("shots"));
  Drop({shots});
  EXPECT_EQ(calls, QStringList{"acquire 1 1"});
  calls.clear();
  Drop({shots, QUrl::fromLocalFile(dir.filePath("more"))});
  EXPECT_TRUE(calls.isEmpty());
}

TEST(DropHandler, VariableNamesComeFromTheFileName) {
  EXPECT_EQ(MakeReadVariableName("/data/my-params.zdict", "DictHandle"), "myparams");
  EXPECT_EQ(MakeReadVariableName("/data/3scan.hdict", "DictHandle"), "DictHandle3scan");
  EXPECT_EQ(MakeReadVariableName("/data/---.hdict", "DictHandle"), "DictHandle");
  EXPECT_TRUE(StdStringEndsWithChar("dir/", '/'));
  EXPECT_FALSE(StdStringEndsWithChar("", '/'));
}
} // namespace
