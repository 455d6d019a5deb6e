// The window manager's layout persistence: which tool windows were open and
// how the docking layout looked, recorded when the main window closes and
// restored at the next start.
#include "windows/ZuiWindowManager.h"

#include "windows/ZuiCanvas.h"
#include "windows/ZuiCanvasWindow.h"
#include "windows/ZuiDockingStateText.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowHost.h"

#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/settings/ZuiWindowSettingGroups.h"
#include "infra/settings/ZuiSettingGroup.h"

#include <qtadvanceddocking/DockManager.h>

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>

namespace {

// The dock manager's state carries this version; another one is refused.
constexpr int DockingStateVersion = 1;
// Splitters nested this deep are not restored; the windows stay.
constexpr int MaxFirstChildDepth = 4;

bool WindowsNotYetRecorded = true;

const QString LayoutKey = QStringLiteral("MainWndDockingLayout_Canvas");
const QString WindowsKey = QStringLiteral("ZephWindows_Canvas");

bool IsNeverRecorded(const QString &className) {
  using namespace Zui::WindowManager;
  static const char *const assistants[] = {"ZasCalibrationDlg", "ZasImageAcquisitionDlg", "ZasMatchingDlg",
                                           "ZasMeasure1dDlg", "ZasOcrDlg"};
  for (const char *name : assistants)
    if (className == QLatin1String(name))
      return true;
  for (int kind : {ProcInterfaceDlg, ExecWnd, FindReplaceDlg, RoiDlg, RoiInspectWdg, VarFGInspectWdg,
                   VarFunctionInspectWdg, VarHandleInspectWdg, VarInspectWdg, VarMatrixInspectWdg,
                   VarModel3DInspectWdg, VarPoseInspectWdg, IconicObjectSelectDlg})
    if (className == WindowClassNameList(kind))
      return true;
  return false;
}

QString InstancesPrefix() {
  return InstancesGroup()->GetName();
}

QStringList NamesOf(const QVariantMap &map, int kind) {
  return map.value(WindowClassNameList(kind)).toStringList();
}

} // namespace

void ZuiWindowManager::ResetRunState() { WindowsNotYetRecorded = true; }

bool ZuiWindowManager::SaveWindows() {
  if (WindowsNotYetRecorded) {
    QMap<QString, QStringList> lists;
    for (ZuiSubWindow *sub : AllSubWindows()) {
      const QString className = WindowClassNameOf(sub->GetWidget());
      const bool kept = !IsNeverRecorded(className) && !sub->isClosed() &&
                        (sub->IsInMainWindow() || sub->IsInSideBar());
      if (kept && !className.isEmpty()) {
        lists[className].append(sub->GetUniqueName());
        continue;
      }
      if (!sub->isClosed()) {
        if (QWidget *hosted = sub->GetWidget())
          if (hosted->metaObject()->indexOfSlot("ExitAssistantSlot()") >= 0)
            QMetaObject::invokeMethod(hosted, "ExitAssistantSlot");
        sub->CloseFromLayout();
      }
    }
    QVariantMap map;
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
      map.insert(it.key(), it.value());
    ProcessPendingEvents(false);
    SaveDockingLayout();
    ZuiSettingsStore store;
    WriteSettingValue(store, WindowsKey, map, true);
    // Per-instance settings of windows that are gone are dropped.
    const QRegularExpression prefix(QStringLiteral("^%1/").arg(QRegularExpression::escape(InstancesPrefix())));
    const QRegularExpression suffix(QStringLiteral("_.*$"));
    for (const QString &key : store.GetSettings()->allKeys()) {
      if (!prefix.match(key).hasMatch())
        continue;
      QString instance = key;
      instance.remove(prefix).remove(suffix);
      bool listed = false;
      for (const QStringList &names : qAsConst(lists))
        listed = listed || names.contains(instance);
      if (!listed)
        store.Remove(key);
    }
    WindowsNotYetRecorded = false;
  }
  for (ZuiSubWindow *sub : AllSubWindows()) {
    if (sub->isClosed())
      continue;
    if (!sub->CloseFromLayout()) {
      QWidget *hosted = sub->GetWidget();
      if (!(hosted && WindowClassNameOf(hosted) == WindowClassNameList(Zui::WindowManager::VarWnd)))
        return false;
    }
  }
  return true;
}

void ZuiWindowManager::OpenWindows() const {
  ZuiWindowManager *self = const_cast<ZuiWindowManager *>(this);
  ZuiWindowHost *host = Host();
  if (!host)
    return;
  QByteArray bytes;
  {
    ZuiSettingsStore store;
    ReadSettingByteArray(store, LayoutKey, bytes);
  }
  const QString text = DockingStateText(bytes);
  const bool tooDeep = !text.isEmpty() && DockingStateFirstChildDepth(text) >= MaxFirstChildDepth;

  if (bytes.isEmpty()) {
    self->ResetLayout(true);
    if (!host->GetActiveGraphicsWnd()) {
      QWidget *graphics = host->OpenGraphicsWnd(QString(), 2);
      self->PlaceGraphicsWindow(graphics, QRect());
      if (ZuiCanvas *canvas = host->GetCanvas())
        if (ZuiCanvasWindow *canvasWindow = AsCanvasWindow(graphics)) {
          const int s = int(0.8 * qMin(canvas->width(), canvas->height()));
          canvasWindow->SetWindowExtents(0, 0, s, s);
        }
    }
    return;
  }

  QVariantMap map;
  {
    ZuiSettingsStore store;
    QVariant value;
    ReadSettingValue(store, WindowsKey, value);
    map = value.toMap();
  }
  using namespace Zui::WindowManager;
  const QStringList progNames = NamesOf(map, ProgWnd);
  QWidget *lastProg = nullptr;
  for (const QString &name : progNames)
    lastProg = host->OpenProgWnd(name, 0);
  if (lastProg)
    emit self->ActiveWidgetChanged(lastProg);
  const QStringList canvasNames = NamesOf(map, Canvas);
  if (!canvasNames.isEmpty())
    host->OpenCanvas(canvasNames.first(), 0);
  const QStringList graphicsNames = NamesOf(map, GraphicsWnd);
  for (const QString &name : graphicsNames)
    host->OpenGraphicsWnd(name, 0);
  const QStringList varNames = NamesOf(map, VarWnd);
  for (const QString &name : varNames)
    host->OpenVarWnd(name, 0);
  QString settingsDialogName;
  QWidget *console = nullptr;
  for (int kind = 0; kind < WindowKindCount; ++kind) {
    if (kind == GraphicsWnd || kind == ProgWnd || kind == VarWnd || kind == Canvas)
      continue;
    for (const QString &name : NamesOf(map, kind)) {
      if (!text.contains(name))
        continue;
      if (kind == EventLogSettingsDlg) {
        if (settingsDialogName.isEmpty())
          settingsDialogName = name;
        continue;
      }
      QWidget *window = self->OpenWindow(kind, QVariant(), 2, name);
      if (kind == EventLogWdg && window)
        console = window;
    }
  }
  if (!settingsDialogName.isEmpty() && console &&
      console->metaObject()->indexOfMethod("OpenSettingsDialog(QString)") >= 0)
    QMetaObject::invokeMethod(console, "OpenSettingsDialog", Q_ARG(QString, settingsDialogName));

  bool restored = true;
  if (!tooDeep) {
    restored = host->DockManager() && host->DockManager()->restoreState(bytes, DockingStateVersion);
    // The restore leaves the former dock areas to a deferred delete, with
    // calls still queued for them that would find them without tabs; they
    // go now, and their queued calls with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (restored)
      RestoreDockingLayout(QByteArray());
  }
  if (!restored) {
    // A layout that does not restore is dropped for the default one.
    for (ZuiSubWindow *sub : AllSubWindows())
      sub->RemoveFromLayoutLater();
    ProcessPendingEvents(false);
    host->SetActiveGraphicsWnd(nullptr);
    ZuiSettingsStore store;
    WriteSettingByteArray(store, LayoutKey, QByteArray(), false);
    WriteSettingValue(store, WindowsKey, QVariantMap(), false);
    OpenWindows();
    return;
  }
  if (progNames.isEmpty())
    host->OpenProgWnd(QString(), 0);
  if (varNames.isEmpty())
    host->OpenVarWnd(QString(), 0);
  if (graphicsNames.isEmpty()) {
    QWidget *graphics = nullptr;
    if (ZuiCanvas *canvas = host->GetCanvas()) {
      graphics = host->OpenGraphicsWnd(QString(), 2);
      const QSize size = graphics ? graphics->window()->size() : QSize();
      self->PlaceGraphicsWindow(graphics, QRect());
      if (graphics)
        canvas->ResizeWindow(graphics, size);
    } else {
      graphics = host->OpenGraphicsWnd(QString(), 0);
    }
    host->SetActiveGraphicsWnd(graphics);
  }
  host->AdaptGraphicsDisplays();
  if (ZuiCanvas *canvas = host->GetCanvas())
    canvas->ResetLayout();
}

void ZuiWindowManager::ResetLayout(bool useDocking) {
  ZuiWindowHost *host = Host();
  if (!host)
    return;
  using namespace Zui::WindowManager;
  ZuiCanvas *canvas = host->GetCanvas();
  QWidget *g = host->GetActiveGraphicsWnd();
  if (g && AsCanvasWindow(g) && AsCanvasWindow(g)->IsInCanvas())
    MoveOutOfCanvas(g);
  if (canvas)
    if (ZuiSubWindow *canvasSub = GetSubWindow(canvas))
      canvasSub->CloseFromLayout();
  canvas = useDocking ? nullptr : canvas;

  ZuiSubWindow *prog = nullptr;
  ZuiSubWindow *var = nullptr;
  const QList<ZuiSubWindow *> subs = AllSubWindows();
  if (subs.isEmpty()) {
    prog = GetSubWindow(host->OpenProgWnd(QString(), 0));
  } else {
    ZuiSubWindow *gSub = GetSubWindow(g);
    for (ZuiSubWindow *sub : subs) {
      if (sub->isClosed() && sub != gSub)
        continue;
      const QString className = WindowClassNameOf(sub->GetWidget());
      if (!prog && className == WindowClassNameList(ProgWnd)) {
        prog = sub;
        continue;
      }
      if (!var && className == WindowClassNameList(VarWnd)) {
        var = sub;
        continue;
      }
      if (className == WindowClassNameList(IconicObjectSelectDlg))
        continue;
      if (sub == gSub)
        continue;
      if (useDocking && gSub && gSub->isFloating() && className == WindowClassNameList(GraphicsWnd) &&
          !sub->isFloating()) {
        gSub->RemoveFromLayoutLater();
        gSub = sub;
        g = sub->GetWidget();
        continue;
      }
      if (sub->GetWidget())
        sub->GetWidget()->setAttribute(Qt::WA_DeleteOnClose);
      sub->CloseFromLayout();
      sub->RemoveFromLayoutLater();
    }
    ProcessPendingEvents(false);
    if (!prog)
      prog = GetSubWindow(host->OpenProgWnd(QString(), 0));
  }
  if (!var)
    var = GetSubWindow(host->OpenVarWnd(QString(), 0));

  ZuiSubWindow *left = nullptr;
  if (!useDocking) {
    auto *canvasWidget = qobject_cast<ZuiCanvas *>(host->OpenCanvas(QString(), 0));
    if (canvasWidget)
      canvasWidget->SetResizeHandlingSuppressed(true);
    left = GetSubWindow(canvasWidget);
    if (g) {
      if (ZuiCanvasWindow *canvasWindow = AsCanvasWindow(g))
        canvasWindow->SetCanvasPosition(QPointF(0, 0));
      PlaceGraphicsWindow(g, QRect());
      if (canvasWidget)
        canvasWidget->ResetLayout();
    } else {
      g = host->OpenGraphicsWnd(QString(), 2);
    }
  } else {
    if (!g)
      g = host->OpenGraphicsWnd(QString(), host->IsDebugWindowMode() ? 0 : 2);
    if (g && g->metaObject()->indexOfMethod("SetResizeMode(int)") >= 0)
      QMetaObject::invokeMethod(g, "SetResizeMode", Q_ARG(int, 1));
    left = GetSubWindow(g);
  }
  if (prog)
    emit ActiveWidgetChanged(prog->GetWidget());
  if (prog)
    host->AddDockWidget(prog, ZuiWindowHost::Location_OnRight, nullptr);
  if (left)
    host->AddDockWidget(left, ZuiWindowHost::Location_OnLeft, nullptr);
  if (var)
    host->AddDockWidget(var, ZuiWindowHost::Location_OnBottom, left);
  for (ZuiSubWindow *sub : {prog, left, var})
    if (sub)
      sub->toggleView(true);
  SaveDockingLayout();
  host->SetActiveGraphicsWnd(g);
  if (auto *canvasWidget = host->GetCanvas())
    canvasWidget->SetResizeHandlingSuppressed(false);
  if (prog)
    host->ActivateWidget(prog->GetWidget());
}

QByteArray ZuiWindowManager::SaveDockingLayout() {
  ZuiWindowHost *host = Host();
  if (!host || !host->DockManager())
    return QByteArray();
  const QByteArray bytes = host->DockManager()->saveState(DockingStateVersion);
  ZuiSettingsStore store;
  WriteSettingByteArray(store, LayoutKey, bytes, false);
  return bytes;
}

void ZuiWindowManager::RestoreDockingLayout(const QByteArray &bytes) const {
  ZuiWindowHost *host = Host();
  if (!host)
    return;
  if (!bytes.isEmpty() && host->DockManager())
    host->DockManager()->restoreState(bytes, DockingStateVersion);
  QWidget *main = host->HostWidget();
  if (!main)
    return;
  QRect desktop;
  for (QScreen *screen : QGuiApplication::screens())
    desktop = desktop.united(screen->availableGeometry());
  if (!main->geometry().intersects(desktop))
    main->move(desktop.topLeft());
}
