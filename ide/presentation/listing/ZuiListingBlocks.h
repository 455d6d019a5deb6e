//===- ZuiListingBlocks.h - Block statements as the listing sees them -*- C++ -*-===//
//
// What the listing needs to know about the block statements of typed lines:
// where a line's content starts behind its indentation, whether a block
// that was just opened still lacks its closing lines, and which lines close
// it (from the control statement's description, so the editor keeps no
// keyword list of its own).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGBLOCKS_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGBLOCKS_H

#include <QString>

class ZenProcLine;

/// The index of the first character of a text line's content: blanks are
/// skipped and, unless `keepStar`, one leading "*" (the mark of a
/// deactivated line) counts as indentation; `starred` says whether it did.
int LeadingIndentWidth(const QString &text, bool keepStar, bool *starred = nullptr);

/// The indentation of a continuation text line of a program line whose
/// text is `full`; `column` is the index of the line feed that starts the
/// continuation. The line lines up with the first item behind the
/// innermost bracket still open there (behind the bracket when nothing
/// follows it on its line), else behind ":=" and its blanks; without
/// either it keeps the program line's own indentation.
int ContinuationIndent(const QString &full, int column);

/// The end part of the block that `line` begins; null without one.
ZenProcLine *FindBlockEndLine(ZenProcLine *line);

/// True when `line` opens a block whose end line is missing: it has none,
/// or its end stands at another indentation and a later line of the same
/// statement lacks an end.
bool IsBlockEndMissing(ZenProcLine *line);

/// The text that closes the block of `line`: each part of the statement's
/// end text on a line of its own, each preceded by a line feed; empty for
/// statements without end text.
QString BlockEndText(ZenProcLine *line);

#endif
