//===- ZuiIconicConvert.h - Pictures of iconic objects ----------*- C++ -*-===//
//
// Lists and small views show iconic objects as pictures: the library draws
// them into a hidden window of the wanted size, whose pixels are copied
// into a QImage. Images are shown whole; regions and contours are framed
// to fill a square picture, white on black, or in six colours when there
// are several. One converter is kept per view: its window is reused.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICS_ZUIICONICCONVERT_H
#define ZEPH_IDE_GRAPHICS_ZUIICONICCONVERT_H

#include "utilities/ZenTuple.h"

#include <QImage>

class ZenZobject;

class ZuiIconicConvert {
public:
  ZuiIconicConvert();
  ~ZuiIconicConvert();
  ZuiIconicConvert(const ZuiIconicConvert &) = delete;
  ZuiIconicConvert &operator=(const ZuiIconicConvert &) = delete;

  /// A null image for a size below 1; else the value drawn at that size.
  QImage ToImage(const ZenZobject &value, int width, int height, double scale, bool fullDomain);
  /// The picture's pixel size: scaled, and the width a multiple of 4 (the
  /// height follows to keep the aspect ratio).
  void SetSize(int width, int height, double scale);
  /// The value drawn at the current size; a null image on any failure.
  QImage Render(const ZenZobject &value, bool fullDomain);
  void ClearWindow();

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  bool IsWindowOpen() const;

private:
  QImage RenderOrThrow(const ZenZobject &value, bool fullDomain);
  void OpenWindow();

  int mWidth = 64;
  int mHeight = 64;
  double mScale = 1.0;
  ZenTuple mWindow;
};

#endif
