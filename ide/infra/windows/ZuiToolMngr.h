//===- ZuiToolMngr.h - Registry of tool windows and dialogs -----*- C++ -*-===//
//
// Knows by name every tool a program can open and every dialog it can show
// (the suggestions of the dev_ tool operators), gives every live tool
// window a unique id ("gray_histogram_01", stored as the window's property
// "ToolID") and finds windows by id or name. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WINDOWS_ZUITOOLMNGR_H
#define ZEPH_IDE_WINDOWS_ZUITOOLMNGR_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class ZuiToolMngr {
public:
  struct ToolInfo {
    QString name;
    int kind; ///< 0 main window or action handler, 1 window manager, 2 assistant
  };

  static ZuiToolMngr *Instance();
  static void DestroyInstance();
  /// Assistant type keys to offer as "<key>_assistant"; read when the
  /// manager is built (the assistant manager sets them at start-up).
  static void SetAssistantTypes(const QStringList &types);
  virtual ~ZuiToolMngr();

  std::list<std::string> &GetToolNames(std::list<std::string> &out, bool sorted) const;
  std::list<std::string> &GetDialogNames(std::list<std::string> &out, bool sorted) const;
  /// The entry of a tool or dialog name (aliases apply), or null.
  const ToolInfo *FindTool(const QString &name) const;
  const ToolInfo *FindDialog(const QString &name) const;

  QString RegisterTool(QObject *window, const QString &baseName, bool nameAsIs, bool track);
  void UnregisterTool(QObject *window, bool track);
  void MarkNextOpenViaScript() { m_openViaScript = true; }
  QString GetToolId(QObject *window) const;
  QWidget *FindToolWidget(const QString &idOrName) const;

  // What programs open (ZuiToolMngrActions.cpp) ------------------------------
  /// Opens a tool's window with the program's generic parameters; null
  /// when it opened none (the id then stays empty).
  using ToolOpener = std::function<QWidget *(const QStringList &names, const QStringList &values)>;
  /// The window or action behind a tool or dialog name; set by the windows
  /// that exist (main window, action handler). Names without one are
  /// refused as not available.
  void SetToolOpener(const QString &name, ToolOpener opener) { m_openers[name] = std::move(opener); }
  void SetDialogAction(const QString &name, std::function<void()> action) { m_dialogActions[name] = std::move(action); }
  /// Geometry values of INT_MAX keep the window's own; 0 or an error
  /// (ZenException 21064 / 1301 for an unknown name).
  int OpenTool(const QString &name, QString &id, const QStringList &genParamNames,
               const QStringList &genParamValues, int x, int y, int width, int height);
  int OpenDialog(const QString &name);
  /// Actions: 0 close, 1 show, 2 normal, 3 maximize, 4 minimize, 5 hide;
  /// 1301 for an id that names no window.
  int ShowTool(const QString &id, int action);
  int SetToolGeometry(const QString &id, int x, int y, int width, int height);
  static void PlaceToolWindow(QWidget *widget, int x, int y, int width, int height);
  /// The file dialog for one operator name or name filter; mode "read",
  /// "read_multi", "write", "dir" or "default".
  int OpenFileDialog(const QString &filter, const QString &mode, const QString &path, QStringList &selection,
                     QWidget *parent);

private:
  ZuiToolMngr();
  void RegisterToolSettings();
  static const ToolInfo *FindEntry(const std::vector<ToolInfo> &list, const QString &name);

  std::vector<ToolInfo> m_tools;
  std::vector<ToolInfo> m_dialogs;
  QMap<QString, QPointer<QObject>> m_ids;
  QMap<QString, ToolOpener> m_openers;
  QMap<QString, std::function<void()>> m_dialogActions;
  bool m_openViaScript = false;
};

#endif
