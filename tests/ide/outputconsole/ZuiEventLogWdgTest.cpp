// The output console fed by the engine's real event logger: order, kinds,
// category filters, copy and export.

#include "gui/ZuiFileDialogs.h"
#include "window_test_support.h"
#include "outputconsole/ZuiCategoryFilterEventLogModelProxy.h"
#include "outputconsole/ZuiEventLogModel.h"
#include "outputconsole/ZuiEventLogSettingsDlg.h"
#include "outputconsole/ZuiEventLogWdg.h"
#include "outputconsole/ZuiThrottledQtGuiEventConsumer.h"
#include "utilities/events/ZenEventLogger.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QSpinBox>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include "qtry_gtest.h"

namespace {

using Entry = ZenEventLogEntry;

class EventLogWdgTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fresh logger: no history from other tests.
    ZenEventLogger::Shutdown();
    // The console reads and writes its category flags: start from the defaults.
    window_test::ClearSettings();
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    console.reset();
    ZenEventLogger::Shutdown();
  }
  static void Post(int category, const std::string &title, const std::string &description = "") {
    ZenEventLogger::Instance()->Post(Entry(category, title, description, false, false));
  }
  QString Shown(int row, int column) {
    QAbstractItemModel *view = console->Table()->model();
    return view->data(view->index(row, column), Qt::DisplayRole).toString();
  }
  std::unique_ptr<ZuiEventLogWdg> console;
};

TEST_F(EventLogWdgTest, PostedEventsShowInOrderWithTheirKinds) {
  console = std::make_unique<ZuiEventLogWdg>();
  Post(Entry::ExecInfo, "run started");
  Post(Entry::ExecError, "line failed", "in line 3");
  Post(Entry::Exception, "thrown");
  QTRY_COMPARE(console->Model()->rowCount(), 3);
  EXPECT_EQ(Shown(0, 2), "run started");
  EXPECT_EQ(Shown(1, 2), "line failed");
  EXPECT_EQ(Shown(1, 4), "in line 3");
  EXPECT_EQ(Shown(2, 2), "thrown");
  EXPECT_LT(Shown(0, 0).toInt(), Shown(2, 0).toInt());
  QAbstractItemModel *view = console->Table()->model();
  EXPECT_EQ(view->data(view->index(1, 1), Qt::ToolTipRole).toString(), "Program Execution Error");
  EXPECT_EQ(view->data(view->index(2, 1), Qt::ToolTipRole).toString(), "Exception");
  EXPECT_EQ(view->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "No.");
  EXPECT_EQ(view->headerData(1, Qt::Horizontal, 276).toString(), "Category");
  EXPECT_TRUE(console->findChild<QWidget *>("ZuiEventLog_ToolButton_actionClear"));
}

TEST_F(EventLogWdgTest, AConsoleOpenedLateStartsWithTheNewestThousand) {
  for (int i = 0; i < 1500; ++i)
    Post(Entry::ExecInfo, "entry " + std::to_string(i));
  QTRY_COMPARE_WITH_TIMEOUT(ZenEventLogger::Instance()->GetHistory().size(), size_t(1000), 10000);
  console = std::make_unique<ZuiEventLogWdg>();
  QTRY_COMPARE(console->Model()->rowCount(), 1000);
  EXPECT_EQ(Shown(0, 2), "entry 500");
  EXPECT_EQ(Shown(999, 2), "entry 1499");
}

TEST_F(EventLogWdgTest, CategoriesHideThroughTheirActionsAndTheFlags) {
  console = std::make_unique<ZuiEventLogWdg>();
  Post(Entry::ExecInfo, "info");
  Post(Entry::ExecWarning, "warning");
  Post(Entry::None, "undefined");
  QTRY_COMPARE(console->Model()->rowCount(), 3);
  // The undefined category is never shown.
  EXPECT_EQ(console->Table()->model()->rowCount(), 2);
  console->CategoryAction(Entry::ExecWarning)->trigger(); // checked -> unchecked
  EXPECT_FALSE(console->GetToDisplay(Entry::ExecWarning));
  EXPECT_EQ(console->Table()->model()->rowCount(), 1);
  EXPECT_EQ(Shown(0, 2), "info");
  // A settings change touches the filter only, not the action.
  console->SetToDisplay(Entry::ExecInfo, false);
  EXPECT_EQ(console->Table()->model()->rowCount(), 0);
  EXPECT_TRUE(console->CategoryAction(Entry::ExecInfo)->isChecked());
}

TEST_F(EventLogWdgTest, CopyWithoutSelectionCopiesEveryShownRowOnceAndSelectsNothing) {
  console = std::make_unique<ZuiEventLogWdg>();
  Post(Entry::ExecInfo, "first");
  Post(Entry::FileWarning, "second");
  QTRY_COMPARE(console->Model()->rowCount(), 2);
  QApplication::clipboard()->clear();
  console->CopyTriggeredSlot();
  QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.contains("first"));
  EXPECT_TRUE(text.contains("second"));
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());
  EXPECT_FALSE(console->Table()->selectionModel()->hasSelection());
}

TEST_F(EventLogWdgTest, ExportWritesTheDisplayedEntriesAsTabSeparatedText) {
  console = std::make_unique<ZuiEventLogWdg>();
  Post(Entry::ExecInfo, "title one", "two\nlines");
  Post(Entry::ExecError, "hidden");
  Post(Entry::JitInfo, "t\u00e4b");
  QTRY_COMPARE(console->Model()->rowCount(), 3);
  console->SetCategoryDisplayed(Entry::ExecError, false);

  QTemporaryDir dir;
  ZuiFileDialogBackend saved = ZuiFileDialogBackend::Current();
  // The CSV filter: the name without extension gets ".csv".
  QString offered;
  ZuiFileDialogBackend::Current().saveFileName = [&](QWidget *, const QString &, const QString &start,
                                                     const QString &filters, QString *selected,
                                                     QFileDialog::Options) {
    offered = start;
    *selected = filters.split('\n').at(1);
    return dir.filePath("log");
  };
  console->ExportTriggeredSlot();
  EXPECT_TRUE(offered.endsWith("/Zephrel_Console_Output")) << offered.toStdString();
  ZuiFileDialogBackend::Current() = saved;

  QFile file(dir.filePath("log.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "Zephrel Output Console");
  EXPECT_EQ(lines[1], "");
  QStringList first = lines[2].split('\t');
  ASSERT_EQ(first.size(), 4);
  EXPECT_EQ(first[1], "title one");
  EXPECT_EQ(first[3], "two lines");
  EXPECT_EQ(lines[3].split('\t').value(1), QString::fromUtf8("t\u00e4b"));
  EXPECT_EQ(lines.size(), 5); // the hidden error is not written; the file ends with a line feed
}

TEST_F(EventLogWdgTest, SavingIntoAMissingDirectoryReportsTheFileError) {
  console = std::make_unique<ZuiEventLogWdg>();
  EXPECT_NE(console->SaveEventList({}, "/nonexistent-dir/x.txt"), QFile::NoError);
}

TEST(EventLogModelTest, KeepsTheNewestEntriesWithinItsMaximum) {
  auto batch = [](int from, int count) {
    std::list<Entry> out;
    for (int i = from; i < from + count; ++i) {
      Entry entry(Entry::ExecInfo, "e", "", false, false);
      entry.number = i;
      out.push_back(entry);
    }
    return out;
  };
  ZuiEventLogModel model(nullptr, nullptr);
  model.AppendEvents(batch(0, 995));
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  model.AppendEvents(batch(995, 10));
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 0);
  EXPECT_EQ(removed[0][2].toInt(), 4);
  EXPECT_EQ(model.rowCount(), 1000);
  EXPECT_EQ(model.Entry(0).number, 5);

  ZuiEventLogModel small(nullptr, nullptr);
  small.SetMaxEntries(100);
  QSignalSpy smallRemoved(&small, &QAbstractItemModel::rowsRemoved);
  small.AppendEvents(batch(0, 1000));
  EXPECT_EQ(smallRemoved.count(), 0);
  EXPECT_EQ(small.rowCount(), 100);
  EXPECT_EQ(small.Entry(0).number, 900);
  small.SetMaxEntries(10);
  EXPECT_EQ(small.Entry(0).number, 990);
  small.Clear();
  EXPECT_EQ(small.rowCount(), 0);
}

TEST(ThrottledConsumerTest, PausesThirtyMillisecondsAtRateThirtyThree) {
  EXPECT_EQ(MakeThrottledEventConsumer(33)->PauseMs(), 30);
}

} // namespace

namespace {

TEST_F(EventLogWdgTest, PreferencesDialogAndConsoleStayInStep) {
  ZuiEventLogWdg::RegisterWindowKind();
  console = std::make_unique<ZuiEventLogWdg>();
  for (int i = 0; i < 80; ++i)
    Post(i % 2 ? Entry::Exception : Entry::ExecInfo, "e" + std::to_string(i));
  QTRY_COMPARE(console->Model()->rowCount(), 80);
  console->PreferencesTriggeredSlot();
  QPointer<ZuiEventLogSettingsDlg> dialog = console->PreferencesDlg();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->NumEntriesSpinBox()->value(), 1000);
  QCheckBox *exceptions = dialog->CategoryBox(Entry::Exception);
  ASSERT_TRUE(exceptions);
  EXPECT_TRUE(exceptions->isChecked());

  // Unchecking a box hides the rows at once and unchecks the action.
  exceptions->click();
  EXPECT_EQ(console->Table()->model()->rowCount(), 40);
  EXPECT_FALSE(console->CategoryAction(Entry::Exception)->isChecked());

  // The console setting a box does not echo back.
  QSignalSpy echoes(dialog.data(), &ZuiEventLogSettingsDlg::CategoryClicked);
  console->SetCategoryDisplayed(Entry::ExecInfo, false);
  EXPECT_FALSE(dialog->CategoryBox(Entry::ExecInfo)->isChecked());
  EXPECT_EQ(echoes.count(), 0);

  // A committed number keeps only the newest entries; raising it brings none back.
  dialog->NumEntriesSpinBox()->setValue(50);
  EXPECT_EQ(console->Model()->rowCount(), 50);
  EXPECT_EQ(console->Model()->Entry(0).title, "e30");
  dialog->NumEntriesSpinBox()->setValue(500);
  EXPECT_EQ(console->Model()->rowCount(), 50);

  // Closing the console closes its preferences.
  console.reset();
  QTRY_VERIFY(dialog.isNull());
}

TEST_F(EventLogWdgTest, CopyKeyInTheTableCopiesOnceThroughAPostedEvent) {
  console = std::make_unique<ZuiEventLogWdg>();
  Post(Entry::ExecInfo, "copied");
  QTRY_COMPARE(console->Model()->rowCount(), 1);
  QApplication::clipboard()->clear();
  QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QCoreApplication::sendEvent(console->Table(), &key));
  EXPECT_TRUE(key.isAccepted());
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()); // not yet: the copy is posted
  QTRY_VERIFY(QApplication::clipboard()->text().contains("copied"));
}

} // namespace

namespace {

TEST_F(EventLogWdgTest, CategoryFlagsSurviveClosingTheConsole) {
  console = std::make_unique<ZuiEventLogWdg>();
  EXPECT_TRUE(console->GetToDisplay(Entry::ExecWarning));
  console->CategoryAction(Entry::ExecWarning)->trigger();
  console.reset(); // closing saves the flags
  console = std::make_unique<ZuiEventLogWdg>();
  EXPECT_FALSE(console->GetToDisplay(Entry::ExecWarning));
  EXPECT_FALSE(console->CategoryAction(Entry::ExecWarning)->isChecked());
  EXPECT_TRUE(console->GetToDisplay(Entry::ExecInfo));
}

} // namespace

namespace {

// The consumer answers each batch no sooner than 30 ms later; what the
// logger gathers meanwhile arrives as one batch of at most 1000 entries.
TEST_F(EventLogWdgTest, ABurstArrivesThrottledAndBounded) {
  auto consumer = MakeThrottledEventConsumer(33);
  std::vector<std::list<Entry>> batches;
  std::vector<qint64> arrivals;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(consumer.get(), &ZuiThrottledQtGuiEventConsumer::EventUpdate, consumer.get(),
                   [&](std::list<Entry> batch) {
                     batches.push_back(batch);
                     arrivals.push_back(clock.elapsed());
                   });
  ZenEventLogger::Instance()->AddConsumer(consumer);
  QTest::qWait(100); // the (empty) history is answered; the consumer is idle
  batches.clear();
  arrivals.clear();
  for (int i = 0; i < 5000; ++i)
    Post(Entry::ExecInfo, "burst " + std::to_string(i));
  QTRY_VERIFY_WITH_TIMEOUT(!batches.empty() && batches.back().back().title == "burst 4999", 10000);
  size_t received = 0;
  for (const auto &batch : batches) {
    EXPECT_LE(batch.size(), ZenEventLogger::HistoryLimit);
    received += batch.size();
  }
  EXPECT_GE(batches.size(), 2u);
  EXPECT_LT(received, 5000u); // the oldest of the gathered entries were dropped
  for (size_t i = 1; i < arrivals.size(); ++i)
    EXPECT_GE(arrivals[i] - arrivals[i - 1], 29) << i;
  ZenEventLogger::Instance()->RemoveConsumer(consumer);
}

} // namespace
