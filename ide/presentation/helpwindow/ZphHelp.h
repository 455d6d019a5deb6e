//===- ZphHelp.h - The help service: where the help pages are ------*- C++ -*-===//
//
// The directories of the vision library's help in the chosen help language,
// and the operator reference pages that generated procedure pages link to.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_PRESENTATION_HELPWINDOW_ZPHHELP_H
#define ZUI_PRESENTATION_HELPWINDOW_ZPHHELP_H

#include <QString>
#include <QStringList>

class ZenProcedure;

class ZphHelp {
public:
  /// Created on first use.
  static ZphHelp *Instance();

  void SetHelpLanguage(const QString &code) { m_helpLanguage = code; }
  const QString &GetHelpLanguage() const { return m_helpLanguage; }

  /// "doc_" + the help language.
  QString JoinHelpPath() const;
  /// root + language + "/html/reference/operators/".
  QString OperatorReferenceDir() const;
  const QStringList &ExtensionReferenceDirs() const { return m_extensionReferenceDirs; }
  /// The file name of `path` below the operator reference, else below the
  /// first extension reference directory that has it; "" when none has.
  QString FindReferenceFile(const QString &path) const;

  /// Writes the reference page of the procedure into `outputDir` and
  /// points its links to existing operator pages; with `writeUrlFile` a
  /// ".url" file beside it names the page.
  void GenerateProcedurePage(ZenProcedure *procedure, const QString &outputDir,
                             const QString &language, int writerFlag, bool writeUrlFile);

  static constexpr const char *DocDirPrefix = "doc_";
  static constexpr const char *ReferenceSubdir = "/html/reference/";
  static constexpr const char *OperatorsSubdir = "operators/";

private:
  ZphHelp();

  QString m_rootDir;
  QStringList m_extensionReferenceDirs;
  QString m_helpLanguage = QStringLiteral("en_US");
};

#endif
