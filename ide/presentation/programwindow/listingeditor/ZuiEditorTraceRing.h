//===- ZuiEditorTraceRing.h - The last operations of a listing editor -*- C++ -*-===//
//
// Fixed-capacity rings of the editor's last operations and key sequences.
// They are read only when text and program lines are found to disagree,
// and then go into the diagnostic dump. Capacity 0 keeps nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIEDITORTRACERING_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIEDITORTRACERING_H

#include <QKeySequence>
#include <QString>

#include <vector>

template <class T> class ZuiEditorRing {
public:
  explicit ZuiEditorRing(int capacity) : capacity(capacity > 0 ? capacity : 0) {}

  /// Overwrites the oldest entry when full.
  void Append(const T &entry) {
    if (capacity == 0)
      return;
    if (static_cast<int>(entries.size()) < capacity) {
      entries.push_back(entry);
      return;
    }
    entries[next] = entry;
    next = (next + 1) % capacity;
  }
  /// The entries from the oldest to the newest.
  std::vector<T> Entries() const {
    std::vector<T> out(entries.begin() + next, entries.end());
    out.insert(out.end(), entries.begin(), entries.begin() + next);
    return out;
  }
  int Capacity() const { return capacity; }

private:
  int capacity;
  int next = 0;
  std::vector<T> entries;
};

using ZuiEditorTraceRing = ZuiEditorRing<QString>;
using ZuiEditorKeyRing = ZuiEditorRing<QKeySequence>;

/// Writes the "(Out)" entry of an operation on every way out of it.
class ZuiEditorTraceGuard {
public:
  ZuiEditorTraceGuard(ZuiEditorTraceRing &ring, const QString &className,
                      const QString &operation)
      : ring(ring), text(className + QStringLiteral("::(Out)") + operation) {}
  ~ZuiEditorTraceGuard() { ring.Append(text); }
  ZuiEditorTraceGuard(const ZuiEditorTraceGuard &) = delete;
  ZuiEditorTraceGuard &operator=(const ZuiEditorTraceGuard &) = delete;

private:
  ZuiEditorTraceRing &ring;
  QString text;
};

#endif
