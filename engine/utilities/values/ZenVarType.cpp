//===- ZenVarType.cpp - Type of values, variables and parameters ---------===//

#include "utilities/values/ZenVarType.h"

#include "utilities/ZbTranslate.h"

namespace {

bool IsControlForm(int32_t kind) {
  return kind == ZenVarType::KindTuple || kind == ZenVarType::KindHandle;
}

/// Control accepts both control forms, in either direction.
bool KindsFit(int32_t a, int32_t b) {
  return a == b || (a == ZenVarType::KindControl && IsControlForm(b)) ||
         (b == ZenVarType::KindControl && IsControlForm(a));
}

} // namespace

bool ZenVarType::Matches(const ZenVarType &requested) const {
  bool kindFits =
      requested.kind == KindUndefined || KindsFit(kind, requested.kind);
  bool dimFits = requested.dimension == dimension ||
                 requested.dimension == DimAny ||
                 (requested.dimension == DimAnyVector && dimension > 0);
  return kindFits && dimFits;
}

bool ZenVarType::IsCompatible(const ZenVarType &other) const {
  if (kind == KindConflicting || other.kind == KindConflicting)
    return false;
  bool kindFits = kind == KindUndefined || other.kind == KindUndefined ||
                  KindsFit(kind, other.kind);
  bool dimFits = dimension == DimAny || other.dimension == DimAny ||
                 dimension == other.dimension ||
                 (dimension == DimAnyVector && other.dimension > 0) ||
                 (other.dimension == DimAnyVector && dimension > 0);
  return kindFits && dimFits;
}

ZenVarType ZenVarType::ElementType() const {
  if (dimension > 0)
    return ZenVarType(kind, dimension - 1);
  if (dimension == DimAnyVector)
    return ZenVarType(kind, DimAny);
  return *this;
}

const char *ZenVarType::GetName() const {
  bool vector = dimension != 0;
  switch (kind) {
  case KindControl:
    return vector ? "control vector" : "control";
  case KindTuple:
    return vector ? "tuple vector" : "tuple";
  case KindHandle:
    return vector ? "handle vector" : "handle";
  case KindIconic:
    return vector ? "iconic vector" : "iconic";
  case KindConflicting:
    return "conflicting";
  default:
    return "undefined";
  }
}

std::string ZenVarType::GetDescription() const {
  const char *single = nullptr;
  const char *vector = nullptr;
  switch (kind) {
  case KindControl:
    single = "Control variable";
    vector = "Control vector variable with dimension %n";
    break;
  case KindTuple:
    single = "Control variable (tuple)";
    vector = "Control vector variable (tuples) with dimension %n";
    break;
  case KindHandle:
    single = "Control variable (handle)";
    vector = "Control vector variable (handles) with dimension %n";
    break;
  case KindIconic:
    single = "Iconic variable";
    vector = "Iconic vector variable with dimension %n";
    break;
  case KindConflicting:
    return ZbTranslate("Variable used with conflicting types", nullptr, -1,
                       "Zb");
  default:
    return ZbTranslate("Variable with undefined type", nullptr, -1, "Zb");
  }
  if (dimension == 0)
    return ZbTranslate(single, nullptr, -1, "Zb");
  return ZbTranslate(vector, nullptr, dimension, "Zb");
}

int ZenCheckValueKind(const ZenVarType &expected, int32_t actualKind) {
  auto isControl = [](int32_t k) { return k >= 1 && k <= 3; };
  if (expected.kind == ZenVarType::KindUndefined ||
      actualKind == expected.kind ||
      (isControl(expected.kind) && isControl(actualKind)))
    return 2;
  return expected.kind == ZenVarType::KindIconic ? 2461 : 2460;
}
