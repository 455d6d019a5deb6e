//===- ZenJitRuntimeTable.cpp - Names compiled code calls -----------------===//

#include "jit/runtime/ZenJitRuntimeTable.h"

#include "jit/runtime/ZenJitRuntime.h"

#include <zarvik/ztuple.h>

namespace {

template <typename F> void *Addr(F *function) {
  return reinterpret_cast<void *>(function);
}

using Args = std::vector<const char *>;

} // namespace

const std::vector<ZenJitRuntimeEntry> &ZenJitRuntimeFunctions() {
  static const std::vector<ZenJitRuntimeEntry> table = {
      {"@c__ZLICreateTuple", Addr(&ZLICreateTuple), "Zerror", Args{"@TUPLE*"}},
      {"@c__ZLICreateElements", Addr(&ZLICreateElements), "Zerror", Args{"@TUPLE", "INT4"}},
      {"@c__ZLIGetTupleLength", Addr(&ZLIGetTupleLength), "Zerror", Args{"@TUPLE", "INT4*"}},
      {"@c__ZLISetL", Addr(&ZLISetL), "Zerror", Args{"@TUPLE", "INT4", "ZINT8"}},
      {"@c__ZLISetD", Addr(&ZLISetD), "Zerror", Args{"@TUPLE", "INT4", "double"}},
      {"@c__ZLISetS", Addr(&ZLISetS), "Zerror", Args{"@TUPLE", "INT4", "char*"}},
      {"@c__ZLISetH", Addr(&ZLISetH), "Zerror", Args{"@TUPLE", "INT4", "Zphandle"}},
      {"@c__IF_call_zarlib_op", Addr(&ZenJitRtCallZarlibOp), "Zerror",
       Args{"@ZEPH_CONTEXT", "INT4", "INT4", "..."}},
      {"@c__call_wait_seconds", Addr(&ZenJitRtCallWaitSeconds), "Zerror", Args{"INT4_8", "@TUPLE"}},
      {"@c__call_tuple_unary", Addr(&ZenJitRtCallTupleUnary), "void",
       Args{"@ZEPH_CONTEXT", "INT4", "@TUPLE", "@TUPLE*", "INT4*"}},
      {"@c__call_tuple_binary", Addr(&ZenJitRtCallTupleBinary), "void",
       Args{"@ZEPH_CONTEXT", "INT4", "@TUPLE", "@TUPLE", "@TUPLE*", "INT4*"}},
      {"@c__call_tuple_compare", Addr(&ZenJitRtCallTupleCompare), "void",
       Args{"@ZEPH_CONTEXT", "INT4", "@TUPLE", "@TUPLE", "@TUPLE*", "INT4*"}},
      {"@c__call_compare_op", Addr(&ZenJitRtCallCompareOp), "Zerror",
       Args{"@ZEPH_CONTEXT", "INT4", "@TUPLE", "@TUPLE", "@TUPLE", "@ICONIC", "@TUPLE", "@TUPLE",
            "@TUPLE", "@ICONIC", "@TUPLE*"}},
      {"@c__BuildException", Addr(&ZenJitRtBuildException), "void",
       Args{"@ZEPH_CONTEXT", "Zerror", "INT4", "INT4_8", "@TUPLE*"}},
      {"@c__NoteThrow", Addr(&ZenJitRtNoteThrow), "void", Args{"@ZEPH_CONTEXT", "INT4_8"}},
      {"@c__IF_call_zeph_procedure", Addr(&ZenJitRtCallZephProcedure), "@TUPLE",
       Args{"INT4_8", "INT4_8", "..."}},
      {"@c__IF_call_zeph_operator", Addr(&ZenJitRtCallZephOperator), "Zerror", Args{"INT4_8", "..."}},
      {"@c__IF_call_zeph_update_pc", Addr(&ZenJitRtCallZephUpdatePc), "Zerror", Args{"INT4_8", "..."}},
      {"@c__IF_call_zeph_update_time", Addr(&ZenJitRtCallZephUpdateTime), "Zerror",
       Args{"INT4_8", "..."}},
      {"@c__IF_call_zeph_display", Addr(&ZenJitRtCallZephDisplay), "Zerror", Args{"INT4_8", "..."}},
      {"@c__IF_call_zeph_get_system", Addr(&ZenJitRtCallZephGetSystem), "Zerror",
       Args{"INT4_8", "@TUPLE", "@TUPLE*"}},
      {"@c__IF_call_exit", Addr(&ZenJitRtCallExit), "void", Args{"INT4_8"}},
      {"@c__get_give_error", Addr(&ZenJitRtGetGiveError), "int", Args{"INT4_8"}},
      {"@c__set_give_error", Addr(&ZenJitRtSetGiveError), "Zerror", Args{"INT4_8", "@TUPLE"}},
      {"@c__IF_call_is_exec_stopped", Addr(&ZenJitRtIsExecStopped), "Zerror", Args{"INT4_8", "..."}},
      {"@c__exc_set_err_msg", Addr(&ZenJitRtExcSetErrMsg), "void", Args{"@TUPLE", "ZINT8", "ZINT8"}},
      {"@c__CopyTuple", Addr(&ZenJitRtCopyTuple), "Zerror", Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE*"}},
      {"@c__AttachTuple", Addr(&ZenJitRtAttachTuple), "Zerror", Args{"@TUPLE", "@TUPLE*"}},
      {"@c__add_inline", Addr(&ZenJitRtAddInline), "Zerror", Args{"@TUPLE", "@TUPLE"}},
      {"@c__is_larger", Addr(&ZenJitRtIsLarger), "int", Args{"@TUPLE", "@TUPLE"}},
      {"@c__is_larger_step", Addr(&ZenJitRtIsLargerStep), "int", Args{"@TUPLE", "@TUPLE", "@TUPLE"}},
      {"@c__copy_for_loop_start", Addr(&ZenJitRtCopyForLoopStart), "Zerror", Args{"@TUPLE", "@TUPLE"}},
      {ZenJitIsNotZeroName, nullptr, "int", Args{"@TUPLE"}},
      {"@c__is_zero", Addr(&ZenJitRtIsZero), "int", Args{"@TUPLE"}},
      {"@c__err_case", Addr(&ZenJitRtErrCase), "int", Args{"@TUPLE", "@TUPLE"}},
      {"@c__is_case", Addr(&ZenJitRtIsCase), "int", Args{"@TUPLE", "@TUPLE"}},
      {"@c__debug_tuple", Addr(&ZenJitRtIgnore), "void", Args{"@TUPLE", "char*"}},
      {"@c__obj_free", Addr(&ZenJitRtObjFree), "Zerror", Args{"Zkey"}},
      {"@c__obj_copy", Addr(&ZenJitRtObjCopy), "Zerror", Args{"@ICONIC", "@ICONIC*"}},
      {"@c__CopyObjectOutput", Addr(&ZenJitRtCopyObjectOutput), "Zerror", Args{"INT4_8", "INT4_8*"}},
      {"@c__tup_alloc", Addr(&ZenJitRtTupAlloc), "Zerror", Args{"@ZEPH_CONTEXT", "INT4", "@TUPLE*"}},
      {"@c__tup_free", Addr(&ZenJitRtTupFree), "Zerror", Args{"@ZEPH_CONTEXT", "@TUPLE"}},
      {"@c__tuple_attach_ptr", Addr(&ZenJitRtTupleAttachPtr), "Zerror", Args{"@TUPLE*", "@TUPLE"}},
      {"@c__VarMngrInit", Addr(&ZenJitRtVarMngrInit), "void", Args{"@ZEPH_CONTEXT"}},
      {"@c__VarMngrFree", Addr(&ZenJitRtVarMngrFree), "void", Args{"@ZEPH_CONTEXT"}},
      {"@c__VarMngrAddTuple", Addr(&ZenJitRtVarMngrAddTuple), "void", Args{"@ZEPH_CONTEXT", "@TUPLE*"}},
      {"@c__VarMngrAddObj", Addr(&ZenJitRtVarMngrAddObj), "void", Args{"@ZEPH_CONTEXT", "@ICONIC*"}},
      {"@c__VarMngrAddVector", Addr(&ZenJitRtVarMngrAddVector), "void",
       Args{"@ZEPH_CONTEXT", "@VECTOR*"}},
      {"@c__VarMngrIgnore", Addr(&ZenJitRtIgnore), "void", Args{"..."}},
      {"@c__access_ptr_arr_zeph_context", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@ZEPH_CONTEXT*"}},
      {"@c__access_ptr_arr_vect", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@VECTOR*"}},
      {"@c__access_ptr_arr_vectp", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@VECTOR**"}},
      {"@c__access_ptr_arr_icon", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@ICONIC*"}},
      {"@c__access_ptr_arr_iconp", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@ICONIC**"}},
      {"@c__access_ptr_arr_ctrl", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@TUPLE*"}},
      {"@c__access_ptr_arr_ctrlp", Addr(&ZenJitRtAccessPtrArr), "Zerror",
       Args{"INT4_8*", "INT4_8", "@TUPLE**"}},
      {"@c__get_global_var_by_name", Addr(&ZenJitRtGetGlobalVarByName), "Zerror",
       Args{"char*", "@GLOBAL_ZEN_VAR*"}},
      {"@c__get_global_vect_value", Addr(&ZenJitRtGetGlobalVectValue), "Zerror",
       Args{"@GLOBAL_ZEN_VAR", "@VECTOR*"}},
      {"@c__get_global_icon_value", Addr(&ZenJitRtGetGlobalIconValue), "Zerror",
       Args{"@GLOBAL_ZEN_VAR", "@ICONIC*"}},
      {"@c__get_global_ctrl_value", Addr(&ZenJitRtGetGlobalCtrlValue), "Zerror",
       Args{"@ZEPH_CONTEXT", "@GLOBAL_ZEN_VAR", "@TUPLE*"}},
      {"@c__set_global_vect_value", Addr(&ZenJitRtSetGlobalVectValue), "Zerror",
       Args{"@GLOBAL_ZEN_VAR", "@VECTOR"}},
      {"@c__set_global_icon_value", Addr(&ZenJitRtSetGlobalIconValue), "Zerror",
       Args{"@GLOBAL_ZEN_VAR", "@ICONIC"}},
      {"@c__set_global_ctrl_value", Addr(&ZenJitRtSetGlobalCtrlValue), "Zerror",
       Args{"@GLOBAL_ZEN_VAR", "@TUPLE*"}},
      {"@c__vector_create", Addr(&ZenJitRtVectorCreate), "Zerror", Args{"INT4", "INT4", "@VECTOR*"}},
      {"@c__vector_set_invalid", Addr(&ZenJitRtVectorSetInvalid), "Zerror", Args{"@VECTOR"}},
      {"@c__vector_is_valid", Addr(&ZenJitRtVectorIsValid), "int", Args{"@VECTOR"}},
      {"@c__vector_destroy", Addr(&ZenJitRtVectorDestroy), "Zerror", Args{"@VECTOR"}},
      {"@c__vector_set_vec_elem", Addr(&ZenJitRtVectorSetVecElem), "Zerror",
       Args{"@VECTOR", "INT4", "@VECTOR"}},
      {"@c__vector_set_tup_elem", Addr(&ZenJitRtVectorSetTupElem), "Zerror",
       Args{"@VECTOR", "INT4", "@TUPLE"}},
      {"@c__vector_set_obj_elem", Addr(&ZenJitRtVectorSetObjElem), "Zerror",
       Args{"@VECTOR", "INT4", "@ICONIC"}},
      {"@c__vector_vec_at", Addr(&ZenJitRtVectorVecAt), "Zerror", Args{"@VECTOR", "@TUPLE", "@VECTOR*"}},
      {"@c__vector_vec_at_lval", Addr(&ZenJitRtVectorVecAtLval), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@VECTOR*"}},
      {"@c__vector_tup_at", Addr(&ZenJitRtVectorTupAt), "Zerror",
       Args{"@ZEPH_CONTEXT", "@VECTOR", "@TUPLE", "@TUPLE*"}},
      {"@c__vector_obj_at", Addr(&ZenJitRtVectorObjAt), "Zerror", Args{"@VECTOR", "@TUPLE", "@ICONIC*"}},
      {"@c__vector_set_vec_at", Addr(&ZenJitRtVectorSetVecAt), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@VECTOR"}},
      {"@c__vector_set_tup_at", Addr(&ZenJitRtVectorSetTupAt), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@TUPLE"}},
      {"@c__vector_set_obj_at", Addr(&ZenJitRtVectorSetObjAt), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@ICONIC"}},
      {"@c__vector_length", Addr(&ZenJitRtVectorLength), "Zerror",
       Args{"@ZEPH_CONTEXT", "@VECTOR", "@TUPLE*"}},
      {"@c__vector_vec_insert", Addr(&ZenJitRtVectorVecInsert), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@VECTOR"}},
      {"@c__vector_tup_insert", Addr(&ZenJitRtVectorTupInsert), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@TUPLE"}},
      {"@c__vector_obj_insert", Addr(&ZenJitRtVectorObjInsert), "Zerror",
       Args{"@VECTOR", "@TUPLE", "@ICONIC", "INT1"}},
      {"@c__vector_remove", Addr(&ZenJitRtVectorRemove), "Zerror", Args{"@VECTOR", "@TUPLE"}},
      {"@c__vector_clear", Addr(&ZenJitRtVectorClear), "Zerror", Args{"@VECTOR"}},
      {"@c__vector_concat", Addr(&ZenJitRtVectorConcat), "Zerror", Args{"@VECTOR", "@VECTOR", "@VECTOR*"}},
      {"@c__vector_compare", Addr(&ZenJitRtVectorCompare), "Zerror",
       Args{"@ZEPH_CONTEXT", "@VECTOR", "@VECTOR", "INT4", "@TUPLE*"}},
      {"@c__vector_to_tuple", Addr(&ZenJitRtVectorToTuple), "Zerror",
       Args{"@ZEPH_CONTEXT", "@VECTOR", "@TUPLE*"}},
      {"@c__tuple_to_vector", Addr(&ZenJitRtTupleToVector), "Zerror", Args{"@TUPLE", "@TUPLE", "@VECTOR*"}},
      {"@c__CopyVector", Addr(&ZenJitRtCopyVector), "Zerror", Args{"@VECTOR", "@VECTOR*"}},
      {"@c__CopyVectorOutput", Addr(&ZenJitRtCopyVectorOutput), "Zerror", Args{"@VECTOR", "@VECTOR*"}},
      {"@c__read_map_tuple", Addr(&ZenJitRtReadMapTuple), "Zerror",
       Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE", "@TUPLE*"}},
      {"@c__read_map_iconic", Addr(&ZenJitRtReadMapIconic), "Zerror",
       Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE", "@ICONIC*"}},
      {"@c__write_map_tuple", Addr(&ZenJitRtWriteMapTuple), "Zerror",
       Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE", "@TUPLE"}},
      {"@c__write_map_iconic", Addr(&ZenJitRtWriteMapIconic), "Zerror",
       Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE", "@ICONIC"}},
      {"@c__copy_map_entry", Addr(&ZenJitRtCopyMapEntry), "Zerror",
       Args{"@ZEPH_CONTEXT", "@TUPLE", "@TUPLE", "@TUPLE", "@TUPLE"}},
      {"@c__map_assign_at", Addr(&ZenJitRtMapAssignAt), "Zerror",
       Args{"@TUPLE", "@TUPLE", "@TUPLE", "@TUPLE"}},
  };
  return table;
}

const std::vector<ZenJitRuntimeEntry> &ZenJitOperatorFunctions() {
  static const std::vector<ZenJitRuntimeEntry> table = {
      {"assign_at", Addr(&ZenJitRtAssignAt), "Zerror", Args{"@TUPLE", "@TUPLE", "@TUPLE*"}},
      {"insert", Addr(&ZenJitRtInsert), "Zerror", Args{"@TUPLE", "@TUPLE", "@TUPLE", "@TUPLE*"}},
      {"dev_get_exception_data", Addr(&ZenJitRtDevGetExceptionData), "Zerror",
       Args{"@TUPLE", "@TUPLE", "@TUPLE*"}},
      {"__dev_dummy", Addr(&ZenJitRtDevDummy), "Zerror", Args{"..."}},
  };
  return table;
}

namespace {

// Each row's name is entered with and without the "tuple_" prefix.
ZenJitOpCodeMap MakeMap(std::initializer_list<const char *> names) {
  ZenJitOpCodeMap map;
  int32_t code = 0;
  for (const char *name : names) {
    map[std::string("tuple_") + name] = code;
    map[name] = code;
    ++code;
  }
  return map;
}

} // namespace

const ZenJitOpCodeMap &UnaryTupleOpCodes() {
  static const ZenJitOpCodeMap map = MakeMap(
      {"neg",  "abs",   "sqrt",  "cbrt",  "fabs",  "sin",    "cos",    "tan",   "asin", "acos",
       "atan", "deg",   "rad",   "sinh",  "cosh",  "tanh",   "asinh",  "acosh", "atanh", "exp",
       "exp2", "exp10", "log",   "log2",  "log10", "tgamma", "lgamma", "erf",   "erfc", "floor",
       "ceil", "real",  "int",   "sgn",   "bnot",  "not",    "length"});
  return map;
}

const ZenJitOpCodeMap &BinaryTupleOpCodes() {
  static const ZenJitOpCodeMap map =
      MakeMap({"add", "sub", "mult", "div", "atan2", "mod", "fmod", "hypot", "lsh", "rsh", "band",
               "bor", "bxor", "min2", "max2"});
  return map;
}

const ZenJitOpCodeMap &CompareTupleOpCodes() {
  static const ZenJitOpCodeMap map = MakeMap({"equal", "not_equal", "greater", "greater_equal",
                                              "less", "less_equal", "and", "or", "xor"});
  return map;
}
