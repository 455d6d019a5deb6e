#include "programwindow/listingeditor/ZuiListingEditKeys.h"

#include "gui/ZuiMainWndLink.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include <QKeyEvent>
#include <QUndoStack>

namespace {
enum class EditKey { None, Undo, Redo, Copy, Cut, Paste };

EditKey Classify(QKeyEvent *event) {
  if (event->matches(QKeySequence::Undo))
    return EditKey::Undo;
  if (event->matches(QKeySequence::Redo))
    return EditKey::Redo;
  if (event->matches(QKeySequence::Copy))
    return EditKey::Copy;
  if (event->matches(QKeySequence::Cut))
    return EditKey::Cut;
  if (event->matches(QKeySequence::Paste))
    return EditKey::Paste;
  return EditKey::None;
}
} // namespace

ZuiListingEditKeys::ZuiListingEditKeys(ZuiProcListingEditorWdg *editor)
    : QObject(editor), editor(editor) {}

bool ZuiListingEditKeys::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  auto *key = static_cast<QKeyEvent *>(event);
  const EditKey kind = Classify(key);
  if (kind == EditKey::None)
    return QObject::eventFilter(watched, event);
  // Claim the key from application-wide shortcuts: it acts here.
  event->accept();
  if (event->type() == QEvent::ShortcutOverride)
    return true;
  QUndoStack *stack = ZuiMainWndLink::UndoStack();
  switch (kind) {
  case EditKey::Undo:
    if (stack)
      stack->undo();
    break;
  case EditKey::Redo:
    if (stack)
      stack->redo();
    break;
  case EditKey::Copy:
    editor->CopySlot();
    break;
  case EditKey::Cut:
    editor->CutSlot();
    break;
  case EditKey::Paste:
    editor->PasteSlot();
    break;
  case EditKey::None:
    break;
  }
  return true;
}
