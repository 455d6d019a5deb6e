//===- ZenExternProcSaver.cpp - Writing procedure files -------------------===//

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/files/ZenLegacyFormWriter.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "infra/ZbGuard.h"
#include "utilities/text/ZenString.h"

ZenExternProcSaver::ZenExternProcSaver(ZenProcedure *procedure, bool utf8,
                                       bool withChecksum)
    : ZenLoaderBase(procedure ? procedure->GetFilePath() : std::string(), 0,
                    utf8 ? 1 : 0, withChecksum),
      procedure(procedure) {}

ZenExternProcSaver::~ZenExternProcSaver() = default;

void ZenExternProcSaver::CollectProcedures(std::list<ZenProcedure *> &out) const {
  if (procedure)
    out.push_back(procedure);
}

int ZenExternProcSaver::Write() {
  if (!procedure)
    throw ZbException(__FILE__, __LINE__, 20016, "no procedure to save");
  const std::string lower = LowerFileName();
  if (EndsWith(lower, "zphp") || EndsWith(lower, "zph")) {
    ZbGuard guard(this);
    CommitFile(WriteXml(0));
  } else if (EndsWith(lower, "zpo")) {
    // Refused before the file is touched.
    std::vector<int32_t> reasons;
    procedure->CheckLegacySave(reasons, true, false);
    ZbGuard guard(this);
    ZenLegacyFormWriter writer(file, fileName, utf8 != 0);
    writer.SetRenderLineText(renderLineText);
    writer.WriteProcedureFile(procedure);
    CommitFile();
  } else {
    return 1;
  }
  procedure->SetLegacyProtection(false);
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr()) {
    descr->SetFileTime(GetFileTime());
    descr->SetLoadState(ZenProcedure::Loaded);
  }
  procedure->ClearModified();
  procedure->ResolveImports();
  return 0;
}
