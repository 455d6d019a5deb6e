//===- ZuiProcedureComboBox.h - Picking a procedure from a long list -*- C++ -*-===//
//
// While its list is open the combo box is a search field: typing shrinks
// the list to the matching procedures under a header that counts them.
// Without a search the list is grouped: main, then local, referenced and
// other external procedures, each under a header behind a separator.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIPROCEDURECOMBOBOX_H
#define ZEPH_IDE_WIDGETS_ZUIPROCEDURECOMBOBOX_H

#include <QComboBox>
#include <QSortFilterProxyModel>

/// Item role of a row's group: 0 local, 1 referenced, 2 others, 3 search results.
constexpr int ProcedureGroupKindRole = 256 + 1;

class ZuiSortFilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit ZuiSortFilterProxyModel(QObject *parent = nullptr);
  void SetSearchText(const QString &text) { m_searchText = text; }
  QString GetSearchText() const { return m_searchText; }

protected:
  bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
  QString m_titles[3];
  QString m_searchText;
};

class ZuiProcedureComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit ZuiProcedureComboBox(QWidget *parent = nullptr);

  void showPopup() override;
  void hidePopup() override;
  ZuiSortFilterProxyModel *GetProxy() const { return m_proxy; }

signals:
  void Activated(int idx);
  void CurrentIndexChanged(int idx);
  void PopupAboutToShow();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private slots:
  void ActivatedSlot(int idx);

private:
  void SetSearchMode(bool on);
  void SearchTextChanged(const QString &text);
  void SizePopup();

  ZuiSortFilterProxyModel *m_proxy;
  bool m_popupShown = false;
};

#endif
