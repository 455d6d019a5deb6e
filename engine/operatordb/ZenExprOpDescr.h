//===- ZenExprOpDescr.h - Operations of the expression language -*- C++ -*-===//
//
// One descriptor per function, operator and vector method of expressions.
// A descriptor knows the vision-library tuple function that computes its
// operation, its notation, how the static type of its result follows from
// the static types of its operands, and how to evaluate it on value
// containers. Descriptors are made once by the function manager's table and
// never change afterwards, so any number of threads may use one at a time.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENEXPROPDESCR_H
#define ZENGINE_OPERATORDB_ZENEXPROPDESCR_H

#include "utilities/values/ZenVarType.h"

#include <zarvik/ztypes.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ZenTextRange;
class ZenParseTree;
class ZenParseTreeParamList;
class ZenValueContainer;

/// Static value types of expression nodes. The codes 16 to 18 occur only in
/// result tables; a node that receives one stores ZenExprUndetermined.
enum ZenExprValueType : int32_t {
  ZenExprUndetermined = 0,
  ZenExprInteger = 1,
  ZenExprReal = 2,
  ZenExprString = 3,
  ZenExprHandle = 4,
  ZenExprIconic = 10,
  ZenExprIntOrReal = 16,
  ZenExprIntRealOrString = 17,
  ZenExprInvalid = 18,
};

/// Tuple functions of the vision library by number of inputs; each returns
/// 2 on success, else the library's error number.
using ZenExprUnaryFunction = Zerror (*)(Zctuple, Zctuple *);
using ZenExprBinaryFunction = Zerror (*)(Zctuple, Zctuple, Zctuple *);
using ZenExprTernaryFunction = Zerror (*)(Zctuple, Zctuple, Zctuple, Zctuple *);

using ZenExprUnaryTypes = std::array<int32_t, 5>;
/// Row-major: the entry for the operand codes a and b is at a * 5 + b.
using ZenExprBinaryTypes = std::array<int32_t, 25>;

class ZenIntOperationDescr {
public:
  /// Reads the short description and the input control parameter names of
  /// the library operator "tuple_" + libraryOperatorName; an operator the
  /// library does not know leaves both empty. Null texts count as empty.
  ZenIntOperationDescr(const char *name, const char *libraryOperatorName,
                       bool completionFlag, const char *symbol,
                       const char *displayText);
  virtual ~ZenIntOperationDescr();
  ZenIntOperationDescr(const ZenIntOperationDescr &) = delete;
  ZenIntOperationDescr &operator=(const ZenIntOperationDescr &) = delete;

  /// Node factories: the parser asks the descriptor it chose for an operator
  /// or function name for the node of the right class (defined with the
  /// nodes). Each takes ownership of its operands, also when it throws.
  /// A prefix operator or |x|: ranges of the first and second token.
  ZenParseTree *CreateUnaryNode(ZenParseTree *operand,
                                const ZenTextRange &first,
                                const ZenTextRange &second,
                                const char *text) const;
  /// An infix operator, a selection or a tuple form. A literal appended to
  /// a tuple of literals is merged into its constant.
  ZenParseTree *CreateBinaryNode(ZenParseTree *left, ZenParseTree *right,
                                 const ZenTextRange &opening,
                                 const ZenTextRange &op,
                                 const ZenTextRange &closing,
                                 const char *text) const;
  ZenParseTree *CreateTernaryNode(ZenParseTree *a, ZenParseTree *b,
                                  ZenParseTree *c, const ZenTextRange &r0,
                                  const ZenTextRange &r1,
                                  const ZenTextRange &r2,
                                  const ZenTextRange &r3, const char *s0,
                                  const char *s1, const char *s2,
                                  const char *s3) const;
  /// name(args); `args` is null for a name without parentheses.
  ZenParseTree *CreateCallNode(ZenParseTreeParamList *args,
                               const ZenTextRange &range,
                               const ZenTextRange &nameRange) const;

  virtual bool IsMethod() const { return false; }
  virtual int GetArity() const = 0;
  virtual std::string GetSignature() const;
  /// The type an operand must have: a single control value unless a class
  /// says otherwise.
  virtual ZenVarType GetOperandType(int index) const;

  /// The names of `paramNames`, split at ",".
  std::vector<std::string> GetParamNameList() const;

  std::string name;
  std::string libraryOperatorName;
  bool completionFlag;
  std::string shortDescription;
  std::string paramNames;
  std::string symbol;
  bool hasSymbol;
  std::string displayText;

protected:
  /// For methods, which bring their own texts and ask the library nothing.
  struct NoLibraryTag {};
  ZenIntOperationDescr(NoLibraryTag, const std::string &name,
                       const std::string &paramNames,
                       const std::string &shortDescription);
  /// `name` "(" `paramNames` ")".
  std::string BaseSignature() const;
};

class ZenUnaryOperationDescr : public ZenIntOperationDescr {
public:
  ZenUnaryOperationDescr(const char *name, const char *libraryOperatorName,
                         bool completionFlag, const char *symbol,
                         ZenExprUnaryFunction function,
                         const ZenExprUnaryTypes &resultTypes,
                         const char *displayText);

  int GetArity() const override { return 1; }
  std::string GetSignature() const override;

  /// The static result type for the operand's code; codes above 4 pass.
  int32_t ResultTypeFor(int32_t type) const;
  /// Computes the operation on `operand`'s tuple. Returns 0, or the
  /// library's error number with `result` untouched. A local container
  /// whose value is no control value raises 21012 (2460).
  int Evaluate(const ZenValueContainer &operand, ZenValueContainer &result) const;

  ZenExprUnaryFunction function;
  ZenExprUnaryTypes resultTypes;
};

class ZenBinaryOperationDescr : public ZenIntOperationDescr {
public:
  using ZenIntOperationDescr::ZenIntOperationDescr;

  int GetArity() const override { return 2; }
  virtual int32_t DeduceResultType(int32_t type1, int32_t type2) const = 0;
  /// Returns 0, or the library's error number with `result` untouched.
  virtual int Evaluate(const ZenValueContainer &a, const ZenValueContainer &b,
                       ZenValueContainer &result) const = 0;
};

class ZenBinaryTupleOperationDescr : public ZenBinaryOperationDescr {
public:
  ZenBinaryTupleOperationDescr(const char *name,
                               const char *libraryOperatorName,
                               bool completionFlag, const char *symbol,
                               ZenExprBinaryFunction function,
                               const ZenExprBinaryTypes &resultTypes,
                               const char *displayText);

  std::string GetSignature() const override;
  int32_t DeduceResultType(int32_t type1, int32_t type2) const override;
  /// An operand that is no tuple or handle value raises 21900 before the
  /// library is called.
  int Evaluate(const ZenValueContainer &a, const ZenValueContainer &b,
               ZenValueContainer &result) const override;

  ZenExprBinaryFunction function;
  ZenExprBinaryTypes resultTypes;
};

/// dictionary.key for a key that holds an iconic object.
class ZenGetDictObjectOperationDescr : public ZenBinaryOperationDescr {
public:
  using ZenBinaryOperationDescr::ZenBinaryOperationDescr;

  int32_t DeduceResultType(int32_t type1, int32_t type2) const override;
  int Evaluate(const ZenValueContainer &dict, const ZenValueContainer &key,
               ZenValueContainer &result) const override;
};

/// Whole-value equality of any two values; the result is [1] or [0].
class ZenIsEqualOperationDescr : public ZenBinaryOperationDescr {
public:
  using ZenBinaryOperationDescr::ZenBinaryOperationDescr;

  ZenVarType GetOperandType(int index) const override;
  int32_t DeduceResultType(int32_t, int32_t) const override { return ZenExprInteger; }
  int Evaluate(const ZenValueContainer &a, const ZenValueContainer &b,
               ZenValueContainer &result) const override;
};

class ZenIsNotEqualOperationDescr : public ZenBinaryOperationDescr {
public:
  using ZenBinaryOperationDescr::ZenBinaryOperationDescr;

  ZenVarType GetOperandType(int index) const override;
  int32_t DeduceResultType(int32_t, int32_t) const override { return ZenExprInteger; }
  int Evaluate(const ZenValueContainer &a, const ZenValueContainer &b,
               ZenValueContainer &result) const override;
};

class ZenTernaryOperationDescr : public ZenIntOperationDescr {
public:
  ZenTernaryOperationDescr(const char *name, const char *libraryOperatorName,
                           bool completionFlag, const char *symbol,
                           ZenExprTernaryFunction function,
                           const ZenExprBinaryTypes &resultTypes,
                           const char *displayText);

  int GetArity() const override { return 3; }
  std::string GetSignature() const override;
  /// The row is the first operand's code; the second operand's column only
  /// tells whether the combination is valid, the third's gives the type.
  int32_t ResultTypeFor(int32_t type1, int32_t type2, int32_t type3) const;
  /// Operands that are no tuple or handle values raise 21900 before the
  /// library is called.
  virtual int Evaluate(const ZenValueContainer &a, const ZenValueContainer &b,
                       const ZenValueContainer &c, ZenValueContainer &result) const;

  ZenExprTernaryFunction function;
  ZenExprBinaryTypes resultTypes;

protected:
  /// Tests the operands in operand order, then calls `function` with
  /// a, b, c, or with a, c, b when `swapLastTwo`.
  int EvaluateOperands(const ZenValueContainer &a, const ZenValueContainer &b,
                       const ZenValueContainer &c, bool swapLastTwo,
                       ZenValueContainer &result) const;
};

/// [start : step : end]: the library takes start, end, step.
class ZenGenSequenceOperationDescr : public ZenTernaryOperationDescr {
public:
  using ZenTernaryOperationDescr::ZenTernaryOperationDescr;

  std::string GetSignature() const override;
  int Evaluate(const ZenValueContainer &start, const ZenValueContainer &step,
               const ZenValueContainer &end, ZenValueContainer &result) const override;
};

/// A method of vector values; the vector method node carries it out.
class ZenObjMethodDescr : public ZenIntOperationDescr {
public:
  enum MethodId : int {
    MethodAt = 0,
    MethodClear = 1,
    MethodConcat = 2,
    MethodInsert = 3,
    MethodLength = 4,
    MethodRemove = 5,
  };
  /// Method types relative to the receiver.
  enum : int32_t {
    KindOfReceiver = 5,
    DimElement = -98,        ///< receiver's dimension - 1
    DimReceiver = -99,       ///< receiver's dimension
    DimReceiverPlusOne = -100,
  };

  /// The three arrays hold one entry per name in `paramNames` (none when it
  /// is empty).
  ZenObjMethodDescr(const char *receiverTypeName, const char *name, int methodId,
                    const char *paramNames, bool modifiesReceiver,
                    bool usableAsLvalue, const int32_t *paramKinds,
                    const int32_t *paramDimensions, const bool *indexParams,
                    int32_t resultKind, int32_t resultDimension,
                    const std::string &description);

  bool IsMethod() const override { return true; }
  int GetArity() const override { return paramCount; }
  std::string GetSignature() const override;
  /// {-1, -1} outside 0 .. paramCount - 1.
  ZenVarType GetOperandType(int index) const override;
  bool IsIndexParam(int index) const;

  std::string receiverTypeName;
  int methodId;
  int paramCount;
  bool modifiesReceiver;
  bool usableAsLvalue;
  std::vector<ZenVarType> paramTypes;
  std::vector<bool> indexParams;
  ZenVarType resultType;
};

#endif
