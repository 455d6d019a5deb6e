//===- ZuiLineMarkCommands.h - Bookmarks and breakpoints of selected lines -*- C++ -*-===//
//
// Bookmarks and line breakpoints belong to program lines and live in the
// engine's bookmark and breakpoint managers; these commands set, clear and
// toggle them for a selection of lines (null entries skipped). They are
// not undoable.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_LINEACTIONS_ZUILINEMARKCOMMANDS_H
#define ZEPH_IDE_CLIENT_LINEACTIONS_ZUILINEMARKCOMMANDS_H

#include <cstdint>
#include <vector>

class ZenBookmark;
class ZenProcedure;
class ZenProcLine;

class ZuiLineMarkCommands {
public:
  using Lines = std::vector<ZenProcLine *>;

  /// Lines without bookmarks all get one; as soon as one line has a
  /// bookmark, all lose theirs.
  static void ToggleBookmarks(const Lines &lines);
  /// The bookmark after (or before) the position in the manager's order,
  /// wrapping around; null without bookmarks.
  static ZenBookmark *FindBookmark(const ZenProcedure *procedure, int32_t line, bool forward);
  static void ClearAllBookmarks();

  static void SetBreakpoints(const Lines &lines, bool on);
  /// Sets breakpoints on all lines when none has one, else clears them all.
  static void ToggleBreakpoints(const Lines &lines);
  /// Among the lines with breakpoints: disables them all when one is
  /// enabled, else enables them all.
  static void ToggleBreakpointActivation(const Lines &lines);
  static void ClearAllBreakpoints();
};

#endif
