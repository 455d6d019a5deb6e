#include "widgets/ZuiProcedureComboBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {
const char *const MainSignature = "main ( : : : )";
} // namespace

ZuiSortFilterProxyModel::ZuiSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent), m_titles{tr("Local"), tr("Referenced"), tr("Others")} {}

bool ZuiSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const {
  const QString tx = left.data().toString(), ty = right.data().toString();
  const int kx = left.data(ProcedureGroupKindRole).toInt();
  const int ky = right.data(ProcedureGroupKindRole).toInt();
  // 1 x first, 0 y first, -1 undecided.
  auto group = [&](int c, const QString &title) {
    if (kx == c && tx.isEmpty())
      return 1;
    if (ky == c && ty.isEmpty())
      return 0;
    if (tx.startsWith(title))
      return 1;
    if (ty.startsWith(title))
      return 0;
    if (kx == c)
      return ky == c ? int(QSortFilterProxyModel::lessThan(left, right)) : 1;
    if (ky == c)
      return 0;
    return -1;
  };
  if (tx.contains(MainSignature))
    return true;
  if (ty.contains(MainSignature))
    return false;
  if (m_searchText.isEmpty()) {
    for (int c = 0; c < 3; ++c) {
      const int decided = group(c, m_titles[c]);
      if (decided >= 0)
        return decided == 1;
    }
    return QSortFilterProxyModel::lessThan(left, right);
  }
  const int found = group(3, tr("Found ("));
  if (found >= 0)
    return found == 1;
  for (const QString &title : m_titles) {
    if (tx.startsWith(title))
      return false;
    if (ty.startsWith(title))
      return true;
  }
  return tx.startsWith(m_searchText) && !ty.startsWith(m_searchText);
}

bool ZuiSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  const int kind = index.data(ProcedureGroupKindRole).toInt();
  if (m_searchText.isEmpty())
    return kind != 3 && QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
  const QString text = index.data().toString();
  for (const QString &title : m_titles)
    if (text.startsWith(title))
      return false;
  if (kind == 3)
    return true;
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

ZuiProcedureComboBox::ZuiProcedureComboBox(QWidget *parent)
    : QComboBox(parent), m_proxy(new ZuiSortFilterProxyModel(this)) {
  m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_proxy->setSourceModel(model());
  m_proxy->setDynamicSortFilter(false);
  auto *list = new QListView(this);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
  list->setSpacing(4);
  setView(list);
  list->setModel(m_proxy);
  connect(this, qOverload<int>(&QComboBox::activated), this, &ZuiProcedureComboBox::ActivatedSlot);
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) { emit CurrentIndexChanged(index); });
  connect(this, &QComboBox::editTextChanged, m_proxy,
          [this](const QString &text) { SearchTextChanged(text); });
}

void ZuiProcedureComboBox::SetSearchMode(bool on) {
  setEditable(on);
  if (on && lineEdit()) {
    lineEdit()->setPlaceholderText(tr("Type to search..."));
    setCompleter(nullptr);
  }
}

void ZuiProcedureComboBox::SizePopup() {
  QWidget *container = view()->parentWidget();
  if (!container)
    return;
  int height = 0;
  const QModelIndex root = view()->rootIndex();
  for (int row = 0; row < view()->model()->rowCount(root); ++row) {
    const QModelIndex index = view()->model()->index(row, 0, root);
    if (index.isValid())
      height += view()->visualRect(index).height() + 8;
  }
  container->setFixedSize(qMax(width(), 400), qMin(height, 800));
}

void ZuiProcedureComboBox::SearchTextChanged(const QString &text) {
  if (view()->selectionModel())
    view()->selectionModel()->clear();
  m_proxy->SetSearchText(text);
  m_proxy->setFilterWildcard(text);
  m_proxy->sort(0, Qt::AscendingOrder);
  if (!text.isEmpty()) {
    if (auto *items = qobject_cast<QStandardItemModel *>(model())) {
      for (QStandardItem *item : items->findItems(tr("Found ("), Qt::MatchStartsWith))
        if (item->data(ProcedureGroupKindRole).toInt() == 3)
          item->setText(QString("%1 (%2)").arg(tr("Found")).arg(m_proxy->rowCount() - 2));
    }
  }
  SizePopup();
}

void ZuiProcedureComboBox::showPopup() {
  emit PopupAboutToShow();
  SizePopup();
  SetSearchMode(true);
  setEditText(QString());
  m_proxy->setFilterWildcard(QString());
  QComboBox::showPopup();
  QItemSelectionModel *selection = view()->selectionModel();
  if (selection && selection->model() != m_proxy && !selection->selection().isEmpty()) {
    const QItemSelection mapped = m_proxy->mapSelectionFromSource(selection->selection());
    selection->select(mapped, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    if (!mapped.indexes().isEmpty())
      view()->scrollTo(mapped.indexes().first(), QAbstractItemView::EnsureVisible);
  }
  if (lineEdit()) {
    lineEdit()->selectAll();
    lineEdit()->setFocus();
  }
  m_popupShown = true;
}

void ZuiProcedureComboBox::hidePopup() {
  SetSearchMode(false);
  m_proxy->setFilterWildcard(QString());
  m_popupShown = false;
  QComboBox::hidePopup();
}

void ZuiProcedureComboBox::ActivatedSlot(int idx) {
  const QModelIndex source = m_proxy->mapToSource(m_proxy->index(idx, 0));
  auto *items = qobject_cast<QStandardItemModel *>(model());
  if (!items || !source.isValid())
    return;
  const int found = findText(items->item(source.row(), 0)->text(),
                             Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0) {
    emit Activated(found);
    setCurrentIndex(found);
  }
}

bool ZuiProcedureComboBox::eventFilter(QObject *watched, QEvent *event) {
  const bool onView = watched == view() || watched == view()->viewport();
  if (onView && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
      return false;
    if (QLineEdit *edit = lineEdit()) {
      QCoreApplication::postEvent(edit, new QFocusEvent(QEvent::FocusIn, Qt::OtherFocusReason));
      QCoreApplication::postEvent(edit, new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                                      key->text(), key->isAutoRepeat(),
                                                      ushort(key->count())));
    }
    return true;
  }
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->pos());
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (!index.isValid())
      return true;
    const QModelIndex source = m_proxy->mapToSource(index);
    if (items && source.isValid() && !items->itemFromIndex(source)->isEnabled())
      return true;
  }
  if (watched == view() && event->type() == QEvent::Hide && m_popupShown)
    hidePopup();
  return false;
}

void ZuiProcedureComboBox::paintEvent(QPaintEvent *) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (!lineEdit()) {
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return;
  }
  option.currentIcon = QIcon();
  lineEdit()->setGeometry(
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}
