#include "client/actionhandler/ZuiProgramTelemetry.h"

#include "codemodel/procedures/program/ZenProgram.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/text/ZenPathUtils.h"

#include <QJsonArray>
#include <QJsonObject>

#include <list>
#include <string>

namespace {
// An unknown directory (empty text) contains nothing.
bool LiesBelow(const std::string &file, const std::string &directory) {
  return !directory.empty() && file.compare(0, directory.size(), directory) == 0;
}
} // namespace

QJsonDocument MakeProgramTelemetryPayload(ZenProgram *program) {
  std::list<std::string> modules;
  program->GetModules(modules);
  if (modules.empty())
    return QJsonDocument();
  QJsonArray used;
  for (const std::string &module : modules)
    used.append(QString::fromStdString(module));
  QJsonObject payload;
  payload.insert(QStringLiteral("ProgramName"),
                 QString::fromStdString(PathFileName(program->GetFileNameOrName(false))));
  payload.insert(QStringLiteral("UsedModules"), used);
  payload.insert(QStringLiteral("V"), 1);
  return QJsonDocument(payload);
}

void TrackProgramTelemetry(ZenProgram *program, Telemetry::Name action) {
  if (!program)
    return;
  try {
    const std::string file = program->GetFileNameOrName(false);
    if (LiesBelow(file, ZenZarvik::GetRootPath().GetPath()) || LiesBelow(file, ZenZarvik::GetExampleDir()))
      return;
    const QJsonDocument payload = MakeProgramTelemetryPayload(program);
    if (!payload.isEmpty())
      TrackTelemetryEventJson(2, "Program", action, payload);
  } catch (...) {
    // Usage statistics never stand in the way of loading or closing.
  }
}
