//===- ZenJumpLineList.h - Break and continue lines of a block --*- C++ -*-===//
//
// The jump lines attached to one block line, in the order they were
// attached. The list owns its nodes, never the lines; it has no lock of its
// own. Through it the block line lets go of its jump lines when it goes.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENJUMPLINELIST_H
#define ZENGINE_CODEMODEL_ZENJUMPLINELIST_H

#include "infra/ZbList.h"

#include <cstdint>
#include <functional>

class ZenProcLine;

class ZenJumpLineList {
public:
  /// Clears the jump line's link to its block; true when it named one.
  using ClearLink = std::function<bool(ZenProcLine *)>;

  ZenJumpLineList() = default;
  ZenJumpLineList(const ZenJumpLineList &) = delete;
  ZenJumpLineList &operator=(const ZenJumpLineList &) = delete;

  /// Moves `line` from the list of the block it named before (`from`, may
  /// be null) to the end of `to`. Nothing when both are the same list.
  static void Attach(ZenProcLine *line, ZenJumpLineList *from,
                     ZenJumpLineList *to);
  /// Takes every entry of `line` out.
  void Remove(ZenProcLine *line);
  bool Contains(const ZenProcLine *line) const;
  uint64_t GetCount() const { return m_lines.size(); }
  bool IsEmpty() const { return m_lines.empty(); }
  ZenProcLine *At(uint64_t index) const { return m_lines.At(index); }

  /// Empties the list from the front. Each line whose link `clearLink`
  /// cleared is marked as having no usable block (and no block in error);
  /// with `notify` it announces its changed flag word.
  void DetachAll(bool notify, const ClearLink &clearLink);

private:
  ZbList<ZenProcLine *> m_lines;
};

#endif
