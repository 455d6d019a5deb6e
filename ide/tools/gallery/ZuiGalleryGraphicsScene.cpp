// A graphics window showing a synthetic board image with its bright parts
// segmented and displayed as regions in twelve colours.
#include "ZuiGalleryScenes.h"

#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiLibraryCall.h"

#include <zarvik/zobject.h>

#include <QImage>
#include <QPainter>

namespace {
// A gray board with bright parts: disks, bars and a ring.
QImage BoardPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_Grayscale8);
  QPainter painter(&picture);
  QLinearGradient ramp(0, 0, width, height);
  ramp.setColorAt(0, QColor(40, 40, 40));
  ramp.setColorAt(1, QColor(110, 110, 110));
  painter.fillRect(picture.rect(), ramp);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 230, 230));
  for (int i = 0; i < 6; ++i)
    painter.drawEllipse(QPointF(60 + i * 75, 80 + (i % 2) * 30), 22 + i * 2, 22 + i * 2);
  for (int i = 0; i < 5; ++i)
    painter.drawRect(50 + i * 90, 200, 50, 20 + i * 12);
  painter.setPen(QPen(QColor(220, 220, 220), 12));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(width - 90, height - 70), 50, 40);
  return picture;
}

Zkey PictureToImage(const QImage &picture) {
  // The library wants rows without padding.
  QByteArray bytes;
  for (int row = 0; row < picture.height(); ++row)
    bytes.append(reinterpret_cast<const char *>(picture.constScanLine(row)), picture.width());
  const ZenTuple type("byte"), width = IntTuple(picture.width()), height = IntTuple(picture.height()),
                 pointer = IntTuple(static_cast<Zlong>(reinterpret_cast<intptr_t>(bytes.constData())));
  ZuiLibraryOutputs out;
  CallLibraryOperatorOrThrow("gen_image1", {}, {&type, &width, &height, &pointer}, &out);
  return out.TakeObject();
}
} // namespace

std::unique_ptr<QWidget> GraphicsWindowScene(const QString &) {
  auto window = std::make_unique<ZuiGraphicsWnd>("black", "GalleryGraphicsWindow");
  window->resize(660, 520);
  window->UpdateActiveState(true, true);
  const Zkey image = PictureToImage(BoardPicture(512, 384));
  const ZenTuple low = RealTuple(150), high = RealTuple(255);
  ZuiLibraryOutputs bright, parts;
  CallLibraryOperatorOrThrow("threshold", {image}, {&low, &high}, &bright);
  CallLibraryOperatorOrThrow("connection", {bright.objects[0]}, {}, &parts);
  window->DisplayObject(image, "Board", nullptr, true, false, false);
  ZuiGraphicsContext regions(window->GetGraphicsContext());
  regions.SetColored(12, true);
  regions.SetDraw("margin");
  regions.SetLineWidth(3);
  window->DisplayObject(parts.objects[0], "Parts", &regions, true, false, false);
  clear_obj(image);
  return window;
}
