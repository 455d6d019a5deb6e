//===- ZuiEventLogWdg.h - The output console --------------------*- C++ -*-===//
//
// Lists the engine's log entries from the logger's history on, throttled,
// with per-category display flags, copy, clear and a tab-separated export.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGWDG_H
#define ZEPH_IDE_OUTPUTCONSOLE_ZUIEVENTLOGWDG_H

#include "utilities/events/ZenEventLogEntry.h"
#include "widgets/ZuiRowResizeChunks.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <list>
#include <map>
#include <memory>

class QAction;
class QTableView;
class ZuiCategoryFilterEventLogModelProxy;
class ZuiEventLogModel;
class ZuiEventLogSettingsDlg;
class ZuiSettingChangeContext;
class ZuiTableResizeHelper;
class ZuiThrottledQtGuiEventConsumer;

class ZuiEventLogWdg : public QWidget {
  Q_OBJECT
public:
  /// 1001 and 1002 fit row heights (ZuiRowResizeChunks).
  enum CustomEventType { CopyEvent = 1000 };

  /// Geometry and the twelve category flags in "ToolProperties/EventLogWdg".
  class WndSettings : public ZuiWndSettings<ZuiEventLogWdg> {
  public:
    explicit WndSettings(ZuiEventLogWdg *window);
    void OnCategorySetting(ZuiSettingChangeContext *context);
  };

  explicit ZuiEventLogWdg(QWidget *parent = nullptr);
  ~ZuiEventLogWdg() override;

  /// The window kind's factory: the open console, else a new one.
  static ZuiEventLogWdg *CreateEventLogWdg();
  static ZuiEventLogWdg *Instance();
  static void RegisterWindowKind();

  ZuiEventLogModel *Model() const { return model; }
  ZuiCategoryFilterEventLogModelProxy *Proxy() const { return proxy; }
  QTableView *Table() const { return table; }
  QAction *CategoryAction(int category) const;
  /// Flag, filter and category action in step.
  void SetCategoryDisplayed(int category, bool on);

public slots:
  void ClearTriggeredSlot();
  void CopyTriggeredSlot();
  QFile::FileError SaveEventList(const QList<ZenEventLogEntry> &events, const QString &filename);
  void ExportTriggeredSlot();
  void EventUpdateSlot(std::list<ZenEventLogEntry> eventList);
  void IssueInfoSlot(bool state);
  void ContextMenuSlot(const QPoint &pos);
  bool GetToDisplay(int category) const;
  void SetToDisplay(int category, bool value);
  void ResizeEventList(size_t count);
  size_t GetMaxEventListSize() const;
  void ResizeRowsSlot();
  void PreferencesCategoryCheckBoxClicked(int category, bool on);
  void PreferencesTriggeredSlot();

public:
  /// Opens the preferences dialog unless one is open, and keeps it in step.
  void CreatePreferencesDlg(const QString &name);
  ZuiEventLogSettingsDlg *PreferencesDlg() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void customEvent(QEvent *event) override;

private:
  void BuildCategoryActions();

  QAction *actionPreferences;
  QAction *actionExport;
  QAction *actionClear;
  QAction *actionCopy;
  QTableView *table;
  ZuiTableResizeHelper *resizeHelper;
  ZuiEventLogModel *model;
  ZuiCategoryFilterEventLogModelProxy *proxy;
  std::map<int, QAction *> categoryActions;
  std::map<QAction *, int> actionCategories;
  std::shared_ptr<ZuiThrottledQtGuiEventConsumer> consumer;
  QPointer<ZuiEventLogSettingsDlg> preferencesDlg;
  std::unique_ptr<WndSettings> settings;
  ZuiRowResizeChunks rowChunks;
};

#endif
