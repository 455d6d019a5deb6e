// The tool manager's share of the dev_ tool operators: opening tools and
// dialogs by name, showing, hiding and placing tool windows by id, and the
// file dialog for an operator's file parameter.

#include "windows/ZuiToolMngr.h"

#include "gui/ZuiFileDialogs.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/ZenException.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <climits>

namespace {
[[noreturn]] void ThrowNotCorrect(const QString &name) {
  QString text = TranslateText("Input parameter %d ('%s') is not a correct value", "Zb");
  text.replace(QLatin1String("%d"), QStringLiteral("1")).replace(QLatin1String("%s"), name);
  throw ZenException(__FILE__, __LINE__, 21064, 1301, text.toStdString());
}

[[noreturn]] void ThrowNotAvailable(const QString &name) {
  throw ZenException(__FILE__, __LINE__, 21064, 1301,
                     QStringLiteral("Input parameter 1 ('%1'): this tool is not available yet").arg(name).toStdString());
}

QString SettingKeyOf(const QString &semanticType) { return QStringLiteral("DevOpenFile_") + semanticType; }
} // namespace

int ZuiToolMngr::OpenTool(const QString &name, QString &id, const QStringList &genParamNames,
                          const QStringList &genParamValues, int x, int y, int width, int height) {
  id.clear();
  const ToolInfo *info = FindTool(name);
  if (!info)
    ThrowNotCorrect(name);
  const auto opener = m_openers.constFind(info->name);
  if (opener == m_openers.constEnd() || !opener.value())
    ThrowNotAvailable(info->name);
  const bool withParams = !genParamNames.isEmpty() && !genParamValues.isEmpty();
  QWidget *window;
  MarkNextOpenViaScript();
  try {
    window = opener.value()(withParams ? genParamNames : QStringList(), withParams ? genParamValues : QStringList());
  } catch (ZenException &error) {
    if (error.GetCode() == 23101)
      error.SetExtCode(1306, 0);
    else if (error.GetCode() == 23100)
      error.SetExtCode(1307, 0);
    throw;
  }
  if (window) {
    // A window that did not register itself gets its id here, so that the
    // program can address it.
    // (A closed window's id stays taken; it finds nothing any more.)
    if (window->property("ToolID").toString().isEmpty())
      RegisterTool(window, info->name, false, false);
    id = window->property("ToolID").toString();
    PlaceToolWindow(window, x, y, width, height);
  }
  return 0;
}

int ZuiToolMngr::OpenDialog(const QString &name) {
  if (!FindDialog(name) || FindDialog(name)->name != name)
    ThrowNotCorrect(name);
  const auto action = m_dialogActions.constFind(name);
  if (action == m_dialogActions.constEnd() || !action.value())
    ThrowNotAvailable(name);
  action.value()();
  return 0;
}

int ZuiToolMngr::ShowTool(const QString &id, int action) {
  if (id.trimmed().isEmpty())
    return 0;
  QWidget *widget = FindToolWidget(id);
  if (!widget)
    return 1301;
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(widget);
  if (sub && !sub->isFloating()) {
    // A docked or tabbed window is only brought forward.
    if (action >= 1 && action <= 3) {
      sub->toggleView(true);
      sub->raise();
      widget->setFocus(Qt::ActiveWindowFocusReason);
    }
    return 0;
  }
  QWidget *top = sub ? sub->window() : widget->window();
  switch (action) {
  case 0: top->close(); break;
  case 1:
    top->raise();
    top->show();
    if (sub)
      sub->setFocus(Qt::ActiveWindowFocusReason);
    break;
  case 2:
    top->raise();
    top->showNormal();
    break;
  case 3: top->showMaximized(); break;
  case 4: top->showMinimized(); break;
  case 5: top->hide(); break;
  default: break;
  }
  return 0;
}

int ZuiToolMngr::SetToolGeometry(const QString &id, int x, int y, int width, int height) {
  if (id.trimmed().isEmpty())
    return 0;
  QWidget *widget = FindToolWidget(id);
  if (!widget)
    return 1301;
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(widget);
  PlaceToolWindow(sub ? static_cast<QWidget *>(sub) : widget, x, y, width, height);
  return 0;
}

void ZuiToolMngr::PlaceToolWindow(QWidget *widget, int x, int y, int width, int height) {
  if (!widget || (x == INT_MAX && y == INT_MAX && width == INT_MAX && height == INT_MAX))
    return;
  ZuiSubWindow *sub = qobject_cast<ZuiSubWindow *>(widget);
  if (!sub)
    sub = ZuiWindowManager::GetSubWindow(widget);
  if (sub && !sub->isFloating())
    return;
  ProcessPendingEvents(false);
  QWidget *top = widget->window();
  QPoint position = top->pos();
  QSize size = top->size();
  const QSize minimum = widget->minimumSizeHint().isValid() ? widget->minimumSizeHint() : widget->minimumSize();
  bool requested = false;
  {
    ZuiSettingsStore store;
    if (x != INT_MAX) {
      position.setX(x + ReadSettingInt(store, QStringLiteral("OpenOffsetColumn")));
      requested = true;
    }
    if (y != INT_MAX) {
      position.setY(y + ReadSettingInt(store, QStringLiteral("OpenOffsetRow")));
      requested = true;
    }
  }
  if (width != INT_MAX)
    size.setWidth(std::min(std::max(minimum.width(), width), widget->maximumWidth()));
  if (height != INT_MAX)
    size.setHeight(std::min(std::max(minimum.height(), height), widget->maximumHeight()));
  top->setGeometry(QRect(position, size));
  QRect reference = ZuiScreenMngr::GetDesktopRect();
  if (requested) {
    reference = ZuiScreenMngr::GetPlacementRect();
    position += reference.topLeft();
  }
  QScreen *screen = QGuiApplication::screenAt(position);
  position = ZuiScreenMngr::CorrectWindowPos(reference, position, screen ? screen : QGuiApplication::primaryScreen(),
                                             ZuiScreenMngr::GetScreenRects());
  top->setGeometry(QRect(position, size));
}

int ZuiToolMngr::OpenFileDialog(const QString &filter, const QString &mode, const QString &path,
                                QStringList &selection, QWidget *parent) {
  selection.clear();
  QString semanticType;
  bool multi = false;
  if (mode != QLatin1String("default")) {
    if (mode == QLatin1String("read_multi")) {
      semanticType = QStringLiteral("filename.read");
      multi = true;
    } else if (mode == QLatin1String("read") || mode == QLatin1String("write") || mode == QLatin1String("dir")) {
      semanticType = QStringLiteral("filename.") + mode;
    } else {
      semanticType = QStringLiteral("filename");
    }
  }
  // An operator name stands for its file parameter's kind; anything else
  // is a ready name filter.
  QString nameFilter;
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  const ZenOperatorDescr *descr = nullptr;
  try {
    if (db)
      descr = db->GetOperatorDescr(db->FindOperation(filter.toStdString()));
  } catch (const ZbException &) {
    descr = nullptr;
  }
  if (descr) {
    for (const ZenParamDescr *param : descr->GetParams(2)) {
      const QString type = param ? QString::fromStdString(param->GetSemType()) : QString();
      if (!type.contains(QLatin1String("filename")))
        continue;
      if (mode == QLatin1String("default"))
        semanticType = type;
      break;
    }
  } else {
    nameFilter = filter;
  }
  if (semanticType.isEmpty()) {
    multi = true;
    semanticType = QStringLiteral("filename.read");
  }
  QString directory = path;
  ZuiSettingsStore store;
  if (directory.isEmpty() || directory == QLatin1String("default"))
    directory = ReadSettingString(store, SettingKeyOf(semanticType));
  if (semanticType == QLatin1String("filename.dir")) {
    const QString chosen = GetExistingDirectory(parent, QString(), directory);
    if (!chosen.isEmpty())
      selection << chosen;
  } else if (semanticType == QLatin1String("filename.write")) {
    const QString chosen = GetSaveFileName(parent, QString(), directory, nameFilter);
    if (!chosen.isEmpty())
      selection << chosen;
  } else if (multi) {
    selection = GetOpenFileNames(parent, QString(), directory, nameFilter);
  } else {
    const QString chosen = GetOpenFileName(parent, QString(), directory, nameFilter);
    if (!chosen.isEmpty())
      selection << chosen;
  }
  if (!selection.isEmpty()) {
    const QString first = selection.first();
    const int slash = first.lastIndexOf(QLatin1Char('/'));
    if (semanticType == QLatin1String("filename.dir"))
      WriteSettingString(store, SettingKeyOf(semanticType), first);
    else if (slash >= 0)
      WriteSettingString(store, SettingKeyOf(semanticType), first.left(slash));
  }
  return 0;
}
