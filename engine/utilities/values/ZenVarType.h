//===- ZenVarType.h - Type of values, variables and parameters --*- C++ -*-===//
//
// A type is a kind (what sort of value) and a dimension (single value,
// vector depth, or a wildcard in a requested type). Any pair of integers is
// a ZenVarType; unknown kinds read as undefined.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENVARTYPE_H
#define ZENGINE_UTILITIES_ZENVARTYPE_H

#include <cstdint>
#include <string>

class ZenVarType {
public:
  enum Kind : int32_t {
    KindConflicting = -1,
    KindUndefined = 0,
    KindControl = 1, ///< tuple or handle
    KindTuple = 2,
    KindHandle = 3,
    KindIconic = 4,
  };
  enum Dimension : int32_t {
    DimAny = -1,       ///< any dimension; not yet known in the undefined type
    DimAnyVector = -97 ///< any dimension from 1 up; empty vector of unknown depth
  };

  constexpr ZenVarType(int32_t kind = KindUndefined, int32_t dimension = DimAny)
      : kind(kind), dimension(dimension) {}

  bool IsUndefined() const { return kind == KindUndefined; }
  bool IsConflicting() const { return kind == KindConflicting; }
  /// Whether a value of this type may be used where `requested` is asked.
  bool Matches(const ZenVarType &requested) const;
  /// Whether the two types may be the types of one variable.
  bool IsCompatible(const ZenVarType &other) const;
  /// The type of one element of a vector of this type.
  ZenVarType ElementType() const;
  const char *GetName() const;
  /// Translated description for tool tips.
  std::string GetDescription() const;

  bool operator==(const ZenVarType &o) const {
    return kind == o.kind && dimension == o.dimension;
  }
  bool operator!=(const ZenVarType &o) const { return !(*this == o); }

  int32_t kind;
  int32_t dimension;
};

/// The kind check of value containers: 2 when a value of kind `actualKind`
/// suits `expected` (dimensions are not looked at), else the library error
/// 2461 (iconic value expected) or 2460 (control value expected).
int ZenCheckValueKind(const ZenVarType &expected, int32_t actualKind);

#endif
