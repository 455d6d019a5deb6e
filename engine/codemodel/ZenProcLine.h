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

#include "infra/ZbPublisher.h"
#include "operatordb/ZenOperationId.h"
#include "utilities/ZenParseTreeError.h"
#include "utilities/ZenVarType.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class ZenOperatorDescr;
class ZenParamDescr;
class ZenParseTree;
class ZenProcCall;
class ZenProcedure;
class ZenProcLineParam;
class ZenVariable;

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
  virtual void DetachFromBlock() {}
  /// The indentation level that the following line takes.
  virtual int GetIndent() const { return m_indent; }
  virtual void UpdateIndent(bool notify);
  virtual bool IsForOp() const { return false; }
  virtual int GetLoopStateCount() const { return 0; }
  virtual void EndLoopState(ZenProcCall *) {}
  virtual void PopLoopState() {}
  virtual ZenProcLine *FindExecutableLine(ZenProcCall *call);
  virtual void AttachToProcedure(ZenProcedure *procedure);
  virtual bool DetachFromProcedure();
  virtual void CreateParams(const int64_t counts[4]);
  virtual void CheckVariableKinds() {}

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
  ZenParseTree *GetParseResult(bool parseIfMissing);
  void SetParseResult(ZenParseTree *result);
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

protected:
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
  ZenParseTree *m_parseResult = nullptr;
  ZenParseTreeErrorList *m_parseErrors = nullptr;
  std::string m_comment;
  ZenProcLine *m_prev = nullptr;
  ZenProcLine *m_next = nullptr;
  int32_t m_executionCount = 0;
  std::atomic<int32_t> m_useCount{0};
  std::recursive_mutex m_lock;
  bool m_parStart = false;
  ZenProcLineParam *m_threadParam = nullptr;
};

#endif
