#include "core/tuple_record.h"

#include <cstring>

namespace zarvik {

void ResetTupleRecord(Zctuple* t) {
  std::memset(t, 0, sizeof *t);
  t->elem = t;
}

void MarkTupleNotProduced(Zctuple* t) {
  ResetTupleRecord(t);
  t->capacity = Z_CAPACITY_NOT_PRODUCED;
}

void MoveTupleRecord(Zctuple* dst, Zctuple* src) {
  std::memcpy(dst, src, sizeof *dst);
  if (dst->capacity == 0 || dst->capacity == Z_CAPACITY_NOT_PRODUCED) dst->elem = dst;
  ResetTupleRecord(src);
}

}  // namespace zarvik
