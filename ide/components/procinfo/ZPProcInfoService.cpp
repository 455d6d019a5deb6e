#include "procinfo/ZPProcInfoService.h"

#include "common/core/ZPFileExtensions.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenParamDescr.h"

#include <algorithm>
#include <list>

namespace ZPProcInfo {

using ZPCommon::I18NString;

class ProcInfoServiceImpl {
public:
  ProcInfoServiceImpl() {
    ZenExternProcMngr *manager = ZenExternProcMngr::CreateInstance();
    if (manager)
      new ZbSubscriptionOC<ProcInfoServiceImpl, ZbChangeContext>(
          &manager->GetPublisher(), this, &ProcInfoServiceImpl::OnExternProcMngrChange,
          &m_subscriber);
  }

  void OnExternProcMngrChange(ZbChangeContext *context) {
    const int kind = context->GetType();
    if (kind == 1135 || kind == 1136)
      NotifyLibraryChangeObservers();
  }

  void NotifyLibraryChangeObservers() {
    for (auto it = m_observers.begin(); it != m_observers.end();) {
      if (std::shared_ptr<LibraryChangeObserver> observer = it->lock()) {
        observer->LibrariesChanged();
        ++it;
      } else {
        it = m_observers.erase(it);
      }
    }
  }

  static std::vector<Procedure>
  MakeProcedureRecords(const std::vector<ZenProcedure *> &procedures) {
    std::vector<Procedure> records;
    for (ZenProcedure *procedure : procedures) {
      std::string programFile;
      if (ZenProgram *program = procedure->GetProgram())
        programFile = program->GetFileNameOrName(false);
      if (ZenProcLibrary *library = procedure->GetLibrary())
        programFile = library->GetFilePath();
      std::vector<ZenParamDescr *> descriptors;
      procedure->CollectParamDescrs(descriptors);
      std::vector<Parameter> parameters;
      for (ZenParamDescr *descriptor : descriptors) {
        const int group = descriptor->GetGroup();
        const int dimension = descriptor->GetType().dimension;
        const bool iconic = group == 0 || group == 1;
        const ParamType type = iconic ? (dimension > 0 ? IconicVector : Iconic)
                                      : (dimension > 0 ? ControlVector : Control);
        parameters.emplace_back(descriptor->GetName(), (group == 1 || group == 3) ? Output : Input,
                                type, dimension);
      }
      Procedure record(programFile, procedure->GetName(), parameters);
      // The record derives "IsLocal" from a ".zeph" ending only; procedures
      // of ".dev" or ".zep" programs must be reached through their file too,
      // or the exported code looks them up by name and fails at run time.
      if (procedure->GetProgram() && !programFile.empty())
        record.SetValue("IsLocal", true);
      records.push_back(record);
    }
    return records;
  }

  static std::vector<Procedure> ProgramRecords(ZenProgram *program) {
    std::vector<ZenProcedure *> listed;
    for (size_t i = 0; i < program->GetProcedureCount(); ++i) {
      ZenProcedure *procedure = program->GetProcedureAt(i);
      if (procedure && !procedure->IsMain() && procedure->GetState() == 0)
        listed.push_back(procedure);
    }
    return MakeProcedureRecords(listed);
  }

  static std::vector<Procedure> ProgramFileProcedures(const std::string &path) {
    const auto failure = [&] {
      return ProcInfoFileException(I18NString("ProcInfo", "Can not load file %1.", {}).Arg(path));
    };
    try {
      ZenProgram program;
      ZenProgLoader loader(path, &program, 0);
      if (loader.ReadProgram(false) != 0)
        throw failure();
      return ProgramRecords(&program);
    } catch (const ProcInfoFileException &) {
      throw;
    } catch (...) {
      throw failure();
    }
  }

  static std::vector<Procedure> LibraryFileProcedures(const std::string &path) {
    std::string generic = path;
    std::replace(generic.begin(), generic.end(), '\\', '/');
    ZenExternProcMngr *manager = ZenExternProcMngr::Instance();
    ZenProcLibrary *library = manager ? manager->FindLibrary(generic, std::string()) : nullptr;
    if (!library)
      throw ProcInfoFileException(
          I18NString("ProcInfo", "Library file %1 is not in Zephrel procedure path.", {})
              .Arg(generic));
    std::vector<ZenProcedure *> listed;
    for (ZenProcedure *procedure : library->GetProcedures())
      if (procedure && procedure->GetState() == 0)
        listed.push_back(procedure);
    return MakeProcedureRecords(listed);
  }

  std::list<std::weak_ptr<LibraryChangeObserver>> m_observers;
  ZbSubscriber m_subscriber;
};

namespace {

/// From the last dot of the file name, dot included; empty without one.
std::string Extension(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..")
    return std::string();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

ProcInfoService::ProcInfoService() : m_impl(std::make_unique<ProcInfoServiceImpl>()) {}
ProcInfoService::~ProcInfoService() = default;

std::vector<Procedure> ProcInfoService::GetCurrentProgramProcedures() {
  ZenEngine *engine = ZenEngine::Instance();
  ZenProgram *program = engine && engine->GetProgramCount() > 0 ? engine->GetProgramAt(0) : nullptr;
  return program ? ProcInfoServiceImpl::ProgramRecords(program) : std::vector<Procedure>();
}

std::vector<Procedure> ProcInfoService::GetFileProcedures(const std::string &path) {
  if (ZPCommon::MatchesFileExtension(path, ZPCommon::ProgramFileExtensions()))
    return ProcInfoServiceImpl::ProgramFileProcedures(path);
  if (ZPCommon::MatchesFileExtension(path, ZPCommon::LibraryFileExtensions()))
    return ProcInfoServiceImpl::LibraryFileProcedures(path);
  throw ProcInfoFileException(
      I18NString("ZPProcInfo::ProcInfoService",
                 "Only Zephrel Library and Program files are supported. The extension %1 does not "
                 "belong to any of those file types.",
                 {})
          .Arg(Extension(path)));
}

std::vector<Procedure> ProcInfoService::GetProgramFileProcedures(const std::string &path) {
  return ProcInfoServiceImpl::ProgramFileProcedures(path);
}

std::vector<Procedure> ProcInfoService::GetLibraryFileProcedures(const std::string &path) {
  return ProcInfoServiceImpl::LibraryFileProcedures(path);
}

std::vector<std::pair<std::string, std::string>> ProcInfoService::GetLibraries() {
  std::vector<std::pair<std::string, std::string>> out;
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    for (ZenProcLibrary *library : manager->GetLibraries())
      out.emplace_back(library->GetName(), library->GetFilePath());
  return out;
}

void ProcInfoService::AddLibraryChangeObserver(
    const std::shared_ptr<LibraryChangeObserver> &observer) {
  m_impl->m_observers.push_back(observer);
}

} // namespace ZPProcInfo
