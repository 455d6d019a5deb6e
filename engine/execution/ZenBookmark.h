//===- ZenBookmark.h - A marked program line --------------------*- C++ -*-===//
//
// Owned by its line, which points back to it; registered with the bookmark
// manager while the line belongs to a procedure. Its key is the line's
// procedure and index, read afresh at every comparison.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENBOOKMARK_H
#define ZENGINE_EXECUTION_ZENBOOKMARK_H

#include "infra/notify/ZbPublisher.h"

#include <cstdint>

class ZenProcedure;
class ZenProcLine;

class ZenBookmark {
public:
  /// Registers when `line` has a procedure; the line stores the bookmark.
  explicit ZenBookmark(ZenProcLine *line);
  /// Leaves the manager and makes the line forget it.
  virtual ~ZenBookmark();
  ZenBookmark(const ZenBookmark &) = delete;
  ZenBookmark &operator=(const ZenBookmark &) = delete;

  /// Registers with the manager (true) or leaves it (false).
  virtual void SetAttached(bool attached);

  ZenProcLine *GetLine() const { return m_line; }
  ZenProcedure *GetProcedure() const;
  int32_t GetLineIndex() const;
  ZbPublisher &GetPublisher() { return m_publisher; }

  /// -1, 0 or 1: this bookmark's key against the position.
  int Compare(const ZenProcedure *procedure, int32_t lineIndex) const;
  /// The manager's order; ZbException 20019 for a null operand.
  static bool Less(const ZenBookmark *a, const ZenBookmark *b);

private:
  ZenProcLine *m_line;
  ZbPublisher m_publisher;
};

#endif
