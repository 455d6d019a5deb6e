//===- ZenProcLineControlCatch.cpp - The catch line ------------------------===//

#include "codemodel/lines/control/ZenProcLineControlCatch.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/ZbException.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenZarvik.h"

#include <zarvik/zproc.h>

namespace {
/// The library's text of a library error number, "" outside its range.
std::string LibraryText(int64_t code) {
  if (code < 3 || code > 19999)
    return std::string();
  return ZenZarvik::GetErrorText(static_cast<int>(code));
}

std::string CombinedMessage(const ZbException &exception,
                            const ZenIntOperationExcData *operation) {
  std::string text = exception.GetCodeText();
  if (!exception.GetMessage().empty())
    text += "\n" + exception.GetMessage();
  if (operation) {
    if (!text.empty())
      text += "\n";
    std::string codeText = LibraryText(operation->errorCode);
    if (codeText.empty())
      codeText = ZenErrorCodeText(static_cast<int>(operation->errorCode));
    text += codeText + "\n" + ZbTranslate("in operation:") + " " +
            operation->operationName;
  }
  return text;
}
} // namespace

ZenProcLine *ZenProcLineCatchOp::Clone() const {
  return new ZenProcLineCatchOp(*this);
}

void ZenProcLineCatchOp::BuildText(std::string &out, bool renderInputControls) {
  ZenProcLine::BuildText(out, renderInputControls);
}

void ZenProcLineCatchOp::BuildExceptionTuple(const ZbException *exception,
                                             const std::vector<int> &layout,
                                             ZenTuple &out) {
  out = ZenTuple();
  if (!exception)
    return;
  if (exception->GetCode() == 21001) {
    // Raised by throw: the thrown value as it was.
    if (auto *thrown = dynamic_cast<ZenException::UserThrowData *>(
            exception->GetUserData()))
      out = thrown->GetTuple();
    return;
  }
  auto *engine = dynamic_cast<const ZenException *>(exception);
  auto *operation =
      dynamic_cast<ZenIntOperationExcData *>(exception->GetUserData());
  out.Resize(static_cast<Zlong>(layout.size()));
  for (size_t i = 0; i < layout.size(); ++i) {
    ZenTupleElementRef element = out.At(static_cast<Zlong>(i));
    switch (layout[i]) {
    case 0:
      element.TupleElementSetLong(exception->GetExtCode());
      break;
    case 1: {
      int64_t code = exception->GetCode();
      if (code == 22000 && operation)
        code = operation->errorCode == 21000 ? 22000 : operation->errorCode;
      element.TupleElementSetLong(code);
      break;
    }
    case 2: {
      std::string text = LibraryText(exception->GetExtCode());
      element.TupleElementSetString(
          (text.empty() ? exception->GetCodeText() : text).c_str());
      break;
    }
    case 3:
      element.TupleElementSetString(
          CombinedMessage(*exception, operation).c_str());
      break;
    case 4:
      element.TupleElementSetLong(engine ? engine->line : -1);
      break;
    case 5:
      element.TupleElementSetString(engine ? engine->operationName.c_str()
                                           : "");
      break;
    case 6:
      element.TupleElementSetLong(engine ? engine->callDepth : -1);
      break;
    case 7:
      element.TupleElementSetString(engine ? engine->procedureName.c_str()
                                           : "");
      break;
    default:
      break; // unknown items stay unset
    }
  }
}

int ZenProcLineCatchOp::Execute(ZenProcCall *call) {
  bool timing = call->IsTimingOn();
  if (timing)
    call->SetTimestamp(1, ZbLineClock::Now());
  ZenTuple tuple;
  if (std::shared_ptr<ZenExecInst> inst = call->GetExecInst())
    if (const ZenException *exception = inst->GetPendingException()) {
      std::vector<int> layout;
      inst->GetExceptionDataFields(layout);
      BuildExceptionTuple(exception, layout, tuple);
    }
  if (timing)
    call->SetTimestamp(2, ZbLineClock::Now());
  ZenProcLineParam *param = GetParamCount(3) ? GetParam(3, 0) : nullptr;
  ZenParseTree *tree = param ? param->GetTree() : nullptr;
  if (!tree)
    throw ZenException(__FILE__, __LINE__, 21072,
                       "Invalid control output parameter: %d", 1);
  tree->AssignTuple(call->GetCallIndex(), tuple, -1, true);
  return 0;
}
