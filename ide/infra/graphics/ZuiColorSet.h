//===- ZuiColorSet.h - The library's display colours for Qt -----*- C++ -*-===//
//
// The colours the vision library offers for drawing into its windows, each
// with a Qt colour and a small icon, asked of a hidden library window; the
// "colored n" entries stand for drawing with n alternating colours. Colour
// combo boxes and the visualisation editor fill themselves from it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICS_ZUICOLORSET_H
#define ZEPH_IDE_GRAPHICS_ZUICOLORSET_H

#include <QColor>
#include <QIcon>

#include <list>
#include <map>
#include <string>
#include <vector>

struct ZuiColorSet {
  std::list<std::string> names;
  std::map<std::string, QColor> colors;
  std::map<std::string, QIcon> icons;

  /// The icon of the name; a name without one gets a null icon stored.
  QIcon GetIcon(const std::string &name);
};

/// The colours of the library, the "colored n" entries first when asked;
/// the look-up tables of the same probe window when asked.
ZuiColorSet BuildColorSet(bool withColored, std::vector<std::string> *lookUpTables = nullptr);
/// The region shapes the library can display, in its order.
std::vector<std::string> QueryDisplayShapes();
/// A square icon filled with the opaque colour.
QIcon FilledColorIcon(const QColor &color, int size);
/// The circle icons of 3, 6 and 12 colours; a white square for others.
QIcon GetColoredIcon(int n);
/// The preferred name unless it is excluded or its colour is used, else the
/// first free name of the set, else "blue".
std::string PickUnusedColorName(const ZuiColorSet &set, const std::list<std::string> &excluded,
                                const std::list<QColor> &usedColors,
                                const std::string &preferred);

#endif
