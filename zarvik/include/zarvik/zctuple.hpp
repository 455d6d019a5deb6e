/* Zarvik vision library: the control tuple for C++ callers.
 *
 * ZCTUPLE is the Zctuple record (no further data, no virtual functions, so
 * it is exchanged with the library as it is) with inline helpers: fill
 * constructors, element setters and getters, copying, equality and append.
 * Storage work beyond these helpers is done by the library's functions.
 *
 * A ZCTUPLE owns its storage and releases it when it goes. Copies are deep;
 * moves re-point the elements pointer of an inline tuple to the new record.
 * Passing a ZCTUPLE by value to a T_ function hands over a bitwise copy of
 * the record, which the callee only reads.
 *
 * The (count, type) constructor takes the type as a ZTupleType so that it
 * cannot be confused with (count, int), which makes count integer elements:
 *   ZCTUPLE(3, ZTupleType::Handle)   three null handles
 *   ZCTUPLE(3, 16)                   three integers 16
 *
 * Failures of the helpers are not reported: an element whose string cannot
 * be allocated takes the default string, and Append adds nothing when it
 * cannot grow the storage or copy a string. */
#ifndef ZARVIK_ZCTUPLE_HPP
#define ZARVIK_ZCTUPLE_HPP

#include "zhandle.h"
#include "zmemory.h"
#include "zproc.h"
#include "ztuple.h"
#include "ztypes.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <type_traits>

/// Element type of the (count, type) constructor.
enum class ZTupleType : int32_t {
  Undef = Z_TYPE_UNDEF,
  Int = Z_TYPE_INT,
  Real = Z_TYPE_REAL,
  String = Z_TYPE_STRING,
  Mixed = Z_TYPE_MIXED,
  Handle = Z_TYPE_HANDLE,
};

struct ZCTUPLE : Zctuple {
  ZCTUPLE() { ResetRecord(); }

  /// count elements holding the default of `type` (mixed or any other type:
  /// copies of cpar_default).
  ZCTUPLE(Zlong count, ZTupleType type) {
    ResetRecord();
    const int t = static_cast<int>(type);
    if (F_create_tuple_type(this, count, t) != Z_MSG_TRUE) return;
    for (Zlong i = 0; i < length; ++i) {
      switch (t) {
      case Z_TYPE_INT: Slot(i).l = l_default; break;
      case Z_TYPE_REAL: Slot(i).d = d_default; break;
      case Z_TYPE_STRING: Slot(i).s = s_default; break;
      case Z_TYPE_HANDLE: Slot(i).h = h_default; break;
      default:
        if (capacity > 0) Records()[i] = cpar_default;
        else val = cpar_default.par;
      }
    }
    length = count;
  }
  ZCTUPLE(Zlong count, Zlong value) {
    if (Create(count, Z_TYPE_INT))
      for (Zlong i = 0; i < count; ++i) SetElemL(i, value);
  }
  ZCTUPLE(Zlong count, int value) : ZCTUPLE(count, static_cast<Zlong>(value)) {}
  ZCTUPLE(Zlong count, double value) {
    if (Create(count, Z_TYPE_REAL))
      for (Zlong i = 0; i < count; ++i) SetElemD(i, value);
  }
  ZCTUPLE(Zlong count, const char* text) {
    if (Create(count, Z_TYPE_STRING))
      for (Zlong i = 0; i < count; ++i) SetElemS(i, text);
  }
  ZCTUPLE(Zlong count, const std::string& text) : ZCTUPLE(count, text.c_str()) {}
  ZCTUPLE(Zlong count, const char* const* texts) {
    if (Create(count, Z_TYPE_STRING))
      for (Zlong i = 0; i < count; ++i) SetElemS(i, texts[i]);
  }
  ZCTUPLE(Zlong count, const Zlong* values) {
    if (Create(count, Z_TYPE_INT))
      for (Zlong i = 0; i < count; ++i) SetElemL(i, values[i]);
  }
  /// One string element; null gives the default string.
  explicit ZCTUPLE(const char* text) {
    ResetRecord();
    InitString(text, "ZctInitS");
  }
  explicit ZCTUPLE(const std::string& text) {
    ResetRecord();
    InitString(text.c_str(), "ZctInitS");
  }
  /// One string element per entry; an empty list gives the empty tuple.
  explicit ZCTUPLE(const std::list<std::string>& texts) {
    ResetRecord();
    if (texts.empty() || !Create(static_cast<Zlong>(texts.size()), Z_TYPE_STRING)) return;
    Zlong i = 0;
    for (const std::string& text : texts) SetElemS(i++, text);
  }
  /// One element of the record's type; null gives an undefined element.
  explicit ZCTUPLE(const Zcpar* value) {
    ResetRecord();
    storage = 1;
    length = 1;
    if (!value) {
      val = cpar_default.par;
      type = cpar_default.type;
      return;
    }
    switch (value->type) {
    case Z_TYPE_INT:
    case Z_TYPE_REAL:
      val = value->par;
      type = value->type;
      return;
    case Z_TYPE_HANDLE:
      val.h = value->par.h ? ZHandleCopy(value->par.h) : h_default;
      type = Z_TYPE_HANDLE;
      return;
    default:
      length = 0;
      InitString(value->par.s, "ZctInitCPar");
    }
  }

  /// Deep copy; when the copy cannot be made the tuple stays empty.
  ZCTUPLE(const ZCTUPLE& other) {
    ResetRecord();
    if (CopyToEmpty(other, *this) != Z_MSG_TRUE) ResetRecord();
  }
  /// Deep copy of a plain record (for example a library result).
  explicit ZCTUPLE(const Zctuple& other) {
    ResetRecord();
    if (CopyToEmpty(other, *this) != Z_MSG_TRUE) ResetRecord();
  }
  ZCTUPLE(ZCTUPLE&& other) noexcept {
    TakeRecord(other);
    other.ResetRecord();
  }
  ~ZCTUPLE() { F_destroy_tuple(this); }

  ZCTUPLE& operator=(const ZCTUPLE& other) {
    if (this != &other) ZctCopyElem(ZTSProcHandle(), this, &other, Z_ALLOC_TUPLE);
    return *this;
  }
  ZCTUPLE& operator=(ZCTUPLE&& other) noexcept {
    if (this != &other) {
      F_destroy_tuple(this);
      TakeRecord(other);
      other.ResetRecord();
    }
    return *this;
  }

  // Element setters. They overwrite the slot without releasing it: use them
  // on elements that hold a default or a number.
  void SetElemL(Zlong index, Zlong value) { SetNumber(index, Zpar{value}, Z_TYPE_INT); }
  void SetElemD(Zlong index, double value) {
    Zpar p;
    p.d = value;
    SetNumber(index, p, Z_TYPE_REAL);
  }
  void SetElemS(Zlong index, const char* text) {
    char* copy = DupString(text);
    if (type == Z_TYPE_UNDEF || (type & Z_TYPE_STRING)) {
      type = Z_TYPE_STRING;
      Slot(index).s = copy ? copy : s_default;
      return;
    }
    if (!ToMixed()) {
      FreeString(copy);
      return;
    }
    Records()[index] = copy ? Zcpar{MakeS(copy), Z_TYPE_STRING, 0} : cpar_default;
  }
  void SetElemS(Zlong index, const std::string& text) { SetElemS(index, text.c_str()); }
  void SetElemCPar(Zlong index, const Zcpar& value) {
    if (!ToMixed()) return;
    Zcpar rec;
    switch (value.type) {
    case Z_TYPE_INT:
    case Z_TYPE_REAL: rec = Zcpar{value.par, value.type, 0}; break;
    case Z_TYPE_HANDLE: rec = Zcpar{MakeH(ZHandleCopy(value.par.h)), Z_TYPE_HANDLE, 0}; break;
    default: {
      char* copy = DupString(value.par.s);
      rec = copy ? Zcpar{MakeS(copy), Z_TYPE_STRING, 0} : cpar_default;
    }
    }
    Records()[index] = rec;
  }

  /// Equal lengths, element types and values (a NaN equals nothing).
  bool operator==(const ZCTUPLE& other) const {
    if (this == &other) return true;
    if (length != other.length) return false;
    for (Zlong i = 0; i < length; ++i)
      if (!ElemEqual(*this, other, i)) return false;
    return true;
  }
  bool operator!=(const ZCTUPLE& other) const { return !(*this == other); }

  /// Adds the elements of `other` behind this tuple's. Stops silently, with
  /// the length unchanged, when storage or a string cannot be allocated.
  void Append(const Zctuple& other) {
    const Zlong n = other.length;
    const int t = other.type;
    if (n <= 0 || !IsTupleType(t) || other.capacity < 0) return;
    if (&other == this) {
      ZCTUPLE copy(*static_cast<const ZCTUPLE*>(&other));
      if (copy.length == n) Append(copy);
      return;
    }
    Zproc_handle ph = ZTSProcHandle();
    const Zlong base = length;
    const bool mixedSource = t == Z_TYPE_MIXED;
    const bool shortRoom = capacity - length < n;
    const bool otherShape = mixedSource ? type != Z_TYPE_MIXED : !(type & (t | Z_TYPE_MIXED));
    if (shortRoom || otherShape) {
      if (ZctReallocElem(ph, this, base + n, t, Z_ALLOC_TUPLE) != Z_MSG_TRUE) return;
    }
    if (capacity > 0 ? capacity < base + n : base + n > 1) return;
    for (Zlong k = 0; k < n; ++k) {
      Zcpar e = ElemOf(other, k);
      if (AcquireElem(e) != Z_MSG_TRUE) {
        for (Zlong j = 0; j < k; ++j) {
          ReleaseElem(ElemOf(*this, base + j));
          if (type == Z_TYPE_MIXED && capacity > 0) Records()[base + j] = cpar_default;
        }
        return;
      }
      WriteElem(base + k, e);
    }
    length = base + n;
  }

  /// Copies `src` into `dst`, which holds nothing (its words are
  /// overwritten). Returns Z_MSG_TRUE or the allocator's error number, in
  /// which case nothing was kept.
  static Zerror CopyToEmpty(const Zctuple& src, Zctuple& dst) {
    const Zlong n = src.length;
    if (!IsTupleType(src.type) || n <= 0 || src.capacity < 0) {
      ResetRecord(dst);
      return Z_MSG_TRUE;
    }
    Zproc_handle ph = ZTSProcHandle();
    if (n == 1) {
      Zcpar e = ElemOf(src, 0);
      ResetRecord(dst);
      Zerror err = AcquireElem(e, ph);
      if (err != Z_MSG_TRUE) return err;
      dst.val = e.par;
      dst.type = e.type;
      dst.length = 1;
      dst.storage = 1;
      return Z_MSG_TRUE;
    }
    const bool mixed = src.type == Z_TYPE_MIXED;
    void* block = nullptr;
    Zerror err = ZXAllocGeneral(ph, Z_ALLOC_TUPLE, static_cast<size_t>(n) * (mixed ? sizeof(Zcpar) : sizeof(Zpar)),
                                &block, __FILE__, __LINE__);
    if (err != Z_MSG_TRUE) return err;
    for (Zlong i = 0; i < n; ++i) {
      Zcpar e = ElemOf(src, i);
      err = AcquireElem(e, ph);
      if (err != Z_MSG_TRUE) {
        for (Zlong j = 0; j < i; ++j) {
          Zcpar done = mixed ? static_cast<Zcpar*>(block)[j] : Zcpar{static_cast<Zpar*>(block)[j], src.type, 0};
          ReleaseElem(done, ph);
        }
        FreeBlock(ph, block);
        return err;
      }
      if (mixed) static_cast<Zcpar*>(block)[i] = e;
      else static_cast<Zpar*>(block)[i] = e.par;
    }
    dst.val.l = 0;
    dst.type = src.type;
    dst.pad0_ = 0;
    dst.length = n;
    dst.capacity = n;
    dst.storage = 1;
    dst.pad1_ = 0;
    dst.elem = block;
    return Z_MSG_TRUE;
  }

  // Reading.
  Zlong Length() const { return capacity < 0 ? 0 : length; }
  int Type() const { return type; }
  /// Type of element `index` (< length): the tuple's type, or the record's
  /// for a mixed tuple; an undefined element is Z_TYPE_UNDEF.
  int ElemType(Zlong index) const { return ElemTypeOf(*this, index); }
  /// Element `index` (< length) with its type.
  Zcpar ElemCPar(Zlong index) const { return ElemOf(*this, index); }

  // Short forms of the library's typed access (defaults for other types).
  Zlong GetL(Zlong index) const { return ZctGetL(this, index, 0); }
  double GetD(Zlong index) const { return ZctGetD(this, index, 0); }
  const char* GetS(Zlong index) const { return ZctGetS(this, index, 0); }
  Zphandle GetH(Zlong index) const { return ZctGetH(this, index, 0); }
  int GetElemType(Zlong index) const { return F_get_type(this, index); }
  Zerror SetI(Zlong index, Zlong value) { return F_set_i(this, value, index); }
  Zerror SetD(Zlong index, double value) { return F_set_d(this, value, index); }
  Zerror SetS(Zlong index, const char* text) { return F_set_s(this, text, index); }
  Zerror SetS(Zlong index, const std::string& text) { return F_set_s(this, text.c_str(), index); }
  Zerror SetH(Zlong index, Zphandle handle) { return F_set_h(this, handle, index); }
  Zerror SetCPar(Zlong index, const Zcpar& value) {
    return ZctSetCPar(ZTSProcHandle(), this, index, &value, Z_ALLOC_TUPLE);
  }
  /// Releases the elements if storage was ever set up.
  void DestroyIfFilled() {
    if (storage != 0 || length != 0) F_destroy_tuple(this);
  }

  // Record-level helpers, also for the engine tuple built on this record.
  static bool IsTupleType(int t) {
    return t == Z_TYPE_INT || t == Z_TYPE_REAL || t == Z_TYPE_STRING || t == Z_TYPE_MIXED || t == Z_TYPE_HANDLE;
  }
  static void ResetRecord(Zctuple& t) {
    t.val.l = 0;
    t.type = Z_TYPE_UNDEF;
    t.pad0_ = 0;
    t.length = 0;
    t.capacity = 0;
    t.storage = 0;
    t.pad1_ = 0;
    t.elem = &t;
  }
  /// Moves the six words of `src` into `dst` (which owns nothing) and
  /// re-points an inline elements pointer; `src` is left untouched.
  static void MoveRecord(Zctuple& dst, const Zctuple& src) {
    std::memcpy(static_cast<void*>(&dst), &src, sizeof(Zctuple));
    if (dst.capacity == 0) dst.elem = &dst;
  }
  static int ElemTypeOf(const Zctuple& t, Zlong i) {
    if (t.type != Z_TYPE_MIXED) return IsTupleType(t.type) ? t.type : Z_TYPE_UNDEF;
    if (t.capacity <= 0) return Z_TYPE_UNDEF;
    const int rt = static_cast<const Zcpar*>(t.elem)[i].type;
    return IsTupleType(rt) && rt != Z_TYPE_MIXED ? rt : Z_TYPE_UNDEF;
  }
  static Zcpar ElemOf(const Zctuple& t, Zlong i) {
    const int et = ElemTypeOf(t, i);
    if (t.capacity <= 0) return Zcpar{t.val, et, 0};
    if (t.type == Z_TYPE_MIXED) return Zcpar{static_cast<const Zcpar*>(t.elem)[i].par, et, 0};
    return Zcpar{static_cast<const Zpar*>(t.elem)[i], et, 0};
  }
  /// Element equality of operator==: same type and value.
  static bool ElemEqual(const Zctuple& a, const Zctuple& b, Zlong i) {
    const Zcpar x = ElemOf(a, i), y = ElemOf(b, i);
    if (x.type != y.type) return false;
    switch (x.type) {
    case Z_TYPE_INT: return x.par.l == y.par.l;
    case Z_TYPE_REAL: return x.par.d == y.par.d;
    case Z_TYPE_STRING: return std::strcmp(x.par.s ? x.par.s : "", y.par.s ? y.par.s : "") == 0;
    case Z_TYPE_HANDLE: return x.par.h == y.par.h;
    default: return true;
    }
  }

private:
  void ResetRecord() { ResetRecord(*this); }
  void TakeRecord(const Zctuple& other) { MoveRecord(*this, other); }

  static Zpar MakeS(char* s) {
    Zpar p;
    p.s = s;
    return p;
  }
  static Zpar MakeH(Zphandle h) {
    Zpar p;
    p.h = h;
    return p;
  }

  // Storage of count elements of `t` (length = count); false on failure,
  // which leaves the empty tuple.
  bool Create(Zlong count, int t) {
    ResetRecord();
    if (ZctCreateElem(ZTSProcHandle(), this, count, Z_ALLOC_TUPLE, t) != Z_MSG_TRUE) {
      ResetRecord();
      return false;
    }
    length = count;
    return true;
  }

  Zpar& Slot(Zlong i) { return capacity == 0 ? val : static_cast<Zpar*>(elem)[i]; }
  Zcpar* Records() { return static_cast<Zcpar*>(elem); }

  // Converts to a mixed array; false when the library could not.
  bool ToMixed() {
    if (type == Z_TYPE_MIXED && capacity > 0) return true;
    return ZctConvert2Mixed(ZTSProcHandle(), this, Z_ALLOC_TUPLE) == Z_MSG_TRUE && type == Z_TYPE_MIXED &&
           capacity > 0;
  }

  void SetNumber(Zlong index, Zpar value, int t) {
    if (type == Z_TYPE_UNDEF || (type & t)) {
      type = t;
      Slot(index) = value;
      return;
    }
    if (ToMixed()) Records()[index] = Zcpar{value, t, 0};
  }

  void WriteElem(Zlong i, const Zcpar& e) {
    if (capacity == 0) {
      val = e.par;
      type = e.type;
    } else if (type == Z_TYPE_MIXED) {
      Records()[i] = e;
    } else {
      static_cast<Zpar*>(elem)[i] = e.par;
    }
  }

  // One string element: an own copy, the default string for null or on
  // failure (with a message).
  void InitString(const char* text, const char* routine) {
    type = Z_TYPE_STRING;
    length = 1;
    storage = 1;
    val.s = s_default;
    if (!text) return;
    char* copy = DupString(text);
    if (copy) val.s = copy;
    else std::printf("%s: string allocation failed\n", routine);
  }

  static char* DupString(const char* text, Zproc_handle ph = ZTSProcHandle()) {
    if (!text) text = "";
    const size_t n = std::strlen(text) + 1;
    char* copy = nullptr;
    if (ZXAllocGeneral(ph, Z_ALLOC_TUPLE, n, &copy, __FILE__, __LINE__) != Z_MSG_TRUE) return nullptr;
    std::memcpy(copy, text, n);
    return copy;
  }
  static void FreeBlock(Zproc_handle ph, void* p) {
    if (!p) return;
    if (ZTraceMemory) ZXFreeGeneralMemCheck(ph, p, __FILE__, __LINE__);
    else ZXFreeGeneral(ph, p);
  }
  static void FreeString(char* s, Zproc_handle ph = ZTSProcHandle()) {
    if (s && s != s_default) FreeBlock(ph, s);
  }
  // Gives `e` its own string copy or handle reference.
  static Zerror AcquireElem(Zcpar& e, Zproc_handle ph = ZTSProcHandle()) {
    if (e.type == Z_TYPE_HANDLE) {
      e.par.h = ZHandleCopy(e.par.h);
    } else if (e.type == Z_TYPE_STRING) {
      const char* text = e.par.s ? e.par.s : "";
      const size_t n = std::strlen(text) + 1;
      char* copy = nullptr;
      Zerror err = ZXAllocGeneral(ph, Z_ALLOC_TUPLE, n, &copy, __FILE__, __LINE__);
      if (err != Z_MSG_TRUE) return err;
      std::memcpy(copy, text, n);
      e.par.s = copy;
    }
    return Z_MSG_TRUE;
  }
  static void ReleaseElem(const Zcpar& e, Zproc_handle ph = ZTSProcHandle()) {
    if (e.type == Z_TYPE_HANDLE) ZHandleClear(ph, e.par.h);
    else if (e.type == Z_TYPE_STRING) FreeString(e.par.s, ph);
  }
};

static_assert(sizeof(ZCTUPLE) == sizeof(Zctuple), "ZCTUPLE adds no data to the record");
static_assert(std::is_standard_layout<ZCTUPLE>::value, "ZCTUPLE keeps the record's layout");

/// The library's plain setters.
inline Zerror TupleSetString(Zctuple& tuple, Zlong index, const char* text) { return F_set_s(&tuple, text, index); }
inline Zerror TupleSetInteger(Zctuple& tuple, Zlong index, Zlong value) { return F_set_i(&tuple, value, index); }

/// Element `index` read as an integer (real): the slot when the tuple's type
/// has that bit, else the record's value.
inline Zlong CTupleGetL(const Zctuple& tuple, Zlong index) {
  if (tuple.capacity == 0) return tuple.val.l;
  if (tuple.type == Z_TYPE_MIXED) return static_cast<const Zcpar*>(tuple.elem)[index].par.l;
  return static_cast<const Zpar*>(tuple.elem)[index].l;
}
inline double CTupleGetD(const Zctuple& tuple, Zlong index) {
  if (tuple.capacity == 0) return tuple.val.d;
  if (tuple.type == Z_TYPE_MIXED) return static_cast<const Zcpar*>(tuple.elem)[index].par.d;
  return static_cast<const Zpar*>(tuple.elem)[index].d;
}

#endif
