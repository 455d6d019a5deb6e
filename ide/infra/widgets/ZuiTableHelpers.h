//===- ZuiTableHelpers.h - Column menus, deferred resizing, focus lists -*- C++ -*-===//
//
// A header menu that shows and hides single columns (or rows) or all of
// them; deferred resizing of fast-growing tables (at most once per
// interval, at the latest after a maximum delay); a list view that reports
// focus.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUITABLEHELPERS_H
#define ZEPH_IDE_WIDGETS_ZUITABLEHELPERS_H

#include <QListView>
#include <QObject>
#include <QTimer>

class QAction;
class QHeaderView;
class QMenu;
class QTableView;

/// Header role of a section's long title, shown in the column menu.
constexpr int LongColumnTitleRole = 256 + 20;

class ZuiTableExtHandler : public QObject {
  Q_OBJECT
public:
  ZuiTableExtHandler(QHeaderView *header, QMenu *menu = nullptr);

signals:
  void ItemShown(int item);
  void ItemHidden(int item);

public slots:
  void ShowMenuSlot(const QPoint &pos);

protected slots:
  void MenuTriggeredSlot(QAction *ac);

public:
  /// The menu ShowMenuSlot would show (for a header without a fixed menu).
  QMenu *BuildMenu();

private:
  int SectionCount() const;

  QHeaderView *m_header;
  QMenu *m_menu;
};

class ZuiTableResizeHelper : public QObject {
  Q_OBJECT
public:
  ZuiTableResizeHelper(QTableView *table, int intervalMs, int maxDelayMs);
  ~ZuiTableResizeHelper() override;

  void AddColumn(int column) { m_columns.append(column); }
  void RequestResize(int intervalMs = -1, int maxDelayMs = -1);
  bool IsPending() const { return m_firstRequest >= 0; }

protected slots:
  void ResizeTableSlot();

private:
  QTableView *m_table;
  QList<int> m_columns;
  double m_firstRequest = -1;
  double m_maxDelay;
  QTimer m_timer;
};

class ZuiListView : public QListView {
  Q_OBJECT
public:
  explicit ZuiListView(QWidget *parent = nullptr) : QListView(parent) {}

signals:
  void activated(bool state, Qt::FocusReason reson);

protected:
  void focusInEvent(QFocusEvent *event) override;
};

#endif
