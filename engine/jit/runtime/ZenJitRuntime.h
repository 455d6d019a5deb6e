//===- ZenJitRuntime.h - Engine functions compiled code calls ---*- C++ -*-===//
//
// Compiled procedures reach tuples, objects, variables and the engine only
// through these functions, bound by address to the names of the run-time
// function table ("@c__tup_alloc" is ZenJitRtTupAlloc, ...). Their machine
// signatures match the table's type names: contexts, keys, vector and global
// handles are 64-bit words, tuples pointers to the library's record, Zerror
// a 32-bit status (2 success). None of them lets an exception out.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITRUNTIME_H
#define ZENGINE_JIT_RUNTIME_ZENJITRUNTIME_H

#include <zarvik/ztypes.h>

#include <cstdint>
#include <string>

class ZenJitEngineContext;
class ZenTuple;
class ZenValueContainer;
class ZenVariable;

// Test answers of the loop helpers: negative so they never read as errors.
constexpr int ZenJitRtYes = -1;
constexpr int ZenJitRtNo = -2;
// Status of a fast path that did not compute the result.
constexpr int32_t ZenJitRtNotHandled = 5;

// --- Tuples and object keys ----------------------------------------------
Zerror ZenJitRtTupAlloc(ZenJitEngineContext *ctx, int32_t count, Zctuple **slot);
Zerror ZenJitRtCopyTuple(ZenJitEngineContext *ctx, Zctuple *source, Zctuple **slot);
/// The same without a context: the new tuple always comes from the library
/// (constant tuples made at compile time).
Zerror CopyTupleUnpooled(Zctuple *source, Zctuple **slot);
Zerror ZenJitRtAttachTuple(Zctuple *tuple, Zctuple **slot);
Zerror ZenJitRtTupleAttachPtr(Zctuple **slot, Zctuple *tuple);
Zerror ZenJitRtTupFree(ZenJitEngineContext *ctx, Zctuple *tuple);
Zerror ZenJitRtObjFree(Zkey key);
Zerror ZenJitRtObjCopy(Zkey key, Zkey *slot);
Zerror ZenJitRtCopyObjectOutput(Zkey key, Zkey *slot);
/// Bound to names that must exist but do nothing ("@c__debug_tuple",
/// "@c__VarMngrIgnore").
void ZenJitRtIgnore(...);

// Allocation step shared by every function that makes a run-time tuple: a
// record of `count` mixed elements from the context's pool (none: the
// library) stored in the slot.
Zerror ZenJitRtAllocate(ZenJitEngineContext *ctx, int32_t count, Zctuple **slot);
// Fills a fresh run-time tuple with a copy of `source` (one element inline,
// several as mixed pairs). Never throws: a single element of an unknown type
// gives 1202.
Zerror ZenJitRtFillCopy(const Zctuple *source, Zctuple *target);
// Steps allocate + fill from an engine tuple; the slot is written only when
// both succeed.
Zerror ZenJitRtTupleFromEngine(ZenJitEngineContext *ctx, const Zctuple &source,
                               Zctuple **slot);

// --- Loop and case helpers -------------------------------------------------
Zerror ZenJitRtCopyForLoopStart(Zctuple *variable, Zctuple *start);
int ZenJitRtIsLargerStep(Zctuple *variable, Zctuple *end, Zctuple *step);
int ZenJitRtIsLarger(Zctuple *a, Zctuple *b);
Zerror ZenJitRtAddInline(Zctuple *variable, Zctuple *step);
int ZenJitRtIsZero(Zctuple *tuple);
int ZenJitRtIsCase(Zctuple *a, Zctuple *b);

// --- Fast paths of single-number arithmetic --------------------------------
void ZenJitRtCallTupleUnary(ZenJitEngineContext *ctx, int32_t code, Zctuple *operand,
                            Zctuple **slot, int32_t *status);
void ZenJitRtCallTupleBinary(ZenJitEngineContext *ctx, int32_t code, Zctuple *a,
                             Zctuple *b, Zctuple **slot, int32_t *status);
void ZenJitRtCallTupleCompare(ZenJitEngineContext *ctx, int32_t code, Zctuple *a,
                              Zctuple *b, Zctuple **slot, int32_t *status);
int ZenJitRtErrCase(Zctuple *switchValue, Zctuple *caseValue);

// --- Exception tuples and operators bound by name ---------------------------
void ZenJitRtBuildException(ZenJitEngineContext *ctx, Zerror code, int32_t kind,
                            int64_t lineInfo, Zctuple **slot);
void ZenJitRtNoteThrow(ZenJitEngineContext *ctx, int64_t lineInfo);
Zerror ZenJitRtDevGetExceptionData(Zctuple *exception, Zctuple *names,
                                   Zctuple **slot);
Zerror ZenJitRtAssignAt(Zctuple *index, Zctuple *value, Zctuple **slot);
Zerror ZenJitRtInsert(Zctuple *tuple, Zctuple *value, Zctuple *index,
                      Zctuple **slot);
/// "__dev_dummy": answers 5 and does nothing else.
Zerror ZenJitRtDevDummy(...);

/// How compiled code reaches the environment's display operator; null until
/// the environment installs one.
using ZenJitDisplayCallback = Zerror (*)(Zkey object, const std::string &variableName);
void SetJitDisplayCallback(ZenJitDisplayCallback callback);
ZenJitDisplayCallback GetJitDisplayCallback();

// --- Calls into the engine ---------------------------------------------------
// The context arrives as a 64-bit word here: some of these names receive
// other words in the same place (an operator description, an object key).
Zerror ZenJitRtCallZarlibOp(int64_t context, int32_t useGiveError, int32_t op, ...);
Zerror ZenJitRtCallZephOperator(int64_t descr, ...);
/// The callee's exception tuple, or null when it ended normally; a callee
/// without compiled code gives an engine-error tuple.
Zctuple *ZenJitRtCallZephProcedure(int64_t context, int64_t procedure, ...);
Zerror ZenJitRtCallZephUpdatePc(int64_t context, ...);
Zerror ZenJitRtCallZephUpdateTime(int64_t context, ...);
Zerror ZenJitRtCallZephDisplay(int64_t objectKey, ...);
Zerror ZenJitRtCallZephGetSystem(int64_t context, Zctuple *name, Zctuple **slot);
Zerror ZenJitRtCallWaitSeconds(int64_t context, Zctuple *seconds);
Zerror ZenJitRtSetGiveError(int64_t context, Zctuple *value);
int ZenJitRtGetGiveError(int64_t context);
/// 2 to go on, 21 when the execution is to stop (waits while paused).
Zerror ZenJitRtIsExecStopped(int64_t context, ...);
void ZenJitRtCallExit(int64_t context);
void ZenJitRtExcSetErrMsg(Zctuple *exception, int64_t libraryError, int64_t engineCode);

// --- Vectors (handles are heap value containers) ----------------------------
Zerror ZenJitRtVectorCreate(int32_t dimension, int32_t kind, ZenValueContainer **slot);
Zerror ZenJitRtVectorSetInvalid(ZenValueContainer *v);
int ZenJitRtVectorIsValid(ZenValueContainer *v);
Zerror ZenJitRtVectorDestroy(ZenValueContainer *v);
Zerror ZenJitRtVectorSetVecElem(ZenValueContainer *v, int32_t index, ZenValueContainer *x);
Zerror ZenJitRtVectorSetTupElem(ZenValueContainer *v, int32_t index, Zctuple *x);
Zerror ZenJitRtVectorSetObjElem(ZenValueContainer *v, int32_t index, Zkey x);
Zerror ZenJitRtVectorVecAt(ZenValueContainer *v, Zctuple *index, ZenValueContainer **slot);
Zerror ZenJitRtVectorVecAtLval(ZenValueContainer *v, Zctuple *index, ZenValueContainer **slot);
Zerror ZenJitRtVectorTupAt(ZenJitEngineContext *ctx, ZenValueContainer *v, Zctuple *index,
                           Zctuple **slot);
Zerror ZenJitRtVectorObjAt(ZenValueContainer *v, Zctuple *index, Zkey *slot);
Zerror ZenJitRtVectorSetVecAt(ZenValueContainer *v, Zctuple *index, ZenValueContainer *x);
Zerror ZenJitRtVectorSetTupAt(ZenValueContainer *v, Zctuple *index, Zctuple *x);
Zerror ZenJitRtVectorSetObjAt(ZenValueContainer *v, Zctuple *index, Zkey x);
Zerror ZenJitRtVectorLength(ZenJitEngineContext *ctx, ZenValueContainer *v, Zctuple **slot);
Zerror ZenJitRtVectorVecInsert(ZenValueContainer *v, Zctuple *index, ZenValueContainer *x);
Zerror ZenJitRtVectorTupInsert(ZenValueContainer *v, Zctuple *index, Zctuple *x);
Zerror ZenJitRtVectorObjInsert(ZenValueContainer *v, Zctuple *index, Zkey x, int8_t allowEmpty);
Zerror ZenJitRtVectorRemove(ZenValueContainer *v, Zctuple *index);
Zerror ZenJitRtVectorClear(ZenValueContainer *v);
Zerror ZenJitRtVectorConcat(ZenValueContainer *a, ZenValueContainer *b, ZenValueContainer **slot);
Zerror ZenJitRtVectorCompare(ZenJitEngineContext *ctx, ZenValueContainer *a,
                             ZenValueContainer *b, int32_t equality, Zctuple **slot);
Zerror ZenJitRtVectorToTuple(ZenJitEngineContext *ctx, ZenValueContainer *v, Zctuple **slot);
Zerror ZenJitRtTupleToVector(Zctuple *tuple, Zctuple *count, ZenValueContainer **slot);
Zerror ZenJitRtCopyVector(ZenValueContainer *v, ZenValueContainer **slot);
Zerror ZenJitRtCopyVectorOutput(ZenValueContainer *v, ZenValueContainer **slot);

// --- Dictionary entries ------------------------------------------------------
Zerror ZenJitRtReadMapTuple(ZenJitEngineContext *ctx, Zctuple *dict, Zctuple *key,
                            Zctuple **slot);
Zerror ZenJitRtReadMapIconic(ZenJitEngineContext *ctx, Zctuple *dict, Zctuple *key,
                             Zkey *slot);
Zerror ZenJitRtWriteMapTuple(ZenJitEngineContext *ctx, Zctuple *dict, Zctuple *key,
                             Zctuple *value);
Zerror ZenJitRtWriteMapIconic(ZenJitEngineContext *ctx, Zctuple *dict, Zctuple *key,
                              Zkey value);
Zerror ZenJitRtCopyMapEntry(ZenJitEngineContext *ctx, Zctuple *sourceDict,
                            Zctuple *sourceKey, Zctuple *targetDict,
                            Zctuple *targetKey);
Zerror ZenJitRtMapAssignAt(Zctuple *dict, Zctuple *key, Zctuple *index,
                           Zctuple *value);
/// Equality (code 0) or inequality of two operands, either of which may be
/// a dictionary entry, as a one-element integer tuple.
Zerror ZenJitRtCallCompareOp(ZenJitEngineContext *ctx, int32_t code,
                             Zctuple *leftDict, Zctuple *leftKey, Zctuple *leftTuple,
                             Zkey leftObject, Zctuple *rightDict, Zctuple *rightKey,
                             Zctuple *rightTuple, Zkey rightObject, Zctuple **slot);

// --- Variable managers and argument arrays ----------------------------------
void ZenJitRtVarMngrInit(ZenJitEngineContext *ctx);
void ZenJitRtVarMngrFree(ZenJitEngineContext *ctx);
void ZenJitRtVarMngrAddTuple(ZenJitEngineContext *ctx, Zctuple **slot);
void ZenJitRtVarMngrAddObj(ZenJitEngineContext *ctx, Zkey *slot);
void ZenJitRtVarMngrAddVector(ZenJitEngineContext *ctx, int64_t *slot);
/// One reader for the seven "@c__access_ptr_arr_*" names: word `index` of
/// the argument array into the out slot; always 2.
Zerror ZenJitRtAccessPtrArr(int64_t *array, int64_t index, int64_t *out);


// --- Global variables (handles are the manager's ZenVariable) ----------------
Zerror ZenJitRtGetGlobalVarByName(const char *name, ZenVariable **slot);
Zerror ZenJitRtGetGlobalVectValue(ZenVariable *global, ZenValueContainer **slot);
Zerror ZenJitRtGetGlobalIconValue(ZenVariable *global, Zkey *slot);
Zerror ZenJitRtGetGlobalCtrlValue(ZenJitEngineContext *ctx, ZenVariable *global,
                                  Zctuple **slot);
Zerror ZenJitRtSetGlobalVectValue(ZenVariable *global, ZenValueContainer *vector);
Zerror ZenJitRtSetGlobalIconValue(ZenVariable *global, Zkey key);
Zerror ZenJitRtSetGlobalCtrlValue(ZenVariable *global, Zctuple **slot);

#endif
