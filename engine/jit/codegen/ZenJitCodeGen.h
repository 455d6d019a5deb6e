//===- ZenJitCodeGen.h - Code generator of one compiled procedure -*- C++ -*-===//
//
// One procedure's compilation: its LLVM module and execution engine, the
// function under construction and the IR builder, the slots of variables and
// temporaries, the run-time functions declared in the module, the handler
// levels and the records that compiled code points at (line information,
// interned texts, constant tuples). Each group of routines lives in a file
// of its own (ZenJitCodeGen*.cpp). Failures throw ZenJitTextError.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_CODEGEN_ZENJITCODEGEN_H
#define ZENGINE_JIT_CODEGEN_ZENJITCODEGEN_H

#include "jit/runtime/ZenJitLineInformation.h"
#include "utilities/values/ZenVarType.h"

#include <zarvik/ztypes.h>

#include <llvm/IR/IRBuilder.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace llvm {
class AllocaInst;
class BasicBlock;
class ExecutionEngine;
class Function;
class Module;
class Value;
} // namespace llvm

class ZenParseTree;
class ZenTuple;
class ZenProcedure;
class ZenProcLine;
class ZenVariable;

class ZenJitCodeGen {
public:
  /// Registration of a new slot with the run-time variable manager.
  enum Registration : int { RegisterNone = 0, RegisterFree = 1, RegisterIgnore = 2 };
  /// Exception kinds recorded by the error check.
  enum ExceptionKind : int {
    KindOperator = 2,
    KindEngine = 3,
    KindCopy = 5,
    KindUserThrow = 6,
    KindIconicUnset = 7,
    KindControlUnset = 8,
    /// A built-in operation of an expression failed; raised whatever
    /// give_error says, as the interpreter's "operation failed" error.
    KindOperation = 9,
    /// The library refused a dictionary read; raised whatever give_error
    /// says, with the library's error code as the interpreter raises it.
    KindLibraryRead = 10,
    /// The environment refused a switch value; the engine code follows the
    /// refusal (count, type or value of the input), as interpreted.
    KindParamValue = 11,
  };
  /// Comparison of the error check.
  enum CheckMode : int { CheckUnequal = 0, CheckGreater = 1 };
  /// Kinds of loop levels.
  enum LoopKind : int { LoopFor = 1, LoopWhile = 2, LoopRepeat = 3 };

  /// One open loop: where continue, break and the closing line go.
  struct LoopLevel {
    int kind = 0;
    llvm::BasicBlock *continueTarget = nullptr;
    llvm::BasicBlock *breakTarget = nullptr;
    llvm::BasicBlock *body = nullptr;
    llvm::BasicBlock *endBranchTarget = nullptr;
    llvm::BasicBlock *endBlock = nullptr;
  };
  /// One open if: the block ending with the latest test (null after else).
  struct IfLevel {
    llvm::BasicBlock *conditionBlock = nullptr;
    llvm::BasicBlock *mergeBlock = nullptr;
  };
  /// One open switch.
  struct SwitchLevel {
    llvm::Value *valueSlot = nullptr;
    bool release = false;
    llvm::BasicBlock *previousTest = nullptr;
    llvm::BasicBlock *previousBodyEnd = nullptr;
    llvm::BasicBlock *mergeBlock = nullptr;
    llvm::BasicBlock *falseTarget = nullptr;
    bool defaultSeen = false;
  };

  /// One handler level; level 0 is the procedure's own.
  struct TryLevel {
    llvm::Value *exceptionSlot = nullptr;
    llvm::BasicBlock *buildExceptionBlock = nullptr;
    llvm::BasicBlock *catchBlock = nullptr;
    llvm::BasicBlock *mergeBlock = nullptr;
    bool closed = false;
    llvm::Value *forStart = nullptr;
    llvm::Value *forEnd = nullptr;
    llvm::Value *forStep = nullptr;
    llvm::Value *forIndex = nullptr; ///< hidden index of an internal-index loop
  };

  /// The code generator of `procedure` (may be null for a bare function):
  /// a module with an MCJIT engine and the function `functionName` whose
  /// arguments are the engine context and the procedure's parameters. The
  /// procedure frame is built last.
  ZenJitCodeGen(ZenProcedure *procedure, const std::string &functionName);
  ~ZenJitCodeGen();
  ZenJitCodeGen(const ZenJitCodeGen &) = delete;
  ZenJitCodeGen &operator=(const ZenJitCodeGen &) = delete;

  llvm::LLVMContext &GetContext() const;
  llvm::Module *GetModule() const { return m_module; }
  llvm::ExecutionEngine *GetEngine() const { return m_engine.get(); }
  llvm::Function *GetFunction() const { return m_function; }
  llvm::IRBuilder<> &GetBuilder() { return m_builder; }
  ZenProcedure *GetProcedure() const { return m_procedure; }
  /// The module as text.
  std::string PrintModule() const;
  /// Runs the verifier over every function with a body; the messages, or
  /// empty when all are sound.
  std::string VerifyFunctions() const;

  // Types and constants ------------------------------------------------------
  /// The integer constant of a named type holding `value` cut to its width.
  static llvm::Constant *MakeTypedConstant(const std::string &typeName, uint64_t value);

  // Run-time function table ----------------------------------------------------
  llvm::Function *DeclareRuntimeFunction(const std::string &name, void *address,
                                         const std::string &returns,
                                         const std::vector<const char *> &args);
  void RegisterRuntimeFunction(const std::string &name, llvm::Function *function);
  void DeclareRuntimeFunctions();
  void DeclareOperatorFunctions();
  /// The declared function, null for a name never registered.
  llvm::Function *FindRuntimeFunction(const std::string &name);
  const std::map<std::string, llvm::Function *> &GetRuntimeFunctionMap() const {
    return m_runtimeFunctions;
  }

  // Inline tuple test and member access ------------------------------------------
  llvm::Function *BuildIsNotZeroFunction();
  llvm::Value *GenTupleMemberPtr(llvm::Value *tuple, const std::string &path);

  // Frame, error values and stop checks --------------------------------------
  void GenProcedureFrame();
  void GenStopCheck(llvm::Value *contextSlot);
  void GenStopBlock();
  void GenExit();
  void GenFinalErrorCheck(llvm::Value *error, llvm::Value *expected);
  void GenCreateException(llvm::Value *exceptionSlot, llvm::Value *error);
  void GenErrorCheck(llvm::Value *error, llvm::Value *expected, int kind,
                     llvm::BasicBlock *continuation = nullptr, int mode = CheckUnequal,
                     LineInformation *record = nullptr);
  /// Where a failed built-in operation of the current line goes while
  /// give_error is off: the line's swallow block, or null when the line's
  /// errors are always raised (conditions, loop headers, no line).
  llvm::BasicBlock *SwallowTarget();
  /// Ends the current line's code: a swallowed failure resets the line's
  /// outputs and joins the code of the next line.
  void GenSwallowedLineEnd(ZenProcLine *line);
  /// The record of the current line, made on its first check; null without
  /// a current line.
  LineInformation *GetLineInformation();
  /// The record of a check of the built-in operation `name` in the current
  /// parameter of the current line.
  LineInformation *GetOperationInformation(const std::string &name);
  std::vector<TryLevel> &GetTryStack() { return m_tryStack; }

  // Variables, parameters and temporaries -------------------------------------
  llvm::AllocaInst *AllocateVariable(const std::string &name, const std::string &typeName,
                                     bool initialise, int registration,
                                     llvm::Value *initial, bool lineLocal);
  llvm::AllocaInst *AllocateLineLocal(const std::string &name, const std::string &typeName);
  void ResetLineLocals();
  void OpenVarMngr();
  /// The slot of a name in the variable map, null when there is none.
  llvm::Value *FindVariableSlot(const std::string &name) const;
  void SetVariableSlot(const std::string &name, llvm::Value *slot);
  llvm::Value *GenParamValue(ZenParseTree *expr, bool *temporary, bool copy,
                             const std::string &tempName, bool lineLocal,
                             const ZenVarType &expected);
  llvm::Value *GenVariableParam(ZenParseTree *expr, bool *temporary, bool copy,
                                const std::string &tempName, bool lineLocal);
  /// The variable's slot; a global's local copy is refreshed first (its
  /// status not checked for a control value with `skipControlCheck`, nor for
  /// the vector being changed by the current operation).
  llvm::Value *GetVariableSlot(ZenVariable *variable, bool skipControlCheck = false);
  void GenGlobalWriteBack(ZenVariable *variable);
  void FreeTempVector(llvm::Value *slot);
  void FreeTempIconic(llvm::Value *slot);

  // Context, temporaries, vectors and texts -----------------------------------
  llvm::Value *GenLoadContext();
  void GenTempTupleFree(llvm::Value *slot);
  void GenTupleAlloc(llvm::Value *slot, int32_t count);
  void GenVectorCreate(llvm::Value *slot, const ZenVarType &type);
  const char *InternString(const std::string &text);
  /// Buffers made by InternString; the compiled procedure frees them.
  std::vector<char *> TakeStringCopies();
  /// Tuples prepared at compile time; the compiled procedure destroys them.
  std::vector<Zctuple *> TakeConstantTuples();
  /// The records failed checks point at; they must live as long as the
  /// compiled code.
  std::vector<std::shared_ptr<LineInformation>> TakeLineInformation();
  /// The execution engine with the module, for the compiled procedure to
  /// keep; the generator is done afterwards.
  std::unique_ptr<llvm::ExecutionEngine> TakeEngine();

  // Constants, operations and assignments ------------------------------------
  llvm::Value *GenConstParam(ZenParseTree *expr, bool *temporary, bool copy,
                             const std::string &name, bool lineLocal);
  /// A constant tuple: built at run time when stored and short, else
  /// prepared once here.
  llvm::Value *GenConstTuple(const ZenTuple &value, bool *temporary, bool copy,
                             const std::string &name, bool lineLocal);
  llvm::Value *GenUnaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal = true);
  llvm::Value *GenBinaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal = true);
  llvm::Value *GenTernaryOpParam(ZenParseTree *expr, bool *temporary, bool lineLocal = true);
  /// A built-in function on tuples: the fast path when its name has one,
  /// else (or when it declines) the library operator the name maps to.
  llvm::Value *CompileFunctionCall(const std::string &name, const std::vector<llvm::Value *> &args,
                                   const std::vector<bool> &temporary, bool lineLocal);
  llvm::Value *CompileSequenceWithUnitStep(const std::vector<llvm::Value *> &args,
                                           const std::vector<bool> &temporary, bool lineLocal);
  static std::string MapFunctionToOperator(const std::string &name);
  /// A program line calling a library operator.
  void GenOperatorLine(ZenProcLine *line);
  void GenWaitSeconds(ZenProcLine *line);
  // Dictionaries and vectors ----------------------------------------------------
  /// A value slot and whether it holds a temporary of this line.
  struct Operand {
    llvm::Value *slot = nullptr;
    bool temporary = false;
  };
  void GenDictAccessOperands(ZenParseTree *access, Operand &dict, Operand &key);
  llvm::Value *GenDictReadParam(ZenParseTree *expr, bool *temporary, int32_t requestedKind);
  /// dict{...}: a new dictionary filled entry by entry; the slot holds its
  /// handle tuple, a temporary of the caller.
  llvm::Value *GenDictInit(ZenParseTree *expr, bool *temporary);
  llvm::Value *GenVectorParam(ZenParseTree *expr, bool *temporary, bool lineLocal,
                              const ZenVarType &request);
  llvm::Value *GenVectorMethodParam(ZenParseTree *expr, bool *temporary, bool lineLocal);
  /// One vector element; with `lvalue` the slot designates the element
  /// inside its parent (not a copy, not to be released).
  llvm::Value *GenVectorElementParam(ZenParseTree *expr, bool *temporary, bool lvalue,
                                     bool lineLocal, const ZenVarType &request);
  void GenAssignAt(ZenParseTree *target, ZenParseTree *index, ZenParseTree *value);
  void GenVectorToTuple(ZenParseTree *vector, ZenParseTree *target);
  void GenTupleToVector(ZenParseTree *tuple, ZenParseTree *length, ZenParseTree *target);
  /// Target dictionary entry := source dictionary entry, in one call.
  void GenDictEntryCopy(ZenParseTree *target, ZenParseTree *source);

  void GenAssignToTarget(ZenParseTree *target, llvm::Value *valueSlot, bool temporary,
                         const ZenVarType &fallback);
  void StoreVectorChecked(llvm::Value *slot, llvm::Value *value);
  void StoreIconicChecked(llvm::Value *slot, llvm::Value *value);
  void StoreTupleChecked(llvm::Value *slot, llvm::Value *value);
  /// Target := Value.
  void GenAssignment(ZenParseTree *target, ZenParseTree *value);

  // Parameters and the exit of the procedure ----------------------------------
  void FindWrittenInputs();
  bool IsWrittenInput(const std::string &name) const;
  void GenFinalHandler(bool build);
  void GenCopyOutputArgs();
  void GenVarMngrFree();
  /// Returns a null tuple; with lines following, code goes on in "dead_code".
  void GenReturn(bool lastLine);

  // Loops, branches, return, break and continue --------------------------------
  /// With `internalIndex` the loop counts on a hidden index and the loop
  /// variable only receives its value, so writes in the body do not steer it.
  void GenFor(const std::string &variable, llvm::Value *start, llvm::Value *end, llvm::Value *step,
              bool internalIndex = false);
  void GenEndFor();
  void GenWhileHead();
  void GenWhileTest(llvm::Value *condition, bool release);
  void GenEndWhile();
  void GenRepeat();
  void GenUntilHead();
  void GenUntilTest(llvm::Value *conditionSlot, bool release);
  void GenContinue();
  void GenBreak(bool inSwitch);
  void GenIf(llvm::Value *conditionSlot, bool release);
  void GenElseIfHead();
  void GenElseIfTest(llvm::Value *conditionSlot, bool release);
  void GenElse();
  void GenEndIf();
  void GenSwitch(llvm::Value *valueSlot, bool release);
  void GenCaseHead();
  /// A case test; a null slot is the default branch.
  void GenCaseTest(llvm::Value *caseSlot, bool release);
  void GenEndSwitch();

  // Try, catch and throw --------------------------------------------------------
  void GenTry();
  void GenCatch(ZenParseTree *catchVariable);
  void GenEndTry();
  void GenThrow(llvm::Value *thrownSlot);
  /// Hands the tuple `value` to the innermost open handler.
  void GenRaise(llvm::Value *value);
  void OpenForRegion(llvm::Value *start, llvm::Value *end, llvm::Value *step);
  void CloseForRegion();
  /// Releases the bounds (and hidden index) of a for region.
  void ReleaseForSlots(const TryLevel &level);

  // Procedure calls ---------------------------------------------------------------
  /// A call of `callee`: directly when `function` is given, else through
  /// the run-time procedure call; the exception test follows.
  void GenProcedureCall(ZenProcedure *callee, llvm::Function *function, llvm::Value *contextSlot,
                        const std::vector<llvm::Value *> &iconicIn, const std::vector<bool> &iconicInTemp,
                        const std::vector<llvm::Value *> &iconicOut,
                        const std::vector<llvm::Value *> &controlIn, const std::vector<bool> &controlInTemp,
                        const std::vector<llvm::Value *> &controlOut);
  void GenProcCallErrorCheck(llvm::Value *error, llvm::Value *correct);
  /// A program line calling a procedure.
  void LowerProcedureCallLine(ZenProcLine *line);
  /// A wrapper function `name` taking the argument array: it calls the
  /// body directly, or the procedure through the run-time procedure call.
  llvm::Function *BuildCallWrapper(const std::string &name, bool direct);

  // Lowering of program lines --------------------------------------------------
  /// The procedure's prologue, every executable line, and the normal exit.
  void LowerProcedureBody();
  /// One program line; a kind whose lowering does not exist throws.
  void LowerLine(ZenProcLine *line);
  /// A dev_set_check line: switches give_error for the running instance.
  void GenSetCheck(ZenProcLine *line, llvm::Value *contextSlot);
  /// A line of one of the environment's own operators.
  void GenInternalOperatorLine(ZenProcLine *line, llvm::Value *contextSlot);
  void GenInternalOperatorCall(llvm::Value *contextSlot, const std::string &name,
                               const std::vector<Operand> &iconicIn,
                               const std::vector<llvm::Value *> &iconicOut,
                               const std::vector<Operand> &controlIn,
                               const std::vector<llvm::Value *> &controlOut, bool direct);
  void GenDevDisplay(llvm::Value *variableSlot, llvm::Value *variableAddress);
  void SetCurrentLine(ZenProcLine *line) { m_currentLine = line; }
  ZenProcLine *GetCurrentLine() const { return m_currentLine; }
  void SetCurrentParamNumber(int number) { m_currentParam = number; }
  int GetCurrentParamNumber() const { return m_currentParam; }
  void SetCheckInitialisation(bool on) { m_checkInit = on; }

  static constexpr const char *ContextName = "!NAME_ZEPH_CONTEXT";
  static constexpr const char *OutArgSuffix = "___ZEPH_JIT_OUT_ARG";

private:
  llvm::BasicBlock *CreateBlock(const std::string &name) const;
  void PlaceBlock(llvm::BasicBlock *block);
  void PositionAt(llvm::BasicBlock *block) { m_builder.SetInsertPoint(block); }
  llvm::Value *Load(llvm::Value *slot, const std::string &name = "");
  llvm::CallInst *CallRuntime(const std::string &name, llvm::ArrayRef<llvm::Value *> args,
                              const std::string &resultName = "");
  /// The handler level errors go to: the innermost open one above 0, else 0.
  TryLevel &InnermostOpenLevel();
  void CreateFunction(const std::string &name);
  /// Fast path by the operation's code table, branching to `declined` or
  /// `done`; false when the name has none.
  bool GenFastPath(const std::string &name, const std::vector<llvm::Value *> &operands,
                   llvm::Value *result, llvm::Value *status, llvm::BasicBlock *declined,
                   llvm::BasicBlock *done);
  /// An equality test where an operand is iconic; null when both are tuples.
  llvm::Value *CompileMixedEquality(ZenParseTree *expr, const std::string &name, bool lineLocal);
  llvm::Value *CompileVectorComparison(ZenParseTree *expr, const std::string &name, bool lineLocal);
  /// The vector operand of an element access or a changing method, read
  /// without the is-set check.
  llvm::Value *GenVectorOperand(ZenParseTree *vectorExpr, bool *temporary, bool lvalue,
                                bool lineLocal, const ZenVarType &request);
  void ReleaseTemporary(const Operand &operand, int32_t kind, int32_t dimension);
  /// The checked store shared by the three value kinds.
  void StoreChecked(llvm::Value *slot, llvm::Value *value, llvm::Value *noValue,
                    void (ZenJitCodeGen::*release)(llvm::Value *), int sourceLine);
  /// A new block after the allocation tail, ending with a branch to "entry".
  llvm::BasicBlock *AppendAllocationBlock(const std::string &name);
  void GenParamPrologue();
  /// Lowers a control-statement line.
  void LowerControlLine(ZenProcLine *line);
  /// A condition or value of a control line in a temporary slot; `release`
  /// tells whether the line made it.
  llvm::Value *GenControlValue(ZenProcLine *line, const std::string &name, bool *release);
  /// The slot of a value kept for a whole loop: a temporary of its own.
  llvm::Value *GenLoopValue(ZenParseTree *expr, const std::string &name);
  /// The tuple test of if, elseif and while, with the optional release.
  llvm::Value *GenConditionTest(llvm::Value *conditionSlot, bool release);
  /// Frees the tuple in `slot` and leaves null there.
  void GenTempTupleClear(llvm::Value *slot);
  void OpenDeadCode();
  LoopLevel &InnermostLoop(int kind, const char *mismatch);

  ZenProcedure *m_procedure;
  llvm::Module *m_module = nullptr; // owned by the engine
  std::unique_ptr<llvm::ExecutionEngine> m_engine;
  llvm::Function *m_function = nullptr;
  llvm::IRBuilder<> m_builder;

  ZenProcLine *m_currentLine = nullptr;
  int m_currentParam = 0;
  bool m_currentParamIconic = false;
  bool m_checkInit = true;
  bool m_clearObject = false;
  ZenVariable *m_pendingWriteBack = nullptr;
  bool m_lowering = false; ///< a program line's own code is being generated
  llvm::BasicBlock *m_swallowBlock = nullptr;
  /// Header values of a for line already computed while the rest is: an
  /// error raised meanwhile releases them, as no loop region owns them yet.
  std::vector<llvm::Value *> m_pendingForValues;

  std::map<std::string, llvm::Value *> m_variables;
  std::map<std::string, llvm::Function *> m_runtimeFunctions;
  std::map<std::string, bool> m_writtenInputs;
  std::vector<TryLevel> m_tryStack;
  std::vector<LoopLevel> m_loopStack;
  std::vector<IfLevel> m_ifStack;
  std::vector<SwitchLevel> m_switchStack;
  /// 'L' for a loop, 'S' for a switch, innermost last: where break goes.
  std::vector<char> m_breakScopes;

  llvm::BasicBlock *m_stopBlock = nullptr;
  llvm::BasicBlock *m_allocTail = nullptr;
  llvm::BasicBlock *m_entry = nullptr;

  std::map<std::string, std::vector<llvm::AllocaInst *>> m_lineLocalRegistry;
  std::map<std::string, std::vector<llvm::AllocaInst *>> m_lineLocalPool;

  std::map<std::string, char *> m_internedStrings;
  std::vector<char *> m_stringCopies;
  std::vector<Zctuple *> m_constantTuples;
  std::map<const ZenProcLine *, std::shared_ptr<LineInformation>> m_lineInfo;
  std::map<std::tuple<const ZenProcLine *, std::string, int32_t>, std::shared_ptr<LineInformation>>
      m_operationInfo;
};

#endif
