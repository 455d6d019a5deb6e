//===- ZuiRowResizeChunks.h - Fitting row heights ten rows at a time -*- C++ -*-===//
//
// Tables whose rows may span several lines fit their heights in chunks,
// one chunk per posted event, so the event loop runs in between: first the
// rows from the first visible one to the end, then those above it from the
// top. Every row is fitted once.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_WIDGETS_ZUIROWRESIZECHUNKS_H
#define ZEPH_IDE_WIDGETS_ZUIROWRESIZECHUNKS_H

#include <utility>

class QObject;
class QTableView;

class ZuiRowResizeChunks {
public:
  static constexpr int ChunkSize = 10;
  using Range = std::pair<int, int>; ///< rows [first, second)

  /// The first chunk, starting at the first visible row of `count` rows.
  Range Begin(int firstVisible, int count);
  /// The next chunk; empty once every row had its turn.
  Range Next();
  bool HasMore() const { return budget > 0; }

  /// Begin or Next on a view: fits the chunk's rows and answers whether
  /// another event should follow.
  bool StartOn(QTableView *view);
  bool ContinueOn(QTableView *view);

  /// The owner's event types: start posts continue events to the owner
  /// until every row is fitted.
  static constexpr int StartEvent = 1001;
  static constexpr int ContinueEvent = 1002;
  static void PostStart(QObject *owner);
  /// Handles a start or continue event; false for other types.
  bool HandleEvent(QObject *owner, QTableView *view, int type);

private:
  Range Advance(int begin, int end);

  int firstRow = -1;
  int nextRow = -1;
  int budget = 0;
  int count = 0;
};

#endif
