//===- ZenZarvikTuple.h - Plain tuple records for library queries -*- C++ -*-===//
//
// The proxy's queries build small control tuples (a name, a slot) and read
// the library's answers. These helpers keep such records on the stack and
// release them on every path.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENZARVIKTUPLE_H
#define ZENGINE_UTILITIES_ZENZARVIKTUPLE_H

#include <zarvik/ztuple.h>

#include <string>

/// Makes `t` the empty record (no storage owned).
inline void ZenResetTuple(Zctuple &t) {
  t.val.l = 0;
  t.type = Z_TYPE_UNDEF;
  t.pad0_ = 0;
  t.length = 0;
  t.capacity = 0;
  t.storage = 0;
  t.pad1_ = 0;
  t.elem = &t;
}

/// A control tuple owned by the scope. Not movable: a one-element record
/// points at itself.
class ZenScopedTuple {
public:
  ZenScopedTuple() { ZenResetTuple(m_tuple); }
  explicit ZenScopedTuple(const char *text) {
    ZenResetTuple(m_tuple);
    F_init_s(&m_tuple, text);
  }
  explicit ZenScopedTuple(const std::string &text)
      : ZenScopedTuple(text.c_str()) {}
  explicit ZenScopedTuple(Zlong value) {
    ZenResetTuple(m_tuple);
    F_init_i(&m_tuple, value);
  }
  ~ZenScopedTuple() { F_destroy_tuple(&m_tuple); }
  ZenScopedTuple(const ZenScopedTuple &) = delete;
  ZenScopedTuple &operator=(const ZenScopedTuple &) = delete;

  Zctuple &Get() { return m_tuple; }
  const Zctuple &Get() const { return m_tuple; }
  Zctuple *Ptr() { return &m_tuple; }
  /// Releases the contents and leaves the record empty.
  void Clear() { F_destroy_tuple(&m_tuple); }
  Zlong Length() const { return m_tuple.length; }

private:
  Zctuple m_tuple;
};

/// Element `index` as text when it is a string ("" for a null string);
/// false when there is no such element or it is no string.
inline bool ZenTupleString(const Zctuple &t, Zlong index, std::string *out) {
  if (index < 0 || index >= t.length ||
      F_get_type(&t, index) != Z_TYPE_STRING)
    return false;
  const char *s = ZctGetS(&t, index, 0);
  *out = s ? s : "";
  return true;
}

/// The strings of all elements, each after the first preceded by a line
/// feed; an element without a string adds nothing but its line feed.
inline std::string ZenJoinTupleLines(const Zctuple &t) {
  std::string text;
  for (Zlong i = 0; i < t.length; ++i) {
    if (i > 0)
      text += '\n';
    std::string s;
    if (ZenTupleString(t, i, &s))
      text += s;
  }
  return text;
}

#endif
