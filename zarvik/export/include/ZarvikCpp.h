// The C++ interface that exported programs include: tuples and objects that
// own what they hold, exceptions for failed calls, and one function per
// operator (camel case: threshold -> Threshold; tuple operators return their
// result: TupleAdd(a, b)). Header-only, over the C interface.
#ifndef ZARVIKCPP_H
#define ZARVIKCPP_H

#include "ZarvikC.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace ZarvikCpp {

/// A text of the interface (an error message, a procedure name).
class ZString {
public:
  ZString(std::string text = std::string()) : text(std::move(text)) {}
  const char* TextA() const { return text.c_str(); }
  const std::string& Text() const { return text; }

private:
  std::string text;
};

class ZTuple {
public:
  ZTuple() { Reset(); }
  ZTuple(bool value) : ZTuple() { F_init_i(&t, value ? 1 : 0); }
  ZTuple(int value) : ZTuple() { F_init_i(&t, value); }
  ZTuple(long value) : ZTuple() { F_init_i(&t, value); }
  ZTuple(long long value) : ZTuple() { F_init_i(&t, value); }
  ZTuple(double value) : ZTuple() { F_init_d(&t, value); }
  ZTuple(const char* value) : ZTuple() { F_init_s(&t, value); }
  ZTuple(const std::string& value) : ZTuple() { F_init_s(&t, value.c_str()); }
  /// The null handle, the only handle a program names.
  static ZTuple Null() {
    ZTuple null;
    F_init_h(&null.t, ZARVIKC_ZNULL);
    return null;
  }
  ZTuple(const ZTuple& other) : ZTuple() { zc_copy(other.t, &t); }
  ZTuple(ZTuple&& other) noexcept : t(other.t) { other.Reset(); }
  ~ZTuple() { zc_clear(&t); }
  ZTuple& operator=(const ZTuple& other) {
    if (this != &other)
      zc_copy(other.t, &t);
    return *this;
  }
  ZTuple& operator=(ZTuple&& other) noexcept {
    if (this != &other) {
      zc_clear(&t);
      t = other.t;
      other.Reset();
    }
    return *this;
  }

  /// A copy of a record of the C interface.
  static ZTuple FromC(Ztuple record) {
    ZTuple copy;
    zc_copy(record, &copy.t);
    return copy;
  }
  /// The record for a call of the C interface (read only).
  Ztuple C() const { return t; }
  /// The record as an output of the C interface.
  Ztuple* Out() { return &t; }
  Zlong Length() const { return t.length; }
  /// Appends the elements of `other`.
  ZTuple& Append(const ZTuple& other) {
    ZctInsertRange(nullptr, &t, &other.t, t.length, Z_ALLOC_TUPLE);
    return *this;
  }
  /// Truth of a condition; a value that is no single number throws.
  bool B() const;
  /// The single integer a switch selects on.
  int I() const;
  double D() const { return F_get_d(&t, 0); }
  std::string S() const {
    const char* s = F_get_s(&t, 0);
    return s ? s : "";
  }

private:
  void Reset() { std::memset(&t, 0, sizeof t); }
  Ztuple t;
};

class ZObject {
public:
  ZObject() = default;
  ZObject(const ZObject& other) { zc_obj_copy(other.key, &key); }
  ZObject(ZObject&& other) noexcept : key(other.key) { other.key = 0; }
  ~ZObject() { zc_obj_clear(&key); }
  ZObject& operator=(const ZObject& other) {
    if (this != &other)
      zc_obj_copy(other.key, &key);
    return *this;
  }
  ZObject& operator=(ZObject&& other) noexcept {
    if (this != &other)
      zc_obj_move(&key, &other.key);
    return *this;
  }
  /// A copy of an object of the C interface.
  static ZObject FromKey(Zobject other) {
    ZObject copy;
    zc_obj_copy(other, &copy.key);
    return copy;
  }
  Zobject Key() const { return key; }
  /// The key as an output of the C interface.
  Zobject* OutKey() { return &key; }
  bool IsInitialized() const { return key != 0; }
  /// Takes over `newKey`, releasing the object held so far.
  void Reset(Zobject newKey) { zc_obj_move(&key, &newKey); }
  void Clear() { zc_obj_clear(&key); }

private:
  Zobject key = 0;
};

/// A tuple of the given values: the index path of a vector element.
template <class... T> ZTuple ZPath(const T&... index) {
  ZTuple path;
  (void)std::initializer_list<int>{(path.Append(ZTuple(index)), 0)...};
  return path;
}

class ZException;
inline void ZCheck(Zerror err, const char* procName);

/// A vector of tuples or objects (of any dimension); elements are
/// addressed by index paths (ZPath).
class ZVector {
public:
  ZVector() = default;
  /// The dimension is what the program declared; the vector grows to it.
  explicit ZVector(int) {}
  ZVector(const ZVector& other) { V_copy_vector(other.v, &v); }
  ZVector(ZVector&& other) noexcept : v(other.v) { other.v = ZVECTOR_UNDEF; }
  ~ZVector() { zc_vec_clear(&v); }
  ZVector& operator=(const ZVector& other) {
    if (this != &other)
      V_copy_vector(other.v, &v);
    return *this;
  }
  ZVector& operator=(ZVector&& other) noexcept {
    zc_vec_move(&v, &other.v);
    return *this;
  }
  Zvector C() const { return v; }
  Zvector* Out() { return &v; }

  ZTuple T(const ZTuple& path) const {
    ZTuple value;
    ZCheck(V_get_vector_tuple(v, path.C(), value.Out()), "at");
    return value;
  }
  ZObject O(const ZTuple& path) const {
    ZObject value;
    ZCheck(V_get_vector_obj(v, path.C(), value.OutKey()), "at");
    return value;
  }
  ZVector V(const ZTuple& path) const {
    ZVector value;
    ZCheck(V_get_vector_elem(v, path.C(), value.Out()), "at");
    return value;
  }
  ZTuple Length(const ZTuple& path) const {
    ZTuple value;
    ZCheck(V_vector_length(v, path.C(), value.Out()), "length");
    return value;
  }
  ZVector& SetT(const ZTuple& path, const ZTuple& value) {
    ZCheck(V_set_vector_tuple(&v, path.C(), value.C()), "at");
    return *this;
  }
  ZVector& SetO(const ZTuple& path, const ZObject& value) {
    ZCheck(V_set_vector_obj(&v, path.C(), value.Key()), "at");
    return *this;
  }
  ZVector& SetV(const ZTuple& path, const ZVector& value) {
    ZCheck(V_set_vector_elem(&v, path.C(), value.v), "at");
    return *this;
  }
  void InsertT(const ZTuple& path, const ZTuple& index, const ZTuple& value) {
    ZCheck(V_insert_vector_tuple(&v, path.C(), index.C(), value.C()), "insert");
  }
  void InsertO(const ZTuple& path, const ZTuple& index, const ZObject& value) {
    ZCheck(V_insert_vector_obj(&v, path.C(), index.C(), value.Key()), "insert");
  }
  void InsertV(const ZTuple& path, const ZTuple& index, const ZVector& value) {
    ZCheck(V_insert_vector_elem(&v, path.C(), index.C(), value.v), "insert");
  }
  void Remove(const ZTuple& path, const ZTuple& index) {
    ZCheck(V_remove_vector_elem(&v, path.C(), index.C()), "remove");
  }
  void Clear(const ZTuple& path) { ZCheck(V_clear_vector(&v, path.C()), "clear"); }
  void Concat(const ZTuple& path, const ZVector& other) {
    ZCheck(V_concat_vector(&v, path.C(), other.v), "concat");
  }
  /// The (sub)vector at `path` with the elements of `other` appended.
  ZVector Concatenated(const ZTuple& path, const ZVector& other) const {
    ZVector result = V(path);
    result.Concat(ZTuple(), other);
    return result;
  }

private:
  Zvector v = ZVECTOR_UNDEF;
};
using ZTupleVector = ZVector;
using ZObjectVector = ZVector;

/// A failed call of the library, or a value a program threw.
class ZException {
public:
  ZException(Zerror code, const char* procName) : code(code), proc(procName ? procName : "") {
    Ztuple n = ZTUPLE_INITIALIZER, text = ZTUPLE_INITIALIZER;
    F_init_i(&n, code);
    if (T_get_error_text(n, &text) == Z_MSG_TRUE && F_get_type(&text, 0) == Z_TYPE_STRING)
      message = F_get_s(&text, 0);
    zc_clear(&n);
    zc_clear(&text);
  }
  explicit ZException(const ZTuple& thrown) : code(0), thrown(true), value(thrown) {}

  unsigned ErrorCode() const { return static_cast<unsigned>(code); }
  ZString ProcName() const { return ZString(proc); }
  ZString ErrorMessage() const { return ZString(thrown ? std::string("thrown by the program") : message); }
  /// Leaves the failure pending for the calling thread, as the C
  /// interface does (thread stubs hand it on to par_join).
  void Record() const {
    if (thrown)
      zc_throw(value.C());
    else
      zc_failed(code);
  }
  /// What a catch section receives: [code, text] or the thrown value.
  ZTuple ToZTuple() const {
    if (thrown)
      return value;
    ZTuple result(static_cast<long long>(code));
    result.Append(ZTuple(message));
    return result;
  }

private:
  Zerror code;
  std::string proc;
  std::string message;
  bool thrown = false;
  ZTuple value;
};

inline void ZCheck(Zerror err, const char* procName) {
  if (err != Z_MSG_TRUE)
    throw ZException(err, procName);
}

inline bool ZTuple::B() const {
  int result = 0;
  ZCheck(zc_truth(t, &result), "condition");
  return result != 0;
}

inline int ZTuple::I() const {
  int result = 0;
  ZCheck(zc_case_value(t, &result), "switch");
  return result;
}

#include "ZarvikCpp_ops.h"

/// Dictionary entries as values: a tuple, an object, and whether the
/// entries of two dictionaries (`dicts` holds both handles) are equal.
inline ZTuple ZDictGet(const ZTuple& dict, const ZTuple& key) {
  ZTuple value;
  ZCheck(T_get_dict_tuple(dict.C(), key.C(), value.Out()), "get_dict_tuple");
  return value;
}
inline ZObject ZDictGetObject(const ZTuple& dict, const ZTuple& key) {
  ZObject value;
  ZCheck(T_get_dict_object(value.OutKey(), dict.C(), key.C()), "get_dict_object");
  return value;
}
inline ZTuple ZDictItemsEqual(const ZTuple& dicts, const ZTuple& key1, const ZTuple& key2) {
  ZTuple equal;
  ZCheck(T_test_equal_dict_item(dicts.C(), key1.C(), key2.C(), equal.Out()), "test_equal_dict_item");
  return equal;
}

/// The graphics windows a program opened, the active one on top (the
/// stack of the C interface; every window is a buffer window drawn into
/// memory, so programs run without a display).
struct ZephWindowStack {
  static bool IsOpen() { return zeph_window_stack_is_open() != 0; }
  static void Push(const ZTuple& window) { zeph_window_stack_push(window.C()); }
  static ZTuple Pop() {
    ZTuple window;
    zeph_window_stack_pop(window.Out());
    return window;
  }
  static ZTuple GetActive() {
    ZTuple window;
    zeph_window_stack_get_active(window.Out());
    return window;
  }
  static void SetActive(const ZTuple& window) { zeph_window_stack_set_active(window.C()); }
};

/// The test of a for loop: the index against the end, in the direction of
/// the step.
inline bool ZForContinue(const ZTuple& index, const ZTuple& end, const ZTuple& step) {
  return step.D() < 0 ? index.D() >= end.D() : index.D() <= end.D();
}

/// System queries of the harness of exported tests.
struct ZSystem {
  static double CountSeconds() {
    double seconds = 0;
    ZCheck(count_seconds(&seconds), "count_seconds");
    return seconds;
  }
};

inline void SetSystem(const char* name, int value) { ZCheck(zc_set_system_i(name, value), "set_system"); }
inline void SetSystem(const char* name, const char* value) { SetSystem(ZTuple(name), ZTuple(value)); }
inline void SetZcppInterfaceStringEncodingIsUtf8(bool) {}

}  // namespace ZarvikCpp

#endif
