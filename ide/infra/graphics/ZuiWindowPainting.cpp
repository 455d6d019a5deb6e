#include "graphics/ZuiWindowPainting.h"

#include "gui/ZuiLibraryCall.h"

#include "utilities/library/ZenZarvikErrors.h"

#include <QImage>
#include <QPainter>

namespace {
// The dumped picture, wrapped without copying; valid while `dump` lives.
QImage WrapDump(const ZenTuple &window, ZuiLibraryOutputs &dump, bool raise) {
  ZenTuple interleaved(window);
  interleaved.Resize(1);
  interleaved.Append(ZenTuple("interleaved"));
  int err = CallLibraryOperator("dump_window_image", {}, {&interleaved}, &dump);
  if (err != Z_MSG_TRUE) {
    if (raise)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
    return QImage();
  }
  ZuiLibraryOutputs facts;
  err = CallLibraryOperator("get_image_pointer1", {dump.objects[0]}, {}, &facts);
  if (err != Z_MSG_TRUE) {
    if (raise)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
    return QImage();
  }
  auto *pixels = reinterpret_cast<const uchar *>(static_cast<intptr_t>(facts.control[0].GetL(0)));
  const Zlong rowBytes = facts.control[2].GetL(0);
  const Zlong height = facts.control[3].GetL(0);
  return QImage(pixels, static_cast<int>(rowBytes / 4), static_cast<int>(height),
                static_cast<int>(rowBytes), QImage::Format_ARGB32);
}
} // namespace

void PaintWindowImage(QPainter &painter, const ZenTuple &window) {
  ZuiLibraryOutputs dump;
  const QImage picture = WrapDump(window, dump, true);
  painter.drawImage(0, 0, picture);
}

QImage GrabWindowImage(const ZenTuple &window) {
  ZuiLibraryOutputs dump;
  return WrapDump(window, dump, false).copy();
}
