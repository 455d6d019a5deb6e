#include "helpwindow/ZphHelp.h"

#include "infra/settings/ZuiSettingsAccess.h"

#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/text/ZenPathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

ZphHelp *ZphHelp::Instance() {
  static const std::unique_ptr<ZphHelp> service(new ZphHelp());
  return service.get();
}

ZphHelp::ZphHelp() {
  m_rootDir = QString::fromStdString(ZenZarvik::GetRootPath().GetPath());
  if (!m_rootDir.endsWith(QLatin1Char('/')))
    m_rootDir += QLatin1Char('/');
  const QString stored = ZuiSettingsAccess::Current().Read("HelpLanguage", QString()).toString();
  if (!stored.isEmpty())
    SetHelpLanguage(stored);
  const QString packages = qEnvironmentVariable("ZARVIKEXTENSIONS").trimmed();
  for (QString package : packages.split(QLatin1Char(';'))) {
    package = package.trimmed();
    if (package.isEmpty())
      continue;
    QString candidate =
        package + QLatin1Char('/') + JoinHelpPath() + QStringLiteral("/html/reference/");
    if (!QFileInfo(candidate).isDir())
      candidate = package + QStringLiteral("/doc/html/reference/");
    m_extensionReferenceDirs << QString::fromStdString(AbsolutePath(candidate.toStdString()));
  }
}

QString ZphHelp::JoinHelpPath() const { return QLatin1String(DocDirPrefix) + m_helpLanguage; }

QString ZphHelp::OperatorReferenceDir() const {
  return m_rootDir + JoinHelpPath() + QLatin1String(ReferenceSubdir) +
         QLatin1String(OperatorsSubdir);
}

QString ZphHelp::FindReferenceFile(const QString &path) const {
  const QString name = QFileInfo(path).fileName();
  if (name.isEmpty())
    return QString();
  const QString own = QDir(OperatorReferenceDir()).filePath(name);
  if (QFileInfo::exists(own))
    return own;
  for (const QString &dir : m_extensionReferenceDirs) {
    const QString candidate = QDir(dir).filePath(name);
    if (QFileInfo::exists(candidate))
      return candidate;
  }
  return QString();
}

void ZphHelp::GenerateProcedurePage(ZenProcedure *procedure, const QString &outputDir,
                                    const QString &language, int writerFlag, bool writeUrlFile) {
  if (!procedure)
    return;
  // Failures to create the folder show as a page that is not written.
  QDir().mkpath(outputDir);
  if (!procedure->GetDocu())
    procedure->LoadBodyOnDemand();
  // A procedure without documentation still gets its page: the signature.
  std::unique_ptr<ZenProcDocu> empty;
  ZenProcDocu *docu = procedure->GetDocu();
  if (!docu) {
    empty = std::make_unique<ZenProcDocu>(procedure->GetInterface());
    docu = empty.get();
  }
  const QString page = QString::fromStdString(docu->WriteHtmlReference(
      outputDir.toStdString(), language.toStdString(), static_cast<unsigned>(writerFlag)));
  QFile file(page);
  if (page.isEmpty() || !file.open(QIODevice::ReadOnly))
    return;
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  // Relative links that name an operator page point to that page.
  static const QRegularExpression link(QStringLiteral("(src|href|SRC|HREF)=\"([^:#\"]*)\""));
  int position = 0;
  for (QRegularExpressionMatch match = link.match(text, position); match.hasMatch();
       match = link.match(text, position)) {
    position = match.capturedStart();
    const QString target = FindReferenceFile(match.captured(2));
    if (!target.isEmpty()) {
      const QString replacement = match.captured(1) + QStringLiteral("=\"") +
                                  QUrl::fromLocalFile(target).toString() + QLatin1Char('"');
      text.replace(position, match.capturedLength(), replacement);
      position += replacement.length();
    }
    position += 1;
  }
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  file.write(text.toUtf8());
  file.close();
  if (writeUrlFile) {
    QFile url(page + QStringLiteral(".url"));
    if (url.open(QIODevice::WriteOnly | QIODevice::Truncate))
      url.write((QStringLiteral("procedure://") + QFileInfo(page).fileName()).toUtf8());
  }
}
