//===- ZuiStatusBar.h - The main window's status bar ---------------*- C++ -*-===//
//
// Where the environment tells the user what the program is doing: run
// state, the last run's summary with its history, progress of long
// operations, the newest relevant event-log entry, the object and pixel
// under the mouse in a graphics window, the mouse position and the
// profiler time. One per process; operations other threads may call
// forward themselves to the GUI thread through queued signals.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUISTATUSBAR_H
#define ZEPH_IDE_CLIENT_ZUISTATUSBAR_H

#include "utilities/events/ZenEventLogEntry.h"

#include <QPointer>
#include <QStatusBar>
#include <QStringList>

#include <list>

class QAction;
class QToolButton;
class ZuiLabel;
class ZuiLogoLabel;
class ZuiStatusViewIcon;
class ZenExecInst;
class ZenProcCall;
class ZenProcLine;

class ZuiStatusBar : public QStatusBar {
  Q_OBJECT
public:
  /// Hide flags of ShowExclusiveMessage.
  enum HideFlag : unsigned {
    HideRunIcon = 0x01,
    HideObjectInfo = 0x04,
    HideGrayValue = 0x08,
    HidePosition = 0x10,
    HideProfilerTime = 0x20,
  };

  static ZuiStatusBar *CreateInstance(QWidget *mainWindow);
  static ZuiStatusBar *Instance();
  /// Deletes the status bar (the main window's end).
  static void DestroyInstance();
  ~ZuiStatusBar() override;

  void SetMessage(const QString &text);
  void ShowExclusiveMessage(const QString &text, unsigned hideFlags);
  void RestoreItems();
  QString GetMessageText() const;

  void ShowRunning(const QString &runModeName);
  void ShowThreadStopped(bool stopping, const QString &threadName);
  void AddToHistory(const QString &text);
  // The run's summary (ZuiStatusBarExecution.cpp) ---------------------------
  void ShowSubThreadStarted(ZenExecInst *instance);
  /// After a stop: lines executed and the time taken, the last line's
  /// operator and time; posted to the output console and kept in the
  /// history. Call and line may be null.
  void ShowExecutionStatus(ZenProcCall *call, ZenProcLine *line, bool waitingForApplication);
  /// The summary text without the bookkeeping; empty without an instance.
  static QString ExecutionSummary(ZenExecInst *instance, ZenProcCall *call, ZenProcLine *line);
  QStringList GetHistory() const { return m_history; }
  /// 0 stopped, 1 stopping, 2 running.
  int GetRunState() const { return m_runState; }

  void ShowObjectInfo(QWidget *graphicsWindow);
  void ShowMousePosition(QWidget *graphicsWindow);
  void UpdateItemWidths();
  void UpdatePositionWidth();
  void SetProcessingTimeText(const QString &text);
  void SetProcessingTimeVisible(bool visible);
  void SetDebugModeColors(bool on);

  ZuiLabel *GetMessageLabel() const { return m_messageLabel; }
  ZuiLabel *GetObjectInfoLabel() const { return m_objectInfoLabel; }
  ZuiLabel *GetGrayValueLabel() const { return m_grayValueLabel; }
  ZuiLabel *GetPositionLabel() const { return m_positionLabel; }
  ZuiLabel *GetProfilerTimeLabel() const { return m_profilerTimeLabel; }
  ZuiStatusViewIcon *GetRunStateIcon() const { return m_runStateIcon; }

  Q_INVOKABLE int GetStartsCount() const { return m_startsCount; }
  Q_INVOKABLE int GetStopsCount() const { return m_stopsCount; }

signals:
  void DoUpdateProgress(const QString &msg);
  void DoUpdateProgress(double value, double min, double max);
  void DoUpdateProgress(double value, const QString &msg);
  void DoUpdateProgress(double value, const QString &msg, double min, double max);
  void DoResetProgressSlot();
  void CheckForUpdateClicked();
  /// The user asked for the output console (double click, context menu).
  void OpenOutputConsoleRequested();

public slots:
  void StatusBarContextMenu(const QPoint &pos);
  void StatusBarContextMenuTriggered(QAction *action);
  void UpdateProgressSlot(const QString &msg);
  void UpdateProgressSlot(double value, double min, double max);
  void UpdateProgressSlot(double value, const QString &msg);
  void UpdateProgressSlot(double value, const QString &msg, double min, double max);
  void ResetProgressSlot();
  void DisplayEvents(const std::list<ZenEventLogEntry> &list);

private:
  explicit ZuiStatusBar(QWidget *mainWindow);
  QWidget *MakeIconItem(const char *iconName, ZuiLabel *label);
  void SetRunState(int state);
  void RepaintNow();

  QWidget *m_mainWindow;
  ZuiStatusViewIcon *m_runStateIcon;
  ZuiLabel *m_messageLabel;
  ZuiLabel *m_objectInfoLabel;
  ZuiLabel *m_profilerTimeLabel;
  ZuiLabel *m_grayValueLabel;
  ZuiLabel *m_positionLabel;
  QWidget *m_profilerTimeItem;
  QWidget *m_grayValueItem;
  QWidget *m_positionItem;
  QString m_savedText;
  QString m_runText;
  QStringList m_history;
  int m_runState = 0;
  int m_startsCount = 0;
  int m_stopsCount = 0;
};

#endif
