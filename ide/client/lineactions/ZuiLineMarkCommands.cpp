#include "lineactions/ZuiLineMarkCommands.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenLineBreakpoint.h"

#include <algorithm>

void ZuiLineMarkCommands::ToggleBookmarks(const Lines &lines) {
  bool set = std::none_of(lines.begin(), lines.end(),
                          [](ZenProcLine *line) { return line && line->GetBookmark(); });
  for (ZenProcLine *line : lines)
    if (line)
      line->SetBookmark(set);
}

ZenBookmark *ZuiLineMarkCommands::FindBookmark(const ZenProcedure *procedure, int32_t line,
                                               bool forward) {
  ZenBookmarkMngr *manager = ZenBookmarkMngr::Existing();
  if (!manager)
    return nullptr;
  return forward ? manager->FindNext(procedure, line) : manager->FindPrev(procedure, line);
}

void ZuiLineMarkCommands::ClearAllBookmarks() {
  if (ZenBookmarkMngr *manager = ZenBookmarkMngr::Existing())
    manager->ClearAll();
}

void ZuiLineMarkCommands::SetBreakpoints(const Lines &lines, bool on) {
  for (ZenProcLine *line : lines)
    if (line)
      line->SetBreakpoint(on);
}

void ZuiLineMarkCommands::ToggleBreakpoints(const Lines &lines) {
  SetBreakpoints(lines, std::none_of(lines.begin(), lines.end(), [](ZenProcLine *line) {
                   return line && line->GetBreakpoint();
                 }));
}

void ZuiLineMarkCommands::ToggleBreakpointActivation(const Lines &lines) {
  std::vector<ZenLineBreakpoint *> breakpoints;
  for (ZenProcLine *line : lines)
    if (line && line->GetBreakpoint())
      breakpoints.push_back(line->GetBreakpoint());
  bool enable = std::none_of(breakpoints.begin(), breakpoints.end(),
                             [](ZenLineBreakpoint *b) { return b->IsEnabled(); });
  for (ZenLineBreakpoint *breakpoint : breakpoints)
    breakpoint->SetEnabled(enable);
}

void ZuiLineMarkCommands::ClearAllBreakpoints() {
  if (ZenBreakpointMngr *manager = ZenBreakpointMngr::Existing())
    manager->ClearAll();
}
