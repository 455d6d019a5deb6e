//===- ZenOperationId.h - What a name in a program line stands for -*- C++ -*-===//
//
// A kind and, for kinds 0 to 4, a position in the kind's table or, for
// procedures, the procedure itself. The two share one place.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_OPERATORDB_ZENOPERATIONID_H
#define ZENGINE_OPERATORDB_ZENOPERATIONID_H

#include <cstdint>

class ZenProcedure;

class ZenOperationId {
public:
  enum Kind : int32_t {
    KindNone = -1,
    KindLibraryOperator = 0,
    KindInternalOperation = 1,
    KindControlStatement = 2,
    KindInternalOperator = 3,
    KindUserOperator = 4,
    KindProcedure = 5,
  };

  /// Denotes nothing: {-1, null}.
  ZenOperationId() : m_kind(KindNone) { m_value.procedure = nullptr; }
  ZenOperationId(int32_t kind, int32_t index) : m_kind(kind) {
    m_value.procedure = nullptr;
    m_value.index = index;
  }
  /// {5, procedure}; a null procedure gives {-1, null}.
  explicit ZenOperationId(ZenProcedure *procedure)
      : m_kind(procedure ? KindProcedure : KindNone) {
    m_value.procedure = procedure;
  }

  int32_t GetKind() const { return m_kind; }
  bool IsValid() const { return m_kind != KindNone; }
  /// The position for kinds 0 to 4.
  int32_t GetIndex() const {
    return m_kind == KindProcedure ? 0 : m_value.index;
  }
  /// The procedure of kind 5, else null.
  ZenProcedure *GetProcedure() const {
    return m_kind == KindProcedure ? m_value.procedure : nullptr;
  }

  bool operator==(const ZenOperationId &other) const {
    if (m_kind != other.m_kind)
      return false;
    return m_kind == KindProcedure ? m_value.procedure == other.m_value.procedure
                                   : m_value.index == other.m_value.index;
  }
  bool operator!=(const ZenOperationId &other) const {
    return !(*this == other);
  }

private:
  int32_t m_kind;
  union {
    int32_t index;
    ZenProcedure *procedure;
  } m_value;
};

#endif
