#include "graphicswindow/display/ZuiToolOverlay.h"

#include "graphicswindow/display/ZuiTextEntry.h"

ZuiToolOverlay::ZuiToolOverlay(const void *key, ZuiToolOverlayList *list) : key(key), list(list) {}

bool ZuiToolOverlay::Clear(bool redraw) {
  if (entries.empty())
    return false;
  entries.Clear();
  if (redraw && list)
    list->RequestRedraw(nullptr);
  return true;
}

ZuiToolOverlayList::ZuiToolOverlayList(RedrawRequest redraw) : mRedraw(std::move(redraw)) {}

void ZuiToolOverlayList::RequestRedraw(ZuiZObjEntry *entry) const {
  if (mRedraw)
    mRedraw(entry);
}

ZuiToolOverlay *ZuiToolOverlayList::Find(const void *key, bool create) {
  for (const auto &group : mGroups)
    if (group->key == key)
      return group.get();
  if (!create)
    return nullptr;
  mGroups.push_back(std::make_unique<ZuiToolOverlay>(key, this));
  return mGroups.back().get();
}

bool ZuiToolOverlayList::AddObject(const void *key, Zkey value, const std::string &name,
                                   const ZuiObjGraphicsContext &context, int32_t kind,
                                   bool redraw) {
  if (value == Z_NO_OBJECT)
    return false;
  ZuiToolOverlay *group = Find(key, true);
  auto *entry =
      new ZuiZObjEntry(value, name, context, static_cast<int32_t>(group->entries.size()), kind);
  group->entries.push_back(entry);
  if (redraw)
    RequestRedraw(entry);
  return true;
}

ZuiTextEntry *ZuiToolOverlayList::AddText(const void *key, const ZenTuple &row,
                                          const ZenTuple &column, const ZenTuple &text,
                                          const std::string &name,
                                          const ZuiObjGraphicsContext &context, int32_t kind,
                                          bool redraw) {
  if (text.length == 0)
    return nullptr;
  ZuiToolOverlay *group = Find(key, true);
  auto *entry = new ZuiTextEntry(text, ZenTuple("image"), row, column, context.mColor,
                                 ZenTuple("box"), ZenTuple("false"), ZenTuple(), context,
                                 static_cast<int32_t>(group->entries.size()), kind);
  entry->mName = name;
  group->entries.push_back(entry);
  if (redraw)
    RequestRedraw(entry);
  return entry;
}

bool ZuiToolOverlayList::SetObject(const void *key, Zkey value, const std::string &name,
                                   const ZuiObjGraphicsContext &context, int32_t kind,
                                   bool redraw) {
  ZuiToolOverlay *group = Find(key, true);
  const bool hadEntries = group->Clear(false);
  if (value == Z_NO_OBJECT) {
    if (redraw && hadEntries)
      RequestRedraw(nullptr);
    return hadEntries;
  }
  AddObject(key, value, name, context, kind, false);
  if (redraw)
    RequestRedraw(hadEntries ? nullptr : group->entries.back());
  return true;
}

bool ZuiToolOverlayList::Remove(const void *key, bool redraw) {
  for (auto it = mGroups.begin(); it != mGroups.end(); ++it) {
    if ((*it)->key != key)
      continue;
    const bool held = !(*it)->entries.empty();
    mGroups.erase(it);
    if (redraw && held)
      RequestRedraw(nullptr);
    return held;
  }
  return false;
}

bool ZuiToolOverlayList::Clear(const void *key, bool redraw) {
  ZuiToolOverlay *group = Find(key, false);
  return group ? group->Clear(redraw) : false;
}

bool ZuiToolOverlayList::ClearAll(bool redraw) {
  bool any = false;
  for (const auto &group : mGroups)
    any = group->Clear(false) || any;
  if (redraw && any)
    RequestRedraw(nullptr);
  return any;
}

bool ZuiToolOverlayList::IsEmpty() const {
  for (const auto &group : mGroups)
    if (!group->entries.empty())
      return false;
  return true;
}

size_t ZuiToolOverlayList::CollectEntries(std::list<ZuiZObjEntry *> &out, bool clearFirst) const {
  if (clearFirst)
    out.clear();
  size_t count = 0;
  for (const auto &group : mGroups)
    for (ZuiZObjEntry *entry : group->entries) {
      out.push_back(entry);
      ++count;
    }
  return count;
}

ZuiZObjEntry *ZuiToolOverlayList::FindEntry(const void *tool, uint32_t classMask) const {
  auto start = mGroups.end();
  if (tool)
    for (auto it = mGroups.begin(); it != mGroups.end(); ++it)
      if ((*it)->key == tool) {
        start = it;
        break;
      }
  for (auto it = start; it != mGroups.begin();) {
    --it;
    for (ZuiZObjEntry *entry : (*it)->entries)
      if (entry->mKind != 3 && entry->mObject.HasKey() && entry->mObject.MatchesClassMask(classMask))
        return entry;
  }
  return nullptr;
}
