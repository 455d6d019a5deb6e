//===- ZuiGraphicsWnd.h - The IDE's graphics window -------------*- C++ -*-===//
//
// A main window around one display widget: it keeps the display list of
// the objects shown, its own graphics context, the tool bars with the edit
// modes, image sizes and resize behaviour, and the "active" lamp. The main
// window decides which graphics window is active and puts it into its
// docking frame; the window itself only shows and publishes its state.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWND_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWND_H

#include "graphicswindow/contexts/ZuiGraphicsContext.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiToolOverlay.h"
#include "graphicswindow/display/ZuiZObjEntry.h"

#include "infra/ZbPtrList.h"
#include "infra/notify/ZbSubscriber.h"
#include "windows/ZuiCanvasWindow.h"

#include <QMainWindow>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QColor;
class QComboBox;
class QMenu;
class QCursor;
class QKeyEvent;
class QSpinBox;
class QToolBar;
class QToolButton;
class ZenVariableInst;
class ZuiRoiCollection;
class ZuiTextEntry;
class ZbChangeContext;
class ZuiZarvikWdg;
class ZuiZarvikWdgPrivate;

/// The pixel information at a mouse position.
struct ZuiPixelInfo {
  bool valid = false;
  QPointF position;              ///< x column, y row
  ZuiZObjEntry *entry = nullptr; ///< the image entry there, or null
  int32_t channels = 0;
  ZenTuple types;  ///< pixel-type code per channel
  ZenTuple values; ///< gray value per channel
};

/// The pixel values of a record, at most `maximum` of them.
void FormatPixelValueText(const ZuiPixelInfo &info, std::string &out, Zlong maximum);

class ZuiGraphicsWnd : public QMainWindow, public ZuiCanvasWindow {
  Q_OBJECT

public:
  /// `name` is the library colour of the window's background; the instance
  /// name keys the window's own settings.
  ZuiGraphicsWnd(const char *name, const QString &instanceName, QWidget *parent = nullptr);
  ~ZuiGraphicsWnd() override;

  ZuiZarvikWdg *GetZarvikWdg() const { return mZarvikWdg; }
  ZenTuple GetWindowHandle() const;
  ZuiGraphicsContext &GetGraphicsContext() { return mGc; }
  const ZuiGraphicsContext &GetGraphicsContext() const { return mGc; }
  bool IsDebugWindow() const { return mIsDebugWindow; }
  void SetDebugWindow(bool debug);
  QAction *FindAction(const QString &objectName) const;

  // Form, modes, title, lamp ---------------------------------------------------
  void SetEditModeAction(QAction *action);
  void SetResizeMode(int mode);
  int GetResizeMode() const;
  void SetImageSizeToolButtonAction(QAction *action);
  void SetWindowSizeToolButtonAction(QAction *action);
  void UpdateWindowTitle();
  void UpdateActiveState(bool active, bool force);
  void SetFloating(bool floating);
  /// Publishes a change of this window on the graphics-window publisher.
  void NotifyChange(int code);
  /// Shows the cursor on the window's canvas item (on the canvas only).
  void SetCanvasCursor(const QCursor &cursor);

  // Interactive drawing (ZuiGraphicsWndDrawMode.cpp) ---------------------------
  /// While a library operator waits for the user here: the window keeps
  /// its size, its tool bars are off and its display passes the input to
  /// the library only. Emits InDrawModeSignal.
  void SetInDrawMode(bool on);
  /// Cancels a drawing operator waiting here (Escape in the main window);
  /// the operator returns and its caller leaves the drawing mode.
  void StopInteractiveDrawing();

  // Mouse, keys and selection (ZuiGraphicsWndPointer.cpp) ----------------------
  /// The mouse position in image coordinates (x column, y row); with
  /// `unproject` in the 3D plot the image point under it.
  QPointF GetMousePosition(bool unproject = false);
  void SetMouseImagePosition(const QPointF &position, bool pin);
  void MoveMouseImagePosition(double rows, double columns, bool pin);
  void UpdateMousePosition(bool pin);
  const ZuiPixelInfo &GetPixelInfo();
  ZuiPixelInfo ComputePixelInfo(const QPointF &position, bool unproject);
  void SelectAtPosition(const QPointF &position, Qt::KeyboardModifiers modifiers);
  bool TrackRoiMouse(const QPointF &position, bool buttonHeld);
  void FinishSelectAtPosition(bool dragged, const QPointF &position);
  void CycleSelectAt(const QPointF &position);
  void KeyPressInSelectMode(QKeyEvent *event);
  void KeyReleaseInSelectMode(QKeyEvent *event);
  bool IsSpaceHeld() const { return mSpacePressPos != QPoint(-1, -1); }
  /// Hit-test tolerance in image pixels: 5 screen pixels at the zoom.
  double RowTolerance() const;
  double ColumnTolerance() const;
  /// The user's preferences of a running program (dev_set_preferences).
  bool IsMouseWheelEnabled() const;
  bool IsToolTipEnabled() const;
  ZuiZObjEntry *GetSelectedFromEntry() const { return mSelectedFromEntry; }
  Zlong GetSelectedObjectIndex() const { return mSelectedObjectIndex; }
  const ZuiZObjEntry &GetSelectedEntry() const { return mSelectedEntry; }

  // Displaying and clearing objects -----------------------------------------------
  void DisplayObject(Zkey object, const std::string &name, const ZuiObjGraphicsContext *context,
                     bool update, bool clearFirst, bool keepOnlyImage);
  void DisplayVariable(ZenVariableInst *variable, bool clearFirst, bool keepOnlyImage);
  /// Shows an iconic variable's value as the part entry, over the display
  /// list and in place of the previous one: the result of a line the user
  /// executes by hand.
  void DisplayVariableSelection(ZenVariableInst *variable);
  /// A user's request to show an object here (mode 0: as a whole, 1: as
  /// the part entry): the window becomes active and its buffer is flushed
  /// afterwards, also when the display throws.
  void ShowObjectOnRequest(Zkey object, const std::string &name, int mode);
  void ClearDisplay();
  void ClearIfUpdating();
  void ApplyGraphicsContext(const ZuiGraphicsContext &context, bool alsoLastEntry);
  void ResetSelection(bool notify);
  void ClearDisplayList();
  void SetUpdateAndRedraw(int code, bool update, ZuiZObjEntry *entry, bool changesOnly);
  void Redraw();
  ZuiZObjEntry *GetReferenceEntry(bool displayableImageOnly) const;
  ZuiZObjEntry *GetLastEntry(bool preferPartEntry) const;
  ZuiZObjEntry *FindEntryOfObject(const void *tool, uint32_t classMask) const;

  // Text, part entry and tool overlays -----------------------------------------
  void DisplayText(const ZenTuple &text, const ZenTuple &coordSystem, const ZenTuple &row,
                   const ZenTuple &column, const ZenTuple &color, const ZenTuple &genParamNames,
                   const ZenTuple &genParamValues, const ZuiObjGraphicsContext *gc);
  void DisplayObjectPart(Zkey object, const std::string &name);
  bool SetToolOverlay(const void *tool, Zkey object, const std::string &name,
                      const ZuiObjGraphicsContext &gc, int32_t kind, bool redraw);
  ZuiTextEntry *AddToolOverlayText(const void *tool, const ZenTuple &text, const ZenTuple &row,
                                   const ZenTuple &column, const std::string &name,
                                   const ZuiObjGraphicsContext &gc, int32_t kind, bool redraw);
  bool ReplaceToolOverlay(const void *tool, Zkey object, const std::string &name,
                          const ZuiObjGraphicsContext &gc, int32_t kind, bool redraw);
  bool ClearToolOverlay(const void *tool, bool redraw);
  void RemoveToolOverlay(const void *tool);
  ZuiZObjEntry *FindImageEntryAt(Zlong row, Zlong column, bool displayableOnly) const;

  // Code generation (ZuiGraphicsWndCodeGen.cpp) --------------------------------
  // Lines go into the active procedure at its current line, each insertion
  // one undo step. The callers that record interactions check first that
  // they are recorded.
  /// Inserts a program line calling `op`; a non-empty `text` becomes
  /// parameter 0 of `group`.
  void InsertGeneratedCodeLine(const std::string &op, int group, const std::string &text);
  /// Inserts "set_window_param (<this window>, <name>, '<value>')".
  void InsertSetWindowParamLine(int group, const std::string &name, const std::string &value);
  /// Inserts the lines in order as one undo step; nothing for none.
  void InsertGeneratedCodeLines(const ZuiGeneratedLines &lines);
  /// The block of settings lines between two comments; `flags`: 1 the
  /// reset parameters, 2 the graphics context, 4 the image part and the
  /// display list, 8 the window extents. Nothing for 0 or without an
  /// active procedure.
  void GenGraphicsContextCode(int flags);
  /// Appends the lines that show `name` (with index > 0 one object of it,
  /// with channel > 0 one channel).
  void GenDisplayCode(ZuiGeneratedLines &lines, const std::string &name, Zlong channel,
                      Zlong index) const;
  /// Inserts the dev_open_window line that opens a window like this one.
  void GenOpenWindowCode(Zlong row, Zlong column, Zlong width, Zlong height,
                         const std::string &background);
  void GenSetPartCode(ZuiGeneratedLines &lines) const;
  void GenWindowExtentsCode(ZuiGeneratedLines &lines) const;
  void GenContextSettingsCode(ZuiGeneratedLines &lines, const ZuiGraphicsContext &context) const;
  void GenDisplayListCode(ZuiGeneratedLines &lines) const;
  /// Where the window's frame stands: its sub window's position, else its
  /// own (the top-level window's while it floats or lives in the canvas).
  QPoint GetFramePosition() const;

  // 3D plot mode and controls (ZuiGraphicsWnd3d.cpp) -------------------------
  /// Sets a paint mode on the window and in the contexts; the library's code.
  int SetPaint(const std::string &mode);
  /// Sets a whole set_paint tuple; the library's code.
  int SetPaintFromContext(const ZenTuple &paint, bool noSync);
  /// A program's set_window_param on this window; the 3D-plot parameters
  /// go into the contexts.
  int ApplyPlotParams(const ZenTuple &names, const ZenTuple &values);
  void ApplyContextToLastEntry();
  void Sync3dControls();
  void Apply3dControls();
  bool Is3dMode() const { return mGc.mPaintMode == "3d_plot"; }
  /// Tests stand in for a renderer the library does not have.
  void SetOpenGlAvailable(bool available) { mOpenGl = available; }

  // Display parameters (ZuiGraphicsWndVisSettings.cpp) -------------------------
  // Each sets the parameter on the library window, then in the default
  // context, in mGc and, with `applyToCurrent`, in the newest entry's
  // context; publishes its change code and records its program line. The
  // library's code; on failure nothing else changes.
  int SetColored(Zlong colored, bool applyToCurrent);
  int SetColor(const ZenTuple &colors, bool applyToCurrent);
  int SetColorFromList(const ZenTuple &colors, bool applyToCurrent);
  int SetLineWidth(Zlong width, bool applyToCurrent);
  int SetDraw(const std::string &mode, bool applyToCurrent);
  int SetContourStyle(const std::string &style, bool applyToCurrent);
  int SetShape(const std::string &shape, bool applyToCurrent);
  int SetLut(const std::string &lut);
  int SetPixelGrid(bool on, bool applyToCurrent);
  int SetPixelGridColor(const QColor &color, bool applyToCurrent);
  /// Writes the window's picture to `fileName` with the library's image
  /// `device` ("png best", "tiff", ...); the library's code.
  int DumpWindowToFile(const QString &fileName, const char *device);
  /// The display widget's part; 1 without a display widget.
  int SetPart(Zlong row1, Zlong column1, Zlong row2, Zlong column2);
  /// The window's and the default context become copies of `context`.
  void SetGraphicsContextAndDefault(const ZuiGraphicsContext &context, bool applyToCurrent);

  // ROI tool (ZuiGraphicsWndRoi.cpp) -------------------------------------------
  /// The collection edited in this window, or null.
  ZuiRoiCollection *GetRoiTool() const { return mRoiTool; }
  /// Makes the collection the one edited here (null: none).
  void AttachRoiCollection(ZuiRoiCollection *collection);
  void UpdateDrawRoiAction();
  QMenu *GetDrawRoiMenu() const;

  // Sizes (ZuiGraphicsWndSizes.cpp) -------------------------------------------
  /// The same zoom in both directions; recorded as dev_set_part.
  void SetImageZoomFactor(double factor);
  /// The window resized to show the image at `percent`.
  void SetWindowSizePercent(Zlong percent);
  /// Moves and resizes the window's display (-1 keeps a value, zoom 0
  /// keeps the zoom); it stays on a screen and keeps its minimum width.
  void SetWindowExtents(Zlong row, Zlong column, Zlong width, Zlong height, double zoom);

  // Life on the canvas (ZuiGraphicsWndCanvas.cpp) ------------------------------
  void ShowToolbars(bool show) override;
  QRect GetDisplayGeometry() const override;
  void SetWindowExtents(int x, int y, int width, int height) override;
  bool HasCanvasPosition() const override { return mHasCanvasPosition; }
  QPointF GetCanvasPosition() const override { return mCanvasPosition; }
  void SetCanvasPosition(const QPointF &position) override;
  bool IsInCanvas() const override { return mInCanvas; }
  void SetInCanvas(bool inCanvas) override { mInCanvas = inCanvas; }
  QString GetUniqueName() const override { return mUniqueName; }
  void SetUniqueName(const QString &name) override { mUniqueName = name; }
  void ShowContextMenu() override;
  void HandleKeyPress(QKeyEvent *event) override;
  void HandleKeyRelease(QKeyEvent *event) override;

  size_t DisplayListSize() const { return mDisplayList.size(); }
  const ZbPtrList<ZuiZObjEntry> &GetDisplayList() const { return mDisplayList; }
  Zlong GetImageWidth() const { return mImageWidth; }
  Zlong GetImageHeight() const { return mImageHeight; }
  /// `dev_set_part` keeps its part over exactly one new image size.
  void SetResetPartOnNewSize(bool reset) { mResetPartOnNewSize = reset; }

public Q_SLOTS:
  void ClearSlot();
  void ActivateSlot();
  void SelectSlot();
  void MoveSlot();
  void MagnifySlot();
  void ZoomInSlot();
  void ZoomOutSlot();
  void ImageSizeFitWindowSlot();
  void ImageSize400Slot();
  void ImageSize200Slot();
  void ImageSize100Slot();
  void ImageSize50Slot();
  void ImageSize25Slot();
  void ImageSize10Slot();
  void ImageSizeDoubleSlot();
  void ImageSizeHalfSlot();
  void ImageSizeAspectSlot();
  void ZoomInImageSlot();
  void ZoomOutImageSlot();
  void WindowSize400Slot();
  void WindowSize200Slot();
  void WindowSize100Slot();
  void WindowSize50Slot();
  void WindowSize25Slot();
  void WindowSize10Slot();
  void WindowSizeDoubleSlot();
  void WindowSizeHalfSlot();
  void WindowSizeAspectSlot();
  void Toggle3dModeSlot();
  void Adapt3dModeSlot();
  void Adapt3dModeQualitySlot();
  void Adapt3dModeAxesSlot();
  void Adapt3dModeGridSlot();
  void ShowDrawRoiMenuSlot();
  void TriggeredDrawRoiMenuSlot(QAction *action);
  void ResizeModeKeepPartSlot() { SetResizeMode(0); }
  void ResizeModeKeepAspectSlot() { SetResizeMode(1); }
  void ResizeModeKeepZoomSlot() { SetResizeMode(2); }
  void OnFloatingToggled(bool floating) { SetFloating(floating); }
  void KeyPressedReleaseSlot(QKeyEvent *event);
  void DeleteSlot();

Q_SIGNALS:
  void ActivateRequested(ZuiGraphicsWnd *window);
  void InDrawModeSignal(bool on);

protected:
  /// A window closed while interactions are recorded leaves a
  /// dev_close_window line.
  void closeEvent(QCloseEvent *event) override;

private:
  friend class ZuiZarvikWdg;
  friend class ZuiZarvikWdgPrivate;
  class Form;
  void BuildForm();
  void ImageSizeBy(QAction *action, double factor);
  void WindowSizeBy(const char *action, Zlong percent);
  void ImageSizeScaleBy(const char *action, double factor);
  void ScaleWindowBy(const char *action, Zlong percent);
  void RecordSetPart();
  void Adapt3dFlag(bool axes);
  void OnRoiCollectionChange(ZbChangeContext *context);
  int ApplyDisplayParameter(const char *op, const ZenTuple &value, const ZenTuple *second,
                            bool applyToCurrent, const std::function<void(ZuiObjGraphicsContext &)> &change,
                            int code, const char *lineOp, const std::string &lineText);
  void RecordWindowExtents();
  ZuiGeneratedLine SetWindowParamLine(int group, const std::string &name,
                                      const std::string &value) const;
  void EraseTransientEntries();
  void TrimDisplayList();
  /// Removes an entry of the display list (never the reference image).
  void RemoveEntry(ZuiZObjEntry *entry);
  bool TrySelectInEntry(ZuiZObjEntry *entry, Zlong first);

  std::unique_ptr<Form> mUi;
  QString mInstanceName;
  ZuiZarvikWdg *mZarvikWdg = nullptr;
  QToolButton *mZoomInToolButton = nullptr;
  QToolButton *mImageSizeToolButton = nullptr;
  QToolButton *mWindowSizeToolButton = nullptr;
  QToolButton *mDrawRoiToolButton = nullptr;
  ZuiRoiCollection *mRoiTool = nullptr;
  ZbSubscriber mRoiSubscriber;
  bool mResetPartOnNewSize = true;
  Zlong mImageWidth = 0;
  Zlong mImageHeight = 0;
  bool mFullImageShown = false;
  QRect mPartRect;
  QPointF mMousePos;
  ZuiPixelInfo mMouseInfo;
  QPointF mLastSelectPos;
  QPoint mSpacePressPos{-1, -1};
  ZuiZObjEntry mSelectedEntry;
  ZuiZObjEntry *mSelectedFromEntry = nullptr;
  Zlong mSelectedObjectIndex = 0;
  ZbPtrList<ZuiZObjEntry> mDisplayList{true};
  ZuiZObjEntry *mReferenceImageEntry = nullptr;
  ZuiToolOverlayList mToolOverlays;
  std::unique_ptr<ZuiZObjEntry> mPartEntry;
  bool mUpdateEnabled = true;
  bool mIsDebugWindow = false;
  bool mFloating = false;
  bool mOpenGl = false;
  bool mUpdating3dControls = false;
  bool mInCanvas = false;
  bool mHasCanvasPosition = false;
  QPointF mCanvasPosition;
  QString mUniqueName;
  ZuiGraphicsContext mGc{true};
};

#endif
