//===- ZenExprFuncMngr.h - Catalogue of the expression vocabulary -*- C++ -*-===//
//
// Everything an expression can name besides variables: functions and
// operators by name, vector methods by name, integer constants and the names
// of the constants whose values the vision library supplies. It also keeps
// one descriptor per operator of the grammar (the operator slots) so the
// parser builds operator nodes without a lookup.
//
// One manager per process, made on first use and filled by its constructor;
// afterwards it is only read, so queries take no lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENEXPRFUNCMNGR_H
#define ZENGINE_OPERATORDB_ZENEXPRFUNCMNGR_H

#include "operatordb/ZenExprOpDescr.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

class ZenExprFuncMngr {
public:
  using FunctionMap = std::map<std::string, ZenIntOperationDescr *>;
  using MethodMap = std::map<std::string, ZenObjMethodDescr *>;

  /// The operator slots in declaration order.
  enum OperatorSlot : int {
    SlotNot, SlotBnot, SlotNeg, SlotLength, SlotSelect, SlotStrBitSelect,
    SlotOr, SlotXor, SlotAnd, SlotBor, SlotBxor, SlotBand, SlotString,
    SlotEqual, SlotNotEqual, SlotGreater, SlotLess, SlotGreaterEqual,
    SlotLessEqual, SlotEqualElem, SlotNotEqualElem, SlotGreaterElem,
    SlotLessElem, SlotGreaterEqualElem, SlotLessEqualElem, SlotRegexpTest,
    SlotAdd, SlotSub, SlotMult, SlotDiv, SlotMod, SlotConcat,
    SlotSelectRange, SlotSubstr, SlotGenSequence, SlotGenSequ1,
    SlotCount
  };

  /// How the scanner reads an identifier.
  enum IdentifierClass : int {
    IdentFunction,      ///< a function called by name
    IdentIntConstant,   ///< an integer constant
    IdentNamedConstant, ///< a constant whose value the library supplies
    IdentPlain,         ///< anything else: a variable name
  };

  /// The manager; made on first use. Never null.
  static ZenExprFuncMngr *Instance();
  /// Makes the manager unless it exists; exactly one is built even when
  /// several threads ask at once.
  static void CreateInstance();
  /// Deletes the manager at engine end; a later Instance builds a new one.
  /// Expression trees must be gone by then.
  static void DeleteInstance();

  virtual ~ZenExprFuncMngr();
  ZenExprFuncMngr(const ZenExprFuncMngr &) = delete;
  ZenExprFuncMngr &operator=(const ZenExprFuncMngr &) = delete;

  // Registration (the built-in table, during construction). The manager
  // takes ownership in every case: a descriptor refused because its name is
  // taken is deleted, and the call returns false.
  bool AddFunction(ZenIntOperationDescr *descriptor);
  bool AddMethod(ZenObjMethodDescr *descriptor);
  /// Inserts or overwrites.
  void AddIntConstant(const std::string &name, int64_t value);
  void AddNamedConstant(const std::string &name);

  // Queries: exact, case-sensitive names; null or false when absent.
  ZenIntOperationDescr *FindFunction(const std::string &name) const;
  ZenObjMethodDescr *FindMethod(const std::string &name) const;
  /// True for a registered integer constant; `value` (may be null) gets it.
  bool FindIntConstant(const char *name, int64_t *value) const;
  bool IsNamedConstant(const char *name) const;
  /// Functions (only flagged ones when `onlyFlagged`) whose name begins
  /// with `text` go to `prefixMatches`, others that contain it to
  /// `substringMatches`; either map may be null. Returns the sizes of the
  /// given maps together, entries from before the call included.
  size_t FindCompletions(const std::string &text, bool onlyFlagged,
                         FunctionMap *prefixMatches,
                         FunctionMap *substringMatches) const;
  size_t FindMethodCompletions(const std::string &text, MethodMap *prefixMatches,
                               MethodMap *substringMatches) const;
  /// The scanner's reading of an identifier: a function has an empty
  /// display text and 1 to 3 operands. `function` and `value` (may be
  /// null) receive the descriptor or the integer constant's value.
  IdentifierClass ClassifyIdentifier(const std::string &name,
                                     ZenIntOperationDescr **function,
                                     int64_t *value) const;

  /// The descriptor in operator slot `slot`; null outside 0 .. SlotCount-1.
  ZenIntOperationDescr *GetOperatorSlot(int slot) const;

  const FunctionMap &GetFunctions() const { return functions; }
  const MethodMap &GetMethods() const { return methods; }
  size_t GetIntConstantCount() const { return intConstants.size(); }
  size_t GetNamedConstantCount() const { return namedConstants.size(); }

  // The operator slots, in slot order; the function table owns them.
  ZenUnaryOperationDescr *opNot = nullptr;
  ZenUnaryOperationDescr *opBnot = nullptr;
  ZenUnaryOperationDescr *opNeg = nullptr;
  ZenUnaryOperationDescr *opLength = nullptr;
  ZenBinaryOperationDescr *opSelect = nullptr;
  ZenBinaryOperationDescr *opStrBitSelect = nullptr;
  ZenBinaryOperationDescr *opOr = nullptr;
  ZenBinaryOperationDescr *opXor = nullptr;
  ZenBinaryOperationDescr *opAnd = nullptr;
  ZenBinaryOperationDescr *opBor = nullptr;
  ZenBinaryOperationDescr *opBxor = nullptr;
  ZenBinaryOperationDescr *opBand = nullptr;
  ZenBinaryOperationDescr *opString = nullptr;
  ZenBinaryOperationDescr *opEqual = nullptr;
  ZenBinaryOperationDescr *opNotEqual = nullptr;
  ZenBinaryOperationDescr *opGreater = nullptr;
  ZenBinaryOperationDescr *opLess = nullptr;
  ZenBinaryOperationDescr *opGreaterEqual = nullptr;
  ZenBinaryOperationDescr *opLessEqual = nullptr;
  ZenBinaryOperationDescr *opEqualElem = nullptr;
  ZenBinaryOperationDescr *opNotEqualElem = nullptr;
  ZenBinaryOperationDescr *opGreaterElem = nullptr;
  ZenBinaryOperationDescr *opLessElem = nullptr;
  ZenBinaryOperationDescr *opGreaterEqualElem = nullptr;
  ZenBinaryOperationDescr *opLessEqualElem = nullptr;
  ZenBinaryOperationDescr *opRegexpTest = nullptr;
  ZenBinaryOperationDescr *opAdd = nullptr;
  ZenBinaryOperationDescr *opSub = nullptr;
  ZenBinaryOperationDescr *opMult = nullptr;
  ZenBinaryOperationDescr *opDiv = nullptr;
  ZenBinaryOperationDescr *opMod = nullptr;
  ZenBinaryOperationDescr *opConcat = nullptr;
  ZenTernaryOperationDescr *opSelectRange = nullptr;
  ZenTernaryOperationDescr *opSubstr = nullptr;
  ZenTernaryOperationDescr *opGenSequence = nullptr;
  ZenBinaryOperationDescr *opGenSequ1 = nullptr;

private:
  /// Deletes every registered descriptor and empties the tables.
  void DeleteDescriptors();
  ZenExprFuncMngr();
  /// The built-in vocabulary; defined with its tables.
  void RegisterBuiltins();
  void RegisterConstants();
  void RegisterUnaryFunctions();
  void RegisterBinaryFunctions();
  void RegisterOtherOperations();
  void RegisterMethods();

  FunctionMap functions;
  MethodMap methods;
  std::unordered_map<std::string, int64_t> intConstants;
  std::unordered_set<std::string> namedConstants;

  static std::atomic<ZenExprFuncMngr *> s_instance;
};

#endif
