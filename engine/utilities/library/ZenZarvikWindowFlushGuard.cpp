#include "utilities/library/ZenZarvik.h"

#include "utilities/ZenTuple.h"

#include <zarvik/zarvik.h>
#include <zarvik/zoperators.h>

namespace {
const char kFlushGraphic[] = "flush_graphic";
} // namespace

ZenZarvik::WindowFlushGuard::WindowFlushGuard(const ZenTuple &window, bool flushGraphic,
                                              bool flushAtEnd)
    : m_window(std::make_unique<ZenTuple>(window)), m_flushGraphic(flushGraphic),
      m_flushAtEnd(flushAtEnd), m_previous(std::make_unique<ZenTuple>()) {
  const ZenTuple name(kFlushGraphic);
  GetSystem(name, *m_previous);
  SetSystem(name, ZenTuple(flushGraphic ? "true" : "false"));
}

ZenZarvik::WindowFlushGuard::~WindowFlushGuard() {
  if (m_flushGraphic && m_flushAtEnd) {
    const int op = ZFindProcNumber("flush_buffer");
    if (op >= 0) {
      Zctuple in[1];
      in[0] = *m_window;
      T_call_zarvik_by_id(op, nullptr, nullptr, in, nullptr);
    }
  }
  SetSystem(ZenTuple(kFlushGraphic), *m_previous);
}
