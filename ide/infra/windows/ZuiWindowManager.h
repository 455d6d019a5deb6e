//===- ZuiWindowManager.h - Making, naming and placing tool windows -*- C++ -*-===//
//
// The one place where tool windows are made by kind and given a home: each
// gets a unique name and a sub window in the docking layout (or a place on
// the canvas). Kinds register their creator; a kind without one makes
// nothing. The manager also answers which sub window hosts a widget,
// performs the common window operations, reports which tool window has the
// focus, and saves and restores the set of open windows with the layout
// (ZuiWindowLayout.cpp).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUIWINDOWMANAGER_H
#define ZEPH_IDE_WINDOWS_ZUIWINDOWMANAGER_H

#include "windows/ZuiWindowKinds.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class ZuiSubWindow;
class ZuiWindowHost;

class ZuiWindowManager : public QObject {
  Q_OBJECT
public:
  /// Makes a window of a kind from the caller's argument; the name is the
  /// unique name the window will be known by.
  using Creator = std::function<QObject *(const QString &name, const QVariant &argument)>;

  static ZuiWindowManager *Instance();

  /// A later registration of the same kind replaces the earlier one.
  static void RegisterWindowKind(int kind, Creator creator);
  static bool IsWindowKindRegistered(int kind);
  static void SetHost(ZuiWindowHost *host);
  static ZuiWindowHost *Host();

  void SetTrackFocus(bool on) { m_trackFocus = on; }
  bool IsTrackingFocus() const { return m_trackFocus; }

  QObject *CreateWindow(int kind, const QString &name, const QVariant &argument);
  QObject *CreateWindowNoName(int kind, const QVariant &argument) { return CreateWindow(kind, QString(), argument); }
  static QString MakeUniqueName();
  QWidget *OpenWindow(int kind, const QVariant &argument, int mode, const QString &name);
  ZuiSubWindow *AddToLayout(QWidget *widget, int mode, const QString &name);
  ZuiSubWindow *AddToLayoutNewName(QWidget *widget, int mode) { return AddToLayout(widget, mode, MakeUniqueName()); }

  static ZuiSubWindow *GetSubWindow(QWidget *widget);
  static QObject *GetSubWindowOrSelf(QWidget *widget);
  static QObject *GetWidgetOfSubWindow(QWidget *widget);
  static QWidget *GetFloatingWindow(QWidget *widget);
  static bool IsTabbed(QWidget *widget);
  static QList<ZuiSubWindow *> AllSubWindows();
  static QWidget *GetCanvasActiveWindow();

  void RaiseWindow(QWidget *widget);
  static void RaiseTopLevel(QWidget *widget);
  static void RaiseFloatingWindows();
  static void ShowSubWindow(QWidget *widget);
  static bool CloseSubWindow(QWidget *widget, bool deleteLater);
  static void GrowWindow(QWidget *widget, const QSize &delta);
  static void EnsureMinimumSize(QWidget *widget);
  void DockRightOf(QWidget *widget, QWidget *other);
  void DockAsTab(QWidget *widget, QWidget *other);
  void CascadeFloatingWindows();
  void Cascade(QList<QWidget *> windows, int x, int y, int width, int height, QWidget *first);
  void PlaceGraphicsWindow(QWidget *window, QRect rect);
  void MoveOutOfCanvas(QWidget *window);

  // Layout persistence -----------------------------------------------------
  bool SaveWindows();
  void OpenWindows() const;
  void ResetLayout(bool useDocking);
  QByteArray SaveDockingLayout();
  void RestoreDockingLayout(const QByteArray &bytes) const;
  /// A new run in the same process (tools and tests): the open windows may
  /// be recorded again.
  static void ResetRunState();

signals:
  void ActiveWidgetChanged(QWidget *widget);

public slots:
  void FocusChangedSlot(bool val);

private:
  ZuiWindowManager();
  void ReportFocus(ZuiSubWindow *sub);
  void WatchDockManager();

  bool m_trackFocus = false;
  QPointer<QWidget> m_lastFocused;
  QPointer<QObject> m_watchedDockManager;
};

#endif
