//===- ZuiLineLayout.h - Keeping the written form of an edited line -*- C++ -*-===//
//
// A line edited in the operator window gets its text rebuilt from the
// field values. The pieces of the old text that the user wrote in a form
// of their own (spacing around parentheses and commas, continuation lines,
// the lead of a commented-out line) are carried into the new text where
// they still parse.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_OPERATORWINDOW_ZUILINELAYOUT_H
#define ZEPH_IDE_OPERATORWINDOW_ZUILINELAYOUT_H

#include <string>
#include <vector>

class ZenProcLine;

/// The pieces of the line's current text, whose concatenation is the text:
/// the lead, the par_start qualifier's pieces, then per parameter its
/// separator and its own text, then the tail. Empty for comments and lines
/// without a parse result; ends early where a piece cannot be placed.
void SplitLineLayout(ZenProcLine *line, std::vector<std::string> &pieces);

/// Carries pieces of `old` (an earlier split of the same line) into the
/// line's current text, each only when the whole text still parses.
void RestoreLineLayout(ZenProcLine *line, const std::vector<std::string> &old);

#endif
