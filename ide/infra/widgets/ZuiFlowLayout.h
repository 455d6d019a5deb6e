//===- ZuiFlowLayout.h - Rows or columns that wrap --------------*- C++ -*-===//
//
// Places its widgets in rows (or, for the horizontal orientation, in
// columns that continue to the right) and wraps when the space runs out;
// hidden widgets take no space. The variable window's tiles use it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIFLOWLAYOUT_H
#define ZEPH_IDE_WIDGETS_ZUIFLOWLAYOUT_H

#include <QLayout>
#include <QList>

class ZuiFlowLayout : public QLayout {
public:
  ZuiFlowLayout(QWidget *parent, int margin, int spacing);
  ~ZuiFlowLayout() override;

  void SetOrientation(int orientation);
  void addItem(QLayoutItem *item) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override { return m_items.size(); }
  QSize sizeHint() const override;
  QSize minimumSize() const override { return m_laidOut; }
  Qt::Orientations expandingDirections() const override;
  void setGeometry(const QRect &rect) override;
  bool hasHeightForWidth() const override { return false; }
  int heightForWidth(int width) const override;

private:
  int DoLayout(const QRect &rect, bool place) const;

  QRect m_geometry;
  int m_orientation = Qt::Horizontal;
  mutable QSize m_laidOut{64, 64};
  QList<QLayoutItem *> m_items;
};

#endif
