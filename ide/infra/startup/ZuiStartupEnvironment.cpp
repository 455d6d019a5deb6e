#include "startup/ZuiStartupEnvironment.h"

#include "widgets/ZuiMessageDialog.h"

#include <QApplication>
#include <QMetaType>
#include <QVector>
#include <QWebEngineUrlScheme>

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

bool PrepareStartupEnvironment(int &argc, char **argv) {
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
  QCoreApplication::setOrganizationName("Korvane");
  QCoreApplication::setOrganizationDomain("korvane.invalid");
  QCoreApplication::setApplicationName("Zephrel");
  const QStringList failed = Creator()();
  if (failed.isEmpty())
    return true;
  QApplication application(argc, argv);
  ShowErrorDialog(StartupDirectoriesMessage(failed));
  return false;
}
