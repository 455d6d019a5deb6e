//===- ZbPtrList.h - List of object pointers that may own them --*- C++ -*-===//
//
// When the list owns its elements, removing an element deletes it and
// destroying the list deletes them all (first to last). Null elements are
// allowed and are never deleted.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBPTRLIST_H
#define ZENGINE_INFRA_ZBPTRLIST_H

#include "infra/ZbList.h"

#include <list>

template <class T> class ZbPtrList {
  using List = std::list<T *>;

public:
  using iterator = typename List::iterator;
  using const_iterator = typename List::const_iterator;
  using value_type = T *;

  explicit ZbPtrList(bool owns) : m_owns(owns) {}
  ZbPtrList(const ZbPtrList &) = delete;
  ZbPtrList &operator=(const ZbPtrList &) = delete;
  ~ZbPtrList() {
    if (m_owns)
      while (!m_elements.empty())
        RemoveFirst();
  }

  bool OwnsElements() const { return m_owns; }

  void push_back(T *element) { m_elements.push_back(element); }
  void push_front(T *element) { m_elements.push_front(element); }
  iterator insert(const_iterator position, T *element) {
    return m_elements.insert(position, element);
  }
  size_t size() const { return m_elements.size(); }
  bool empty() const { return m_elements.empty(); }
  T *front() const { return m_elements.front(); }
  T *back() const { return m_elements.back(); }
  iterator begin() { return m_elements.begin(); }
  iterator end() { return m_elements.end(); }
  const_iterator begin() const { return m_elements.begin(); }
  const_iterator end() const { return m_elements.end(); }

  void RemoveFirst() {
    if (m_elements.empty())
      return;
    T *element = m_elements.front();
    m_elements.pop_front();
    if (m_owns)
      delete element;
  }
  void RemoveLast() {
    if (m_elements.empty())
      return;
    T *element = m_elements.back();
    m_elements.pop_back();
    if (m_owns)
      delete element;
  }
  /// Removes all elements, deleting owned ones from the last to the first.
  void Clear() {
    while (!m_elements.empty())
      RemoveLast();
  }
  /// Removes the element at `index`. Delete mode -1 follows the ownership,
  /// 0 never deletes and 1 always deletes. Returns the position after it.
  iterator RemoveAt(uint64_t index, int deleteMode = -1) {
    ZbListCheckIndex(index, m_elements.size(),
                     "wrong index in ZbPtrList::RemoveAt()");
    auto position = std::next(m_elements.begin(), static_cast<std::ptrdiff_t>(index));
    T *element = *position;
    iterator next = m_elements.erase(position);
    bool remove = m_owns ? deleteMode != 0 : deleteMode == 1;
    if (remove)
      delete element;
    return next;
  }

private:
  List m_elements;
  bool m_owns;
};

#endif
