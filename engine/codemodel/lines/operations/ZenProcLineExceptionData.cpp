//===- ZenProcLineExceptionData.cpp - Reading the exception data ----------===//

#include "codemodel/lines/operations/ZenProcLineDevSettingParams.h"
#include "codemodel/lines/operations/ZenProcLineException.h"

#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace ZenDevLineParams;

namespace {

constexpr int SlotCount = 8;
constexpr int ErrorMessageSlot = 2;

/// The slot a name selects; -1 for a name that is no slot.
int SlotOfName(const char *name) {
  static const struct {
    const char *name;
    int slot;
  } names[] = {
      {"error_code", 0},        {"add_error_code", 1},
      {"error_message", 2},     {"error_msg", 2},
      {"add_error_message", 3}, {"add_error_msg", 3},
      {"program_line", 4},      {"proc_line", 4},
      {"operator", 5},          {"call_stack_depth", 6},
      {"procedure", 7},
  };
  for (const auto &entry : names)
    if (std::strcmp(entry.name, name) == 0)
      return entry.slot;
  return -1;
}

void CopyElement(ZenTuple &to, Zlong toIndex, const ZenTuple &from,
                 Zlong fromIndex) {
  Zerror status = to.SetCPar(toIndex, from.ElemCPar(fromIndex));
  if (status != Z_MSG_TRUE)
    throw ZenException(__FILE__, __LINE__, 21012, "FF_set_cpar err=%d", status);
}

} // namespace

bool ZenProcLineDevGetExcDataOp::IsUserException(const ZenTuple &exception) {
  return exception.Length() > 0 && ValueType(exception, 0) == Z_TYPE_INT &&
         exception.GetL(0) >= 30000;
}

int ZenProcLineDevGetExcDataOp::QueryItems(const ZenTuple &exception,
                                           const ZenTuple &names,
                                           const std::vector<int> &order,
                                           ZenTuple &out) {
  const Zlong length = exception.Length();
  const Zlong count = names.Length();
  const bool user = IsUserException(exception);
  ZenTuple result(count, ZTupleType::Mixed);

  Zlong position[SlotCount];
  std::fill(position, position + SlotCount, Zlong(-1));
  const Zlong slotsPresent =
      std::min(length, static_cast<Zlong>(order.size()));
  if (user) {
    position[0] = 0;
  } else {
    for (Zlong k = 0; k < slotsPresent; ++k) {
      int slot = order[static_cast<size_t>(k)];
      if (slot >= 0 && slot < SlotCount)
        position[slot] = k;
    }
  }

  for (Zlong i = 0; i < count; ++i) {
    if (ValueType(names, i) != Z_TYPE_STRING)
      return 1202;
    const char *name = names.GetS(i);
    if (std::strcmp(name, "user_data") == 0) {
      if (count != 1)
        return 1402;
      const Zlong first = user ? 1 : slotsPresent;
      ZenTuple data;
      data.Resize(length - first);
      for (Zlong k = first; k < length; ++k)
        CopyElement(data, k - first, exception, k);
      out = std::move(data);
      return 0;
    }
    int slot = SlotOfName(name);
    if (slot < 0)
      return 1302;
    if (position[slot] >= 0)
      CopyElement(result, i, exception, position[slot]);
    else if (user && slot == ErrorMessageSlot)
      result[i].TupleElementSetString(ZenErrorCodeText(30000).c_str());
    else
      result[i].TupleElementSetString("");
  }
  out = std::move(result);
  return 0;
}

int ZenProcLineDevGetExcDataOp::Execute(ZenProcCall *call) {
  const uint64_t callIndex = call->GetCallIndex();
  int extCode = 1301;
  try {
    ZenTuple exception;
    ReadControlInput(callIndex, 0, exception);
    extCode = 1302;
    ZenTuple names;
    ReadControlInput(callIndex, 1, names);
    StampOperatorStart(call);

    std::vector<int> order;
    if (std::shared_ptr<ZenExecInst> inst = call->GetExecInst())
      inst->GetExceptionDataFields(order);
    else
      order = {0, 1, 2, 3, 4, 5, 6, 7};
    ZenTuple result;
    switch (QueryItems(exception, names, order, result)) {
    case 0:
      break;
    case 1202:
      ThrowWrongType(2, "Name");
    case 1402:
      throw ZenException(__FILE__, __LINE__, 21062, 1402,
                         ZbTranslate("Slot '%s' on parameter '%s' cannot be "
                                     "requested together with other slots")
                             .c_str(),
                         "user_data", "Name");
    default:
      ThrowInvalidValue(2, "Name");
    }
    StampOperatorEnd(call);
    StoreFirstControlOutput(*this, call, result);
    return 0;
  } catch (ZbException &error) {
    LabelError(error, extCode, ExtCodeRule::IfNone);
    throw;
  }
}
