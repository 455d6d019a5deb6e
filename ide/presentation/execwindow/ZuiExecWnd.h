//===- ZuiExecWnd.h - Threads and call stack in one tool window ----*- C++ -*-===//
//
// Owns the collector for the program's main instance and hands it to both
// panes. Exists at most once; opening it again returns the open one.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUIEXECWND_H
#define ZEPH_IDE_EXECWINDOW_ZUIEXECWND_H

#include "windows/ZuiWndSettingsBase.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QSplitter;
class QToolButton;
class ZenExecInstMain;
class ZuiCallStackWnd;
class ZuiEngineProxy;
class ZuiSettingChangeContext;
class ZuiThreadWnd;

class ZuiExecWnd : public QWidget {
  Q_OBJECT
public:
  /// Geometry and the splitter state in the group "CallStackWnd".
  class WndSettings : public ZuiWndSettings<ZuiExecWnd> {
  public:
    explicit WndSettings(ZuiExecWnd *window);
    void OnSplitterSetting(ZuiSettingChangeContext *context);
  };

  explicit ZuiExecWnd(ZenExecInstMain *execInst);
  ~ZuiExecWnd() override;

  /// The factory of the window kind: the open window, else a new one.
  static ZuiExecWnd *CreateExecWnd(ZenExecInstMain *execInst);
  static ZuiExecWnd *Instance();
  /// Registers the window kind; the argument is the main instance as a
  /// pointer in a QVariant (see MainInstArgument).
  static void RegisterWindowKind();
  static QVariant MainInstArgument(ZenExecInstMain *execInst);

  ZuiThreadWnd *ThreadWnd() const { return threadWnd; }
  ZuiCallStackWnd *CallStackWnd() const { return callStackWnd; }
  ZuiEngineProxy *Proxy() const { return proxy.get(); }
  QSplitter *Splitter() const { return splitter; }

public slots:
  void ToggleShowThreadWndSlot(bool checked);
  void ToggleShowCallStackWndSlot(bool checked);
  void AdaptShowWndToolButtonsSlot();

private:
  void ShowRemoteDebuggingNotice();

  ZenExecInstMain *execInst;
  std::unique_ptr<ZuiEngineProxy> proxy;
  QToolButton *showThreadWndButton;
  QToolButton *showCallStackWndButton;
  QLabel *applicationThreadsLabel;
  QFrame *applicationThreadsFrame;
  QSplitter *splitter;
  ZuiThreadWnd *threadWnd;
  ZuiCallStackWnd *callStackWnd;
  std::unique_ptr<WndSettings> settings;
};

#endif
