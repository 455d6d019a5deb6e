// A plain text edit that keeps a procedure's lines in step through
// ZuiProcSourceCode, as the listing editor does: it shows the body as
// text, feeds every change of its document to the synchronisation and
// keeps the editor state the synchronisation reads and writes.
#ifndef ZEPH_TESTS_IDE_PRESENTATION_LISTING_LISTING_HOST_H
#define ZEPH_TESTS_IDE_PRESENTATION_LISTING_LISTING_HOST_H

#include "listing/IQuerySourceCode.h"
#include "listing/ISourceCodeEditorState.h"
#include "listing/ZuiProcSourceCode.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

class ListingHost : public QPlainTextEdit, public IQuerySourceCode, public ISourceCodeEditorState {
public:
  explicit ListingHost(ZenProcedure *procedure) : source(procedure, this, this) {
    source.SetCheckConsistency(false);
    Show(procedure);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
              if (!syncGuard && !refilling)
                source.ApplyTextChange(position, removed, added);
            });
  }

  /// The body as text, one block per line.
  void Show(ZenProcedure *procedure) {
    refilling = true;
    QStringList texts;
    source.GetBlocks().clear();
    int position = 0, textLine = 0;
    for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
      ZenProcLine *line = procedure->GetLine(i);
      QString text = QString::fromStdString(line->GetText());
      int count = CountTextLines(text);
      source.GetBlocks().push_back(std::make_unique<ZuiEditorTextBlock>(
          position, text.size(), textLine, count, false, line));
      position += text.size() + 1;
      textLine += count;
      texts << text;
    }
    setPlainText(texts.join('\n'));
    refilling = false;
  }

  QString GetBlockText(const ZuiEditorTextBlock *block) override {
    return GetText(block->GetPos(), block->GetLength());
  }
  QString GetText(int position, int length) override {
    if (length < 1)
      return QString();
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    return text;
  }
  void MarkBlockForHighlight(ZuiEditorTextBlock *) override { ++highlights; }
  int GetBlockNumber(int position) override {
    QTextCursor cursor(document());
    cursor.setPosition(position);
    return cursor.blockNumber();
  }
  void ReportInconsistency(const QString &message) override { reports << message; }

  bool GetSyncGuard() const override { return syncGuard; }
  void SetSyncGuard(bool on) override { syncGuard = on; }
  ZuiCommand *GetPendingMacro() const override { return pending; }
  void SetPendingMacro(ZuiCommand *macro) override { pending = macro; }
  bool IsAutoIndenting() const override { return false; }
  int GetUndoTag1() const override { return tag1; }
  void SetUndoTag1(int tag) override { tag1 = tag; }
  int GetUndoTag2() const override { return textCursor().position(); }
  void LinesInserted(int block, int, int) override { inserted.push_back(block); }
  void LinesRemoved(int block, int, int) override { removed.push_back(block); }
  void ScheduleProfilerUpdate() override {}

  ZuiProcSourceCode source;
  bool syncGuard = false;
  bool refilling = false;
  ZuiCommand *pending = nullptr;
  int tag1 = -1;
  int highlights = 0;
  QStringList reports;
  std::vector<int> inserted, removed;
};

#endif
