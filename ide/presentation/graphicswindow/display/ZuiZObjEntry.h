//===- ZuiZObjEntry.h - One entry of a graphics window's list ---*- C++ -*-===//
//
// A displayed iconic object with the display parameters it was shown with.
// A graphics window keeps no pixels: it redraws its entries whenever the
// view changes, each with its own context.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIZOBJENTRY_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIZOBJENTRY_H

#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

#include "utilities/ZenZobject.h"

#include <string>

class ZenTuple;

class ZuiZObjEntry {
public:
  /// An entry of the list; the part entry and tool overlays pass kinds 1 to
  /// 3 (3: never picked by a click).
  ZuiZObjEntry(Zkey object, const std::string &name, const ZuiObjGraphicsContext &context,
               int32_t index, int32_t kind = 0);
  ZuiZObjEntry();
  virtual ~ZuiZObjEntry();
  ZuiZObjEntry(const ZuiZObjEntry &) = delete;
  ZuiZObjEntry &operator=(const ZuiZObjEntry &) = delete;

  /// An object is held and it is not empty.
  virtual bool IsDisplayable() const;
  /// Draws the entry into the library window; library errors raise 21012.
  virtual void Display(const ZenTuple &window, bool imagesOnly) const;
  virtual bool IsText() const { return false; }

  /// The value holds images whose pixel type is not a vector field.
  bool HoldsDisplayableImage() const;

  ZenZobject mObject{true};
  /// The source's objects were views of one image (the entry's own copy
  /// no longer shares their pixels, so this is decided at creation).
  bool mViewsOfOneImage = false;
  std::string mName;
  ZuiObjGraphicsContext mContext;
  int32_t mIndex = 0;
  int32_t mKind = 0;
};

/// Whether a value holds images only, none of them a vector field.
bool IsDisplayableImage(const ZenZobject &value);

#endif
