//===- ZuiGalleryScenes.h - The scenes of the gallery program ---*- C++ -*-===//
//
// Each scene builds a top-level widget showing one part of the shared user
// interface in the current theme; the caller shows and photographs it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TOOLS_GALLERY_ZUIGALLERYSCENES_H
#define ZEPH_IDE_TOOLS_GALLERY_ZUIGALLERYSCENES_H

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

struct ZuiGalleryScene {
  QString name;
  std::function<std::unique_ptr<QWidget>(const QString &imageDir)> build;
};

/// The message dialog, a message box, the image file dialog, a widget set
/// a graphics window with an image and coloured regions, the listing of
/// an example program and a listing with an invalid line.
std::vector<ZuiGalleryScene> GalleryScenes();
std::unique_ptr<QWidget> ListingScene(const QString &imageDir);
/// The listing with an invalid line and the tool tip that explains it.
std::unique_ptr<QWidget> ListingErrorScene(const QString &imageDir);

/// A graphics window showing an image and regions in twelve colours.
std::unique_ptr<QWidget> GraphicsWindowScene(const QString &imageDir);

#endif
