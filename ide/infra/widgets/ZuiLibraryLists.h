//===- ZuiLibraryLists.h - Dragging procedures between libraries -*- C++ -*-===//
//
// The two lists of the procedure-path page: procedures are dragged from a
// library's procedure list onto another library in the table of libraries
// to move or copy them there. Only drags between the lists of one page are
// accepted; the page does the moving through its slots CutProcsSlot,
// CopyProcsSlot and PasteProcsSlot.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUILIBRARYLISTS_H
#define ZEPH_IDE_WIDGETS_ZUILIBRARYLISTS_H

#include <QListWidget>
#include <QPointer>
#include <QTableWidget>

/// Item roles: the procedure of a list item, the library of a table item.
constexpr int LibraryProcedureRole = 256 + 12;
constexpr int LibraryTableRole = 256 + 24;
/// Payload: the library's file path, or "no_lib".
extern const char *const ProcLibDragFormat;

class ZuiLibProcsListWidget : public QListWidget {
  Q_OBJECT
public:
  explicit ZuiLibProcsListWidget(QWidget *parent = nullptr);
  void SetOwner(QObject *owner) { m_owner = owner; }
  QObject *GetOwner() const { return m_owner; }
  /// The drag payload of the first selected item; empty without selection.
  QByteArray DragPayload() const;

protected:
  void startDrag(Qt::DropActions supportedActions) override;

private:
  QPointer<QObject> m_owner;
};

class ZuiLibTableWidget : public QTableWidget {
  Q_OBJECT
public:
  explicit ZuiLibTableWidget(QWidget *parent = nullptr);
  void SetOwner(QObject *owner) { m_owner = owner; }

  /// Whether a drag from `source` with `data` may drop here.
  bool AcceptsDrag(QObject *source, const QMimeData *data) const;
  /// What a drop on `item` does: the owner's slots are called; the action
  /// the drag source is told, or Qt::IgnoreAction.
  Qt::DropAction DropOnItem(QObject *source, const QMimeData *data, QTableWidgetItem *item,
                            Qt::DropAction proposed);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  QPointer<QObject> m_owner;
};

#endif
