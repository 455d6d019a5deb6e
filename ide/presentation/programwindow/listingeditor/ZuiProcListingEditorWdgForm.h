//===- ZuiProcListingEditorWdgForm.h - The widgets of a listing editor -*- C++ -*-===//
//
// Top to bottom: the locked-procedure frame, the sub-thread banner, and
// the listing frame with the icon column, the text and the profiler column
// in a splitter, and the shared horizontal scroll bar.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDGFORM_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDGFORM_H

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;
class ZuiProcLineIconListView;
class ZuiProcLineProfilerListView;
class ZuiTextEdit;

class ZuiProcListingEditorWdgForm {
public:
  void SetupUi(QWidget *editor);
  void RetranslateUi(QWidget *editor);

  QVBoxLayout *verticalLayout = nullptr;
  QWidget *FrameLockedProc = nullptr;
  QVBoxLayout *FrameLockProcVerticalLayout = nullptr;
  QFrame *InnerFrameLockedProc = nullptr;
  QGridLayout *InnerFrameLockedProcGridLayout = nullptr;
  QLabel *LabelLockedProc = nullptr;
  QPushButton *ButtonPassword = nullptr;
  QLabel *LabelLockedProc2 = nullptr;
  QLabel *LabelLockedProcWarning = nullptr;
  QWidget *FrameSubthreadInfo = nullptr;
  QHBoxLayout *horizontalLayout_2 = nullptr;
  QLabel *SubthreadInfoLabel = nullptr;
  QToolButton *OpenThreadViewButton = nullptr;
  QToolButton *DispMainThreadButton = nullptr;
  QFrame *FrameListing = nullptr;
  QGridLayout *gridLayout = nullptr;
  ZuiProcLineIconListView *ProcIconLines = nullptr;
  QFrame *frame_2 = nullptr;
  QSplitter *ProcLineSplitter = nullptr;
  ZuiTextEdit *ProcLines = nullptr;
  ZuiProcLineProfilerListView *ProcProfilerLines = nullptr;
  QFrame *frame = nullptr;
  QScrollBar *horizontalScrollBar = nullptr;
};

#endif
