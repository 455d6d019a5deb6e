#include "startup/ZuiStartupEnvironment.h"

#include "infra/settings/ZuiMainQSettings.h"
#include "widgets/ZuiMessageDialog.h"

#include "utilities/events/ZenEventLogEntry.h"
#include "utilities/events/ZenEventLogger.h"

#include <QApplication>
#include <QMetaType>
#include <QVector>
#include <QWebEngineUrlScheme>

#include <cstdio>

#include <unistd.h>

namespace {
ZuiStartupDirectoryCreator &Creator() {
  static ZuiStartupDirectoryCreator creator = [] { return QStringList(); };
  return creator;
}
} // namespace

void SetStartupDirectoryCreator(ZuiStartupDirectoryCreator creator) {
  Creator() = std::move(creator);
}

bool NeedsWebEngineSandboxOff() {
  return geteuid() == 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
}

QString StartupDirectoriesMessage(const QStringList &paths) {
  QString message = QObject::tr("Zephrel could not start.\nThe following paths could not be "
                                "created.\nPlease check that you have write access.\n\n");
  for (const QString &path : paths)
    message += path + "\n";
  return message;
}

void ChooseOpenGlMode() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  const QByteArray choice = qgetenv("QT_OPENGL");
  if (!choice.isEmpty())
    ZenEventLogger::Instance()->Post(ZenEventLogEntry(ZenEventLogEntry::ExecInfo, "Qt Message",
                                                      "QT_OPENGL=" + choice.toStdString(), true, false));
  // Without the variable Qt's own choice stands: an OpenGL ES probe would
  // need a temporary application object on a display.
}

bool PrepareStartupEnvironment(int &argc, char **argv, bool canShowDialogs) {
  // Help pages may show third-party documentation: the sandbox stays on
  // unless the web engine cannot run with it.
  if (NeedsWebEngineSandboxOff())
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  for (const char *name : {"proc", "op", "toc"}) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
  qRegisterMetaType<QVector<int>>("QVector<int>");
  ChooseOpenGlMode();
  QCoreApplication::setOrganizationName(QLatin1String(ZuiSettings::OrganisationName));
  QCoreApplication::setOrganizationDomain("korvane.invalid");
  QCoreApplication::setApplicationName(QLatin1String(ZuiSettings::ApplicationName));
  const QStringList failed = Creator()();
  if (failed.isEmpty())
    return true;
  if (!canShowDialogs) {
    std::fputs(StartupDirectoriesMessage(failed).toLocal8Bit().constData(), stderr);
    return false;
  }
  QApplication application(argc, argv);
  ShowErrorDialog(StartupDirectoriesMessage(failed));
  return false;
}
