#include "windows/ZuiToolMngr.h"
#include "windows/ZuiToolUsageName.h"

#include "infra/settings/ZuiSettingMngr.h"
#include "telemetry/TelemetryEvents.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWindowManager.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
ZuiToolMngr *TheToolMngr = nullptr;

QStringList &AssistantTypes() {
  static QStringList types;
  return types;
}

QString Alias(const QString &name) {
  if (name == QLatin1String("program_listing"))
    return QStringLiteral("program_window");
  if (name == QLatin1String("variable_view"))
    return QStringLiteral("variable_window");
  if (name == QLatin1String("program_line_view"))
    return QStringLiteral("quick_navigation");
  return name;
}

std::list<std::string> &Names(const std::vector<ZuiToolMngr::ToolInfo> &list, std::list<std::string> &out,
                              bool sorted) {
  out.clear();
  for (const ZuiToolMngr::ToolInfo &info : list)
    out.push_back(info.name.toStdString());
  if (sorted)
    out.sort();
  return out;
}

QString Numbered(const QString &base, int counter) {
  return base + QString::asprintf("_%02d", counter);
}
} // namespace

ZuiToolMngr *ZuiToolMngr::Instance() {
  if (!TheToolMngr) {
    TheToolMngr = new (std::nothrow) ZuiToolMngr();
    if (!TheToolMngr) {
      std::fputs("err: could not create ZuiToolMngr\n", stderr);
      std::exit(-1);
    }
  }
  return TheToolMngr;
}

void ZuiToolMngr::DestroyInstance() {
  delete TheToolMngr;
  TheToolMngr = nullptr;
}

void ZuiToolMngr::SetAssistantTypes(const QStringList &types) { AssistantTypes() = types; }

ZuiToolMngr::ZuiToolMngr() { RegisterToolSettings(); }

ZuiToolMngr::~ZuiToolMngr() = default;

void ZuiToolMngr::RegisterToolSettings() {
  if (ZuiSettingMngr *registry = ZuiSettingMngr::Existing()) {
    ZuiSettingGroup *group = registry->AddGroupByName(QStringLiteral("DevOpenFile"));
    for (const char *suffix : {"_filename.write", "_filename.read", "_filename.dir", "_filename"})
      registry->AddSetting(group, QStringLiteral("DevOpenFile") + QLatin1String(suffix), QVariant());
  }
  for (const QString &type : AssistantTypes())
    m_tools.push_back({type + QStringLiteral("_assistant"), 2});
  for (const char *name : {"feature_histogram", "feature_inspection", "gray_histogram", "line_profile", "call_stack",
                           "zoom_window", "ocr_training_file_browser"})
    m_tools.push_back({QLatin1String(name), 1});
  for (const char *name :
       {"graphics_window", "program_window", "variable_window", "operator_window", "output_console", "canvas",
        "procedure_library_dialog", "create_procedure_dialog", "browse_examples_dialog",
        "edit_procedure_interface_dialog", "find_replace_dialog", "help", "preferences", "manage_procedures",
        "quick_navigation", "bookmarks_dialog", "breakpoints_dialog", "invalid_lines_dialog",
        "visualization_parameters_dialog", "zarvik_news"})
    m_tools.push_back({QLatin1String(name), 0});
  for (const char *name : {"about_dialog", "duplicate_procedure_dialog", "export_dialog",
                           "open_graphics_windows_dialog", "insert_visualization_code_dialog", "read_image_dialog",
                           "print_dialog", "properties_dialog", "save_window_dialog", "start_dialog"})
    m_dialogs.push_back({QLatin1String(name), 0});
}

std::list<std::string> &ZuiToolMngr::GetToolNames(std::list<std::string> &out, bool sorted) const {
  return Names(m_tools, out, sorted);
}

std::list<std::string> &ZuiToolMngr::GetDialogNames(std::list<std::string> &out, bool sorted) const {
  return Names(m_dialogs, out, sorted);
}

const ZuiToolMngr::ToolInfo *ZuiToolMngr::FindEntry(const std::vector<ToolInfo> &list, const QString &name) {
  const QString wanted = Alias(name);
  for (const ToolInfo &info : list)
    if (info.name == wanted)
      return &info;
  return nullptr;
}

const ZuiToolMngr::ToolInfo *ZuiToolMngr::FindTool(const QString &name) const { return FindEntry(m_tools, name); }

const ZuiToolMngr::ToolInfo *ZuiToolMngr::FindDialog(const QString &name) const {
  return FindEntry(m_dialogs, name);
}

QString ZuiToolMngr::RegisterTool(QObject *window, const QString &baseName, bool nameAsIs, bool track) {
  if (!window)
    return QString();
  int counter = 1;
  QString id = nameAsIs ? baseName : Numbered(baseName, counter);
  bool free = true;
  while (m_ids.contains(id)) {
    ++counter;
    if (nameAsIs) {
      free = false;
      break;
    }
    id = Numbered(baseName, counter);
  }
  if (free) {
    m_ids.insert(id, window);
    window->setProperty("ToolID", id);
  }
  if (track)
    TrackTelemetryEventDouble(0, ToCamelCase(baseName).toStdString(),
                              m_openViaScript ? Telemetry::OpenViaScript : Telemetry::OpenViaMenu, counter);
  m_openViaScript = false;
  return id;
}

void ZuiToolMngr::UnregisterTool(QObject *window, bool track) {
  if (!window)
    return;
  const QString id = window->property("ToolID").toString();
  m_ids.remove(id);
  if (qobject_cast<ZuiSubWindow *>(window->parent()))
    window->parent()->deleteLater();
  if (!track)
    return;
  QStringList parts = id.split(QLatin1Char('_'));
  bool numbered = false;
  const int value = parts.isEmpty() ? 0 : parts.last().toInt(&numbered);
  if (numbered) {
    parts.removeLast();
    TrackTelemetryEventDouble(0, ToCamelCase(parts.join(QLatin1Char('_'))).toStdString(), Telemetry::Close, value);
  } else {
    TrackTelemetryEventDouble(0, ToCamelCase(id).toStdString(), Telemetry::Close, 1);
  }
}

QString ZuiToolMngr::GetToolId(QObject *window) const {
  for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
    if (it.value() == window)
      return it.key();
  return QString();
}

QWidget *ZuiToolMngr::FindToolWidget(const QString &idOrName) const {
  const auto found = m_ids.constFind(idOrName);
  if (found != m_ids.constEnd() && found.value())
    return qobject_cast<QWidget *>(found.value().data());
  const ToolInfo *info = FindTool(idOrName);
  if (!info)
    return nullptr;
  const QString &name = info->name;
  if (name == QLatin1String("bookmarks_dialog") || name == QLatin1String("invalid_lines_dialog") ||
      name == QLatin1String("breakpoints_dialog"))
    return qobject_cast<QWidget *>(m_ids.value(QStringLiteral("quick_navigation")).data());
  if (name == QLatin1String("graphics_window")) {
    ZuiWindowHost *host = ZuiWindowManager::Host();
    return host ? host->GetActiveGraphicsWnd() : nullptr;
  }
  // The most recently numbered instance wins.
  for (auto it = m_ids.constEnd(); it != m_ids.constBegin();) {
    --it;
    if (it.key().contains(name) && it.value())
      return qobject_cast<QWidget *>(it.value().data());
  }
  return nullptr;
}
