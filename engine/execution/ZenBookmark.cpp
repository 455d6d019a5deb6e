//===- ZenBookmark.cpp - A marked program line ----------------------------===//

#include "execution/ZenBookmark.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenBookmarkMngr.h"
#include "infra/ZbException.h"

ZenBookmark::ZenBookmark(ZenProcLine *line) : m_line(line) {
  if (m_line->GetProcedure())
    ZenBookmarkMngr::Instance()->Add(this);
}

ZenBookmark::~ZenBookmark() {
  if (m_line->GetProcedure())
    if (ZenBookmarkMngr *manager = ZenBookmarkMngr::Existing())
      manager->Remove(this);
  // A bookmark that the line does not hold must not unlink the one it does.
  if (m_line->GetBookmark() == this)
    m_line->OnBookmarkRemoved();
}

void ZenBookmark::SetAttached(bool attached) {
  if (attached)
    ZenBookmarkMngr::Instance()->Add(this);
  else if (ZenBookmarkMngr *manager = ZenBookmarkMngr::Existing())
    manager->Remove(this);
}

ZenProcedure *ZenBookmark::GetProcedure() const {
  return m_line->GetProcedure();
}

int32_t ZenBookmark::GetLineIndex() const { return m_line->GetLineIndex(true); }

int ZenBookmark::Compare(const ZenProcedure *procedure,
                         int32_t lineIndex) const {
  const ZenProcedure *own = GetProcedure();
  if (own != procedure)
    return ZenProcedure::CompareKindFirst(own, procedure);
  int32_t index = GetLineIndex();
  return index < lineIndex ? -1 : index > lineIndex ? 1 : 0;
}

bool ZenBookmark::Less(const ZenBookmark *a, const ZenBookmark *b) {
  if (!a)
    throw ZbException(__FILE__, __LINE__, 20019,
                      std::string("undefined bookmark 1 in Less"));
  if (!b)
    throw ZbException(__FILE__, __LINE__, 20019,
                      std::string("undefined bookmark 2 in Less"));
  return a->Compare(b->GetProcedure(), b->GetLineIndex()) < 0;
}
