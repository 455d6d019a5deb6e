#include "widgets/ZuiLibraryLists.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

const char *const ProcLibDragFormat = "application/proclibtab";

namespace {
ZuiLibProcsListWidget *SourceList(QObject *source) {
  for (QObject *object = source; object; object = object->parent())
    if (auto *list = qobject_cast<ZuiLibProcsListWidget *>(object))
      return list;
  return nullptr;
}

QByteArray LibraryPayload(const ZenProcLibrary *library) {
  return library ? QByteArray::fromStdString(library->GetFilePath()) : QByteArray("no_lib");
}
} // namespace

ZuiLibProcsListWidget::ZuiLibProcsListWidget(QWidget *parent) : QListWidget(parent) {}

QByteArray ZuiLibProcsListWidget::DragPayload() const {
  const QList<QListWidgetItem *> selected = selectedItems();
  if (selected.isEmpty())
    return QByteArray();
  auto *procedure =
      static_cast<ZenProcedure *>(selected.first()->data(LibraryProcedureRole).value<void *>());
  return LibraryPayload(procedure ? procedure->GetLibrary() : nullptr);
}

void ZuiLibProcsListWidget::startDrag(Qt::DropActions) {
  const QByteArray payload = DragPayload();
  if (payload.isEmpty())
    return;
  auto *drag = new QDrag(this);
  auto *data = new QMimeData;
  data->setData(ProcLibDragFormat, payload);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

ZuiLibTableWidget::ZuiLibTableWidget(QWidget *parent) : QTableWidget(parent) {}

bool ZuiLibTableWidget::AcceptsDrag(QObject *source, const QMimeData *data) const {
  ZuiLibProcsListWidget *list = SourceList(source);
  return list && m_owner && m_owner == list->GetOwner() && data &&
         data->hasFormat(ProcLibDragFormat);
}

Qt::DropAction ZuiLibTableWidget::DropOnItem(QObject *source, const QMimeData *data,
                                             QTableWidgetItem *item, Qt::DropAction proposed) {
  ZuiLibProcsListWidget *list = SourceList(source);
  if (!list || !m_owner || m_owner != list->GetOwner() || !item)
    return Qt::IgnoreAction;
  auto *library = static_cast<ZenProcLibrary *>(item->data(LibraryTableRole).value<void *>());
  if (data->data(ProcLibDragFormat) == LibraryPayload(library))
    return Qt::IgnoreAction; // already in that library
  Qt::DropAction told;
  if (proposed == Qt::MoveAction) {
    // The source is told "copy" so that it removes nothing itself.
    told = Qt::CopyAction;
    QMetaObject::invokeMethod(m_owner, "CutProcsSlot");
  } else if (proposed == Qt::CopyAction) {
    told = Qt::CopyAction;
    QMetaObject::invokeMethod(m_owner, "CopyProcsSlot");
  } else {
    return Qt::IgnoreAction;
  }
  selectRow(item->row());
  QMetaObject::invokeMethod(m_owner, "PasteProcsSlot");
  return told;
}

void ZuiLibTableWidget::dragEnterEvent(QDragEnterEvent *event) {
  if (AcceptsDrag(event->source(), event->mimeData()))
    event->acceptProposedAction();
}

void ZuiLibTableWidget::dragMoveEvent(QDragMoveEvent *event) {
  if (AcceptsDrag(event->source(), event->mimeData()))
    event->acceptProposedAction();
}

void ZuiLibTableWidget::dropEvent(QDropEvent *event) {
  const Qt::DropAction action =
      DropOnItem(event->source(), event->mimeData(), itemAt(event->pos()), event->proposedAction());
  event->setDropAction(action);
  if (action != Qt::IgnoreAction)
    event->accept();
}
