//===- ZenProcLine.h - One statement of a procedure body --------*- C++ -*-===//
//
// The abstract base of every program line: what it calls, its arguments in
// four groups (input iconic, output iconic, input control, output control),
// its text and parse result, a flag word of errors (0 = valid), activation,
// indentation and its links in the body's line list. Changes are published
// through the line publisher of the owning procedure.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINE_H
#define ZENGINE_CODEMODEL_ZENPROCLINE_H

#include "infra/notify/ZbPublisher.h"
#include "operatordb/ZenOperationId.h"
#include "utilities/ZenParseTreeError.h"
#include "utilities/values/ZenVarType.h"

#include <zarvik/zctuple.hpp>

#include <atomic>
#include <cfloat>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct ZenAssistantRecord;
class ZenBookmark;
class ZenBreakpoint;
class ZenLineBreakpoint;
class ZenOperatorDescr;
class ZenParamDescr;
class ZenParseTree;
class ZenParseTreeOperator;
class ZenProcCall;
class ZenProcedure;
class ZenProcLineParam;
class ZenLocalValueContainerArray;
class ZenLocalValueContainerZobjectArray;
class ZenLocalValueContainerZtupleArray;
class ZenEngineHandleBase;
class ZenTuple;
class ZenValueContainer;
class ZenVariable;
class ZenVariableInst;

class ZenProcLine {
public:
  /// Error bits of the flag word.
  enum Flag : uint32_t {
    NotInitialized = 0x1,
    WrongInternalOperation = 0x2,
    NoAccessToProcedure = 0x4,
    WrongSignature = 0x8,
    UnresolvedProcedureCall = 0x10,
    ObsoleteOperator = 0x20,
    SyntaxError = 0x40,
    InvalidModifyingCall = 0x80,
    ParamSyntaxError = 0x100,
    WrongParamNumber = 0x200,
    WrongParamType = 0x400,
    ImportPathUnresolved = 0x800,
    EmptyVariableName = 0x1000,
    ReservedVariableName = 0x2000,
    InvalidVariableName = 0x4000,
    VariableNameStartsWithNumber = 0x8000,
    IncompatibleSemanticType = 0x10000,
    DuplicateLabel = 0x20000,
    WrongVariableKind = 0x40000,
    InvalidGlobalDefinition = 0x80000,
    InvalidGlobalUsage = 0x100000,
    UndefinedVariableType = 0x200000,
    UninitializedVariable = 0x400000,
    BlockBeginMissing = 0x1000000,
    BlockEndMissing = 0x2000000,
    PredecessorError = 0x4000000,
    SuccessorError = 0x8000000,
  };
  /// Groups of bits that the checks test together.
  enum FlagMask : uint32_t {
    BlockStatementMissingMask = 0x3000000,
    SyntaxErrorMask = 0xF7C0,
    VariableNameMask = 0x18F000,
    ParamExpressionMask = 0x18FF88,
    ContextErrorMask = 0x650000,
    VariableErrorMask = 0x7D0000,
    LineErrorMask = 0x7DFFC8,
    LineOrPredecessorMask = 0x47DFFC8,
    LineOrSuccessorMask = 0x87DFFC8,
    LineOrConnectionMask = 0xC7DFFC8,
  };
  /// Kinds published on the procedure's line publisher.
  enum ChangeKind : int {
    ContentChanged = 1110,
    FlagsChanged = 1111,
    IndentChanged = 1112,
    ActivationChanged = 1113,
    AssistantChanged = 1114,
    BreakpointRemoved = 1115,
    BookmarkChanged = 1116,
    ProfilingChanged = 1117,
  };
  /// Two maps from old to new variable names, applied in order.
  struct VarRenameTable {
    std::map<std::string, std::string> first;
    std::map<std::string, std::string> second;
  };

  virtual ~ZenProcLine();

  virtual ZenProcLine *Clone() const = 0;
  virtual bool InheritSettings(ZenProcLine *other);
  virtual bool HaveDifferentSettings(const ZenProcLine *other) const;
  virtual void SetProcedure(ZenProcedure *procedure, bool force);
  virtual void OnAttached();
  virtual void OnDetached();
  virtual bool UsesVarAsInputIconic(ZenVariable *variable) const;
  virtual bool UsesVarAsOutputIconic(ZenVariable *variable) const;
  virtual bool UsesVarAsInputControl(ZenVariable *variable) const;
  virtual bool UsesVarAsOutputControl(ZenVariable *variable) const;
  virtual bool UsesVarAsIconic(ZenVariable *variable) const;
  virtual bool UsesVarAsControl(ZenVariable *variable) const;
  /// With null: whether the line uses any variable.
  virtual bool UsesVariable(ZenVariable *variable) const;
  virtual void ForgetVariable(ZenVariable *variable);
  virtual int FindVariablePosition(ZenVariable *variable);
  virtual void DeduceVariableType(ZenVariable *variable, ZenVarType &out,
                                  int mode);
  virtual void CollectOutputIconicExprs(std::list<ZenParseTree *> &out) const;
  virtual void CollectOutputControlExprs(std::list<ZenParseTree *> &out) const;
  /// True when the parameter's text changed.
  virtual bool SetParamText(ZenProcLineParam *param, const std::string &text,
                            bool autoRename, bool throwOnError,
                            bool keepParseResult);
  virtual void ReplaceVariables(const VarRenameTable &table);
  /// 0 library operator, 1 procedure call, 2 internal function operator,
  /// 3 internal exec operator, 5 control, 7 comment, 8 declaration.
  virtual int GetLineKind() const = 0;
  /// 1 library operator, 2 internal operator, 3 control or declaration,
  /// 4 procedure call.
  virtual int GetDisplayClass() const = 0;
  virtual void BuildText(std::string &out, bool renderInputControls);
  virtual const std::string &GetText();
  virtual const std::string &GetStoredText() const { return m_text; }
  virtual void GetTextIfValid(std::string &out);
  virtual void BuildVariableMask(std::string &out);
  /// The part of the line's text that `tree` was parsed from (byte
  /// columns); to the end of the text when its end is unknown or lies
  /// before its start. std::out_of_range when it starts beyond the text.
  std::string GetParamSourceText(const ZenParseTree *tree);
  virtual void DropParseResult();
  virtual bool IsValid() const { return m_flags == 0; }
  virtual bool SetFlags(uint32_t mask, bool on, bool notify,
                        bool keepCalls = false);
  virtual void SetActive(bool active, bool notify, int changeValue = 0);
  virtual bool StopsExecution(ZenProcCall *) const { return false; }
  virtual bool IsControlOp() const { return false; }
  virtual bool IsOperation() const { return false; }
  virtual bool IsBlockOp() const { return false; }
  virtual bool IsBlockBegin() const { return false; }
  virtual bool IsBlockMid() const { return false; }
  virtual bool IsBlockEnd() const { return false; }
  virtual ZenProcLine *PrevBlockPart() const { return nullptr; }
  virtual ZenProcLine *NextBlockPart() const { return nullptr; }
  virtual bool IsNotBlockBegin() const { return false; }
  virtual bool IsBlockBeginOrMid() const { return false; }
  virtual bool IsJumpOp() const { return false; }
  virtual bool IsConditionOp() const { return false; }
  virtual bool IsProcedureCall() const { return false; }
  virtual bool IsExecutable() const { return true; }
  virtual bool IsComment() const { return false; }
  virtual bool IsDeclaration() const { return false; }
  virtual bool IsUserOperator() const { return false; }
  virtual bool IsOperatorCall() const;
  virtual bool CanExecute(bool allowInvalid) const;
  virtual bool AcceptsJump(int) const { return false; }
  virtual ZenProcedure *GetCalledProcedure() const { return nullptr; }
  virtual ZenProcedure *GetTargetProcedure() const { return nullptr; }
  /// Unlinks the line from its block partners or its jump target.
  virtual void DetachFromBlock(bool notify = true) { (void)notify; }
  /// The indentation level that the following line takes.
  virtual int GetIndent() const { return m_indent; }
  virtual void UpdateIndent(bool notify);
  virtual bool IsForOp() const { return false; }
  virtual int GetLoopStateCount() const { return 0; }
  virtual void EndLoopState(ZenProcCall *) {}
  virtual void PopLoopState() {}
  /// Where execution stops or goes on when control arrives here;
  /// `jumpedTo` when a block statement transferred control.
  virtual ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                         bool jumpedTo = false);
  virtual void AttachToProcedure(ZenProcedure *procedure);
  virtual bool DetachFromProcedure();
  virtual void CreateParams(const int64_t counts[4]);
  /// Checks each parameter's variables against its description; true when
  /// one was found wrong.
  virtual bool CheckVariableKinds();

  // Plain accessors -------------------------------------------------------
  ZenProcedure *GetProcedure() const { return m_procedure; }
  ZenOperatorDescr *GetOperatorDescr() const { return m_operatorDescr; }
  const std::string &GetOperatorName() const { return m_operatorName; }
  const ZenOperationId &GetOperationId() const { return m_operationId; }
  uint32_t GetFlags() const { return m_flags; }
  bool HasNoFlag(uint32_t mask) const { return (m_flags & mask) == 0; }
  bool IsActive() const { return m_active; }
  bool IsParStart() const { return m_parStart; }
  void SetParStart(bool parStart) { m_parStart = parStart; }
  ZenProcLine *GetNext() const { return m_next; }
  ZenProcLine *GetPrev() const { return m_prev; }
  int32_t GetExecutionCount() const { return m_executionCount; }
  const std::string &GetDebugId() const { return m_debugId; }
  ZbPublisher &GetPublisher() { return m_publisher; }

  // Parameters ------------------------------------------------------------
  /// Groups 0-3; an index beyond the group is a range error (20040); any
  /// other group answers null.
  ZenProcLineParam *GetParam(int group, uint64_t index) const;
  void GetParamCounts(int64_t counts[4]) const;
  uint64_t GetParamCount(int group) const;
  ZenProcLineParam *GetThreadParam() const { return m_threadParam; }
  /// Gives the line a thread-id output parameter, or removes it.
  void SetThreadParam(bool present);
  bool SetParamText(int group, uint64_t index, const std::string &text,
                    bool autoRename, bool throwOnError, bool keepParseResult);
  const std::string &GetParamText(int group, uint64_t index) const;
  std::string GetThreadParamText() const;
  bool CountsDiffer(const int64_t counts[4]) const;
  void ClearGroup(int group);
  void ResizeGroup(int group, uint64_t size);
  /// True when the description does not fit the line's parameters.
  bool SignatureDiffers(const ZenOperatorDescr *descr) const;
  void ResolveParams();

  // Settings --------------------------------------------------------------
  bool IsInBody() const;
  void SetOperatorName(const std::string &name);

  // Text ------------------------------------------------------------------
  void SetText(const std::string &text);
  std::string BuildLinePrefix(bool withIndent) const;
  std::string BuildTrailingComment() const;
  static std::string JoinContinuedLines(std::string text, bool blankLineFeeds);
  /// The parse result; with `parseIfMissing` the text is parsed first when
  /// a line parser is installed.
  ZenParseTreeOperator *GetParseResult(bool parseIfMissing);
  void SetParseResult(ZenParseTreeOperator *result);
  ZenParseTreeErrorList *GetParseErrors() const { return m_parseErrors; }
  /// The trailing comment of the last parse ("" when none).
  const std::string &GetEndOfLineComment() const { return m_comment; }
  void SetEndOfLineComment(const std::string &comment) { m_comment = comment; }

  // Validity and flags ----------------------------------------------------
  bool SetFlagsQuiet(uint32_t mask, bool on, bool notify);
  static std::string ErrorFlagText(uint32_t value);
  std::string GetErrorText() const;
  /// From `line` on, the first line that can execute; null at the end.
  static ZenProcLine *NextExecutableLine(ZenProcLine *line, bool allowInvalid);
  void InformCallsOfExecutability(bool value);
  void SetIndent(int level, bool notify);
  int CopyIndent(const ZenProcLine &other);
  int GetOwnIndent() const { return m_indent; }
  bool IsIndentKnown() const { return m_indentKnown; }
  static void SetIndentUnit(const std::string &unit);
  static std::string GetIndentUnit();
  static void SetFailOnInvalidLines(bool fail);
  static bool GetFailOnInvalidLines();
  bool IsInteractiveOperator() const;
  std::string GetShortDescription() const;
  const std::vector<ZenParamDescr *> *GetParamDescrTable(int group) const;
  ZenParamDescr *GetParamDescr(int group, uint64_t index) const;

  // Position --------------------------------------------------------------
  /// The cached index; with `update` renumbers a stale body first (-1
  /// without procedure or body).
  int32_t GetLineIndex(bool update = false) const;

  /// Publishes `kind` naming this line on the owner's line publisher.
  void Notify(int kind, int64_t value = 0);

  // Execution: inputs, outputs, profiling, use count ----------------------
  /// Base step: takes the operator stamps when timing is on; returns 0.
  virtual int Execute(ZenProcCall *call);
  /// The next line's executable line for the call; null after the last.
  virtual ZenProcLine *NextLineToExecute(ZenProcCall *call);
  /// Replaces the parameters of the four groups by fresh ones for `descr`.
  virtual void SetParams(ZenOperatorDescr *descr);

  /// Inputs are evaluated into arrays that live for one step; errors are
  /// raised with the input's position as extended code. 1 without owner.
  int EvaluateIconicInputs(ZenProcCall *call,
                           ZenLocalValueContainerZobjectArray &inputs);
  int EvaluateIconicInputValues(ZenProcCall *call,
                                ZenLocalValueContainerArray &inputs);
  int EvaluateControlInputs(ZenProcCall *call,
                            ZenLocalValueContainerZtupleArray &inputs,
                            int *semanticTypes);
  int EvaluateControlInputValues(ZenProcCall *call,
                                 ZenLocalValueContainerArray &inputs,
                                 int *semanticTypes);
  int MarkModifiedInputs(ZenProcCall *call);
  /// Stores the produced objects (an all-ones key was not produced); with
  /// a failed `status` they are released instead. Every key taken, stored
  /// or released, is marked not produced, so the caller frees only the rest.
  int StoreIconicOutputs(ZenProcCall *call, Zobject *keys, int status);
  /// As StoreIconicOutputs for tuples (all-ones capacity: not produced);
  /// `inputs` (may be null) lends its handle values to the outputs.
  int StoreControlOutputs(ZenProcCall *call, Zctuple *tuples, int status,
                          const ZenLocalValueContainerArray *inputs);
  void ClearIconicOutputVars(uint64_t callIndex);
  void ClearControlOutputVars(uint64_t callIndex);

  /// Publishes `kind` and `value` through the owner's publisher.
  void PublishChange(int kind, int64_t value);

  /// Total and operator time of one execution (-1 without timing).
  struct ProfileTimes {
    double total;
    double op;
  };
  /// Minimum, maximum, last value and sum of one time.
  struct ProfileStats {
    double min;
    double max;
    double last;
    double sum;
  };
  void ResetProfile();
  ProfileTimes AccumulateProfile(ZenProcCall *call);
  void SetProfilingEnabled(bool on, bool notify);
  bool IsProfilingEnabled() const { return m_profilingEnabled; }
  void PublishProfilingChanged();
  /// The figures a reader shows: provisional ones while pending.
  const ProfileStats &GetTotalTime() const {
    return m_profileProvisional ? m_provTotalTime : m_totalTime;
  }
  const ProfileStats &GetOperatorTime() const {
    return m_profileProvisional ? m_provOperatorTime : m_operatorTime;
  }
  const ProfileStats &GetCommittedTotalTime() const { return m_totalTime; }
  const ProfileStats &GetCommittedOperatorTime() const {
    return m_operatorTime;
  }
  bool IsProfileProvisional() const { return m_profileProvisional; }
  void IncrementExecutionCount() { ++m_executionCount; }

  void AddUse();
  /// Deletes the line when it was the last use and deletion is pending.
  void ReleaseUse();
  int32_t GetUseCount() const { return m_useCount.load() & ~DeletePendingBit; }
  bool IsDeletePending() const {
    return (m_useCount.load() & DeletePendingBit) != 0;
  }
  /// Deletes an unused line now, a line in use when its last use ends.
  static void DeleteOrDefer(ZenProcLine *line);

  ZenVariable *GetThreadVariable() const;
  /// Stores the sub-thread's handle through the thread-identifier
  /// expression for the call; the instance written, or null without one.
  ZenVariableInst *GetThreadVariableInst(uint64_t callIndex,
                                         ZenEngineHandleBase *handle);
  void CollectVariables(std::set<ZenVariable *> &out,
                        bool withThreadParam) const;

  // Checks: parse errors and variable checks ------------------------------
  /// The parse-error list; with `parse` a line without parse result is
  /// parsed first. A comment line answers what it has.
  ZenParseTreeErrorList *GetParseError(bool parse);
  /// Takes the list (may be null), owned after; the old one is deleted.
  void SetParseErrors(ZenParseTreeErrorList *errors);
  /// Distributes the parsed text over the parameters and gathers their
  /// errors. An inactive line being created throws instead of recording.
  void ApplyParseResult(ZenProcedure *procedure, int32_t lineIndex,
                        const std::string &text, ZenParseTreeOperator *result,
                        ZenParseTreeErrorList *errors, bool assignTexts,
                        bool inactive);
  /// Copies the parameters' errors into the line's list, shifted to their
  /// place in the line; each error once.
  void CollectParamErrors(bool nameAndSignature, bool context,
                          ZenParseTreeOperator *result = nullptr,
                          ZenParseTreeErrorList *errors = nullptr);
  void RemoveContextErrors();
  /// Recomputes the variable errors (undefined type, wrong kind, never
  /// initialised) after the procedure's variables were retyped.
  void RevalidateVariables(bool notify);
  void MarkVariableTypeError(ZenVariable *variable, bool parameterType,
                             bool notify, bool keepCalls);
  /// 0 for a valid name, else 21070, 21071, 21072 or 21083; the error is
  /// appended to `errors` (may be null) at `column`, or thrown.
  static int CheckVariableName(const std::string &name, bool throwIt,
                               ZenParseTreeErrorList *errors, int column);
  /// Whether `errors` holds an error of that code at its place shifted by
  /// `offset` (bytes, characters).
  static bool ContainsError(const ZenParseTreeErrorList &errors,
                            const ZenParseTreeError &error,
                            const int32_t offset[2]);
  void SetDefaultParamTexts(bool namesForOthers);
  /// Whether the older line-oriented file format cannot hold the line.
  bool IsLegacyIncompatible();
  void ResetExpressionCaches();
  /// Parses the current text into a new parse result and error list and
  /// applies it; null when the text does not parse.
  ZenParseTreeOperator *ParseText();

  // Breakpoint, bookmark, run-to marker and assistant record --------------
  /// Creates or deletes the line's breakpoint; only executable lines take
  /// one. The procedure's compiled form learns of the change.
  void SetBreakpoint(bool on);
  /// The breakpoint of a line that replaces another: null removes it,
  /// otherwise it takes over `pattern`'s enabled state.
  void SetBreakpointLike(const ZenBreakpoint *pattern);
  ZenLineBreakpoint *GetBreakpoint() const { return m_breakpoint.load(); }
  /// A breakpoint is attached and enabled.
  bool IsBreakpointActive() const;
  /// Called by the breakpoint when it attaches itself (publishes 1115).
  void OnBreakpointCreated(ZenLineBreakpoint *breakpoint);
  /// Called by the breakpoint when it ends (publishes 1115).
  void OnBreakpointRemoved();
  /// Creates or deletes the line's bookmark (1116); any line takes one.
  void SetBookmark(bool on);
  bool IsBookmarked() const { return m_bookmark != nullptr; }
  ZenBookmark *GetBookmark() const { return m_bookmark; }
  /// Called by the bookmark when it ends (publishes 1116).
  void OnBookmarkRemoved();
  /// The run-to marker value that stops any call at this line.
  static ZenProcCall *RunToAnyCall();
  /// Null, a call frame or RunToAnyCall(); set by the execution instance.
  void SetRunToMarker(ZenProcCall *call) { m_runToMarker.store(call); }
  ZenProcCall *GetRunToMarker() const { return m_runToMarker.load(); }
  /// Execution stops before this line for `call`: an enabled breakpoint,
  /// a run-to marker for this or any call, or the call's stop request.
  bool IsStopPoint(const ZenProcCall *call) const;

  /// Replaces the assistant record (copying `members`); an empty key only
  /// removes it. Publishes 1110.
  void SetAssistantRecord(const std::string &key, const std::string &groupText,
                          const Zctuple &members, int64_t value);
  /// As SetAssistantRecord with the members read from text; publishes 1114.
  void SetAssistantRecordFromText(const std::string &key,
                                  const std::string &groupText,
                                  const std::string &membersText,
                                  int64_t value);
  /// Publishes 1114 when a record exists and its group text changes.
  void SetAssistantGroupText(const std::string &text);
  /// Publishes 1114.
  void RemoveAssistantRecord();
  /// Hands the record over; the caller owns it. Publishes nothing.
  ZenAssistantRecord *TakeAssistantRecord();
  /// Takes ownership of `record` (may be null). Publishes nothing.
  void ReplaceAssistantRecord(ZenAssistantRecord *record);
  const ZenAssistantRecord *GetAssistantRecord() const {
    return m_assistantRecord;
  }

  // Creating lines (ZenProcLineFactory.cpp) --------------------------------
  /// A new unattached line of the class for the operation that `name`
  /// stands for at `position` of `procedure`; null for an unknown kind.
  static ZenProcLine *CreateForOperator(const std::string &name,
                                        ZenProcedure *procedure,
                                        int32_t position);
  static ZenProcLine *CreateForOperatorWithCounts(const std::string &name,
                                                  const int64_t counts[4],
                                                  ZenProcedure *procedure,
                                                  int32_t position);
  /// The parsed line; a comment line holding the text when the text cannot
  /// become a line of its operation; null when not even that can be made.
  static ZenProcLine *CreateFromText(const std::string &text,
                                     ZenProcedure *procedure,
                                     int32_t position,
                                     bool allowUnresolvedInactive);
  /// A call line bound to `procedure`; null on any failure.
  static ZenProcLine *CreateProcedureCall(ZenProcedure *procedure);
  static ZenProcLine *CreateCommentLine(const std::string &text);
  /// One text per parameter, groups 0 to 3 in order; texts beyond `count`
  /// and null texts are empty.
  static ZenProcLine *CreateWithParamTextArray(const std::string &name,
                                               const char *const *texts,
                                               size_t count);
  template <class... Texts>
  static ZenProcLine *CreateWithParamTexts(const std::string &name,
                                           Texts... texts) {
    const char *array[] = {static_cast<const char *>(texts)..., nullptr};
    return CreateWithParamTextArray(name, array, sizeof...(Texts));
  }
  /// Engine-wide switch: run called procedures compiled.
  static void SetExecProcsJitCompiled(bool on);
  static bool GetExecProcsJitCompiled();

protected:
  // Control statements (ZenProcLineControl*.cpp) -------------------------
  /// The line's parse-error list, made when it has none.
  ZenParseTreeErrorList &ProvideParseErrors();

  /// The operation and description a procedure call line is bound to.
  void SetBinding(const ZenOperationId &id, ZenOperatorDescr *descr) {
    m_operationId = id;
    m_operatorDescr = descr;
  }

  /// `counts` may be null: the catalogue's counts are used.
  ZenProcLine(const ZenOperationId &id, const std::string &operatorName,
              const int64_t *counts);
  ZenProcLine(const ZenProcLine &other);
  ZenProcLine &operator=(const ZenProcLine &) = delete;

  void DeleteParseResult();
  std::vector<ZenProcLineParam *> &Group(int group) { return m_groups[group]; }

private:
  friend class ZenProcBody;
  void SetLineIndex(int32_t index) { m_lineIndex = index; }
  /// Steps of SetFlags shared with SetFlagsQuiet; true when changed.
  bool ChangeFlags(uint32_t mask, bool on);

  ZbPublisher m_publisher;
  std::string m_debugId;
  ZenProcedure *m_procedure = nullptr;
  ZenOperatorDescr *m_operatorDescr = nullptr;
  std::vector<ZenProcLineParam *> m_groups[4];
  ZenOperationId m_operationId;
  std::string m_operatorName;
  std::string m_text;
  uint32_t m_flags = NotInitialized;
  bool m_active = true;
  int32_t m_indent = 0;
  mutable int32_t m_lineIndex = -1;
  bool m_textValid = false;
  bool m_indentKnown = false;
  bool m_prefixApplied = false;
  ZenParseTreeOperator *m_parseResult = nullptr;
  ZenParseTreeErrorList *m_parseErrors = nullptr;
  std::string m_comment;
  ZenProcLine *m_prev = nullptr;
  ZenProcLine *m_next = nullptr;
  int32_t m_executionCount = 0;
  std::atomic<int32_t> m_useCount{0};
  std::recursive_mutex m_lock;
  bool m_parStart = false;
  ZenProcLineParam *m_threadParam = nullptr;

  // Execution state (profiling statistics, deferred deletion) -------------
  /// Copies the profiling statistics of `other` (copy construction).
  void CopyProfile(const ZenProcLine &other);

  ProfileStats m_totalTime{DBL_MAX, 0, 0, 0};
  ProfileStats m_operatorTime{DBL_MAX, 0, 0, 0};
  ProfileStats m_provTotalTime{DBL_MAX, 0, 0, 0};
  ProfileStats m_provOperatorTime{DBL_MAX, 0, 0, 0};
  bool m_profileProvisional = false;
  bool m_profilingEnabled = true;
  /// The delete-pending flag shares the word of the use count, so that the
  /// last release and a deletion request each decide in one atomic step and
  /// neither touches the line after the other may have deleted it.
  static constexpr int32_t DeletePendingBit = 0x40000000;

  // Breakpoint, bookmark, run-to marker and assistant record --------------
  /// Registers breakpoint and bookmark with their managers, or withdraws.
  void SetMarksAttached(bool attached);
  /// Destruction: deletes assistant record, breakpoint and bookmark, each
  /// unlinked first so that nothing is published.
  void DeleteMarks();
  /// Copy construction: only the assistant record goes with a copy.
  void CopyMarks(const ZenProcLine &other);

  // Interpreter threads read these before each line.
  std::atomic<ZenLineBreakpoint *> m_breakpoint{nullptr};
  std::atomic<ZenProcCall *> m_runToMarker{nullptr};
  ZenBookmark *m_bookmark = nullptr;
  ZenAssistantRecord *m_assistantRecord = nullptr;
};

#endif
