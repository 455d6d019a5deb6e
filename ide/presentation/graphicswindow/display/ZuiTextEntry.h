//===- ZuiTextEntry.h - A text in a graphics window's list ------*- C++ -*-===//
//
// Text output of a program or a tool: the seven inputs of disp_text after
// the window and the font that was current when the text was output, so
// that a redraw shows it at the same image position in the same font.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUITEXTENTRY_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUITEXTENTRY_H

#include "graphicswindow/display/ZuiZObjEntry.h"

#include "utilities/ZenTuple.h"

class ZuiTextEntry : public ZuiZObjEntry {
public:
  ZuiTextEntry(const ZenTuple &text, const ZenTuple &coordSystem, const ZenTuple &row,
               const ZenTuple &column, const ZenTuple &color, const ZenTuple &genParamNames,
               const ZenTuple &genParamValues, const ZenTuple &font,
               const ZuiObjGraphicsContext &context, int32_t index, int32_t kind = 0);

  bool IsDisplayable() const override { return true; }
  /// Nothing with `imagesOnly`. Parameter errors of disp_text are reported
  /// one lower, numbered as in the program's call, which has no window.
  void Display(const ZenTuple &window, bool imagesOnly) const override;
  bool IsText() const override { return true; }

  ZenTuple mText, mCoordSystem, mRow, mColumn, mColor, mGenParamNames, mGenParamValues, mFont;
};

#endif
