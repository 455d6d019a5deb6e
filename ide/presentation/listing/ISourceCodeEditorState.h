//===- ISourceCodeEditorState.h - What synchronisation keeps in the editor -*- C++ -*-===//
//
// The listing editor's state that the source-code synchronisation reads
// and writes: the guard that tells its own text changes from the user's,
// the undo macro it is filling, the undo cursor positions around an edit,
// and the columns that follow inserted and removed lines.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ISOURCECODEEDITORSTATE_H
#define ZEPH_IDE_PRESENTATION_LISTING_ISOURCECODEEDITORSTATE_H

class ZuiCommand;

class ISourceCodeEditorState {
public:
  virtual ~ISourceCodeEditorState() = default;
  virtual bool GetSyncGuard() const = 0;
  virtual void SetSyncGuard(bool on) = 0;
  /// The macro an editing operation of the editor is filling; null when
  /// none.
  virtual ZuiCommand *GetPendingMacro() const = 0;
  virtual void SetPendingMacro(ZuiCommand *macro) = 0;
  virtual bool IsAutoIndenting() const = 0;
  /// Text-cursor positions before and after the edit.
  virtual int GetUndoTag1() const = 0;
  virtual void SetUndoTag1(int tag) = 0;
  virtual int GetUndoTag2() const = 0;
  /// The icon and profiler columns follow the lines.
  virtual void LinesInserted(int block, int firstLine, int lineCount) = 0;
  virtual void LinesRemoved(int block, int firstLine, int lineCount) = 0;
  /// Refreshes the profiler column a little later.
  virtual void ScheduleProfilerUpdate() = 0;
};

#endif
