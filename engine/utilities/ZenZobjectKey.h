//===- ZenZobjectKey.h - A library object key owned by a scope --*- C++ -*-===//

#ifndef ZENGINE_UTILITIES_ZENZOBJECTKEY_H
#define ZENGINE_UTILITIES_ZENZOBJECTKEY_H

#include <zarvik/zobject.h>

/// Releases its key at scope end, so temporaries go on every path.
class ZenZobjectKey {
public:
  ZenZobjectKey() = default;
  explicit ZenZobjectKey(Zkey key) : m_key(key) {}
  ~ZenZobjectKey() { Reset(); }
  ZenZobjectKey(const ZenZobjectKey &) = delete;
  ZenZobjectKey &operator=(const ZenZobjectKey &) = delete;

  Zkey Get() const { return m_key; }
  /// The slot for a library output; the previous key is released first.
  Zkey *Out() {
    Reset();
    return &m_key;
  }
  void Reset() {
    if (m_key != Z_NO_OBJECT && m_key != Z_KEY_NOT_PRODUCED)
      clear_obj(m_key);
    m_key = Z_NO_OBJECT;
  }
  /// Hands the key to the caller.
  Zkey Take() {
    Zkey key = m_key;
    m_key = Z_NO_OBJECT;
    return key;
  }

private:
  Zkey m_key = Z_NO_OBJECT;
};

#endif
