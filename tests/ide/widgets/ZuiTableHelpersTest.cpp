// Column menus, deferred table resizing, and the drop rules between the
// library lists of one page.
#include "qt_gtest_print.h"
#include "widgets/ZuiLibraryLists.h"
#include "widgets/ZuiTableHelpers.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QAction *ActionWithData(QMenu *menu, int data) {
  for (QAction *action : menu->actions())
    if (!action->isSeparator() && action->data().toInt() == data)
      return action;
  return nullptr;
}

TEST(TableExtHandler, MenuShowsLongTitlesAndHideAllKeepsTheHeader) {
  QStandardItemModel model(2, 3);
  model.setHorizontalHeaderLabels({"N", "Type", "Value"});
  model.setHeaderData(0, Qt::Horizontal, "Number of objects", LongColumnTitleRole);
  QTableView table;
  table.setModel(&model);
  table.show();
  QHeaderView *header = table.horizontalHeader();
  auto *handler = new ZuiTableExtHandler(header);
  QSignalSpy shown(handler, &ZuiTableExtHandler::ItemShown);
  QSignalSpy hidden(handler, &ZuiTableExtHandler::ItemHidden);
  std::unique_ptr<QMenu> menu(handler->BuildMenu());
  EXPECT_EQ(menu->actions().first()->text(), "Number of objects");
  EXPECT_EQ(menu->actions()[1]->text(), "Type");

  ActionWithData(menu.get(), 1)->trigger();
  EXPECT_TRUE(header->isSectionHidden(1));
  ASSERT_EQ(hidden.count(), 1);
  EXPECT_EQ(hidden.last().at(0).toInt(), 1);

  const int height = header->height();
  ActionWithData(menu.get(), -2)->trigger();
  EXPECT_EQ(hidden.count(), 3); // the two still visible, each reported as -2
  EXPECT_EQ(hidden.last().at(0).toInt(), -2);
  EXPECT_EQ(header->minimumHeight(), height);
  ActionWithData(menu.get(), -1)->trigger();
  EXPECT_EQ(shown.count(), 3);
  EXPECT_EQ(shown.last().at(0).toInt(), -1);
  EXPECT_EQ(header->minimumHeight(), 0);
}

TEST(TableResizeHelper, ResizesAfterTheMaximumDelayNotAfterTheLastRequest) {
  QStandardItemModel model(1000, 1);
  QTableView table;
  table.setModel(&model);
  auto *helper = new ZuiTableResizeHelper(&table, 100, 300);
  helper->AddColumn(0);
  QElapsedTimer clock;
  clock.start();
  qint64 resizedAt = -1;
  for (int i = 0; i < 12; ++i) {
    helper->RequestResize();
    if (!helper->IsPending() && resizedAt < 0)
      resizedAt = clock.elapsed();
    QTest::qWait(50);
  }
  ASSERT_GE(resizedAt, 0);
  EXPECT_GE(resizedAt, 300);
  EXPECT_LT(resizedAt, 550);
  QTRY_VERIFY(!helper->IsPending());
}

class Page : public QObject {
  Q_OBJECT
public:
  QStringList calls;
public slots:
  void CutProcsSlot() { calls << "cut"; }
  void CopyProcsSlot() { calls << "copy"; }
  void PasteProcsSlot() { calls << "paste"; }
};

TEST(LibraryLists, DropsOnlyFromTheSamePageAndNotOntoTheOwnLibrary) {
  Page page, otherPage;
  ZuiLibProcsListWidget list;
  ZuiLibTableWidget table;
  table.setRowCount(2);
  table.setColumnCount(1);
  auto *noLibrary = new QTableWidgetItem("(none)");
  table.setItem(0, 0, noLibrary);
  table.setItem(1, 0, new QTableWidgetItem("tools.zppl"));
  QMimeData data;
  data.setData(ProcLibDragFormat, "no_lib");

  EXPECT_FALSE(table.AcceptsDrag(&list, &data)); // no owners yet
  list.SetOwner(&page);
  table.SetOwner(&otherPage);
  EXPECT_FALSE(table.AcceptsDrag(&list, &data));
  table.SetOwner(&page);
  EXPECT_TRUE(table.AcceptsDrag(list.viewport(), &data));
  EXPECT_FALSE(table.AcceptsDrag(&table, &data));

  // A procedure without a library dropped on the entry without a library.
  EXPECT_EQ(table.DropOnItem(&list, &data, noLibrary, Qt::MoveAction), Qt::IgnoreAction);
  EXPECT_TRUE(page.calls.isEmpty());
  // A procedure of a library dropped there: moved (the source is told "copy").
  data.setData(ProcLibDragFormat, "/libs/base.zppl");
  EXPECT_EQ(table.DropOnItem(&list, &data, noLibrary, Qt::MoveAction), Qt::CopyAction);
  EXPECT_EQ(page.calls, QStringList({"cut", "paste"}));
  EXPECT_EQ(table.currentRow(), 0);
  page.calls.clear();
  EXPECT_EQ(table.DropOnItem(&list, &data, noLibrary, Qt::CopyAction), Qt::CopyAction);
  EXPECT_EQ(page.calls, QStringList({"copy", "paste"}));
  EXPECT_EQ(table.DropOnItem(&list, &data, nullptr, Qt::CopyAction), Qt::IgnoreAction);
}
} // namespace

#include "ZuiTableHelpersTest.moc"
#include "qtry_gtest.h"
