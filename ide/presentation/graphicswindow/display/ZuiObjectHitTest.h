//===- ZuiObjectHitTest.h - Does a click hit a displayed object -*- C++ -*-===//
//
// A click picks an object when it lies on it: inside a region or an image's
// domain, or on a contour, within a tolerance in image pixels per direction
// (the click tolerance is a few screen pixels, so it shrinks with the zoom).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIOBJECTHITTEST_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIOBJECTHITTEST_H

class ZenZobject;

bool HitTestObject(const ZenZobject &object, double row, double column, double rowTolerance,
                   double columnTolerance);

#endif
