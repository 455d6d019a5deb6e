#include "helpwindow/ZphProcReference.h"

#include "helpwindow/ZphHelp.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/text/ZenPathUtils.h"

#include <QFileInfo>

#include <list>

namespace {

/// A generator for one batch run: the manager and the help service.
class ProcReferenceGenerator {
public:
  ProcReferenceGenerator(ZenExternProcMngr *manager, ZphHelp *help)
      : m_manager(manager), m_help(help) {}

  void CollectProcedures(const std::string &sourceDir, bool includeFlag) {
    m_procedures.clear();
    m_record = m_manager->GetSourceData(sourceDir, 2, true, nullptr, nullptr);
    if (m_record)
      m_record->CollectProcedures(m_procedures, true, true, includeFlag);
  }

  int WriteProcedurePages(const std::string &sourceDir, const std::string &targetDir) {
    int written = 0;
    for (ZenProcedure *procedure : m_procedures) {
      if (!procedure)
        continue;
      ZenProcLibrary *library = procedure->IsLibraryProc() ? procedure->GetLibrary() : nullptr;
      // A library procedure's file is its library.
      std::string dir =
          PathDirectoryOrDot(library ? library->GetFilePath() : procedure->GetFilePath());
      if (!StringStartsWith(dir, sourceDir))
        continue;
      dir = targetDir + dir.substr(sourceDir.size());
      if (library)
        dir += "/lib__" + PathBaseName(library->GetFilePath());
      dir = NormalizePath(dir);
      m_help->GenerateProcedurePage(procedure, QString::fromStdString(dir), QStringLiteral("en_US"),
                                    1, false);
      ++written;
    }
    return written;
  }

  void Release() {
    if (m_record)
      m_manager->ReleaseSourceData(m_record, true, false);
    m_record = nullptr;
  }

private:
  ZenExternProcMngr *m_manager;
  ZphHelp *m_help;
  ZenProcSourceData *m_record = nullptr;
  std::list<ZenProcedure *> m_procedures;
};

} // namespace

bool StringStartsWith(const std::string &text, const std::string &prefix, int n) {
  const size_t length = n < 0 ? prefix.size() : std::min(prefix.size(), static_cast<size_t>(n));
  return text.compare(0, length, prefix, 0, length) == 0;
}

int GenerateProcedureReference(const std::string &sourceDir, const std::string &targetDir,
                               ZenExternProcMngr *manager, ZphHelp *help, bool includeFlag) {
  if (!manager || !help)
    return 0;
  const std::string source = NormalizePath(sourceDir);
  const std::string target = NormalizePath(targetDir);
  ProcReferenceGenerator generator(manager, help);
  generator.CollectProcedures(source, includeFlag);
  const int written = generator.WriteProcedurePages(source, target);
  generator.Release();
  return written;
}
