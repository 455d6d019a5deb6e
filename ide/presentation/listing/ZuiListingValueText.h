//===- ZuiListingValueText.h - Values as the listing's tool tips show them -*- C++ -*-===//
//
// The text of a control tuple in a listing tool tip: name, value and what
// kind of elements it holds, bounded (10 elements, 1024 bytes) before any
// HTML is made, since it is built on every mouse rest.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGVALUETEXT_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGVALUETEXT_H

#include <QString>

class ZenTuple;
class ZenValueContainer;

/// `mode`: 1 escape strings, -1 escape them when `quotedSetting` says so,
/// 0 no escaping and a single string shown bare (error messages). `name`
/// comes escaped for HTML already.
QString TupleToolTip(const ZenTuple &tuple, const QString &name, const QString &semType, int mode,
                     bool quotedSetting);

/// The text of a control vector: the value (5 elements one per line, or
/// one element on the value's line), its size, the number of values in
/// all its tuples, the semantics and the vector dimension. `mode` as above.
QString VectorToolTip(const ZenValueContainer &value, const QString &name, const QString &semType,
                      int mode, bool quotedSetting);

#endif
