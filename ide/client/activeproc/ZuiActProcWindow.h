//===- ZuiActProcWindow.h - What the manager needs of a program window -*- C++ -*-===//
//
// The program window implements this; the active-procedure manager and the
// listing editor see program windows only through it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ACTIVEPROC_ZUIACTPROCWINDOW_H
#define ZEPH_IDE_CLIENT_ACTIVEPROC_ZUIACTPROCWINDOW_H

class QWidget;
class ZenExecInst;
class ZenProcCall;
class ZenProcedure;
class ZuiProcListingEditorWdg;

class ZuiActProcWindow {
public:
  virtual ~ZuiActProcWindow() = default;

  virtual QWidget *AsWidget() = 0;
  virtual ZenExecInst *GetExecInst() const = 0;
  /// The current listing editor (the editor of the current tab), or null.
  virtual ZuiProcListingEditorWdg *GetListingEditor() const = 0;
  /// The program-counter line that the current editor's line model shows:
  /// 0 or more, -1 for none, -2 when the editor has no line model.
  virtual int GetListingEditorPcLine() const = 0;
  virtual ZenProcedure *GetEditorProcedure() const = 0;
  virtual ZenProcCall *GetEditorProcCall() const = 0;
  /// Whether the current editor shows `procedure`.
  virtual bool IsEditorProcedure(ZenProcedure *procedure) const = 0;
  virtual bool IsProcInTab(ZenProcedure *procedure) const = 0;
  virtual ZuiProcListingEditorWdg *FindEditor(ZenProcedure *procedure) const = 0;
  virtual ZuiProcListingEditorWdg *GetOrCreateEditor(ZenProcedure *procedure) = 0;
  virtual void ShowProcCall(ZenProcedure *procedure, ZenProcCall *call, bool fourth,
                            int reason) = 0;
  virtual void SetEditorProcCall(ZenProcedure *procedure, ZenProcCall *call) = 0;
  /// The insert-cursor line of the current editor; -1 without editor.
  virtual int GetCurrentLine() const = 0;
  virtual void ScrollToPc(bool force) = 0;
  virtual void ScrollToLines(int first, int count, bool force) = 0;
  virtual void SelectLines(int first, bool clearFirst, int count) = 0;
  virtual void ClearSelection() = 0;
  virtual void ClearSelectionOf(ZenProcedure *procedure) = 0;
  virtual void UpdateProcExecIcons(int event) = 0;
};

#endif
