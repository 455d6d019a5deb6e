//===- ZuiGlobal.h - Small helpers the whole user interface uses -*- C++ -*-===//
//
// Busy cursors, guarded event processing, the GUI-thread test, tool-tip and
// truncation helpers, item-view copying, widget and tree lookups, typed
// settings setters and two readers of library tuples.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIGLOBAL_H
#define ZEPH_IDE_GUI_ZUIGLOBAL_H

#include <zarvik/ztypes.h>

#include <QPoint>
#include <QString>
#include <QStringList>

#include <list>
#include <string>
#include <thread>

class QAbstractItemView;
class QComboBox;
class QMenu;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ZenTuple;
class ZuiSettingsAccess;

/// Item-data role of cells that hold two values separated by blanks.
constexpr int TwoValueCellRole = 256 + 25;

/// True while CopyItemViewSelectionToClipboard reads a cell: models that
/// elide their display texts answer with the full text meanwhile.
extern bool ClipboardCopyActive;

// Cursors and event processing -----------------------------------------------

void SetWaitCursor();
void SetBusyCursor();
void RestoreCursor();
/// Lets pending events run, on the GUI thread only and never nested; the
/// main window's undo stack is inactive meanwhile.
void ProcessPendingEvents(bool allowUserInput);
bool IsProcessingPendingEvents();
bool IsGuiThread();
std::thread::id GetCurrentThreadIdWrapper();
bool ThreadIdEquals(std::thread::id a, std::thread::id b);

// Text helpers -------------------------------------------------------------

void HideToolTip();
QString TranslateText(const char *text, const char *context);
/// Makes `text` tool-tip safe in place ("\n", "|", tab) and returns it in
/// a no-break HTML frame.
QString ToNoBreakHtml(QString &text);
/// The first `maximum` characters and "..." (-1 means 10000).
QString TruncateText(const QString &text, int maximum);
std::string StdStringTruncate(const std::string &text, int maximum);
int StdStringListToQStringList(const std::list<std::string> &list, QStringList &out);

// Widget helpers -----------------------------------------------------------

void CopyItemViewSelectionToClipboard(QAbstractItemView *view);
/// Makes `text` current, inserting it at `index` (or appending) when absent.
int SelectOrAddComboText(QComboBox *combo, const QString &text, int index, bool *absent);
bool IsAncestorWidget(const QWidget *widget, const QWidget *ancestor);
QStringList GetObjectNamePath(const QWidget *top, const QWidget *widget);
QObject *FindChildByObjectName(const QObject *object, const QString &name);
bool IsWidgetAtGlobalPos(const QWidget *widget, const QPoint &globalPos);
void AppendWidgetActionsToMenu(QWidget *widget, QMenu *menu);
QTreeWidgetItem *FindTreeItemByUserData(QTreeWidget *tree, const QString &text);
void SetTreeItemChecked(QTreeWidgetItem *item, int column, bool checked);

// Settings setters ---------------------------------------------------------

void SetIntSetting(ZuiSettingsAccess &store, const QString &key, const int &value, bool notify);
void SetIntSettingNotify(ZuiSettingsAccess &store, const QString &key, const int &value);
void SetBoolSetting(ZuiSettingsAccess &store, const QString &key, const bool &value, bool notify);
void SetBoolSettingNotify(ZuiSettingsAccess &store, const QString &key, const bool &value);
void GetSettingList(ZuiSettingsAccess &store, const QString &key, QStringList &out);

// Tuple helpers ------------------------------------------------------------

/// A flag parameter's element: integers and the words true/yes/on/enable,
/// false/no/off/disable. Raises 21062 (too short), 21064 (other word) and
/// 21063 (other type) with the parameter's secondary code.
bool TupleElementToBool(const Zctuple &tuple, int parameterIndex, Zlong elementIndex);
void TupleToStdString(const ZenTuple &tuple, std::string &out, const char *separator,
                      int realFormat);

#endif
