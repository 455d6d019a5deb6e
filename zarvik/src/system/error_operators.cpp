// get_error_text and get_extended_error_info as operators.
#include "core/operator_registry.h"
#include "core/tuple_record.h"

#include <zarvik/zerror.h>
#include <zarvik/ztuple.h>

namespace zarvik {
namespace {

// Runs a C query into a scratch tuple and hands the result to output i.
template <typename Query>
Zerror Deliver(OpCall& call, int count, Query query) {
  Zctuple results[3];
  for (int i = 0; i < count; ++i) ResetTupleRecord(&results[i]);
  Zerror err = query(results);
  for (int i = 0; i < count; ++i) {
    if (err == Z_MSG_TRUE)
      MoveTupleRecord(call.OutCtrl(i), &results[i]);
    else
      F_destroy_tuple(&results[i]);
  }
  return err;
}

Zerror GetErrorTextOp(OpCall& call) {
  return Deliver(call, 1, [&call](Zctuple* r) { return T_get_error_text(call.InCtrl(0), &r[0]); });
}

Zerror GetExtendedErrorInfoOp(OpCall& call) {
  return Deliver(call, 3, [](Zctuple* r) { return T_get_extended_error_info(&r[0], &r[1], &r[2]); });
}

const OperatorRegistrar reg_get_error_text({
    "get_error_text", "System", "Error Handling", "Look up the text of an error number.", "foundation",
    {{ParamClass::InputControl, "ErrorCode", "integer", "integer", "1301", "", "Error number.", false, ""},
     {ParamClass::OutputControl, "ErrorMessage", "string", "string", "", "", "Text of the error.", false, ""}},
    &GetErrorTextOp});

const OperatorRegistrar reg_get_extended_error_info({
    "get_extended_error_info", "System", "Error Handling",
    "Query the operator, code and message of the thread's last failure.", "foundation",
    {{ParamClass::OutputControl, "OperatorName", "string", "string", "", "", "Name of the operator that failed.",
      false, ""},
     {ParamClass::OutputControl, "ErrorCode", "integer", "integer", "", "", "Extended error code.", false, ""},
     {ParamClass::OutputControl, "ErrorMessage", "string", "string", "", "", "Extended error message.", false,
      ""}},
    &GetExtendedErrorInfoOp});

}  // namespace
}  // namespace zarvik
