//===- ZbList.h - Lists with checked positional access ----------*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBLIST_H
#define ZENGINE_INFRA_ZBLIST_H

#include <cstdint>
#include <iterator>
#include <list>

/// Returns when index < size (compared unsigned, so a negative index fails
/// too); otherwise raises ZbException 20040 "<message> idx=<i> size=<n>".
void ZbListCheckIndex(uint64_t index, uint64_t size, const char *message);

template <class T> class ZbList : public std::list<T> {
public:
  using std::list<T>::list;

  /// Element at `index`; walks from the front, so it costs O(index).
  T &At(uint64_t index) {
    ZbListCheckIndex(index, this->size(), "wrong index in ZbList::At()");
    return *std::next(this->begin(), static_cast<std::ptrdiff_t>(index));
  }
  const T &At(uint64_t index) const {
    ZbListCheckIndex(index, this->size(), "wrong index in ZbList::At()");
    return *std::next(this->begin(), static_cast<std::ptrdiff_t>(index));
  }
};

#endif
