//===- ZuiListingHighlight.h - Brackets and quotes of a listing line -*- C++ -*-===//
//
// Text scanning for the listing's auto-highlight, on the text of one
// program line: the string constant around a column, the bracket that
// matches another one (quoted brackets do not count), and the word or
// bracket under the cursor.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGHIGHLIGHT_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGHIGHLIGHT_H

#include <QString>

/// One highlighted range of the listing: occurrence (0), block keyword (1),
/// bracket or quote with its partner (2), one without partner (3).
struct ZuiHighlightMark {
  int position = 0;
  int length = 0;
  int kind = 0;
};

/// The column of the quote that ends (forward) or starts (backward) the
/// string constant whose other quote is at `column`; -1 without one.
int SkipStringLiteral(const QString &text, int column, bool forward);

/// True when `column` lies on a string constant (its quotes included);
/// `end` is -1 when the constant is not closed in the line.
bool FindStringLiteralAt(const QString &text, int column, int &start, int &end);

/// The column of the partner of the bracket at `column`, searched within
/// [from, to] (-1: the whole text); -1 when there is none.
int FindMatchingBracket(const QString &text, int column, int from = -1, int to = -1);

/// The word (letters, digits, "_") at or just before `column`, or the
/// bracket or quote there; `start` is its first column. Empty when there
/// is neither.
QString HighlightWordAt(const QString &text, int column, int &start, bool &bracket);

#endif
