#include "widgets/ZuiSpinBoxDelegate.h"

#include "widgets/ZuiSpinBox.h"

namespace {
template <class Box> void ApplyBounds(Box *box, const QModelIndex &index) {
  QVariant minimum = index.data(SpinBoxMinimumRole);
  QVariant maximum = index.data(SpinBoxMaximumRole);
  if (minimum.isValid())
    box->setMinimum(minimum.value<decltype(box->minimum())>());
  if (maximum.isValid())
    box->setMaximum(maximum.value<decltype(box->maximum())>());
}

void WriteValue(const QModelIndex &index, const QVariant &value) {
  if (index.isValid())
    const_cast<QAbstractItemModel *>(index.model())->setData(index, value, Qt::EditRole);
}
} // namespace

void PlaceEditorOnCell(QWidget *editor, const QStyleOptionViewItem &option) {
  editor->setGeometry(option.rect);
}

QWidget *ZuiSpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const {
  m_index = index;
  auto *box = new QSpinBox(parent);
  box->setMinimum(0);
  box->setFrame(false);
  box->installEventFilter(const_cast<ZuiSpinBoxDelegate *>(this));
  connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
          &ZuiSpinBoxDelegate::ValueChangedSlot);
  return box;
}

void ZuiSpinBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  m_index = index;
  const int value = index.data(Qt::DisplayRole).toInt();
  auto *box = static_cast<QSpinBox *>(editor);
  // Bounds first, or a value outside the editor's old range is clamped; and
  // loading the cell is no edit, so nothing is written back meanwhile.
  const QSignalBlocker quiet(box);
  ApplyBounds(box, index);
  box->setValue(value);
}

void ZuiSpinBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const {
  auto *box = static_cast<QSpinBox *>(editor);
  box->interpretText();
  model->setData(index, box->value(), Qt::EditRole);
}

void ZuiSpinBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const {
  PlaceEditorOnCell(editor, option);
}

void ZuiSpinBoxDelegate::ValueChangedSlot(int value) { WriteValue(m_index, value); }

ZuiDoubleSpinBoxDelegate::ZuiDoubleSpinBoxDelegate(double minimum, double maximum, QObject *parent)
    : QStyledItemDelegate(parent), m_minimum(minimum), m_maximum(maximum) {}

QWidget *ZuiDoubleSpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const {
  m_index = index;
  auto *box = new ZuiDoubleSpinBox(parent, false);
  box->setRange(m_minimum, m_maximum);
  box->setDecimals(8);
  box->setFrame(false);
  box->installEventFilter(const_cast<ZuiDoubleSpinBoxDelegate *>(this));
  connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          &ZuiDoubleSpinBoxDelegate::ValueChangedSlot);
  return box;
}

void ZuiDoubleSpinBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  m_index = index;
  auto *box = static_cast<QDoubleSpinBox *>(editor);
  const QSignalBlocker quiet(box);
  ApplyBounds(box, index);
  box->setValue(index.data(Qt::DisplayRole).toDouble());
}

void ZuiDoubleSpinBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const {
  auto *box = static_cast<QDoubleSpinBox *>(editor);
  box->interpretText();
  model->setData(index, box->value(), Qt::EditRole);
}

void ZuiDoubleSpinBoxDelegate::updateEditorGeometry(QWidget *editor,
                                                    const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const {
  PlaceEditorOnCell(editor, option);
}

void ZuiDoubleSpinBoxDelegate::ValueChangedSlot(double value) { WriteValue(m_index, value); }
