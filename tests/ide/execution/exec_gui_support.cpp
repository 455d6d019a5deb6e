#include "exec_gui_support.h"

#include "temp_dir_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "utilities/ZenTuple.h"

#include <QSettings>

namespace exec_gui_test {
namespace {

class Environment : public ::testing::Environment {
public:
  void SetUp() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(dir.path) + QStringLiteral("/user"));
    ZuiSettings::EnsureMainQSettings(QString::fromStdString(dir.File("Zephrel.ini")));
    ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
    ZenExecInstEditMutex::CreateInstance();
    CreateSyncToGuiConnector();
  }
  void TearDown() override {
    ZuiGlobalSettingsImpl::Destroy();
    ZuiSettingMngr::Destroy();
    delete ZuiSettings::MainQSettings::Instance();
  }

private:
  file_test::TempDir dir;
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

void ProgramFixture::SetUp() {
  delete ZenExternProcMngr::DetachInstance();
  ZenExternProcMngr::CreateInstance();
  program = std::make_unique<ZenProgram>();
  mainProc = program->GetMainProcedure();
}

void ProgramFixture::TearDown() {
  inst.reset();
  program.reset();
  delete ZenExternProcMngr::DetachInstance();
}

void ProgramFixture::Write(const std::vector<std::string> &texts, ZenProcedure *proc) {
  if (!proc)
    proc = mainProc;
  for (const std::string &text : texts)
    ASSERT_NE(proc->AddLineFromText(text, 0), nullptr) << text;
  proc->GetBody()->LinkControlFlow(false, true);
}

std::shared_ptr<ZenExecInstMain> ProgramFixture::MainInst() {
  if (!inst)
    inst = program->GetExecInst(0);
  return inst;
}

long long ProgramFixture::Value(const std::string &name) {
  ZenProcCall *call = inst ? inst->GetInnermostCall() : nullptr;
  ZenVariableInst *var = mainProc->FindVariableInst(name, call ? call->GetCallIndex() : 0);
  if (!var || !var->IsDefined())
    return -1;
  ZenTuple value;
  var->GetTuple(value);
  return value.Length() == 1 ? value[0].GetL() : -1;
}

} // namespace exec_gui_test
