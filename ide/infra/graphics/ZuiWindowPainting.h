//===- ZuiWindowPainting.h - Library window pictures into Qt ----*- C++ -*-===//
//
// The paint events of the widgets that show a library window draw its
// current picture through PaintWindowImage: the library dumps the window as
// interleaved blue, green, red, alpha bytes, which Qt draws without a copy.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICS_ZUIWINDOWPAINTING_H
#define ZEPH_IDE_GRAPHICS_ZUIWINDOWPAINTING_H

class QImage;
class QPainter;
class ZenTuple;

/// Draws the window's picture with its top-left corner at (0, 0). Library
/// failures raise the engine's library error (21012); nothing is drawn.
void PaintWindowImage(QPainter &painter, const ZenTuple &window);

/// A deep copy of the window's picture (tests, screenshots, previews); a
/// null image when the library refuses.
QImage GrabWindowImage(const ZenTuple &window);

#endif
