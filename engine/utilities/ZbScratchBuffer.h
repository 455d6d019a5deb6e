//===- ZbScratchBuffer.h - Temporary buffer of the engine -------*- C++ -*-===//
//
// A working buffer from the engine's memory wrappers, or a text the vision
// library handed out, released when the scope ends, also when an exception
// passes.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZBSCRATCHBUFFER_H
#define ZENGINE_UTILITIES_ZBSCRATCHBUFFER_H

#include "infra/ZbException.h"
#include "infra/ZbMemory.h"

#include <cstddef>

class ZbScratchBuffer {
public:
  ZbScratchBuffer() = default;
  explicit ZbScratchBuffer(size_t size) { Resize(size); }
  ~ZbScratchBuffer() { Release(); }
  ZbScratchBuffer(const ZbScratchBuffer &) = delete;
  ZbScratchBuffer &operator=(const ZbScratchBuffer &) = delete;

  /// Grows or shrinks to `size` bytes, keeping the contents that fit. On
  /// failure the memory wrappers' exception passes and the old block stays.
  char *Resize(size_t size) {
    void *block = nullptr;
    if (m_data)
      ZbRealloc(size, m_data, &block);
    else
      ZbAlloc(size, &block);
    m_data = static_cast<char *>(block);
    return m_data;
  }

  /// Takes over a block handed out by the library (may be null).
  void Adopt(char *block) {
    Release();
    m_data = block;
  }

  /// Address of the slot that receives a block handed out by the library.
  char **Slot() {
    Release();
    return &m_data;
  }

  char *Data() const { return m_data; }

private:
  void Release() {
    if (!m_data)
      return;
    char *data = m_data;
    m_data = nullptr;
    try {
      ZbFree(data);
    } catch (const ZbException &) {
      // Nothing sensible is left to do with a block the allocator refuses.
    }
  }

  char *m_data = nullptr;
};

#endif
