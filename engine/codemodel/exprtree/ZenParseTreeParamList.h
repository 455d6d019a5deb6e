//===- ZenParseTreeParamList.h - Argument and element lists -----*- C++ -*-===//
//
// The ordered trees of a call, a vector constructor, a vector method or a
// program line, with the positions of brackets and separators. The list
// owns its trees; the node that takes the list sets their parent.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARSETREEPARAMLIST_H
#define ZENGINE_CODEMODEL_ZENPARSETREEPARAMLIST_H

#include "codemodel/exprtree/ZenTextRange.h"

#include <memory>
#include <vector>

class ZenParseTree;

/// Answers the positions of the parameters of a list it holds.
class ZenParamPositionOwner {
public:
  virtual ~ZenParamPositionOwner() = default;
  virtual void GetParamStart(ZenTextPoint &out, int index) const = 0;
  virtual void GetParamEnd(ZenTextPoint &out, int index) const = 0;
};

class ZenParseTreeParamList {
public:
  /// One entry {first, no separator} when `first` is given.
  explicit ZenParseTreeParamList(ZenParseTree *first = nullptr);
  ZenParseTreeParamList(const ZenParseTreeParamList &other);
  ZenParseTreeParamList &operator=(const ZenParseTreeParamList &) = delete;
  virtual ~ZenParseTreeParamList();
  virtual ZenParseTreeParamList *Clone() const;

  /// `range` is the separator in front of the argument.
  void Append(ZenParseTree *tree, const ZenTextRange &range);
  int GetCount() const { return static_cast<int>(entries.size()); }
  /// Null when `index` is not below the count.
  ZenParseTree *GetTree(int index) const;
  /// The tree, which the entry forgets; null beyond the count.
  ZenParseTree *TakeTree(int index);
  /// The separator range of an entry; all -1 beyond the count.
  ZenTextRange GetEntryRange(int index) const;
  /// Through the owner, else the entry's separator start; 20040 beyond
  /// the count.
  ZenTextPoint GetParamStart(int index) const;
  ZenTextPoint GetParamEnd(int index) const;
  ZenTextRange GetRange() const;
  ZenParseTree *SubTreeAtColumn(int column, bool descend, bool checkRange,
                                int coordinate) const;

  void SetOwner(const ZenParamPositionOwner *o) { owner = o; }
  const ZenParamPositionOwner *GetOwner() const { return owner; }
  void SetOpenRange(const ZenTextRange &r) { openRange = r; }
  void SetCloseRange(const ZenTextRange &r) { closeRange = r; }
  const ZenTextRange &GetOpenRange() const { return openRange; }
  const ZenTextRange &GetCloseRange() const { return closeRange; }

private:
  struct Entry {
    std::unique_ptr<ZenParseTree> tree;
    ZenTextRange range;
  };

  std::vector<Entry> entries;
  const ZenParamPositionOwner *owner = nullptr;
  ZenTextRange openRange;
  ZenTextRange closeRange;
};

#endif
