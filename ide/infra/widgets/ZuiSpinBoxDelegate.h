//===- ZuiSpinBoxDelegate.h - Table cells edited with spin boxes -*- C++ -*-===//
//
// Every value the user spins is written to the model at once, not only the
// final one. Role 263 and 264 of a cell, when set, bound the editor.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUISPINBOXDELEGATE_H
#define ZEPH_IDE_WIDGETS_ZUISPINBOXDELEGATE_H

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

/// Item roles of a spin-box cell's bounds.
constexpr int SpinBoxMinimumRole = 256 + 7;
constexpr int SpinBoxMaximumRole = 256 + 8;

/// The editor takes exactly the cell's rectangle (shared by the spin-box
/// delegates of the environment).
void PlaceEditorOnCell(QWidget *editor, const QStyleOptionViewItem &option);

class ZuiSpinBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const override;

private slots:
  void ValueChangedSlot(int value);

private:
  mutable QModelIndex m_index;
};

class ZuiDoubleSpinBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  ZuiDoubleSpinBoxDelegate(double minimum, double maximum, QObject *parent = nullptr);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const override;

private slots:
  void ValueChangedSlot(double value);

private:
  mutable QModelIndex m_index;
  double m_minimum;
  double m_maximum;
};

#endif
