// Shows every gallery scene in the light and the dark theme and saves one
// PNG per scene and theme into the directory given as the only argument.
// Settings are kept in memory: the user's settings file is not touched.
#include "ZuiGalleryScenes.h"

#include "gui/ZuiGuiGlobals.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "themes/ZuiTheme.h"
#include "tools/ZuiSettle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

// A folder with a few pictures for the file dialog to list.
void FillImageDir(const QString &dir) {
  const char *const names[] = {"board.png", "bottle.tif", "fuses.bmp", "screws.jpg", "notes.txt"};
  for (const char *name : names) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(120, 140, 160));
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path)) {
      QFile file(path);
      file.open(QIODevice::WriteOnly);
    }
  }
}
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zephrel");
  if (argc != 2) {
    std::fprintf(stderr, "usage: zephrel_gallery <output directory>\n");
    return 1;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "zephrel_gallery: cannot create %s\n", argv[1]);
    return 2;
  }
  ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
  InitGuiGlobals();
  InitTheme("zarvik");
  QTemporaryDir images;
  FillImageDir(images.path());

  int failures = 0;
  for (const char *theme : {"light", "dark"}) {
    SetCurrentTheme(theme);
    for (const ZuiGalleryScene &scene : GalleryScenes()) {
      std::unique_ptr<QWidget> widget = scene.build(images.path());
      widget->move(40, 40);
      widget->show();
      widget->raise();
      widget->activateWindow();
      Settle(400);
      const QString file = QDir(outDir).filePath(QString("%1_%2.png").arg(scene.name, theme));
      if (!widget->grab().save(file)) {
        std::fprintf(stderr, "zephrel_gallery: cannot write %s\n", qPrintable(file));
        ++failures;
      } else {
        std::printf("%s\n", qPrintable(file));
      }
      widget->close();
    }
  }
  return failures ? 2 : 0;
}
