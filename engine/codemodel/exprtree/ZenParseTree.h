//===- ZenParseTree.h - Base of the expression nodes ------------*- C++ -*-===//
//
// Every expression of the language is a tree of nodes: the parameters of a
// call, both sides of an assignment, loop bounds, conditions and indices.
// The nodes render themselves back to program text, bind and rename the
// variables they use, check types, and evaluate in a call frame given by its
// call index. Literals and constant sub-expressions are computed while the
// tree is built; their value is kept and handed out without work.
//
// Nodes have no lock of their own: trees change only while no program runs
// on them, and evaluation takes only the locks of value containers and
// variable instances (instance before container, never the reverse).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREE_H
#define ZENGINE_CODEMODEL_ZENPARSETREE_H

#include "codemodel/exprtree/ZenTextRange.h"
#include "execution/ZenEngineHandleRef.h"
#include "infra/notify/ZbPublisher.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenScalar.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/values/ZenVarType.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <set>
#include <string>

class ZenEngineHandleBase;
class ZenIntOperationDescr;
class ZenParseTreeParamList;
class ZenProcCall;
class ZenProcedure;
class ZenProcLine;
class ZenVariable;
class ZenVariableInst;
class ZenZobject;

/// A locked assignment target: the section held and the container behind
/// it. The receiver writes and then lets it go.
using ZenValueLock = ZenValueContainerLocker;

/// Answer of a type check: the offending node and its error code, or
/// {null, 0}.
struct ZenTypeCheckResult {
  class ZenParseTree *node = nullptr;
  int code = 0;

  ZenTypeCheckResult() = default;
  ZenTypeCheckResult(ZenParseTree *node, int code) : node(node), code(code) {}
  bool IsError() const { return code != 0; }
};

class ZenParseTree {
public:
  /// Node kinds (GetNodeKind).
  enum NodeKind : int {
    KindConstant = 0,
    KindVector = 6,
    KindVectorAccess = 7,
    KindDictAccess = 8,
    KindDictInit = 9,
    KindVariable = 11,
    KindOperation = 13,
  };
  /// Value-type codes of nodes.
  enum ValueType : int {
    TypeUnknown = 0,
    TypeInteger = 1,
    TypeReal = 2,
    TypeString = 3,
    TypeHandle = 4,
    TypeNamedConstant = 5,
    TypeIconic = 10,
    TypePlaceholder = 14,
  };

  /// A null `text` gives the empty text.
  ZenParseTree(const char *text, const ZenTextRange &range, int valueType);
  virtual ~ZenParseTree();
  ZenParseTree(const ZenParseTree &) = delete;
  ZenParseTree &operator=(const ZenParseTree &) = delete;

  /// Deep copy; operands are cloned and point at the copy as their parent.
  virtual ZenParseTree *Clone() const = 0;
  virtual ZenVariable *GetVariable() const;
  virtual int GetVectorDimension() const;
  virtual ZenParseTree *GetIndexTree() const;
  virtual ZenParseTreeParamList *GetParamList();
  virtual const ZenParseTreeParamList *GetParamListConst() const;
  virtual int GetOperandCount() const;
  virtual ZenParseTree *GetOperand(int index) const;
  virtual bool CollectModifyingCalls(std::list<ZenParseTree *> &out);
  virtual void ReleaseOperands();
  virtual int GetNodeKind() const = 0;
  int GetValueType() const { return valueType; }
  void SetValueType(int type) { valueType = type; }
  virtual int CountVariableName(const char *name) const = 0;
  virtual int RenameVariableInText(std::string &lineText, int &searchPos,
                                   const std::string &oldName,
                                   const std::string &newName,
                                   bool caseSensitive, bool wholeName);
  virtual int RebindVariable(ZenVariable *old, ZenVariable *replacement);
  virtual int CollectVarNodes(std::list<ZenParseTree *> &out, ZenVariable *var);
  virtual int CollectModifiedVariables(std::list<ZenVariable *> &out);
  virtual const char *GetVariableText() const;
  virtual bool UsesVariable(ZenVariable *var) const;
  virtual bool ResolveVariables(ZenProcedure *procedure, ZenProcLine *line,
                                ZenVarType type, bool flag, bool create) = 0;
  virtual int DeduceVariableType(ZenVariable *var, ZenVarType offered,
                                 ZenVarType &deduced, bool asOutput,
                                 bool strict) = 0;
  virtual int FindVariablePosition(const std::string &name) const;
  virtual int CollectReservedNames(std::set<std::string> &out) const;
  virtual ZenTypeCheckResult CheckType(bool asOutput, ZenVarType &type,
                                       bool strict) = 0;
  virtual std::string GetText(bool compact) const;
  virtual bool IsInfixOperation() const;
  virtual bool UsesOperation(const ZenIntOperationDescr *op) const;
  virtual bool IsModifyingCall() const;

  // Lvalue access; the base raises 21122 "Variable expected".
  virtual void LockTarget(uint64_t callIndex, bool conformType,
                          ZenValueLock *lock, bool keepContent, int *semTypeOut);
  virtual void LockElementTarget(uint64_t callIndex, const ZenTuple &indexPath,
                                 ZenValueLock *lock, bool keepContent,
                                 int *semTypeOut);
  virtual int GetIndexPath(uint64_t callIndex, ZenTuple &path);
  virtual void CopyValueBetweenCalls(uint64_t srcCallIndex,
                                     uint64_t dstCallIndex, bool notify);

  bool DependsOnRuntime() const { return dependsOnRuntime; }
  virtual ZenVariableInst *GetVariableValue(uint64_t callIndex,
                                            bool mustExist) const;
  virtual void NarrowType(ZenVarType &type, bool useVariableTypes,
                          bool flag) const;
  virtual void ResetDeducedTypes();
  virtual ZenParseTree *SubTreeAtColumn(int column, bool checkRange,
                                        int coordinate);
  virtual bool RequiresCurrentFormat() const;
  /// Evaluates into `out`; answers 0, every failure is thrown.
  virtual int Evaluate(uint64_t callIndex, ZenValueContainer &out,
                       int *semTypeOut);
  /// The short way of EvaluateLocked for one-element integers and reals:
  /// true with the value and the semantic type EvaluateLocked would give;
  /// false, throwing nothing, for any other expression or value, which the
  /// caller then evaluates the general way. The base form answers for
  /// stored values.
  virtual bool EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                              int *semTypeOut);
  virtual ZenTextRange GetPositionRange(int column, int coordinate) const;

  /// Stores a one-element number as AssignValue would, or answers null
  /// having changed nothing when the target needs the general way (no
  /// plain variable, a watched or vector variable, a refused kind).
  ZenVariableInst *AssignScalar(uint64_t callIndex, const ZenScalar &v,
                                int semTypeId, bool notify);

  // Stores of a whole value through LockTarget.
  virtual void StoreValue(uint64_t callIndex, const ZenValueContainer &value);
  virtual void StoreHandle(uint64_t callIndex, ZenEngineHandleBase *handle);
  virtual void StoreTuple(uint64_t callIndex, const ZenTuple &tuple);
  virtual void StoreIconic(uint64_t callIndex, const ZenZobject &object);
  virtual void StoreTupleWithHandles(uint64_t callIndex, ZenTuple tuple,
                                     const ZenEngineHandleRef::HandleList &handles);
  virtual void TakeTuple(uint64_t callIndex, ZenTuple &tuple);
  virtual void StoreAt(uint64_t callIndex, const ZenTuple &indices,
                       const ZenValueContainer &values);

  // Non-virtual helpers ---------------------------------------------------

  /// How composites evaluate their operands: a node with a stored value
  /// hands it out, any other evaluates.
  int EvaluateLocked(uint64_t callIndex, ZenValueContainer &out,
                     int *semTypeOut);
  /// The call frame with that index of the procedure of the node's
  /// variable; null without one.
  ZenProcCall *GetCallFrame(uint64_t callIndex) const;
  /// Mode 0 the node's range; 1 the range of the sub-tree at the column;
  /// else that sub-tree's position range.
  ZenTextRange GetRangeAtColumn(int column, int mode, bool checkRange,
                                int coordinate);
  /// Semantic-type id of an evaluated value; -1 when none.
  static int GetValueSemType(const ZenValueContainer &value);
  /// What GetValueSemType answers for a tuple of one integer or real.
  static int GetScalarSemType(const ZenScalar &value);

  // Assignment through the expression (ZenParseTreeAssign.cpp). Each
  // answers the instance it wrote.
  ZenVariableInst *AssignValue(uint64_t callIndex, const ZenValueContainer &v,
                               int semTypeId, bool notify);
  ZenVariableInst *AssignTuple(uint64_t callIndex, const ZenTuple &t,
                               int semTypeId, bool notify);
  ZenVariableInst *AssignHandle(uint64_t callIndex, ZenEngineHandleBase *handle,
                                int semTypeId, bool notify);
  ZenVariableInst *AssignTupleMove(uint64_t callIndex, ZenTuple &t,
                                   int semTypeId, bool notify);
  ZenVariableInst *AssignTupleWithHandles(
      uint64_t callIndex, ZenTuple t,
      const ZenEngineHandleRef::HandleList &handles, int semTypeId,
      bool notify);
  ZenVariableInst *AssignIconic(uint64_t callIndex, const ZenZobject &o,
                                bool notify);
  ZenVariableInst *AssignElementTuple(uint64_t callIndex,
                                      const ZenTuple &indexPath,
                                      const ZenTuple &t, bool notify);
  ZenVariableInst *AssignAt(uint64_t callIndex, const ZenTuple &indices,
                            const ZenValueContainer &values, int semTypeId,
                            bool notify);

  // Fields set by the parser after construction.
  /// Widens the node to the enclosing opening bracket.
  void AddOpeningDelimiter(const ZenTextRange &bracket);
  /// Widens the node to the enclosing closing bracket.
  void AddClosingDelimiter(const ZenTextRange &bracket);

  ZenParseTree *GetParent() const { return parent; }
  void SetParent(ZenParseTree *node) { parent = node; }
  const std::string &GetNodeText() const { return text; }
  const ZenTextRange &GetRange() const { return range; }
  void SetRange(const ZenTextRange &r) { range = r; }
  const ZenTextRange &GetOpenRange() const { return openRange; }
  const ZenTextRange &GetCloseRange() const { return closeRange; }
  void SetOpenRange(const ZenTextRange &r) { openRange = r; }
  void SetCloseRange(const ZenTextRange &r) { closeRange = r; }
  bool HasValue() const { return hasValue; }
  bool IsInTupleBrackets() const { return inTupleBrackets; }
  void SetInTupleBrackets(bool value) { inTupleBrackets = value; }
  const ZenValueContainer &GetStoredValue() const { return value; }
  ZbPublisher &GetPublisher() { return publisher; }

protected:
  /// Copies text, value type, ranges, flags and the stored value (shared)
  /// from `other` into this new node.
  void CopyBaseFrom(const ZenParseTree &other);
  /// Stores `v` as the node's constant value.
  void SetStoredValue(const ZenValueContainer &v);
  /// The base test of SubTreeAtColumn: whether a checked column lies
  /// outside the node's range.
  bool IsOutsideRange(int column, bool checkRange, int coordinate) const;

  ZbPublisher publisher;
  ZenParseTree *parent = nullptr;
  int valueType;
  std::string text;
  ZenTextRange range;
  ZenTextRange openRange;
  ZenTextRange closeRange;
  bool hasValue = false;
  bool dependsOnRuntime = true;
  bool inTupleBrackets = false;
  ZenValueContainer value;

private:
  /// The stored value as a number, worked out on first use: trees do not
  /// change while a program runs on them.
  enum ScalarState : int { ScalarUnknown, ScalarNone, ScalarInteger, ScalarReal };
  std::atomic<int> scalarState{ScalarUnknown};
  std::atomic<int64_t> scalarBits{0};
};

/// Raise and lower a vector type by one level; {-1, -1} stays a conflict.
ZenVarType ZenRaiseVectorType(ZenVarType type);
ZenVarType ZenLowerVectorType(ZenVarType type);
/// Whether a dimension asks for a vector (above 0, or any vector).
inline bool ZenIsVectorDim(int32_t dimension) {
  return dimension > 0 || dimension == ZenVarType::DimAnyVector;
}

#endif
