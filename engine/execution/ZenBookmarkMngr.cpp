//===- ZenBookmarkMngr.cpp - Every registered bookmark --------------------===//

#include "execution/ZenBookmarkMngr.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {
std::atomic<ZenBookmarkMngr *> s_instance{nullptr};

std::mutex &CreationLock() {
  static std::mutex lock;
  return lock;
}
} // namespace

ZenBookmarkMngr::ZenBookmarkMngr()
    : m_set(BookmarkAdded, BookmarkRemoved, BookmarksCleared) {}

ZenBookmarkMngr::~ZenBookmarkMngr() {
  m_set.DeleteEach();
  ZenBookmarkMngr *self = this;
  s_instance.compare_exchange_strong(self, nullptr);
}

void ZenBookmarkMngr::CreateInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  if (s_instance.load())
    return;
  ZenBookmarkMngr *manager = new (std::nothrow) ZenBookmarkMngr;
  if (!manager) {
    std::fputs("err: could not create ZenBookmarkMngr\n", stderr);
    std::exit(-1);
  }
  s_instance.store(manager);
}

ZenBookmarkMngr *ZenBookmarkMngr::Instance() {
  if (ZenBookmarkMngr *manager = s_instance.load())
    return manager;
  CreateInstance();
  return s_instance.load();
}

ZenBookmarkMngr *ZenBookmarkMngr::Existing() { return s_instance.load(); }

void ZenBookmarkMngr::DeleteInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  delete s_instance.load();
}

bool ZenBookmarkMngr::Add(ZenBookmark *bookmark) { return m_set.Add(bookmark); }

bool ZenBookmarkMngr::Remove(ZenBookmark *bookmark) {
  return m_set.Remove(bookmark);
}

bool ZenBookmarkMngr::Contains(const ZenBookmark *bookmark) const {
  return m_set.Contains(bookmark);
}

void ZenBookmarkMngr::ClearAll() { m_set.ClearAll(); }

ZenBookmark *ZenBookmarkMngr::FindNext(const ZenProcedure *procedure,
                                       int32_t lineIndex) const {
  std::vector<ZenBookmark *> all = m_set.GetAll();
  for (ZenBookmark *bookmark : all)
    if (bookmark->Compare(procedure, lineIndex) > 0)
      return bookmark;
  return all.empty() ? nullptr : all.front();
}

ZenBookmark *ZenBookmarkMngr::FindPrev(const ZenProcedure *procedure,
                                       int32_t lineIndex) const {
  std::vector<ZenBookmark *> all = m_set.GetAll();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->Compare(procedure, lineIndex) < 0)
      return *it;
  return all.empty() ? nullptr : all.back();
}
