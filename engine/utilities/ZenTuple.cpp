//===- ZenTuple.cpp - The engine's control value --------------------------===//

#include "utilities/ZenTuple.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"

#include <zarvik/ztuple_ops.h>

#include <cstring>
#include <utility>

namespace {

constexpr int kZarvikOperatorError = 21012;
constexpr int kIndexNotValid = 20040;
constexpr int kWrongType = 20080;
constexpr int kWrongTypeValue = 22106;

void CheckLibrary(Zerror err, const char *format) {
  if (err != Z_MSG_TRUE)
    throw ZenException(__FILE__, __LINE__, kZarvikOperatorError, format, err);
}

void CheckIndex(Zlong index, Zlong length) {
  if (index < 0 || index >= length)
    throw ZbException(__FILE__, __LINE__, kIndexNotValid, "%s idx=%ld size=%ld",
                      "", static_cast<long>(index), static_cast<long>(length));
}

// Element slots of a uniform tuple, or of its inline value.
const Zpar *SlotsOf(const Zctuple &t) {
  return t.capacity == 0 ? &t.val : static_cast<const Zpar *>(t.elem);
}

Zpar *ElemValue(Zctuple &t, Zlong i) {
  if (t.capacity == 0)
    return &t.val;
  if (t.type == Z_TYPE_MIXED)
    return &static_cast<Zcpar *>(t.elem)[i].par;
  return &static_cast<Zpar *>(t.elem)[i];
}

void NegateValue(Zpar &p, int type) {
  if (type == Z_TYPE_INT)
    p.l = static_cast<Zlong>(0 - static_cast<uint64_t>(p.l)); // no overflow
  else
    p.d = -p.d;
}

bool IsNumber(int type) { return type == Z_TYPE_INT || type == Z_TYPE_REAL; }

} // namespace

//===----------------------------------------------------------------------===//
// Lifecycle
//===----------------------------------------------------------------------===//

ZenTuple::ZenTuple(const ZenTuple &other) : ZCTUPLE() { CopyTuple(other, *this); }

ZenTuple::ZenTuple(const Zctuple &other) : ZCTUPLE() { CopyTuple(other, *this); }

ZenTuple::ZenTuple(ZenTuple &&other) noexcept : ZCTUPLE(std::move(other)) {}

ZenTuple::~ZenTuple() { F_destroy_tuple(this); }

ZenTuple &ZenTuple::operator=(const ZenTuple &other) {
  return *this = static_cast<const Zctuple &>(other);
}

ZenTuple &ZenTuple::operator=(const Zctuple &other) {
  if (this != &other)
    CheckLibrary(ZctCopyElem(ZTSProcHandle(), this, &other, Z_ALLOC_TUPLE),
                 "ZenTuple::operator=(const ZenTuple&) err=%d");
  return *this;
}

ZenTuple &ZenTuple::operator=(ZenTuple &&other) noexcept {
  ZCTUPLE::operator=(std::move(other));
  return *this;
}

void ZenTuple::CopyTuple(const Zctuple &source, Zctuple &destination) {
  Zerror err = CopyToEmpty(source, destination);
  if (err != Z_MSG_TRUE) {
    ResetRecord(destination);
    CheckLibrary(err, "ZenTuple::CopyTuple( const Ztuple&, Ztuple&) err=%d");
  }
}

void ZenTuple::Transfer(Zctuple &destination, Zctuple &source, bool move) {
  if (&destination == &source)
    return;
  Zctuple fresh;
  if (move) {
    MoveRecord(fresh, source);
    ResetRecord(source);
  } else {
    CopyTuple(source, fresh);
  }
  F_destroy_tuple(&destination);
  MoveRecord(destination, fresh);
}

Zctuple ZenTuple::Release() {
  Zctuple words = *this;
  ResetRecord(*this);
  return words;
}

void ZenTuple::Adopt(Zctuple &record) {
  if (&record == this)
    return;
  F_destroy_tuple(this);
  MoveRecord(*this, record);
  ResetRecord(record);
}

//===----------------------------------------------------------------------===//
// Element access and editing
//===----------------------------------------------------------------------===//

ZenTupleElementRef ZenTuple::At(Zlong index) const {
  CheckIndex(index, length);
  return ZenTupleElementRef{const_cast<ZenTuple *>(this), index};
}

ZenTupleElementRef ZenTuple::ElementAt(Zlong index) const { return At(index); }

void ZenTuple::Resize(Zlong n) {
  CheckLibrary(ZctResizeElem(ZTSProcHandle(), this, n, Z_ALLOC_TUPLE),
               "ZenTuple::Resize(Zlong) err=%d");
}

void ZenTuple::Insert(Zlong position, const ZenTuple &other) {
  CheckLibrary(
      ZctInsertRange(ZTSProcHandle(), this, &other, position, Z_ALLOC_TUPLE),
      "ZenTuple::Insert(Zlong,const ZenTuple&)=%d");
}

void ZenTuple::InsertUndef(Zlong position, size_t count) {
  CheckLibrary(ZctInsertUndef(ZTSProcHandle(), this, static_cast<Zlong>(count),
                              position, Z_ALLOC_TUPLE),
               "ZenTuple::InsertUndef(Zlong,size_t)=%d");
}

void ZenTuple::Append(const Zctuple &other) {
  if (other.length <= 0 || other.capacity < 0 || !IsTupleType(other.type))
    return;
  // The library inserts all or nothing, so a failure keeps the old value.
  CheckLibrary(
      ZctInsertRange(ZTSProcHandle(), this, &other, length, Z_ALLOC_TUPLE),
      "ZenTuple::Append(const ZenTuple&) err=%d");
}

void ZenTuple::ReplaceElement(Zlong index, const ZenTuple &values) {
  if (&values == this) {
    ZenTuple copy(values);
    ReplaceElement(index, copy);
    return;
  }
  Zproc_handle ph = ZTSProcHandle();
  const Zlong n = values.length;
  if (n <= 0) {
    CheckLibrary(ZctRemove(ph, this, index, 1),
                 "ZenTuple::ReplaceElement(Zlong,const ZenTuple&) err=%d");
    return;
  }
  // The rest goes in first: if the element itself then cannot be set, the
  // inserted part is taken out again and the tuple keeps its value.
  if (n > 1) {
    Zerror err;
    if (values.type == Z_TYPE_MIXED) {
      const Zcpar *recs = static_cast<const Zcpar *>(values.elem);
      err = ZctInsertRangeCPar(ph, this, recs + 1, n - 1, index + 1,
                               Z_ALLOC_TUPLE);
    } else {
      const Zpar *rest = SlotsOf(values) + 1;
      switch (values.type) {
      case Z_TYPE_INT:
        err = ZctInsertRangeL(ph, this, &rest->l, n - 1, index + 1, Z_ALLOC_TUPLE);
        break;
      case Z_TYPE_REAL:
        err = ZctInsertRangeD(ph, this, &rest->d, n - 1, index + 1, Z_ALLOC_TUPLE);
        break;
      case Z_TYPE_STRING:
        err = ZctInsertRangeS(ph, this, &rest->s, n - 1, index + 1, Z_ALLOC_TUPLE);
        break;
      case Z_TYPE_HANDLE:
        err = ZctInsertRangeH(ph, this, &rest->h, n - 1, index + 1, Z_ALLOC_TUPLE);
        break;
      default:
        err = ZctInsertUndef(ph, this, n - 1, index + 1, Z_ALLOC_TUPLE);
      }
    }
    CheckLibrary(err, "ZenTuple::ReplaceElement(Zlong,const ZenTuple&) err=%d");
  }
  Zcpar first = values.ElemCPar(0);
  Zerror err = ZctSetCPar(ph, this, index, &first, Z_ALLOC_TUPLE);
  if (err != Z_MSG_TRUE) {
    if (n > 1)
      ZctRemove(ph, this, index + 1, n - 1);
    CheckLibrary(err, "FF_set_cpar err=%d");
  }
}

void ZenTuple::CopyKeepSize(const ZenTuple &source, bool takeLonger,
                            bool takeShorter) {
  if (&source == this)
    return;
  static const char *const kFailure =
      "ZenTuple::CopyKeepSize(const ZenTuple&,bool,bool) err=%d";
  Zproc_handle ph = ZTSProcHandle();
  const Zlong keep = length, s = source.length;
  if (s == keep || (s > keep && takeLonger) || (s < keep && takeShorter)) {
    CheckLibrary(ZctCopyElem(ph, this, &source, Z_ALLOC_TUPLE), kFailure);
    return;
  }
  if (s > keep) {
    Zerror err = Z_MSG_TRUE;
    const Zpar *slots = SlotsOf(source);
    switch (source.type) {
    case Z_TYPE_INT:
      err = ZctCopyElemL(ph, this, &slots->l, keep, Z_ALLOC_TUPLE);
      break;
    case Z_TYPE_REAL:
      err = ZctCopyElemD(ph, this, &slots->d, keep, Z_ALLOC_TUPLE);
      break;
    case Z_TYPE_STRING:
      err = ZctCopyElemS(ph, this, &slots->s, keep, Z_ALLOC_TUPLE);
      break;
    case Z_TYPE_HANDLE:
      err = ZctCopyElemH(ph, this, &slots->h, keep, Z_ALLOC_TUPLE);
      break;
    case Z_TYPE_MIXED:
      if (source.capacity > 0)
        err = ZctCopyElemCPar(ph, this, static_cast<const Zcpar *>(source.elem),
                              keep, Z_ALLOC_TUPLE);
      else
        err = ZctCopyElemCPar(ph, this, &cpar_default, keep, Z_ALLOC_TUPLE);
      break;
    default:
      return;
    }
    CheckLibrary(err, kFailure);
    return;
  }
  // A shorter source replaces the leading elements. Inserting first keeps
  // the old value if the insertion fails.
  CheckLibrary(ZctInsertRange(ph, this, &source, 0, Z_ALLOC_TUPLE), kFailure);
  CheckLibrary(ZctRemove(ph, this, s, s), kFailure);
}

void ZenTuple::Negate(bool strict) {
  if (type == Z_TYPE_INT || type == Z_TYPE_REAL) {
    for (Zlong i = 0; i < length; ++i)
      NegateValue(*ElemValue(*this, i), type);
    return;
  }
  if (type == Z_TYPE_MIXED) {
    for (Zlong i = 0; i < length; ++i) {
      int et = ElemType(i);
      if (IsNumber(et)) {
        NegateValue(*ElemValue(*this, i), et);
      } else if (strict) {
        std::string text =
            ZbTranslate("Negate operation failed on tuple element with index %d");
        size_t at = text.find("%d");
        if (at != std::string::npos)
          text.replace(at, 2, std::to_string(i));
        throw ZenException(__FILE__, __LINE__, kWrongTypeValue, text);
      }
    }
    return;
  }
  if (strict)
    throw ZenException(__FILE__, __LINE__, kWrongTypeValue,
                       ZbTranslate("Negate operation failed on tuple"));
}

//===----------------------------------------------------------------------===//
// Queries
//===----------------------------------------------------------------------===//

std::string ZenTuple::GetSemType() const {
  ZenTuple result;
  T_tuple_sem_type(*this, &result);
  const char *text = result.length > 0 ? ZctGetS(&result, 0, 0) : nullptr;
  return text ? text : "";
}

std::string ZenTuple::GetSemTypeElem(Zlong index) const {
  CheckIndex(index, length);
  ZenTuple result;
  T_tuple_sem_type_elem(*this, &result);
  const char *text = index < result.length ? ZctGetS(&result, index, 0) : nullptr;
  return text ? text : "";
}

bool ZenTuple::IsNumeric(Zlong index) const {
  if (IsNumber(type))
    return true;
  if (type != Z_TYPE_MIXED)
    return false;
  if (index < 0) {
    for (Zlong i = 0; i < length; ++i)
      if (!IsNumber(ElemType(i)))
        return false;
    return true;
  }
  return index < length && IsNumber(ElemType(index));
}

bool ZenTuple::IsAllInt() const {
  if (length == 0)
    return true;
  ZenTuple flags, minimum;
  T_tuple_is_int_elem(*this, &flags);
  T_tuple_min(flags, &minimum);
  return ZctGetL(&minimum, 0, 0) > 0;
}

bool ZenTuple::IsValidHandle(Zlong index) const {
  if (index >= 0)
    CheckIndex(index, length);
  else if (length == 0)
    return false;
  ZenTuple flags;
  T_tuple_is_valid_handle(*this, &flags);
  if (index >= 0)
    return ZctGetL(&flags, index, 0) != 0;
  ZenTuple minimum;
  T_tuple_min(flags, &minimum);
  return ZctGetL(&minimum, 0, 0) > 0;
}

ZenTuple ZenTuple::Find(const ZenTuple &sought) const {
  ZenTuple result;
  T_tuple_find(*this, sought, &result);
  if (result.length == 1 && result.ElemType(0) == Z_TYPE_INT &&
      result.GetL(0) == -1)
    result.Resize(0);
  return result;
}

ZenTuple ZenTuple::RegexpSelect(const ZenTuple &pattern) const {
  ZenTuple result;
  T_tuple_regexp_select(*this, pattern, &result);
  return result;
}

bool ZenTuple::CheckUtf8(bool *allAscii) const {
  if (allAscii)
    *allAscii = true;
  for (Zlong i = length - 1; i >= 0; --i) {
    if (ElemType(i) != Z_TYPE_STRING)
      continue;
    const char *s = ElemCPar(i).par.s;
    if (!s)
      continue;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
         *p;) {
      unsigned char c = *p;
      int extra = c < 0x80 ? 0
                  : (c & 0xE0) == 0xC0 ? 1
                  : (c & 0xF0) == 0xE0 ? 2
                  : (c & 0xF8) == 0xF0 ? 3
                                       : -1;
      if (extra < 0) {
        if (allAscii)
          *allAscii = false;
        return false;
      }
      ++p;
      for (int k = 0; k < extra; ++k, ++p) {
        if ((*p & 0xC0) != 0x80) { // also stops at the terminating zero
          if (allAscii)
            *allAscii = false;
          return false;
        }
      }
      if (extra > 0 && allAscii)
        *allAscii = false;
    }
  }
  return true;
}

bool ZenTuple::Less(const ZenTuple &other) const {
  const Zlong common = length < other.length ? length : other.length;
  for (Zlong i = 0; i < common; ++i) {
    const Zcpar a = ElemCPar(i), b = other.ElemCPar(i);
    if (a.type != b.type)
      throw ZbException(__FILE__, __LINE__, kWrongType,
                        ZbTranslate("type mismatch in tuple comparison"));
    switch (a.type) {
    case Z_TYPE_INT:
      if (a.par.l != b.par.l)
        return a.par.l < b.par.l;
      break;
    case Z_TYPE_REAL:
      if (a.par.d < b.par.d)
        return true;
      if (a.par.d > b.par.d)
        return false;
      break; // equal, or a NaN is involved
    case Z_TYPE_STRING: {
      int c = std::strcmp(a.par.s ? a.par.s : "", b.par.s ? b.par.s : "");
      if (c != 0)
        return c < 0;
      break;
    }
    case Z_TYPE_HANDLE:
      throw ZenException(__FILE__, __LINE__, kWrongTypeValue,
                         ZbTranslate("less operation failed on tuple"));
    default:
      break;
    }
  }
  return length < other.length;
}

bool ZenTuple::CommonPrefixEqual(const ZenTuple &other) const {
  const Zlong common = length < other.length ? length : other.length;
  for (Zlong i = common - 1; i >= 0; --i)
    if (!ElemEqual(*this, other, i))
      return false;
  return true;
}

//===----------------------------------------------------------------------===//
// Element references
//===----------------------------------------------------------------------===//

int ZenTupleElementRef::GetType() const { return tuple->ElemType(index); }
Zlong ZenTupleElementRef::GetL() const { return tuple->GetL(index); }
double ZenTupleElementRef::GetD() const { return tuple->GetD(index); }
const char *ZenTupleElementRef::GetS() const {
  const char *s = tuple->GetS(index);
  return s ? s : "";
}
Zphandle ZenTupleElementRef::GetH() const { return tuple->GetH(index); }

std::string ZenTupleElementRef::ToText(unsigned flags, char quote,
                                       bool showHandleType) const {
  std::string text;
  tuple->ElementToString(text, index, flags, quote, showHandleType, 0);
  return text;
}

std::string ZenTupleElementRef::GetString() const {
  if (GetType() == Z_TYPE_STRING)
    return GetS();
  return ToText(1, 0, false);
}

void ZenTupleElementRef::TupleElementSetString(const char *text) const {
  CheckLibrary(F_set_s(tuple, text, index), "F_set_s err=%d");
}

void ZenTupleElementRef::TupleElementSetDouble(double value) const {
  CheckLibrary(F_set_d(tuple, value, index), "F_set_d err=%d");
}

void ZenTupleElementRef::TupleElementSetLong(Zlong value) const {
  CheckLibrary(F_set_i(tuple, value, index), "F_set_i err=%d");
}
