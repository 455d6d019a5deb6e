//===- ZuiDefaultItemEditorFactory.h - Editors of item-view cells -*- C++ -*-===//
//
// Text cells of every item view get a left-to-right line editor, whatever
// the layout direction of the surrounding window.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIDEFAULTITEMEDITORFACTORY_H
#define ZEPH_IDE_GUI_ZUIDEFAULTITEMEDITORFACTORY_H

#include <QItemEditorFactory>

class ZuiDefaultItemEditorFactory : public QItemEditorFactory {
public:
  QWidget *createEditor(int userType, QWidget *parent) const override;
};

#endif
