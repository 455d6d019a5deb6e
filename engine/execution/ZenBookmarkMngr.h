//===- ZenBookmarkMngr.h - Every registered bookmark ------------*- C++ -*-===//
//
// The process-wide list of the bookmarks of the loaded programs, in the
// order of their keys: the bookmark view shows it, and the program actions
// step to the next or previous bookmark from a position, wrapping around.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENBOOKMARKMNGR_H
#define ZENGINE_EXECUTION_ZENBOOKMARKMNGR_H

#include "execution/ZenBookmark.h"
#include "execution/ZenMarkSet.h"

#include <vector>

class ZenBookmarkMngr {
public:
  /// Kinds of the ZbObjChangeContext<ZenBookmark> notices.
  enum ChangeKind : int {
    BookmarkAdded = 1170,
    BookmarkRemoved = 1171,
    BookmarksCleared = 1172, ///< names no bookmark
  };

  /// The manager, created first when there is none.
  static ZenBookmarkMngr *Instance();
  static void CreateInstance();
  /// The manager or null; never creates it.
  static ZenBookmarkMngr *Existing();
  /// Ends the manager (engine shutdown); its bookmarks go with it.
  static void DeleteInstance();

  ZenBookmarkMngr(const ZenBookmarkMngr &) = delete;
  ZenBookmarkMngr &operator=(const ZenBookmarkMngr &) = delete;

  bool Add(ZenBookmark *bookmark);
  bool Remove(ZenBookmark *bookmark);
  bool Contains(const ZenBookmark *bookmark) const;
  void ClearAll();
  /// The first bookmark after the position, else the first of all; null
  /// when there is none.
  ZenBookmark *FindNext(const ZenProcedure *procedure, int32_t lineIndex) const;
  /// The last bookmark before the position, else the last of all.
  ZenBookmark *FindPrev(const ZenProcedure *procedure, int32_t lineIndex) const;

  std::vector<ZenBookmark *> GetBookmarks() const { return m_set.GetAll(); }
  size_t GetCount() const { return m_set.GetCount(); }
  ZbPublisher &GetPublisher() { return m_set.GetPublisher(); }

private:
  ZenBookmarkMngr();
  ~ZenBookmarkMngr();

  ZenMarkSet<ZenBookmark> m_set;
};

#endif
