//===- ZenProcLineProcedure.cpp - A line that calls a procedure -----------===//

#include "codemodel/lines/ZenProcLineProcedure.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/values/ZenValueContainer.h"

#include <zarvik/zproc.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

/// The argument lists handed to the callee's interface. Every executed
/// call builds them: each thread keeps one set and refills it, unless a
/// handler run from inside the hand-over calls again.
struct CallArguments {
  std::vector<const ZenValueContainer *> iconic, control;
  std::vector<int32_t> semTypes;
  bool inUse = false;
};
thread_local CallArguments t_callArguments;

void FillPointers(const ZenLocalValueContainerArray &values,
                  std::vector<const ZenValueContainer *> &out) {
  out.clear();
  for (int64_t i = 0; i < values.count; ++i)
    out.push_back(&values[i]);
}

bool HasErrorCode(const ZenParseTreeErrorList *errors, int code) {
  if (!errors)
    return false;
  for (const ZenParseTreeError *error : errors->errors)
    if (error && error->code == code)
      return true;
  return false;
}

} // namespace

ZenProcLineProcedure::ZenProcLineProcedure(const ZenOperationId &id,
                                           const std::string &name,
                                           const int64_t *counts)
    : ZenProcLine(id, name, counts) {
  if (ZenProcedure *procedure = id.GetProcedure())
    procedure->LoadBodyOnDemand();
}

ZenProcLineProcedure::ZenProcLineProcedure(const ZenProcLineProcedure &other)
    : ZenProcLine(other), m_remembered(other.m_remembered) {}

ZenProcLineProcedure::~ZenProcLineProcedure() {
  // Quietly: a line going away announces nothing.
  if (m_registered) {
    if (ZenProcedure *callee = BoundProcedure()) {
      callee->RemoveCallLine(this);
      callee->GetProcPublisher().Unsubscribe(&m_subscriber);
    } else if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance()) {
      manager->UnregisterCallLine(this);
    }
    m_registered = false;
  }
  m_subscriber.UnsubscribeAll();
}

ZenProcLine *ZenProcLineProcedure::Clone() const {
  return new ZenProcLineProcedure(*this);
}

ZenProcedure *ZenProcLineProcedure::GetCalledProcedure() const {
  return IsActive() ? BoundProcedure() : nullptr;
}

ZenProcedure *ZenProcLineProcedure::GetTargetProcedure() const {
  return BoundProcedure();
}

// Registration ---------------------------------------------------------------

void ZenProcLineProcedure::Unregister() {
  if (!m_registered)
    return;
  if (ZenProcedure *callee = BoundProcedure()) {
    callee->RemoveCallLine(this);
    callee->GetProcPublisher().Unsubscribe(&m_subscriber);
    Manager()->AnnounceCallLineChange(ZenExternProcMngr::CallLineUnbound, this);
  } else {
    Manager()->UnregisterCallLine(this);
  }
  m_registered = false;
}

void ZenProcLineProcedure::Register() {
  if (m_registered || !GetProcedure())
    return;
  if (ZenProcedure *callee = BoundProcedure()) {
    new ZbSubscriptionOC<ZenProcLineProcedure, ZbChangeContext>(
        &callee->GetProcPublisher(), this, &ZenProcLineProcedure::UpdateProc,
        &m_subscriber);
    callee->AddCallLine(this);
    m_registered = true;
    Manager()->AnnounceCallLineChange(ZenExternProcMngr::CallLineBound, this);
  } else {
    m_registered = true;
    Manager()->RegisterCallLine(this);
  }
}

void ZenProcLineProcedure::MarkOwnerCompiledChanged() {
  if (ZenProcedure *owner = GetProcedure())
    if (ZenJitProc *compiled = owner->GetJitProc())
      compiled->MarkChanged(true);
}

// Binding --------------------------------------------------------------------

ZenProcedure *ZenProcLineProcedure::LookUpProcedure() const {
  return ZenOperatorDB::Instance()->FindCalledProcedure(
      GetOperatorName(), GetProcedure(), GetLineIndex(false));
}

bool ZenProcLineProcedure::BindProcedure(ZenProcedure *procedure,
                                         bool informCalls) {
  ZenProcedure *owner = GetProcedure();
  // An external procedure cannot reach the local procedures of a program.
  if (procedure && procedure->GetKind() == ZenProcedure::KindLocal && owner &&
      owner->GetKind() == ZenProcedure::KindExternal)
    return false;
  MarkOwnerCompiledChanged();
  bool hadDescr = GetOperatorDescr() != nullptr;
  Unregister();
  m_remembered = procedure;

  if (!procedure || !procedure->LoadBodyOnDemand()) {
    SetBinding(ZenOperationId(), nullptr);
    SetFlags(UnresolvedProcedureCall, true, true);
    Register();
    return false;
  }

  ZenOperationId id(procedure);
  ZenOperatorDescr *descr = ZenOperatorDB::Instance()->GetOperatorDescr(id);
  uint32_t before = GetFlags();
  SetBinding(id, descr);
  SetFlagsQuiet(UnresolvedProcedureCall, false, false);
  if (!hadDescr || SignatureDiffers(descr)) {
    std::string text = GetText();
    SetParams(descr);
    SetFlagsQuiet(ParamExpressionMask, false, false);
    RedistributeText(text);
  } else {
    SetFlagsQuiet(WrongSignature, false, false);
  }
  if (GetFlags() != before) {
    Notify(FlagsChanged);
    if (IsValid() && informCalls)
      InformCallsOfExecutability(true);
  }
  SetOperatorName(procedure->GetName());
  Register();
  return true;
}

void ZenProcLineProcedure::RedistributeText(const std::string &text) {
  ZenParseTreeOperator *result = GetParseResult(false);
  ZenParseTreeErrorList *errors = GetParseErrors();
  if (result)
    ApplyParseResult(GetProcedure(), GetLineIndex(false), text, result,
                     errors, true, !IsActive());
  DropParseResult();
  SetText(text);
  GetParseResult(true);
  SetFlagsQuiet(WrongSignature,
                HasErrorCode(GetParseErrors(), 21207) ||
                    SignatureDiffers(GetOperatorDescr()),
                false);
}

bool ZenProcLineProcedure::RebindProcedure(bool informCalls) {
  ZenProcedure *found = LookUpProcedure();
  if (found == BoundProcedure())
    return false;
  BindProcedure(found, informCalls);
  return true;
}

void ZenProcLineProcedure::ResetBinding() {
  MarkOwnerCompiledChanged();
  Unregister();
  SetBinding(ZenOperationId(), nullptr);
  SetFlags(UnresolvedProcedureCall, true, true);
  Register();
}

void ZenProcLineProcedure::SetProcedure(ZenProcedure *procedure, bool force) {
  ZenProcLine::SetProcedure(procedure, force);
  ResetBinding();
}

void ZenProcLineProcedure::OnAttached() {
  ZenProcedure *found = LookUpProcedure();
  if (found != BoundProcedure())
    BindProcedure(found, false);
  ZenProcLine::OnAttached();
}

void ZenProcLineProcedure::OnDetached() {
  ZenProcLine::OnDetached();
  ResetBinding();
}

void ZenProcLineProcedure::UpdateProc(ZbChangeContext *context) {
  if (!context)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "context in ZenProcLineProcedure::UpdateProc");
  if (context->GetType() != ZbChangeContext::PublisherDies)
    return;
  // The callee is being destroyed: its publisher drops the subscription
  // itself, and the callee is not to be touched any more.
  SetBinding(ZenOperationId(), nullptr);
  m_remembered = nullptr;
  m_registered = false;
  ZenExternProcMngr *manager = Manager();
  if (GetProcedure()) {
    m_registered = true;
    manager->RegisterCallLine(this);
  }
  manager->AnnounceCallLineChange(ZenExternProcMngr::CallLineUnbound, this);
  SetFlags(UnresolvedProcedureCall, true, true);
}

// Execution ------------------------------------------------------------------

int ZenProcLineProcedure::Execute(ZenProcCall *call) {
  if (!call)
    return 1;
  ZenProcCall::InstRef inst(*call);
  if (!inst)
    return 1;
  // Run again after the callee's frame has ended: the call is complete.
  if (call->HasCallee()) {
    call->SetCalleeMark(false);
    return 0;
  }
  ZenProcedure *callee = BoundProcedure();
  if (!IsValid() || !IsActive() || !callee)
    return 0;

  int runMode = inst->GetRunMode();
  bool steppingInto =
      (runMode == ZenExecInst::RunStepInto ||
       runMode == ZenExecInst::RunStepIntoThread) &&
      inst->GetStopMode() == 0 && !inst->IsTerminating();
  if (runMode != 0 && !steppingInto && RunsCompiled(callee, *inst.get()))
    return ExecuteCompiled(call);

  ZenLocalValueContainerArray iconic, control;
  // Semantic types of the control inputs; most calls have a few.
  int fewSemTypes[8];
  std::vector<int> manySemTypes;
  size_t semTypeCount = GetParamCount(2) + 1;
  int *semTypes = fewSemTypes;
  if (semTypeCount > 8) {
    manySemTypes.resize(semTypeCount);
    semTypes = manySemTypes.data();
  }
  std::fill(semTypes, semTypes + semTypeCount, -1);
  if (int status = EvaluateIconicInputValues(call, iconic))
    return status;
  if (int status = EvaluateControlInputValues(call, control, semTypes))
    return status;

  if (call->IsTimingOn())
    call->SetTimestamp(1, ZbLineClock::Now());
  call->SetCalleeMark(true);
  ZenProcCall *frame = nullptr;
  try {
    frame = inst->PushCall(callee);
  } catch (...) {
    call->SetCalleeMark(false);
    throw;
  }
  if (!frame) {
    call->SetCalleeMark(false);
    return 1;
  }
  if (ZenProcInterface *interface = callee->GetInterface()) {
    uint64_t callIndex = frame->GetCallIndex();
    CallArguments own;
    CallArguments &arguments = t_callArguments.inUse ? own : t_callArguments;
    struct InUse {
      CallArguments &arguments;
      explicit InUse(CallArguments &arguments) : arguments(arguments) { arguments.inUse = true; }
      ~InUse() { arguments.inUse = false; }
    } inUse(arguments);
    FillPointers(iconic, arguments.iconic);
    interface->AssignIconicInputs(arguments.iconic, callIndex);
    FillPointers(control, arguments.control);
    arguments.semTypes.assign(semTypes, semTypes + control.count);
    interface->AssignControlInputs(arguments.control, arguments.semTypes, callIndex);
  }
  frame->InheritFrom(*call);
  return 0;
}

bool ZenProcLineProcedure::RunsCompiled(ZenProcedure *callee,
                                        ZenExecInst &inst) const {
  if (!callee->IsJitCompiled() && !GetExecProcsJitCompiled())
    return false;
  ZenJitProc *compiled = callee->GetJitProc();
  return compiled && compiled->CheckAndReport(&inst);
}

int ZenProcLineProcedure::ExecuteCompiled(ZenProcCall *call) {
  std::shared_ptr<ZenExecInst> inst = call ? call->GetExecInst() : nullptr;
  if (!inst)
    return 1;
  ZenProcedure *callee = BoundProcedure();
  ZenLocalValueContainerArray iconicIn, controlIn;
  if (int status = EvaluateIconicInputValues(call, iconicIn))
    return status;
  if (int status = EvaluateControlInputValues(call, controlIn, nullptr))
    return status;
  ZenLocalValueContainerArray iconicOut(static_cast<int64_t>(GetParamCount(1)));
  ZenLocalValueContainerArray controlOut(
      static_cast<int64_t>(GetParamCount(3)));
  for (ZenLocalValueContainerArray *outputs : {&iconicOut, &controlOut})
    for (int64_t i = 0; i < outputs->count; ++i)
      (*outputs)[i].assigned = false;

  bool timing = call->IsTimingOn();
  if (timing)
    call->SetTimestamp(1, ZbLineClock::Now());
  int status = ZenJitProc::CompileFailed;
  try {
    // Compiled code runs without the program-edit mutex, like operators.
    ZenExecInstEditMutex::RelockGuard relock;
    if (ZenExecInstEditMutex *editMutex = ZenExecInstEditMutex::Instance())
      relock = editMutex->TemporarilyUnlock();
    if (ZenJitProc *compiled = callee ? callee->GetJitProc() : nullptr)
      status = compiled->Call(inst.get(), iconicIn, iconicOut, controlIn,
                              controlOut);
  } catch (const ZbException &) {
    if (timing)
      call->SetTimestamp(2, ZbLineClock::Now());
    throw;
  }
  if (timing)
    call->SetTimestamp(2, ZbLineClock::Now());
  Zproc_handle handle = ZTSProcHandle();
  call->SetPeakAllocation(handle ? ZPHGet_PreviousMaxAlloc(handle) : 0);

  if (status != 2)
    return call->IsFinished() ? 104 : status;
  if (call->IsFinished())
    return 104;
  StoreCompiledOutputs(call, 1, iconicOut);
  StoreCompiledOutputs(call, 3, controlOut);
  return status;
}

void ZenProcLineProcedure::StoreCompiledOutputs(
    ZenProcCall *call, int group, const ZenLocalValueContainerArray &values) {
  for (int64_t i = 0; i < values.count; ++i) {
    if (!values[i].assigned)
      continue;
    ZenProcLineParam *param = GetParam(group, static_cast<uint64_t>(i));
    ZenParseTree *tree = param ? param->GetTree() : nullptr;
    if (!tree)
      throw ZenException(__FILE__, __LINE__, 21072,
                         group == 1 ? "Invalid iconic output parameter: %d"
                                    : "Invalid control output parameter: %d",
                         static_cast<int>(i + 1));
    ZenParamDescr *descr = GetParamDescr(group, static_cast<uint64_t>(i));
    tree->AssignValue(call->GetCallIndex(), values[i],
                      descr ? descr->GetSemTypeId() : -1, true);
  }
}

// Engine-wide switch ------------------------------------------------------------

namespace {
std::atomic<bool> s_execProcsJitCompiled{false};
} // namespace

void ZenProcLine::SetExecProcsJitCompiled(bool on) {
  s_execProcsJitCompiled.store(on);
}

bool ZenProcLine::GetExecProcsJitCompiled() {
  return s_execProcsJitCompiled.load();
}
