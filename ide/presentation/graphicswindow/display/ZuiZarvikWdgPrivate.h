//===- ZuiZarvikWdgPrivate.h - State of the display widget ------*- C++ -*-===//
//
// The library may report new content from any thread (a running program
// displays into the window from the execution thread). The callback only
// posts one queued TriggerUpdate; an atomic flag, not the GUI thread's
// timer, tells whether one is pending, so nothing of Qt is read off the
// GUI thread.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIZARVIKWDGPRIVATE_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIZARVIKWDGPRIVATE_H

#include "graphicswindow/editmodes/ZuiEditMode.h"
#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

#include "widgets/ZuiContainers.h"

#include "utilities/ZenTuple.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>

class ZuiGraphicsWnd;
class ZuiInfoLabel;
class ZuiToolOverlayList;
class ZuiZObjEntry;
class ZuiZarvikWdg;

class ZuiZarvikWdgPrivate : public QObject {
  Q_OBJECT

public:
  ZuiZarvikWdgPrivate(ZuiZarvikWdg *widget, ZuiGraphicsWnd *owner);
  ~ZuiZarvikWdgPrivate() override;

  /// The library's content-update callback; any thread.
  static Zerror ContentCallback(void *context);

  void DisplayEntry(ZuiZObjEntry *entry, bool incremental);
  bool DisplayToolOverlays(const ZuiToolOverlayList &groups);
  bool DisplaySelection(ZuiZObjEntry *entry);
  bool DisplayCenterMarker();

  ZuiZarvikWdg *q;
  ZuiGraphicsWnd *mOwner;
  ZenTuple mWindowHandle;
  Zlong mImageWidth = 0;
  Zlong mImageHeight = 0;
  QPointF mLastImagePos;
  bool mOddPartSize = false;
  bool mShowCenterMarker = false;
  bool mPositionOnClick = false;
  bool mInDrawMode = false;
  bool mPressInDrawMode = false;
  int mResizeMode = 0;
  bool mShowTextEntries = true;
  std::unique_ptr<ZuiObjGraphicsContext> mGcCopy;
  QPointer<ZuiZarvikWdg> mMagnifier;
  QPointer<ZuiInfoLabel> mInfoLabel;
  std::unique_ptr<SelectEditMode> mEditMode;
  int mButtonState = 0;
  bool mPaintSuppressed = false;
  QTimer mUpdateTimer;
  QElapsedTimer mSinceUpdate;
  std::atomic<bool> mUpdateQueued{false};
  int mRepaints = 0;

public Q_SLOTS:
  void TriggerUpdate();
};

#endif
