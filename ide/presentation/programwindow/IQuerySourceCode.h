//===- IQuerySourceCode.h - Reading a listing editor's text -----*- C++ -*-===//
//
// How the source-code companion of a listing editor reads the text and
// reports that text and program lines disagree, without knowing the widget.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_IQUERYSOURCECODE_H
#define ZEPH_IDE_PROGRAMWINDOW_IQUERYSOURCECODE_H

#include <QString>

class ZuiEditorTextBlock;

class IQuerySourceCode {
public:
  virtual ~IQuerySourceCode() = default;
  /// The text of the block's character range.
  virtual QString GetBlockText(const ZuiEditorTextBlock *block) = 0;
  /// The text of a character range; line breaks come back as line feeds.
  virtual QString GetText(int position, int length) = 0;
  /// The block's formatting is redone with the next highlighting pass.
  virtual void MarkBlockForHighlight(ZuiEditorTextBlock *block) = 0;
  /// The document block that holds a character position.
  virtual int GetBlockNumber(int position) = 0;
  virtual void ReportInconsistency(const QString &message) = 0;
};

#endif
