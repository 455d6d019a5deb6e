//===- ZuiToolOverlay.h - Tool drawings over a graphics window --*- C++ -*-===//
//
// Tool windows (histograms, line profiles, assistants) draw their own
// objects and texts over a graphics window, one group of entries per tool,
// so that a tool can replace or remove its drawings without touching the
// program's display list or another tool's.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUITOOLOVERLAY_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUITOOLOVERLAY_H

#include "graphicswindow/display/ZuiZObjEntry.h"

#include "infra/ZbPtrList.h"

#include <functional>
#include <list>
#include <memory>

class ZuiTextEntry;
class ZuiToolOverlayList;

/// The drawings of one tool.
class ZuiToolOverlay {
public:
  ZuiToolOverlay(const void *key, ZuiToolOverlayList *list);

  /// Deletes every entry; false when there was none. With `redraw` a full
  /// redraw is requested.
  bool Clear(bool redraw);

  const void *key;
  ZuiToolOverlayList *list;
  ZbPtrList<ZuiZObjEntry> entries{true};
  bool enabled = true;
};

class ZuiToolOverlayList {
public:
  /// Asked to draw one new entry, or (null) to redraw everything.
  using RedrawRequest = std::function<void(ZuiZObjEntry *entry)>;

  explicit ZuiToolOverlayList(RedrawRequest redraw = nullptr);

  ZuiToolOverlay *Find(const void *key, bool create);
  bool AddObject(const void *key, Zkey value, const std::string &name,
                 const ZuiObjGraphicsContext &context, int32_t kind, bool redraw);
  ZuiTextEntry *AddText(const void *key, const ZenTuple &row, const ZenTuple &column,
                        const ZenTuple &text, const std::string &name,
                        const ZuiObjGraphicsContext &context, int32_t kind, bool redraw);
  /// Replaces the tool's drawings by the value (none for an empty value).
  bool SetObject(const void *key, Zkey value, const std::string &name,
                 const ZuiObjGraphicsContext &context, int32_t kind, bool redraw);
  bool Remove(const void *key, bool redraw);
  bool Clear(const void *key, bool redraw);
  bool ClearAll(bool redraw);
  bool IsEmpty() const;
  size_t CollectEntries(std::list<ZuiZObjEntry *> &out, bool clearFirst) const;
  /// The newest fitting entry of the tools created before `tool` (all tools
  /// without one); entries of kind 3 are skipped.
  ZuiZObjEntry *FindEntry(const void *tool, uint32_t classMask) const;

  const std::list<std::unique_ptr<ZuiToolOverlay>> &Groups() const { return mGroups; }
  void RequestRedraw(ZuiZObjEntry *entry) const;

private:
  std::list<std::unique_ptr<ZuiToolOverlay>> mGroups;
  RedrawRequest mRedraw;
};

#endif
