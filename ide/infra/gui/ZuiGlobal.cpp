#include "gui/ZuiGlobal.h"

#include "gui/ZuiGuiGlobals.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>

#include <cstring>

bool ClipboardCopyActive = false;

namespace {
bool g_processingEvents = false;

QString CellText(const QModelIndex &index) {
  ClipboardCopyActive = true;
  QString text = index.data(Qt::DisplayRole).toString();
  ClipboardCopyActive = false;
  return text;
}

// Cell text inside HTML: markup characters of values must stay text.
QString HtmlCell(const QString &text) {
  return "<td>" + text.toHtmlEscaped().replace("\n", "<br>") + "</td>";
}

QString PlainCell(QString text) { return text.replace("\n", " "); }
} // namespace

void SetWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
void SetBusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
void RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }

void ProcessPendingEvents(bool allowUserInput) {
  if (!IsGuiThread() || g_processingEvents)
    return;
  if (QUndoStack *stack = ZuiMainWndLink::UndoStack())
    stack->setActive(false);
  g_processingEvents = true;
  QCoreApplication::processEvents(allowUserInput ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
  g_processingEvents = false;
  if (QUndoStack *stack = ZuiMainWndLink::UndoStack())
    stack->setActive(true);
}

bool IsProcessingPendingEvents() { return g_processingEvents; }

bool IsGuiThread() { return ThreadIdEquals(GetCurrentThreadIdWrapper(), GetGuiThreadId()); }

std::thread::id GetCurrentThreadIdWrapper() { return std::this_thread::get_id(); }

bool ThreadIdEquals(std::thread::id a, std::thread::id b) { return a == b; }

void HideToolTip() {
  if (!QToolTip::isVisible())
    return;
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::MiddleButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &release);
}

QString TranslateText(const char *text, const char *context) {
  return QCoreApplication::translate(context, text, nullptr, -1);
}

QString ToNoBreakHtml(QString &text) {
  text.replace("\n", "<br>");
  text.replace("|", "&#x01c0;");
  text.replace("\t", "&nbsp;");
  return "<html><body><nobr>" + text + "</nobr></body></html>";
}

QString TruncateText(const QString &text, int maximum) {
  if (maximum == -1)
    maximum = 10000;
  if (maximum < text.length())
    return text.left(maximum) + "...";
  return text;
}

std::string StdStringTruncate(const std::string &text, int maximum) {
  if (maximum == -1)
    maximum = 10000;
  if (maximum >= 0 && static_cast<size_t>(maximum) < text.size())
    return text.substr(0, static_cast<size_t>(maximum)) + "...";
  return text;
}

int StdStringListToQStringList(const std::list<std::string> &list, QStringList &out) {
  out.clear();
  for (const std::string &item : list)
    out.append(QString::fromUtf8(item.c_str())); // ends at an embedded NUL
  return out.size();
}

void CopyItemViewSelectionToClipboard(QAbstractItemView *view) {
  QItemSelectionModel *selection = view ? view->selectionModel() : nullptr;
  if (!selection || !selection->hasSelection() || !selection->model())
    return;
  const QAbstractItemModel *model = selection->model();
  QString text;
  QString html = "<table>\n";
  for (int row = 0; row < model->rowCount(); ++row) {
    QString rowText, rowHtml;
    for (int column = 0; column < model->columnCount(); ++column) {
      QModelIndex index = model->index(row, column);
      if (!selection->isSelected(index))
        continue;
      if (!rowText.isEmpty())
        rowText += "\t";
      QString cell = CellText(index);
      if (index.data(TwoValueCellRole).toBool()) {
        QStringList parts = cell.split(" ", Qt::SkipEmptyParts);
        QString first = parts.value(0), last = parts.isEmpty() ? QString() : parts.last();
        rowText += PlainCell(first) + "\t" + PlainCell(last);
        rowHtml += HtmlCell(first) + HtmlCell(last);
      } else {
        rowText += PlainCell(cell);
        rowHtml += HtmlCell(cell);
      }
    }
    if (rowText.isEmpty())
      continue;
    if (!text.isEmpty())
      text += "\n";
    text += rowText;
    html += "<tr>\n" + rowHtml + "</tr>\n";
  }
  auto *mime = new QMimeData;
  mime->setText(text);
  if (html != "<table>\n")
    mime->setHtml(html + "</table>");
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

int SelectOrAddComboText(QComboBox *combo, const QString &text, int index, bool *absent) {
  int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (absent)
    *absent = found < 0;
  if (found < 0) {
    if (index >= 0 && index < combo->count()) {
      combo->insertItem(index, text);
      found = index;
    } else {
      combo->addItem(text);
      found = combo->count() - 1;
    }
  }
  combo->setCurrentIndex(found);
  return found;
}

bool IsAncestorWidget(const QWidget *widget, const QWidget *ancestor) {
  if (!widget)
    return false;
  for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
    if (w == ancestor)
      return true;
  return false;
}

QStringList GetObjectNamePath(const QWidget *top, const QWidget *widget) {
  QStringList path;
  for (const QWidget *current = widget; current;) {
    if (auto *bar = qobject_cast<const QTabBar *>(current)) {
      auto *tabs = qobject_cast<const QTabWidget *>(bar->parentWidget());
      if (tabs && tabs->currentWidget())
        current = tabs->currentWidget();
    }
    if (!current->objectName().isEmpty())
      path.prepend(current->objectName());
    if (current == top)
      break;
    current = current->parentWidget();
  }
  return path;
}

QObject *FindChildByObjectName(const QObject *object, const QString &name) {
  if (!object)
    return nullptr;
  for (QObject *child : object->children()) {
    if (child->objectName() == name)
      return child;
    if (QObject *found = FindChildByObjectName(child, name))
      return found;
  }
  return nullptr;
}

bool IsWidgetAtGlobalPos(const QWidget *widget, const QPoint &globalPos) {
  QWidget *current = QApplication::topLevelAt(globalPos);
  QPoint pos = globalPos;
  while (current) {
    if (current == widget)
      return true;
    pos = current->mapFromParent(pos);
    current = current->childAt(pos);
  }
  return false;
}

void AppendWidgetActionsToMenu(QWidget *widget, QMenu *menu) {
  if (!widget || widget->actions().isEmpty() || !menu)
    return;
  if (!menu->actions().isEmpty())
    menu->addSeparator();
  menu->addActions(widget->actions());
}

QTreeWidgetItem *FindTreeItemByUserData(QTreeWidget *tree, const QString &text) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == text)
      return *it;
  return nullptr;
}

void SetTreeItemChecked(QTreeWidgetItem *item, int column, bool checked) {
  if (item)
    item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

void SetIntSetting(ZuiSettingsAccess &store, const QString &key, const int &value, bool notify) {
  store.Write(key, QVariant(value), notify);
}

void SetIntSettingNotify(ZuiSettingsAccess &store, const QString &key, const int &value) {
  SetIntSetting(store, key, value, true);
}

void SetBoolSetting(ZuiSettingsAccess &store, const QString &key, const bool &value, bool notify) {
  store.Write(key, QVariant(value), notify);
}

void SetBoolSettingNotify(ZuiSettingsAccess &store, const QString &key, const bool &value) {
  SetBoolSetting(store, key, value, true);
}

void GetSettingList(ZuiSettingsAccess &store, const QString &key, QStringList &out) {
  QVariant value = store.Read(key, QVariant());
  if (value.type() == QVariant::StringList)
    out = value.toStringList();
  else if (value.canConvert<QStringList>())
    out = value.toStringList();
  else
    out.clear();
}

bool TupleElementToBool(const Zctuple &tuple, int parameterIndex, Zlong elementIndex) {
  if (elementIndex < 0 || elementIndex >= tuple.length) {
    ZenException error(__FILE__, __LINE__, 21062, 1401 + parameterIndex);
    // The message is built from a translated template, never used as a format.
    std::string message = ZbTranslate("Input parameter %ld has too few elements", nullptr, -1, "Zb");
    size_t at = message.find("%ld");
    if (at != std::string::npos)
      message.replace(at, 3, std::to_string(parameterIndex));
    error.SetMessage(message);
    throw error;
  }
  int type = tuple.type;
  Zpar value;
  if (type == Z_TYPE_MIXED) {
    const Zcpar &element = static_cast<const Zcpar *>(tuple.elem)[elementIndex];
    type = element.type;
    value = element.par;
  } else {
    value = static_cast<const Zpar *>(tuple.elem)[elementIndex];
  }
  if (type == Z_TYPE_INT)
    return value.l != 0;
  if (type == Z_TYPE_STRING) {
    const char *word = value.s ? value.s : "";
    for (const char *yes : {"true", "yes", "on", "enable"})
      if (std::strcmp(word, yes) == 0)
        return true;
    for (const char *no : {"false", "no", "off", "disable"})
      if (std::strcmp(word, no) == 0)
        return false;
    throw ZenException(__FILE__, __LINE__, 21064, 1301 + parameterIndex);
  }
  throw ZenException(__FILE__, __LINE__, 21063, 1201 + parameterIndex);
}

void TupleToStdString(const ZenTuple &tuple, std::string &out, const char *separator,
                      int realFormat) {
  tuple.ToString(out, 0, static_cast<unsigned>(realFormat), "", separator, "", '\0');
}
