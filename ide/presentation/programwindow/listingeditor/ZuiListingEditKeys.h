//===- ZuiListingEditKeys.h - Edit keys of a listing go to program lines -*- C++ -*-===//
//
// The standard copy, cut and paste keys of a listing's text act on program
// lines (the editor's clipboard slots, with the program's own clipboard
// payload), undo and redo on the main undo stack, instead of the text
// view's own plain-text handling.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUILISTINGEDITKEYS_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUILISTINGEDITKEYS_H

#include <QObject>

class ZuiProcListingEditorWdg;

class ZuiListingEditKeys : public QObject {
  Q_OBJECT
public:
  /// Watches the editor's text view.
  explicit ZuiListingEditKeys(ZuiProcListingEditorWdg *editor);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  ZuiProcListingEditorWdg *editor;
};

#endif
