//===- ZenProgSaver.cpp - Writing program files ---------------------------===//

#include "codemodel/files/ZenLegacyFormWriter.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "infra/ZbGuard.h"
#include "utilities/text/ZenString.h"

ZenProgSaver::ZenProgSaver(ZenProgram *program, bool utf8, bool withChecksum)
    : ZenLoaderBase(program ? program->GetFileNameOrName(false) : std::string(),
                    0, utf8 ? 1 : 0, withChecksum),
      program(program) {}

ZenProgSaver::~ZenProgSaver() = default;

void ZenProgSaver::CollectProcedures(std::list<ZenProcedure *> &out) const {
  if (!program)
    return;
  for (size_t i = 0; i < program->GetProcedureCount(); ++i)
    out.push_back(program->GetProcedureAt(i));
}

int ZenProgSaver::Write() {
  if (!program)
    throw ZbException(__FILE__, __LINE__, 20016, "no program to save");
  const std::string lower = LowerFileName();
  const bool xml = EndsWith(lower, "zeph") || EndsWith(lower, "zep");
  if (xml) {
    ZbGuard guard(this);
    CommitFile(WriteXml(0));
  } else {
    // Refused before the file is touched.
    std::vector<int32_t> reasons;
    program->CheckLegacySave(reasons, true);
    ZbGuard guard(this);
    ZenLegacyFormWriter writer(file, fileName, utf8 != 0);
    writer.SetRenderLineText(renderLineText);
    writer.WriteProgram(program);
    CommitFile();
  }
  if (xml)
    program->ClearLegacyProtection();
  program->ClearModified();
  program->SetFileTime(GetFileTime());
  program->ResolveImports();
  if (!WritesToStdout())
    ChangeToFileDirectory();
  return 0;
}
