//===- ZenLoadedFiles.cpp - Which files the engine has loaded ------------===//

#include "execution/ZenLoadedFiles.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <list>

namespace {

using Subscription = ZbSubscriptionOC<ZenLoadedFiles, ZbChangeContext>;

/// The engine's program list lost a program.
constexpr int ProgramRemoved = 1151;

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

} // namespace

ZenLoadedFiles::ZenLoadedFiles() { SubscribeAll(); }

void ZenLoadedFiles::SubscribeAll() {
  ZenEngine *engine = ZenEngine::Instance();
  new Subscription(&engine->GetPublisher(), this, &ZenLoadedFiles::OnChange,
                   &subscriber);
  for (size_t i = 0; i < engine->GetProgramCount(); ++i)
    if (ZenProgram *program = engine->GetProgramAt(static_cast<unsigned>(i)))
      new Subscription(&program->GetPublisher(), this,
                       &ZenLoadedFiles::OnChange, &subscriber);
  new Subscription(&Manager()->GetPublisher(), this, &ZenLoadedFiles::OnChange,
                   &subscriber);
}

std::set<std::string> ZenLoadedFiles::GetLoadedFiles() const {
  std::set<std::string> files;
  ZenEngine *engine = ZenEngine::Instance();
  for (size_t i = 0; i < engine->GetProgramCount(); ++i) {
    ZenProgram *program = engine->GetProgramAt(static_cast<unsigned>(i));
    if (!program)
      continue;
    std::string path = program->GetMainProcedure()->GetFilePath();
    if (!path.empty())
      files.insert(path);
  }
  std::list<ZenProcedure *> procedures;
  Manager()->GetAllProcedures(procedures);
  for (ZenProcedure *procedure : procedures)
    files.insert(procedure->GetFilePath());
  return files;
}

void ZenLoadedFiles::OnChange(ZbChangeContext *context) {
  if (!context)
    return;
  switch (context->GetType()) {
  case ZenExternProcMngr::RescanEnds:
  case ZenProgram::ClearFinished:
  case ZenProgram::FileRenamed:
  case ZenProgram::LoadFinished:
  case ZenProgram::FileTimeStored:
  case ZenEngine::ProgramCreated:
  case ProgramRemoved:
    Refresh();
    break;
  case ZenProgram::ProcedureAdded: {
    // Only an open procedure that the manager does not know yet brings a
    // new file.
    auto *added = dynamic_cast<ZbObjChangeContext<ZenProcedure> *>(context);
    ZenProcedure *procedure = added ? added->GetObject() : nullptr;
    if (procedure && procedure->IsOpen() &&
        !Manager()->FindProcedure(procedure->GetFilePath(),
                                  procedure->GetName()))
      Refresh();
    break;
  }
  default:
    break;
  }
}

void ZenLoadedFiles::Refresh() {
  // Re-subscribing from scratch watches programs that appeared and drops
  // the ones that went.
  subscriber.UnsubscribeAll();
  SubscribeAll();
  publisher.Notify(FilesChanged);
}
