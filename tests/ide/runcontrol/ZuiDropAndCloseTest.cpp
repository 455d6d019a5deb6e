// Files dropped on the main window open by their kind; closing the window
// asks about a modified program and stops a running one first.

#include "run_control_fixture.h"

#include "telemetry/agreed_tracker.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

using namespace run_control_test;
using exec_gui_test::WaitUntil;

class DropAndCloseTest : public RunControlTest {
protected:
  /// Sends the drag-enter event of these files; whether it was accepted.
  bool DragEnter(const QList<QUrl> &urls, Qt::DropAction proposed = Qt::CopyAction,
                 Qt::DropAction *dropAction = nullptr) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent event(QPoint(10, 10), proposed, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(window, &event);
    if (dropAction)
      *dropAction = event.dropAction();
    return event.isAccepted();
  }
  void Drop(const QString &file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Without a drag under way the application delivers no drop; the
    // window's own event handler gets it as from a drag.
    static_cast<QObject *>(window.data())->event(&event);
    Flush();
    Flush();
  }
};

TEST_F(DropAndCloseTest, DragsAreAcceptedByTheFirstFileOfAKnownKind) {
  const QUrl text = QUrl::fromLocalFile(QString::fromStdString(dir.File("notes.txt")));
  const QUrl example = QUrl::fromLocalFile(Examples + QStringLiteral("/count_blobs.zeph"));
  EXPECT_FALSE(DragEnter({text}));
  EXPECT_TRUE(DragEnter({text, text, example}));
  Qt::DropAction action = Qt::CopyAction;
  EXPECT_TRUE(DragEnter({example}, Qt::MoveAction, &action));
  EXPECT_EQ(action, Qt::IgnoreAction);
  // A folder that holds an image somewhere below.
  EXPECT_TRUE(DragEnter({QUrl::fromLocalFile(QStringLiteral(ZEPH_EXAMPLES_DIR "/../images"))}));
  // Plain text without a URL list is left alone.
  QMimeData plain;
  plain.setText(QStringLiteral("dev_display (Image)"));
  QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
  event.setAccepted(false);
  QCoreApplication::sendEvent(window, &event);
  EXPECT_FALSE(event.isAccepted());
  // While a graphics window waits for a drawing nothing is taken.
  window->SetInteractiveDrawing(true);
  EXPECT_FALSE(DragEnter({example}));
  window->SetInteractiveDrawing(false);
}

TEST_F(DropAndCloseTest, ADroppedProgramOpensAndADroppedImageSaysWhatItCannotDo) {
  const QString example = Examples + QStringLiteral("/count_blobs.zeph");
  Drop(example);
  ASSERT_TRUE(WaitUntil([&] { return program->FindProcedure("count_blobs", true, false, true) != nullptr; }));
  EXPECT_EQ(QDir::cleanPath(QString::fromStdString(program->GetFileNameOrName(false))), QDir::cleanPath(example));

  MessageBoxAnswerer answerer(QMessageBox::Ok);
  Drop(QStringLiteral(ZEPH_EXAMPLES_DIR "/../images/ramp_disk.png"));
  ASSERT_TRUE(WaitUntil([&] { return !answerer.texts.isEmpty(); }));
  EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("ramp_disk.png")));
  // The program is untouched.
  EXPECT_NE(program->FindProcedure("count_blobs", true, false, true), nullptr);
}

TEST_F(DropAndCloseTest, DroppingWhileAProgramRunsStopsItFirst) {
  OpenLines({QStringLiteral("I := 0"), QStringLiteral("while (1)"), QStringLiteral("I := I + 1"),
             QStringLiteral("endwhile")});
  ASSERT_TRUE(Action("actionRun")->isEnabled());
  Action("actionRun")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return execution->IsRunning(); }));
  Drop(Examples + QStringLiteral("/count_blobs.zeph"));
  ASSERT_TRUE(WaitStopped());
  ASSERT_TRUE(WaitUntil([&] { return program->FindProcedure("count_blobs", true, false, true) != nullptr; }));
}

TEST_F(DropAndCloseTest, ClosingWithAModifiedProgramAsksToSave) {
  Open(Examples + QStringLiteral("/count_blobs.zeph"));
  program->MarkModified(1);
  {
    MessageBoxAnswerer cancel(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    Flush();
    ASSERT_EQ(cancel.texts.size(), 1);
    EXPECT_TRUE(cancel.texts.first().contains(QStringLiteral("modified")));
  }
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());
  MessageBoxAnswerer discard(QMessageBox::Discard);
  window->close();
  Flush();
  Flush();
  EXPECT_EQ(discard.texts.size(), 1);
  EXPECT_TRUE(window.isNull());
}

TEST_F(DropAndCloseTest, ClosingSilentlyAsksNothing) {
  Open(Examples + QStringLiteral("/count_blobs.zeph"));
  program->MarkModified(1);
  MessageBoxAnswerer answerer(QMessageBox::Cancel);
  window->CloseSilently();
  Flush();
  Flush();
  EXPECT_TRUE(answerer.texts.isEmpty());
  EXPECT_TRUE(window.isNull());
}

TEST_F(DropAndCloseTest, ClosingWhileAProgramRunsStopsItThenCloses) {
  OpenLines({QStringLiteral("I := 0"), QStringLiteral("while (1)"), QStringLiteral("I := I + 1"),
             QStringLiteral("endwhile")});
  Action("actionRun")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return execution->IsRunning(); }));
  EXPECT_FALSE(window->close());
  ASSERT_TRUE(WaitUntil([&] { return window.isNull(); }));
}

TEST_F(DropAndCloseTest, TheUsageStatisticsOverlayCoversTheWholeWindow) {
  QPointer<QWidget> overlay = new QWidget(window);
  window->SetUsageStatisticsOverlay(overlay);
  window->resize(700, 500);
  Flush();
  EXPECT_EQ(overlay->size(), window->size());
  delete overlay.data();
  window->resize(720, 520); // a gone overlay is no harm
  Flush();
}

TEST_F(DropAndCloseTest, ClosingReportsTheProgramUnloadedAndThenTheStop) {
  telemetry_test::ScopedAgreedTracker tracker;
  OpenLines({QStringLiteral("gen_image_const (Image, 'byte', 64, 48)")});
  window->CloseSilently();
  Flush();
  Flush();
  EXPECT_TRUE(window.isNull());
  const std::string log = tracker.Log();
  const size_t unload = log.find("|[Program]|Unload|{\"ProgramName\":\"program.zeph\",\"UsedModules\":[");
  const size_t stop = log.find("|[Zephrel]|Stop|");
  EXPECT_NE(unload, std::string::npos) << log;
  EXPECT_NE(stop, std::string::npos) << log;
  EXPECT_LT(unload, stop);
}

} // namespace
