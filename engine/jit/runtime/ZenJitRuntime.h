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

class ZenJitEngineContext;
class ZenTuple;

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
Zerror ZenJitRtDevGetExceptionData(Zctuple *exception, Zctuple *names,
                                   Zctuple **slot);
Zerror ZenJitRtAssignAt(Zctuple *index, Zctuple *value, Zctuple **slot);
Zerror ZenJitRtInsert(Zctuple *tuple, Zctuple *value, Zctuple *index,
                      Zctuple **slot);
/// "__dev_dummy": answers 5 and does nothing else.
Zerror ZenJitRtDevDummy(...);

/// How compiled code reaches the environment's display operator; null until
/// the environment installs one.
using ZenJitDisplayCallback = Zerror (*)(ZenJitEngineContext *ctx, Zkey object,
                                         Zctuple *windowHandle);
void SetJitDisplayCallback(ZenJitDisplayCallback callback);
ZenJitDisplayCallback GetJitDisplayCallback();

// --- Variable managers and argument arrays ----------------------------------
void ZenJitRtVarMngrInit(ZenJitEngineContext *ctx);
void ZenJitRtVarMngrFree(ZenJitEngineContext *ctx);
void ZenJitRtVarMngrAddTuple(ZenJitEngineContext *ctx, Zctuple **slot);
void ZenJitRtVarMngrAddObj(ZenJitEngineContext *ctx, Zkey *slot);
void ZenJitRtVarMngrAddVector(ZenJitEngineContext *ctx, int64_t *slot);
/// One reader for the seven "@c__access_ptr_arr_*" names: word `index` of
/// the argument array into the out slot; always 2.
Zerror ZenJitRtAccessPtrArr(int64_t *array, int64_t index, int64_t *out);

#endif
