// Type queries: length, type, is_*, the *_elem forms, semantic types and
// handle validity.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/zhandle.h>
#include <zarvik/ztuple_ops.h>

#include <cmath>

namespace zarvik::tupleops {
namespace {

// The tuple's type by its elements: their common type, mixed when they
// differ (or hold undefined elements), undefined when there are none.
int TupleType(const Operand& a) {
  if (a.n == 0) return Z_TYPE_UNDEF;
  if (a.vals) return a.type;
  const int first = a.At(0).type;
  for (Zlong i = 1; i < a.n; ++i)
    if (a.At(i).type != first) return Z_TYPE_MIXED;
  return tuple::IsUniformType(first) ? first : Z_TYPE_MIXED;
}

Zerror Length(Ctx& c) { return OutInt(c, tuple::Length(c.in[0])); }
Zerror Type(Ctx& c) { return OutInt(c, TupleType(Operand(c.in[0]))); }

template <int kType>
Zerror IsType(Ctx& c) {
  return OutInt(c, TupleType(Operand(c.in[0])) == kType ? 1 : 0);
}

Zerror TypeElem(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    out.Int(e.type);
    return kOk;
  });
}

template <int kType>
Zerror IsTypeElem(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    out.Int(e.type == kType ? 1 : 0);
    return kOk;
  });
}

Zerror IsNanElem(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    if (!IsNum(e)) return WrongType(0);
    out.Int(e.type == Z_TYPE_REAL && std::isnan(e.par.d) ? 1 : 0);
    return kOk;
  });
}

const char* SemTypeOf(const Zcpar& e) {
  switch (e.type) {
    case Z_TYPE_INT: return "integer";
    case Z_TYPE_REAL: return "real";
    case Z_TYPE_STRING: return "string";
    case Z_TYPE_HANDLE: {
      const Zhandle_type* kind = e.par.h ? ZHandleType(e.par.h) : nullptr;
      return kind && kind->name && *kind->name ? kind->name : "handle";
    }
    default: return "undefined";
  }
}

Zerror SemTypeElem(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    out.StrRef(SemTypeOf(e));
    return kOk;
  });
}

Zerror SemType(Ctx& c) {
  Operand a(c.in[0]);
  std::string_view name;
  for (Zlong i = 0; i < a.n; ++i) {
    std::string_view s = SemTypeOf(a.At(i));
    if (i == 0) {
      name = s;
    } else if (s != name) {
      name = "mixed";
      break;
    }
  }
  return OutString(c, name);
}

Zerror IsValidHandle(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    out.Int(e.type == Z_TYPE_HANDLE && ZHandleIsValid(e.par.h) ? 1 : 0);
    return kOk;
  });
}

Zerror IsInt(Ctx& c) { return IsType<Z_TYPE_INT>(c); }
Zerror IsReal(Ctx& c) { return IsType<Z_TYPE_REAL>(c); }
Zerror IsString(Ctx& c) { return IsType<Z_TYPE_STRING>(c); }
Zerror IsHandle(Ctx& c) { return IsType<Z_TYPE_HANDLE>(c); }
Zerror IsMixed(Ctx& c) { return IsType<Z_TYPE_MIXED>(c); }
Zerror IsIntElem(Ctx& c) { return IsTypeElem<Z_TYPE_INT>(c); }
Zerror IsRealElem(Ctx& c) { return IsTypeElem<Z_TYPE_REAL>(c); }
Zerror IsStringElem(Ctx& c) { return IsTypeElem<Z_TYPE_STRING>(c); }
Zerror IsHandleElem(Ctx& c) { return IsTypeElem<Z_TYPE_HANDLE>(c); }

const bool g_registered = RegisterTupleOps(
    "Type Queries",
    {
        ZT_OP(length, Length, "Number of elements of a tuple.", "Tuple:any", "Length:integer"),
        ZT_OP(type, Type, "Type of a tuple.", "T:any", "Type:integer"),
        ZT_OP(is_int, IsInt, "Test whether a tuple holds only integers.", "T:any", "IsInt:integer"),
        ZT_OP(is_real, IsReal, "Test whether a tuple holds only reals.", "T:any", "IsReal:integer"),
        ZT_OP(is_string, IsString, "Test whether a tuple holds only strings.", "T:any", "IsString:integer"),
        ZT_OP(is_handle, IsHandle, "Test whether a tuple holds only handles.", "T:any", "IsHandle:integer"),
        ZT_OP(is_mixed, IsMixed, "Test whether a tuple holds elements of different types.", "T:any",
              "IsMixed:integer"),
        ZT_OP(type_elem, TypeElem, "Type of each element of a tuple.", "T:any", "Types:integer"),
        ZT_OP(is_int_elem, IsIntElem, "Test for each element of a tuple whether it is an integer.", "T:any",
              "IsInt:integer"),
        ZT_OP(is_real_elem, IsRealElem, "Test for each element of a tuple whether it is a real.", "T:any",
              "IsReal:integer"),
        ZT_OP(is_string_elem, IsStringElem, "Test for each element of a tuple whether it is a string.", "T:any",
              "IsString:integer"),
        ZT_OP(is_handle_elem, IsHandleElem, "Test for each element of a tuple whether it is a handle.", "T:any",
              "IsHandle:integer"),
        ZT_OP(is_nan_elem, IsNanElem, "Test for each element of a tuple whether it is not a number (NaN).",
              "T:number", "IsNan:integer"),
        ZT_OP(sem_type, SemType, "Semantic type of a tuple.", "T:any", "SemType:string"),
        ZT_OP(sem_type_elem, SemTypeElem, "Semantic type of each element of a tuple.", "T:any",
              "SemTypes:string"),
        ZT_OP(is_valid_handle, IsValidHandle, "Test for each element of a tuple whether it is a valid handle.",
              "T:any", "IsValid:integer"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(length, Length)
ZT_WRAP1(type, Type)
ZT_WRAP1(is_int, IsInt)
ZT_WRAP1(is_real, IsReal)
ZT_WRAP1(is_string, IsString)
ZT_WRAP1(is_handle, IsHandle)
ZT_WRAP1(is_mixed, IsMixed)
ZT_WRAP1(type_elem, TypeElem)
ZT_WRAP1(is_int_elem, IsIntElem)
ZT_WRAP1(is_real_elem, IsRealElem)
ZT_WRAP1(is_string_elem, IsStringElem)
ZT_WRAP1(is_handle_elem, IsHandleElem)
ZT_WRAP1(is_nan_elem, IsNanElem)
ZT_WRAP1(sem_type, SemType)
ZT_WRAP1(sem_type_elem, SemTypeElem)
ZT_WRAP1(is_valid_handle, IsValidHandle)
