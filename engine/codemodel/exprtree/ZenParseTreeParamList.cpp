//===- ZenParseTreeParamList.cpp - Argument and element lists -------------===//

#include "codemodel/exprtree/ZenParseTreeParamList.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "infra/ZbList.h"

ZenParseTreeParamList::ZenParseTreeParamList(ZenParseTree *first) {
  if (first)
    Append(first, ZenTextRange());
}

ZenParseTreeParamList::ZenParseTreeParamList(const ZenParseTreeParamList &other)
    : openRange(other.openRange), closeRange(other.closeRange) {
  entries.reserve(other.entries.size());
  for (const Entry &entry : other.entries)
    entries.push_back(
        Entry{std::unique_ptr<ZenParseTree>(entry.tree ? entry.tree->Clone() : nullptr),
              entry.range});
}

ZenParseTreeParamList::~ZenParseTreeParamList() = default;

ZenParseTreeParamList *ZenParseTreeParamList::Clone() const {
  return new ZenParseTreeParamList(*this);
}

void ZenParseTreeParamList::Append(ZenParseTree *tree, const ZenTextRange &r) {
  entries.push_back(Entry{std::unique_ptr<ZenParseTree>(tree), r});
}

ZenParseTree *ZenParseTreeParamList::GetTree(int index) const {
  if (index < 0 || index >= GetCount())
    return nullptr;
  return entries[static_cast<size_t>(index)].tree.get();
}

ZenParseTree *ZenParseTreeParamList::TakeTree(int index) {
  if (index < 0 || index >= GetCount())
    return nullptr;
  return entries[static_cast<size_t>(index)].tree.release();
}

ZenTextRange ZenParseTreeParamList::GetEntryRange(int index) const {
  if (index < 0 || index >= GetCount())
    return ZenTextRange();
  return entries[static_cast<size_t>(index)].range;
}

ZenTextPoint ZenParseTreeParamList::GetParamStart(int index) const {
  if (owner) {
    ZenTextPoint p;
    owner->GetParamStart(p, index);
    return p;
  }
  ZbListCheckIndex(static_cast<uint64_t>(static_cast<int64_t>(index)),
                   entries.size(), "wrong index in ZbList::At()");
  return entries[static_cast<size_t>(index)].range.StartPoint();
}

ZenTextPoint ZenParseTreeParamList::GetParamEnd(int index) const {
  if (!owner)
    return ZenTextPoint();
  ZenTextPoint p;
  owner->GetParamEnd(p, index);
  return p;
}

ZenTextRange ZenParseTreeParamList::GetRange() const {
  ZenTextRange r(openRange.StartPoint(), closeRange.EndPoint());
  if (!entries.empty()) {
    if (r.startByte < 0) {
      ZenTextPoint p = GetParamStart(0);
      r.startByte = p.byteColumn;
      r.startChar = p.charColumn;
    }
    if (r.endByte < 0) {
      ZenTextPoint p = GetParamEnd(GetCount() - 1);
      r.endByte = p.byteColumn;
      r.endChar = p.charColumn;
    }
  }
  return r;
}

ZenParseTree *ZenParseTreeParamList::SubTreeAtColumn(int column, bool descend,
                                                     bool checkRange,
                                                     int coordinate) const {
  int openEnd = openRange.End(coordinate);
  if (entries.empty() || openEnd < 0 || column < openEnd)
    return nullptr;
  const Entry *candidate = &entries.front();
  for (size_t i = 1; i < entries.size(); ++i) {
    const ZenTextRange &separator = entries[i].range;
    int start = separator.Start(coordinate);
    if (start < 0 || (checkRange ? start >= column : start > column))
      break;
    int end = separator.End(coordinate);
    if (end < 0 || column < end)
      return nullptr; // on the separator
    candidate = &entries[i];
  }
  int closeStart = closeRange.Start(coordinate);
  if (closeStart >= 0 && closeStart < column)
    return nullptr;
  ZenParseTree *tree = candidate->tree.get();
  if (descend && tree)
    return tree->SubTreeAtColumn(column, checkRange, coordinate);
  return tree;
}
