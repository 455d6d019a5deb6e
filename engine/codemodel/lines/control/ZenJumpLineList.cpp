//===- ZenJumpLineList.cpp - Break and continue lines of a block ----------===//

#include "codemodel/lines/control/ZenJumpLineList.h"

#include "codemodel/lines/ZenProcLine.h"

#include <algorithm>

void ZenJumpLineList::Attach(ZenProcLine *line, ZenJumpLineList *from,
                             ZenJumpLineList *to) {
  if (!line || from == to)
    return;
  if (from)
    from->Remove(line);
  if (to) {
    // A line stands at most once in a list.
    to->Remove(line);
    to->m_lines.push_back(line);
  }
}

void ZenJumpLineList::Remove(ZenProcLine *line) { m_lines.remove(line); }

bool ZenJumpLineList::Contains(const ZenProcLine *line) const {
  return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

void ZenJumpLineList::DetachAll(bool notify, const ClearLink &clearLink) {
  while (!m_lines.empty()) {
    ZenProcLine *line = m_lines.front();
    if (line && clearLink && clearLink(line)) {
      uint32_t before = line->GetFlags();
      line->SetFlags(ZenProcLine::BlockBeginMissing, true, false);
      // The link is now empty, so its block cannot be in error.
      line->SetFlags(ZenProcLine::PredecessorError, false, false);
      if (notify && line->GetFlags() != before)
        line->Notify(ZenProcLine::FlagsChanged);
    }
    m_lines.pop_front();
  }
}
