//===- IQuerySourceCode.h - Reading a listing editor's text -----*- C++ -*-===//
//
// How the source-code companion reads the listing's text and reports that
// text and program lines disagree, without knowing the editor widget.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_IQUERYSOURCECODE_H
#define ZEPH_IDE_PRESENTATION_LISTING_IQUERYSOURCECODE_H

#include <QString>

class ZuiEditorTextBlock;

class IQuerySourceCode {
public:
  virtual ~IQuerySourceCode() = default;
  /// The text of the block's character range.
  virtual QString GetBlockText(const ZuiEditorTextBlock *block) = 0;
  /// A character range of the document, with line feeds between lines;
  /// empty for a length below 1.
  virtual QString GetText(int position, int length) = 0;
  /// Queues the block for the next highlighting pass.
  virtual void MarkBlockForHighlight(ZuiEditorTextBlock *block) = 0;
  /// The document block (text line) that holds the position.
  virtual int GetBlockNumber(int position) = 0;
  virtual void ReportInconsistency(const QString &message) = 0;
};

#endif
