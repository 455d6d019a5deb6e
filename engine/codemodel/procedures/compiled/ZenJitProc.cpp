//===- ZenJitProc.cpp - The compiled form of one procedure ----------------===//

#include "codemodel/procedures/compiled/ZenJitProc.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/operations/ZenProcLineParJoinOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/ZenProcLineZarvikOp.h"
#include "codemodel/procedures/compiled/ZenJitCompiler.h"
#include "codemodel/procedures/compiled/ZenJitCompilerContext.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInstMain.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZenException.h"
#include "jit/codegen/ZenJitTextError.h"
#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/ztuple.h>

#include <cstring>
#include <list>
#include <set>
#include <vector>

namespace {

/// Error tuples carry an engine code (20000 and up) in position 1, except
/// for a failed operation of an expression, which carries the library's
/// number there (22000 standing for the library's 21000), as the
/// interpreter's catch writes it.
bool IsOperationFailure(Zlong code) { return code == 22000 || (code > 0 && code < 20000); }

/// The operation's name: the tail of the message's last line.
std::string OperationOfMessage(const std::string &message) {
  const std::string marker = ZbTranslate("in operation:") + " ";
  const size_t at = message.rfind(marker);
  return at == std::string::npos ? std::string() : message.substr(at + marker.size());
}

/// Compiled code does not watch variables, so a watched global keeps every
/// procedure interpreted.
bool GlobalHasActiveBreakpoint() {
  ZenGlobalVarMngr *globals = ZenGlobalVarMngr::Instance();
  if (!globals)
    return false;
  std::list<ZenVariable *> control, iconic; // each collection starts afresh
  globals->CollectControlGlobals(control);
  globals->CollectIconicGlobals(iconic);
  for (const std::list<ZenVariable *> *variables : {&control, &iconic})
    for (ZenVariable *variable : *variables)
      if (variable && variable->IsBreakpointEnabled())
        return true;
  return false;
}

bool StartsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsPlainVariable(ZenProcLine *line, int group) {
  ZenProcLineParam *param = line->GetParamCount(group) ? line->GetParam(group, 0) : nullptr;
  return param && dynamic_cast<ZenParseTreeVar *>(param->GetTree());
}

/// Why a line keeps the procedure interpreted, null when it does not.
const char *BlockingReason(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  if (!line->IsValid())
    return "invalid";
  if (op == "stop")
    return "stop";
  if (line->IsBreakpointActive())
    return "breakpoint";
  if (op == "dev_inspect_ctrl" || op == "dev_close_inspect_ctrl")
    return "inspect";
  if (dynamic_cast<ZenProcLineZarvikOp *>(line) &&
      (StartsWith(op, "get_mbutton") || StartsWith(op, "read_char") || StartsWith(op, "draw_") ||
       StartsWith(op, "drag_region")))
    return "interactive";
  if (dynamic_cast<ZenProcLineParJoinOp *>(line) || line->IsParStart())
    return "threads";
  if (op == "dev_error_var")
    return "dev_error_var";
  if (op == "dev_display" && !IsPlainVariable(line, 0))
    return "display";
  if (dynamic_cast<ZenProcLineForOp *>(line) && !IsPlainVariable(line, 3))
    return "for index";
  return nullptr;
}

} // namespace

ZenJitProc::ZenJitProc(ZenProcedure *procedure) : m_procedure(procedure) {}

ZenJitProc::~ZenJitProc() {
  if (ZenJitCompiler *compiler = ZenJitCompiler::Existing())
    compiler->Discard(*this);
}

void ZenJitProc::MarkChanged(bool changed) {
  m_compiled = !changed;
  if (changed) {
    m_eligibility = StateUnknown;
    m_reported = StateUnknown;
  }
}

void ZenJitProc::Invalidate(bool active) {
  // An active breakpoint cannot make a negative answer more negative.
  if (active && m_reported == StateNo)
    return;
  m_eligibility = StateUnknown;
  m_reported = StateUnknown;
}

bool ZenJitProc::FindBlockingLine() {
  ZenProcBody *body = m_procedure->GetBody();
  const uint64_t count = body ? body->GetLineCount() : 0;
  for (uint64_t i = 0; i < count; ++i) {
    ZenProcLine *line = body->GetLine(i);
    if (!line || !line->IsActive() || line->IsComment())
      continue;
    const char *reason = BlockingReason(line);
    if (!reason)
      continue;
    m_reasonLine = static_cast<int64_t>(i) + 1;
    m_reasonText = line->GetText();
    if (std::strcmp(reason, "breakpoint") == 0)
      m_reasonText += ZbTranslate("(Breakpoint)");
    return true;
  }
  return false;
}

bool ZenJitProc::IsCompilable() {
  if (m_eligibility != StateUnknown)
    return m_eligibility == StateYes;
  m_varBreakpointReason = false;
  m_reasonLine = 0;
  m_reasonText.clear();
  bool blocked = false;
  if (GlobalHasActiveBreakpoint() || m_procedure->GetActiveVarBreakpointCount() > 0) {
    blocked = m_varBreakpointReason = true;
  } else {
    int64_t counts[4] = {0, 0, 0, 0};
    m_procedure->GetParamCounts(counts);
    for (int group : {2, 3})
      for (int64_t i = 0; i < counts[group] && !blocked; ++i)
        if (ZenParamDescr *param = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i)))
          blocked = param->GetSemType() == "thread_id";
  }
  if (blocked) {
    m_reasonLine = 1;
    m_reasonText = m_procedure->GetName();
  } else {
    blocked = FindBlockingLine();
  }
  m_eligibility = blocked ? StateNo : StateYes;
  return !blocked;
}

bool ZenJitProc::CheckAndReport(ZenExecInst *inst) {
  bool answer = IsCompilable();
  std::string blockingCallee;
  if (answer) {
    std::set<ZenProcedure *> callees;
    m_procedure->CollectCalledProcedureSet(callees, false);
    // A callee runs compiled inside this procedure's code, so one the
    // generator refuses blocks it as well.
    for (ZenProcedure *callee : callees) {
      ZenJitProc *compiled = callee->GetJitProc();
      if (callee != m_procedure && compiled && (!compiled->IsCompilable() || !compiled->Generates())) {
        answer = false;
        blockingCallee = callee->GetName();
        break;
      }
    }
  }
  if (answer)
    answer = Generates();
  const int32_t state = answer ? StateYes : StateNo;
  ZenExecInstMain *mainInst = inst ? inst->GetMainInst() : nullptr;
  if (mainInst && !m_reporting && m_reported != state) {
    // Said once per change of the answer; a handler calling back in here
    // does not publish again.
    m_reporting = true;
    try {
      mainInst->PublishJitCompiler(new ZenJitCompilerContext(
          mainInst, m_procedure->GetName(), answer, blockingCallee, m_reasonLine, m_reasonText,
          m_varBreakpointReason));
    } catch (...) {
      m_reporting = false;
      throw;
    }
    m_reporting = false;
  }
  m_reported = state;
  return answer;
}

bool ZenJitProc::Generates() {
  // A procedure the generator cannot compile runs interpreted until its
  // next change, rather than failing its call.
  try {
    return GetCompiledEntry(true) != nullptr;
  } catch (const ZenJitTextError &error) {
    m_eligibility = StateNo;
    m_reasonLine = 0;
    m_reasonText = error.what();
    return false;
  }
}

void *ZenJitProc::GetCompiledEntry(bool forInterpreter) {
  {
    std::lock_guard<std::recursive_mutex> guard(m_procLock);
    if (!m_compiled)
      ZenJitCompiler::Instance()->Compile(*this);
  }
  return ZenJitCompiler::Instance()->GetEntry(*this, forInterpreter);
}

int ZenJitProc::Call(void *context, ZenLocalValueContainerArray &iconicIn,
                     ZenLocalValueContainerArray &iconicOut,
                     ZenLocalValueContainerArray &controlIn,
                     ZenLocalValueContainerArray &controlOut) {
  using Entry = Zctuple *(*)(int64_t *);
  Entry entry = nullptr;
  try {
    entry = reinterpret_cast<Entry>(GetCompiledEntry(true));
  } catch (const ZenJitTextError &) {
    return CompileFailed;
  }
  if (!entry)
    return CompileFailed;
  int64_t counts[4] = {0, 0, 0, 0};
  m_procedure->GetParamCounts(counts);
  auto dimension = [this](int group, int64_t i) {
    ZenParamDescr *param = m_procedure->GetParamDescr(group, static_cast<uint64_t>(i));
    return param ? param->GetType().dimension : 0;
  };
  ZenJitEngineContext ctx(static_cast<ZenExecInst *>(context));
  std::vector<int64_t> args{reinterpret_cast<int64_t>(&ctx)};
  // Output slots: the compiled code stores a new key or tuple there; a
  // vector output slot holds the container the code assigns into.
  std::vector<int64_t> outSlots[4];
  ZenLocalValueContainerArray *arrays[4] = {&iconicIn, &iconicOut, &controlIn, &controlOut};
  for (int group = 0; group < 4; ++group) {
    ZenLocalValueContainerArray &values = *arrays[group];
    outSlots[group].assign(static_cast<size_t>(counts[group]), 0);
    for (int64_t i = 0; i < counts[group]; ++i) {
      ZenLocalValueContainer *value = i < values.count ? &values[i] : nullptr;
      const bool vector = dimension(group, i) > 0;
      if (group == 1 || group == 3) {
        if (vector)
          outSlots[group][static_cast<size_t>(i)] = reinterpret_cast<int64_t>(value);
        args.push_back(reinterpret_cast<int64_t>(&outSlots[group][static_cast<size_t>(i)]));
      } else if (vector || !value) {
        args.push_back(reinterpret_cast<int64_t>(value));
      } else if (group == 0) {
        args.push_back(static_cast<int64_t>(value->GetIconic().GetKey()));
      } else {
        args.push_back(reinterpret_cast<int64_t>(&value->GetTuple()));
      }
    }
  }
  Zctuple *result = entry(args.data());
  if (!result) {
    for (int group : {1, 3}) {
      ZenLocalValueContainerArray &values = *arrays[group];
      for (int64_t i = 0; i < counts[group] && i < values.count; ++i) {
        int64_t slot = outSlots[group][static_cast<size_t>(i)];
        if (dimension(group, i) > 0 || !slot)
          continue;
        if (group == 1) {
          values[i].SetIconic(static_cast<Zobject>(slot));
        } else {
          auto *tuple = reinterpret_cast<Zctuple *>(slot);
          ZenTuple moved(*tuple);
          values[i].TakeTuple(moved);
          ZLIDestroyTuple(tuple);
        }
        values[i].assigned = true;
      }
    }
    ctx.GetTuplePool()->DestroyAll();
    return 2;
  }
  ctx.GetTuplePool()->DestroyAll();
  if (result->length == 8 && ZctGetCPar(result, 0).type == Z_TYPE_INT && ZctGetL(result, 0, 0) == 21) {
    ZLIDestroyTuple(result);
    return 21;
  }
  return RaiseError(result, ctx.GetThrowPlace());
}

int ZenJitProc::RaiseError(void *value, const LineInformation *throwPlace) {
  auto *tuple = static_cast<Zctuple *>(value);
  if (!tuple)
    return 2;
  const int types[8] = {Z_TYPE_INT, Z_TYPE_INT, Z_TYPE_STRING, Z_TYPE_STRING,
                        Z_TYPE_INT, Z_TYPE_STRING, Z_TYPE_INT, Z_TYPE_STRING};
  bool isError = tuple->length == 8;
  for (int i = 0; i < 8 && isError; ++i)
    isError = ZctGetCPar(tuple, i).type == types[i];
  isError = isError && ZctGetL(tuple, 0, 0) <= 30000;
  auto text = [tuple](Zlong i) {
    const char *s = ZctGetS(tuple, i, 0);
    return std::string(s ? s : "");
  };
  std::unique_ptr<ZenException> exception;
  if (isError && IsOperationFailure(ZctGetL(tuple, 1, 0))) {
    // A failed operation of an expression comes back as the interpreter's
    // catch describes it; raise it again as the interpreter would.
    const Zlong code = ZctGetL(tuple, 1, 0);
    exception = std::make_unique<ZenException>(
        __FILE__, __LINE__, 22000,
        new ZenIntOperationExcData(OperationOfMessage(text(3)), code == 22000 ? 21000 : code));
    exception->SetExtCode(static_cast<int>(ZctGetL(tuple, 0, 0)), 0);
    exception->procedureName = text(7);
    exception->line = static_cast<int32_t>(ZctGetL(tuple, 4, 0));
  } else if (isError) {
    exception = std::make_unique<ZenException>(
        __FILE__, __LINE__, text(7), static_cast<int>(ZctGetL(tuple, 4, 0)),
        static_cast<int>(ZctGetL(tuple, 1, 0)), static_cast<int>(ZctGetL(tuple, 0, 0)),
        text(3).empty() ? text(2) : text(3));
  }
  if (isError) {
    const int state = m_procedure->GetProtectionState();
    exception->operationName = state == 2 ? std::string("--protected--") : text(5);
    exception->inProtectedProcedure = state != 0;
  } else {
    ZenTuple copy(*tuple);
    exception = std::make_unique<ZenException>(__FILE__, __LINE__, 21001,
                                               new ZenException::UserThrowData(copy));
    if (throwPlace) {
      exception->procedureName = throwPlace->procedureName;
      exception->line = throwPlace->lineNumber;
      exception->operationName = throwPlace->operatorName;
      exception->inProtectedProcedure = throwPlace->protectedProcedure;
    }
  }
  const Zerror status = ZLIDestroyTuple(tuple);
  if (status != Z_MSG_TRUE)
    return status;
  throw *exception;
}
