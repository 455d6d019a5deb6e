// Record-level helpers of the call machinery: they work on the 48-byte
// tuple record itself, never on its elements.
#ifndef ZARVIK_CORE_TUPLE_RECORD_H
#define ZARVIK_CORE_TUPLE_RECORD_H

#include <zarvik/ztypes.h>

namespace zarvik {

// An empty, reset tuple (holds nothing to release).
void ResetTupleRecord(Zctuple* t);
// The "not produced" marker: empty, with the all-ones capacity word.
void MarkTupleNotProduced(Zctuple* t);
inline bool TupleNotProduced(const Zctuple& t) { return t.capacity == Z_CAPACITY_NOT_PRODUCED; }
// Moves src's contents into dst (which must hold nothing) and resets src;
// an inline element keeps pointing at its own record.
void MoveTupleRecord(Zctuple* dst, Zctuple* src);

}  // namespace zarvik

#endif
