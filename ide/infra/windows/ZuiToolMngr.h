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

#include <list>
#include <memory>
#include <string>
#include <vector>

class QWidget;

/// "feature_histogram" gives "FeatureHistogram".
std::string ToCamelCase(const QString &name);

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

private:
  ZuiToolMngr();
  void RegisterToolSettings();
  static const ToolInfo *FindEntry(const std::vector<ToolInfo> &list, const QString &name);

  std::vector<ToolInfo> m_tools;
  std::vector<ToolInfo> m_dialogs;
  QMap<QString, QPointer<QObject>> m_ids;
  bool m_openViaScript = false;
};

#endif
