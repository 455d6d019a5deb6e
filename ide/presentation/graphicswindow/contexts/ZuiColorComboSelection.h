//===- ZuiColorComboSelection.h - A colour box's choice into a context -*- C++ -*-===//
//
// The colour combo boxes of the assistants and inspection dialogs hold the
// library's colour names and "colored n" entries; the chosen entry becomes
// the colour of a graphics context.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUICOLORCOMBOSELECTION_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUICOLORCOMBOSELECTION_H

class QComboBox;
class ZuiObjGraphicsContext;

/// "colored n" sets n colours; any other text is one colour name.
void ApplyColorComboSelection(QComboBox *combo, ZuiObjGraphicsContext *context);

#endif
