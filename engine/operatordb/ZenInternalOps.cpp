//===- ZenInternalOps.cpp - The engine's own program-line operations ------===//

#include "operatordb/ZenInternalOps.h"

#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"

#include <new>

void ZenOperatorDB::AddInternalOperation(int position,
                                         ZenOperatorDescr *descr) {
  if (!descr)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "internal operation description");
  descr->SetKind(ZenOperationId::KindInternalOperation);
  m_internalOperations->SetAt(position, descr);
}

void ZenOperatorDB::CreateInternalOperations() {
  using namespace ZenInternalOp;
  using In = ZenCtrlInParamDef;
  using Out = ZenCtrlOutParamDef;

  const Out anyResult[] = {{"Result", "any", "any"}, {}};
  const In assignIn[] = {{"Input", "any", "any", nullptr, nullptr}, {}};
  const In assignAtIn[] = {{"Index", "integer", "integer", nullptr, nullptr},
                           {"Value", "any", "any", nullptr, nullptr},
                           {}};
  const In insertIn[] = {{"Input", "any", "any", nullptr, nullptr},
                         {"Value", "any", "any", nullptr, nullptr},
                         {"Index", "integer", "integer", nullptr, nullptr},
                         {}};
  const In throwIn[] = {{"Exception", "any", "exception", "[]", nullptr}, {}};
  const In commentIn[] = {
      {"Comment", "string", "declaration", nullptr, nullptr}, {}};
  const char *const positions[] = {"at_file_begin", "before_procedure",
                                   "in_place", "after_procedure",
                                   "at_file_end", nullptr};
  const In exportDefIn[] = {
      {"Position", "string", "string", "in_place", positions},
      {"Declaration", "string", "declaration", nullptr, nullptr},
      {}};
  const char *const declarations[] = {"object",
                                      "tuple",
                                      "def object",
                                      "def tuple",
                                      "object vector(1)",
                                      "tuple vector(1)",
                                      "def object vector(1)",
                                      "def tuple vector(1)",
                                      nullptr};
  const In globalIn[] = {
      {"Declaration", "string", "declaration", "object", declarations}, {}};
  const char *const dot[] = {".", nullptr};
  const In importIn[] = {
      {"Path", "string", "filename.read_dir_or_file", ".", dot}, {}};
  const char *const jitEnabled[] = {"jit_enabled", nullptr};
  const char *const zeroOne[] = {"0", "1", nullptr};
  const In setSystemIn[] = {
      {"Name", "string", "attribute.name", "jit_enabled", jitEnabled},
      {"Value", "any", "attribute.value", "0", zeroOne},
      {}};
  const char *const queries[] = {"engine_environment", "jit_enabled",
                                 nullptr};
  const In getSystemIn[] = {{"SystemQueries", "string", "attribute.name",
                             "engine_environment", queries},
                            {}};
  const Out getSystemOut[] = {
      {"SystemInformations", "any", "attribute.value"}, {}};
  const char *const excNames[] = {
      "error_code",      "add_error_code", "error_message",
      "add_error_message", "operator",     "procedure",
      "program_line",    "call_stack_depth", "user_data",
      nullptr};
  const In excDataIn[] = {
      {"Exception", "any", "exception", nullptr, nullptr},
      {"Name", "string", "attribute.name", "error_code", excNames},
      {}};
  const Out excDataOut[] = {{"Value", "any", "attribute.value"}, {}};
  const char *const checkModes[] = {"~give_error", "give_error", nullptr};
  const In setCheckIn[] = {
      {"Mode", "string", "string", "~give_error", checkModes}, {}};
  const In errorVarIn[] = {
      {"ErrorVar", "string", "variable", "ErrorVar", nullptr},
      {"Mode", "integer", "integer", "1", zeroOne},
      {}};
  const char *const onOff[] = {"on", "off", nullptr};
  const In updateIn[] = {
      {"DisplayMode", "string", "string", "off", onOff}, {}};
  const char *const clearObjIn[] = {"Object", nullptr};
  const In parJoinIn[] = {
      {"ThreadID", "integer", "thread_id", nullptr, nullptr}, {}};
  const In expressionIn[] = {
      {"Expression", "any", "any", nullptr, nullptr}, {}};
  const In toVectorIn[] = {
      {"InputTuple", "any", "any", nullptr, nullptr},
      {"SubTupleLength", "integer", "number", "1", nullptr},
      {}};
  const Out toVectorOut[] = {{"ResultVector", "any", "any"}, {}};

  struct Row {
    int position;
    const char *name;
    const char *const *iconicIn;
    const In *in;
    const Out *out;
  };
  // In the order of creation; each lands at its fixed position.
  const Row rows[] = {
      {Assign, "assign", nullptr, assignIn, anyResult},
      {AssignAt, "assign_at", nullptr, assignAtIn, anyResult},
      {Insert, "insert", nullptr, insertIn, anyResult},
      {Comment, "comment", nullptr, commentIn, nullptr},
      {ExportDef, "export_def", nullptr, exportDefIn, nullptr},
      {Global, "global", nullptr, globalIn, nullptr},
      {Import, "import", nullptr, importIn, nullptr},
      {Stop, "stop", nullptr, nullptr, nullptr},
      {Exit, "exit", nullptr, nullptr, nullptr},
      {Return, "return", nullptr, nullptr, nullptr},
      {Throw, "throw", nullptr, throwIn, nullptr},
      {DevSetSystem, "dev_set_system", nullptr, setSystemIn, nullptr},
      {DevGetSystem, "dev_get_system", nullptr, getSystemIn, getSystemOut},
      {DevGetExceptionData, "dev_get_exception_data", nullptr, excDataIn,
       excDataOut},
      {DevSetCheck, "dev_set_check", nullptr, setCheckIn, nullptr},
      {DevErrorVar, "dev_error_var", nullptr, errorVarIn, nullptr},
      {DevUpdatePc, "dev_update_pc", nullptr, updateIn, nullptr},
      {DevUpdateTime, "dev_update_time", nullptr, updateIn, nullptr},
      {DevClearObj, "dev_clear_obj", clearObjIn, nullptr, nullptr},
      {ParJoin, "par_join", nullptr, parJoinIn, nullptr},
      {ExecutableExpression, "executable_expression", nullptr, expressionIn,
       nullptr},
      {ConvertTupleToVector1d, "convert_tuple_to_vector_1d", nullptr,
       toVectorIn, toVectorOut},
      {ConvertVectorToTuple, "convert_vector_to_tuple", nullptr, assignIn,
       anyResult},
  };
  for (const Row &row : rows) {
    auto *descr = new (std::nothrow)
        ZenOperatorDescr(row.name, row.iconicIn, nullptr, row.in, row.out);
    if (!descr)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "internal operation description");
    if (row.position == Insert)
      descr->SetWarning(ZbTranslate(
          "This operator is obsolete and should not be used in new "
          "programs.\nThe modifying version of the insert operator was "
          "replaced by the operator assign_at.\nThis operator uses the same "
          "notation in the full text editor, so that it is used "
          "automatically.\nThe non-modifying version of the insert operator "
          "is replaced by the new ZARVIK operator tuple_replace.",
          nullptr, -1, "Zb"));
    AddInternalOperation(row.position, descr);
  }
}
