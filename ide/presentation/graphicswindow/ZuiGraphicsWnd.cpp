#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndForm.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiTextEntry.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "roi/ZuiRoiCollection.h"

#include "gui/ZuiConvert.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include "utilities/library/ZenObjectClass.h"

#include <QAction>
#include <QCoreApplication>
#include <QActionGroup>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiGraphicsWnd", text); }

QIcon ThemeIcon(const char *name) {
  const QString n = QString::fromLatin1(name);
  return QIcon::fromTheme(n, QIcon(QStringLiteral(":/images/light/") + n + ".svg"));
}

struct ActionSpec {
  const char *objectName;
  const char *text;
  const char *toolTip;
  const char *icon;
  const char *shortcut;
  bool checkable;
  int editMode;
};

// The actions of the form, in the order of creation.
const ActionSpec kActions[] = {
    {"actionClearWindow", "Clear", "Clear the Graphics window", "clean_up_korvane", "C", false, -1},
    {"actionSelect", "Select Mode",
     "Change to the Select mode: Select the iconic object under the mouse by pressing the left "
     "mouse button",
     "select_arrow_korvane", "S", true, 1},
    {"actionMove", "Move Mode",
     "Change to the Move mode: Move the contents of the Graphics window by pressing the left "
     "mouse button",
     "hand_korvane", "M", true, 4},
    {"actionMagnify", "Magnify Mode",
     "Change to the Magnify mode: Open a magnify window at the mouse position by pressing the "
     "left mouse button",
     "magnify_korvane", "Z", true, 5},
    {"actionZoomIn", "Zoom In Mode",
     "Change to the Zoom In mode: Zoom into the Graphics window by pressing the left mouse button",
     "zoom_in_korvane", "+", true, 2},
    {"actionZoomOut", "Zoom Out Mode",
     "Change to the Zoom Out mode: Zoom out of the Graphics window by pressing the left mouse "
     "button",
     "zoom_out_korvane", "-", true, 3},
    {"actionWindowSize400", "400 %", "Set the size of the Graphics window to 400 % of the image size", nullptr, nullptr, false, -1},
    {"actionWindowSize200", "200 %", "Set the size of the Graphics window to 200 % of the image size", nullptr, nullptr, false, -1},
    {"actionWindowSize100", "100 %", "Set the size of the Graphics window to the image size", nullptr, nullptr, false, -1},
    {"actionWindowSize50", "50 %", "Set the size of the Graphics window to half the image size", nullptr, nullptr, false, -1},
    {"actionWindowSize25", "25 %", "Set the size of the Graphics window to 25 % of the image size", nullptr, nullptr, false, -1},
    {"actionWindowSize10", "10 %", "Set the size of the Graphics window to 10 % of the image size", nullptr, nullptr, false, -1},
    {"actionWindowSizeDouble", "Double", "Double the size of the Graphics window", nullptr, nullptr, false, -1},
    {"actionWindowSizeHalf", "Half", "Halve the size of the Graphics window", nullptr, nullptr, false, -1},
    {"actionWindowSizeAspect", "Aspect 1:1", "Adapt the size of the Graphics window to get a 1:1 aspect ratio", nullptr, nullptr, false, -1},
    {"actionImageSizeFitWindow", "Fit", "Fit image into window", nullptr, nullptr, false, -1},
    {"actionImageSize400", "400 %", "Set the zoom factor for displaying objects in the Graphics window to 400 %", nullptr, nullptr, false, -1},
    {"actionImageSize200", "200 %", "Set the zoom factor for displaying objects in the Graphics window to 200 %", nullptr, nullptr, false, -1},
    {"actionImageSize100", "100 %", "Set the zoom factor for displaying objects in the Graphics window to 100 %", nullptr, nullptr, false, -1},
    {"actionImageSize50", "50 %", "Set the zoom factor for displaying objects in the Graphics window to 50 %", nullptr, nullptr, false, -1},
    {"actionImageSize25", "25 %", "Set the zoom factor for displaying objects in the Graphics window to 25 %", nullptr, nullptr, false, -1},
    {"actionImageSize10", "10 %", "Set the zoom factor for displaying objects in the Graphics window to 10 %", nullptr, nullptr, false, -1},
    {"actionImageSizeDouble", "Double", "Double the zoom factor of the Graphics window", nullptr, nullptr, false, -1},
    {"actionImageSizeHalf", "Half", "Halve the zoom factor of the Graphics window", nullptr, nullptr, false, -1},
    {"actionImageSizeAspect", "Aspect 1:1", "Adapt the scaling in the Graphics window to get a 1:1 aspect ratio", nullptr, nullptr, false, -1},
    {"actionActive", "Activate", "Activate the Graphics window", "light_off_korvane", "A", false, -1},
    {"actionToggle3DMode", "3D Mode", "Change to 3D Plot Mode", "3d_plot_mode_korvane", "3", true, 6},
    {"actionDrawRoi", "Draw ROI", "Create a new ROI", "roi_create_korvane", "R", true, -1},
    {"actionShowAxes3DMode", "Show Axes", "Display Axes in 3D Plot", "3d_plot_axes_korvane", "X", true, -1},
    {"actionShowGrid3DMode", "Show Grid", "Display Grid in 3D Plot", "3d_plot_grid_korvane", "G", true, -1},
    {"actionDelete", "Delete or Clear", "Delete the selected ROI or clear the Graphics window", "delete_korvane", "Del", false, -1},
    {"actionZoomInImage", "Zoom_In_Image", nullptr, nullptr, "Ctrl+]", false, -1},
    {"actionZoomOutImage", "Zoom_Out_Image", nullptr, nullptr, "Ctrl+-", false, -1},
    {"actionResizeModeKeepPart", "Full Stretch", "Stretch the current view keeping the same image part", nullptr, nullptr, true, -1},
    {"actionResizeModeKeepAspect", "Keep Aspect Ratio", "Stretch the view but adjust part to keep current aspect ratio", nullptr, nullptr, true, -1},
    {"actionResizeModeKeepZoom", "No Stretch", "Keep the zoom level fixed (adjust image part instead)", nullptr, nullptr, true, -1},
};

const char *const kToolTipWithShortcut[] = {
    "actionClearWindow", "actionSelect", "actionMove", "actionMagnify", "actionZoomIn",
    "actionZoomOut", "actionDrawRoi", "actionToggle3DMode", "actionShowAxes3DMode",
    "actionShowGrid3DMode", "actionActive"};

const char *const kEditModeActions[] = {"actionSelect", "actionMove", "actionMagnify",
                                        "actionZoomIn", "actionZoomOut"};

bool OpenGlAvailable() {
  ZuiLibraryOutputs info;
  const ZenTuple name("opengl_info");
  if (CallLibraryOperator("get_system", {}, {&name}, &info) != Z_MSG_TRUE ||
      info.control.empty() || info.control[0].length == 0)
    return false;
  return info.control[0][0].GetString() != "No OpenGL support included.";
}

} // namespace


ZuiGraphicsWnd::ZuiGraphicsWnd(const char *name, const QString &instanceName, QWidget *parent)
    : QMainWindow(parent), mUi(std::make_unique<Form>()), mInstanceName(instanceName),
      mToolOverlays([this](ZuiZObjEntry *entry) {
        SetUpdateAndRedraw(2001, true, entry, false);
      }) {
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  setProperty("do_not_close_wnd_on_esc", true);
  BuildForm();
  try {
    mZarvikWdg = new ZuiZarvikWdg(this, name, this);
  } catch (const ZbException &) {
    throw ZbException(__FILE__, __LINE__, 20030, std::string("creation of ZARVIK widget failed"));
  }
  const QString key = mInstanceName + "_ResizeMode";
  // Each window keeps its own resize mode; the settings tree must know the
  // key before it is read.
  if (ZuiSettingMngr *registry = ZuiSettingMngr::Existing())
    registry->AddSetting(registry->AddGroupByName(QStringLiteral("GraphicsWnd")), key, -1);
  ZuiSettingsAccess &settings = ZuiSettingsAccess::Current();
  int mode = settings.Read(key, -1).toInt();
  if (mode < 0) {
    mode = settings.Read("DefaultResizeMode", 1).toInt();
    settings.Write(key, mode, false);
  }
  SetResizeMode(mode);
  setCentralWidget(mZarvikWdg);
  SelectSlot();
  UpdateWindowTitle();
  SetImageSizeToolButtonAction(mUi->at("actionImageSizeFitWindow"));
  SetWindowSizeToolButtonAction(mUi->at("actionWindowSize100"));
  SetToolButtonObjectNames(this, "ZuiGraphicsWnd");
  SetFloating(false);
  // A window that starts in the 3D plot takes the last chosen paint mode.
  if (mGc.mPaintMode == "3d_plot")
    SetPaint(mGc.mLastPaintMode);
  Sync3dControls();
  Apply3dControls();
  mZarvikWdg->setFocus();
}

ZuiGraphicsWnd::~ZuiGraphicsWnd() {
  mRoiSubscriber.UnsubscribeAll();
  NotifyChange(2007);
  if (ZuiGraphicsWndLink::Get().windowDestroyed)
    ZuiGraphicsWndLink::Get().windowDestroyed(this);
  // The entries go before the widget and its library window; the widget
  // outlives this window's members and must not reach back into them.
  if (mZarvikWdg) {
    mZarvikWdg->SetOwner(nullptr);
    if (ZuiZarvikWdg *magnifier = mZarvikWdg->GetMagnifier())
      magnifier->SetOwner(nullptr);
  }
  mPartEntry.reset();
  mToolOverlays.ClearAll(false);
  mReferenceImageEntry = nullptr;
  mDisplayList.Clear();
}

void ZuiGraphicsWnd::BuildForm() {
  setObjectName("ZuiGraphicsWnd");
  resize(541, 397);
  setMinimumSize(120, 0);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setIconSize(QSize(20, 20));
  setAnimated(false);
  setWindowTitle(Tr("Graphics Window"));
  for (const ActionSpec &spec : kActions) {
    auto *action = new QAction(Tr(spec.text), this);
    action->setObjectName(spec.objectName);
    if (spec.toolTip)
      action->setToolTip(Tr(spec.toolTip));
    if (spec.icon)
      action->setIcon(ThemeIcon(spec.icon));
    if (spec.shortcut)
      action->setShortcut(QKeySequence(Tr(spec.shortcut)));
    action->setCheckable(spec.checkable);
    if (spec.editMode >= 0)
      action->setData(spec.editMode);
    mUi->actions[spec.objectName] = action;
  }
  mUi->at("actionMove")->setIconText(Tr("Move"));
  mUi->at("actionImageSizeFitWindow")->setIconText(Tr("Fit"));
  mUi->at("actionToggle3DMode")->setIconText(Tr("3D Mode"));
  mUi->at("actionSelect")->setChecked(true);
  mUi->at("actionDelete")->setVisible(false);
  mUi->at("actionDelete")->setShortcutContext(Qt::WindowShortcut);
  for (const char *name : kToolTipWithShortcut)
    AppendShortcutToToolTip(mUi->at(name));

  QToolBar *bar = mUi->toolBar = new QToolBar(this);
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  bar->setFloatable(false);
  addToolBar(Qt::TopToolBarArea, bar);
  bar->addAction(mUi->at("actionClearWindow"));
  bar->addAction(mUi->at("actionDelete"));
  bar->addSeparator();
  for (const char *name : {"actionSelect", "actionMove", "actionMagnify", "actionZoomIn"})
    bar->addAction(mUi->at(name));
  mUi->imageSizeSeparator = bar->addSeparator();
  bar->addAction(mUi->at("actionImageSizeFitWindow"));
  bar->addAction(mUi->at("actionWindowSize400"));
  mUi->drawRoiSeparator = bar->addSeparator();
  bar->addAction(mUi->at("actionDrawRoi"));
  mUi->displayModeBox = new QComboBox(bar);
  mUi->displayModeBox->addItems({"texture", "shaded", "hidden_lines", "contour_lines"});
  mUi->displayModeBox->setToolTip(Tr("Display mode for 3D Plot"));
  mUi->qualityBox = new QComboBox(bar);
  mUi->qualityBox->addItems({"low", "medium", "good", "best"});
  mUi->qualityBox->setToolTip(Tr("Quality of 3D Plot"));
  mUi->stepBox = new QSpinBox(bar);
  mUi->stepBox->setRange(1, 999);
  mUi->stepBox->setToolTip(Tr("Step of 3D Plot"));
  // The 3D controls show only in 3D mode.
  mUi->displayModeAction = bar->addWidget(mUi->displayModeBox);
  mUi->qualityAction = bar->addWidget(mUi->qualityBox);
  mUi->stepAction = bar->addWidget(mUi->stepBox);
  for (QAction *action : {mUi->displayModeAction, mUi->qualityAction, mUi->stepAction})
    action->setVisible(false);
  mUi->at("actionShowAxes3DMode")->setVisible(false);
  mUi->at("actionShowGrid3DMode")->setVisible(false);
  bar->addAction(mUi->at("actionShowAxes3DMode"));
  bar->addAction(mUi->at("actionShowGrid3DMode"));

  QToolBar *active = mUi->toolBarActive = new QToolBar(this);
  active->setObjectName("ToolBarActive");
  active->setMovable(false);
  active->setFloatable(false);
  active->setLayoutDirection(Qt::RightToLeft);
  active->setAllowedAreas(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, active);
  active->addAction(mUi->at("actionActive"));
  active->addSeparator();
  active->addAction(mUi->at("actionToggle3DMode"));
  for (QAction *action : bar->actions())
    addAction(action);
  for (QAction *action : active->actions())
    addAction(action);
  addAction(mUi->at("actionZoomOut"));

  connect(mUi->at("actionClearWindow"), &QAction::triggered, this, &ZuiGraphicsWnd::ClearSlot);
  connect(mUi->at("actionSelect"), &QAction::triggered, this, &ZuiGraphicsWnd::SelectSlot);
  connect(mUi->at("actionMove"), &QAction::triggered, this, &ZuiGraphicsWnd::MoveSlot);
  connect(mUi->at("actionMagnify"), &QAction::triggered, this, &ZuiGraphicsWnd::MagnifySlot);
  connect(mUi->at("actionZoomIn"), &QAction::triggered, this, &ZuiGraphicsWnd::ZoomInSlot);
  connect(mUi->at("actionZoomOut"), &QAction::triggered, this, &ZuiGraphicsWnd::ZoomOutSlot);
  connect(mUi->at("actionActive"), &QAction::triggered, this, &ZuiGraphicsWnd::ActivateSlot);
  const std::pair<const char *, void (ZuiGraphicsWnd::*)()> sizes[] = {
      {"actionImageSizeFitWindow", &ZuiGraphicsWnd::ImageSizeFitWindowSlot},
      {"actionImageSize400", &ZuiGraphicsWnd::ImageSize400Slot},
      {"actionImageSize200", &ZuiGraphicsWnd::ImageSize200Slot},
      {"actionImageSize100", &ZuiGraphicsWnd::ImageSize100Slot},
      {"actionImageSize50", &ZuiGraphicsWnd::ImageSize50Slot},
      {"actionImageSize25", &ZuiGraphicsWnd::ImageSize25Slot},
      {"actionImageSize10", &ZuiGraphicsWnd::ImageSize10Slot},
      {"actionImageSizeDouble", &ZuiGraphicsWnd::ImageSizeDoubleSlot},
      {"actionImageSizeHalf", &ZuiGraphicsWnd::ImageSizeHalfSlot},
      {"actionImageSizeAspect", &ZuiGraphicsWnd::ImageSizeAspectSlot},
      {"actionResizeModeKeepPart", &ZuiGraphicsWnd::ResizeModeKeepPartSlot},
      {"actionResizeModeKeepAspect", &ZuiGraphicsWnd::ResizeModeKeepAspectSlot},
      {"actionResizeModeKeepZoom", &ZuiGraphicsWnd::ResizeModeKeepZoomSlot},
  };
  for (const auto &size : sizes)
    connect(mUi->at(size.first), &QAction::triggered, this, size.second);
  const std::pair<const char *, void (ZuiGraphicsWnd::*)()> windowSizes[] = {
      {"actionWindowSize400", &ZuiGraphicsWnd::WindowSize400Slot},
      {"actionWindowSize200", &ZuiGraphicsWnd::WindowSize200Slot},
      {"actionWindowSize100", &ZuiGraphicsWnd::WindowSize100Slot},
      {"actionWindowSize50", &ZuiGraphicsWnd::WindowSize50Slot},
      {"actionWindowSize25", &ZuiGraphicsWnd::WindowSize25Slot},
      {"actionWindowSize10", &ZuiGraphicsWnd::WindowSize10Slot},
      {"actionWindowSizeDouble", &ZuiGraphicsWnd::WindowSizeDoubleSlot},
      {"actionWindowSizeHalf", &ZuiGraphicsWnd::WindowSizeHalfSlot},
      {"actionWindowSizeAspect", &ZuiGraphicsWnd::WindowSizeAspectSlot},
      {"actionZoomInImage", &ZuiGraphicsWnd::ZoomInImageSlot},
      {"actionZoomOutImage", &ZuiGraphicsWnd::ZoomOutImageSlot},
      {"actionDelete", &ZuiGraphicsWnd::DeleteSlot},
  };
  for (const auto &size : windowSizes)
    connect(mUi->at(size.first), &QAction::triggered, this, size.second);

  mZoomInToolButton = qobject_cast<QToolButton *>(bar->widgetForAction(mUi->at("actionZoomIn")));
  mImageSizeToolButton =
      qobject_cast<QToolButton *>(bar->widgetForAction(mUi->at("actionImageSizeFitWindow")));
  mWindowSizeToolButton =
      qobject_cast<QToolButton *>(bar->widgetForAction(mUi->at("actionWindowSize400")));
  if (!mZoomInToolButton)
    throw ZbException(__FILE__, __LINE__, 20019, std::string("no mZoomInToolButton in GraphicsWnd"));
  if (!mImageSizeToolButton)
    throw ZbException(__FILE__, __LINE__, 20019, std::string("no mImageSizeToolButton in GraphicsWnd"));
  if (!mWindowSizeToolButton)
    throw ZbException(__FILE__, __LINE__, 20019, std::string("no mWindowSizeToolButton in GraphicsWnd"));
  mZoomInToolButton->setPopupMode(QToolButton::MenuButtonPopup);
  mZoomInToolButton->addAction(mUi->at("actionZoomOut"));
  mZoomInToolButton->setDefaultAction(mUi->at("actionZoomIn"));

  mImageSizeToolButton->setPopupMode(QToolButton::MenuButtonPopup);
  mImageSizeToolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto *imageMenu = new QMenu(mImageSizeToolButton);
  for (const char *name : {"actionImageSizeFitWindow", "actionImageSize400", "actionImageSize200",
                           "actionImageSize100", "actionImageSize50", "actionImageSize25",
                           "actionImageSize10", "actionImageSizeDouble", "actionImageSizeHalf",
                           "actionImageSizeAspect"}) {
    mUi->at(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    imageMenu->addAction(mUi->at(name));
  }
  imageMenu->addSection(Tr("Behavior on Window Resize"));
  auto *resizeGroup = new QActionGroup(this);
  for (const char *name :
       {"actionResizeModeKeepPart", "actionResizeModeKeepAspect", "actionResizeModeKeepZoom"}) {
    mUi->at(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    resizeGroup->addAction(mUi->at(name));
    imageMenu->addAction(mUi->at(name));
  }
  mImageSizeToolButton->setMenu(imageMenu);

  mWindowSizeToolButton->setPopupMode(QToolButton::MenuButtonPopup);
  mWindowSizeToolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const char *name : {"actionWindowSize400", "actionWindowSize200", "actionWindowSize100",
                           "actionWindowSize50", "actionWindowSize25", "actionWindowSize10",
                           "actionWindowSizeDouble", "actionWindowSizeHalf",
                           "actionWindowSizeAspect"}) {
    mUi->at(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (std::string(name) != "actionWindowSize400")
      mWindowSizeToolButton->addAction(mUi->at(name));
  }
  for (const char *name : {"actionZoomInImage", "actionZoomOutImage"}) {
    mUi->at(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mUi->at(name));
  }

  QAction *toggle3d = mUi->at("actionToggle3DMode");
  mOpenGl = OpenGlAvailable();
  if (mOpenGl) {
    connect(toggle3d, &QAction::triggered, this, &ZuiGraphicsWnd::Toggle3dModeSlot);
  } else {
    toggle3d->setToolTip(Tr("3D Mode not available due to missing OpenGL support"));
    toggle3d->setEnabled(false);
  }
  connect(mUi->displayModeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiGraphicsWnd::Adapt3dModeSlot);
  connect(mUi->stepBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &ZuiGraphicsWnd::Adapt3dModeSlot);
  connect(mUi->qualityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ZuiGraphicsWnd::Adapt3dModeQualitySlot);
  connect(mUi->at("actionShowAxes3DMode"), &QAction::triggered, this,
          &ZuiGraphicsWnd::Adapt3dModeAxesSlot);
  connect(mUi->at("actionShowGrid3DMode"), &QAction::triggered, this,
          &ZuiGraphicsWnd::Adapt3dModeGridSlot);
  mUi->at("actionActive")->setCheckable(true);
  mDrawRoiToolButton = qobject_cast<QToolButton *>(bar->widgetForAction(mUi->at("actionDrawRoi")));
  if (!mDrawRoiToolButton)
    throw ZbException(__FILE__, __LINE__, 20019, std::string("no mDrawRoiToolButton in GraphicsWnd"));
  mDrawRoiToolButton->setPopupMode(QToolButton::MenuButtonPopup);
  mDrawRoiToolButton->setCheckable(true);
  auto *roiMenu = new QMenu(mDrawRoiToolButton);
  mDrawRoiToolButton->setMenu(roiMenu);
  connect(roiMenu, &QMenu::aboutToShow, this, &ZuiGraphicsWnd::ShowDrawRoiMenuSlot);
  connect(mDrawRoiToolButton, &QToolButton::triggered, this,
          &ZuiGraphicsWnd::TriggeredDrawRoiMenuSlot);
  UpdateDrawRoiAction();
}

QAction *ZuiGraphicsWnd::FindAction(const QString &objectName) const {
  auto it = mUi->actions.find(objectName);
  return it == mUi->actions.end() ? nullptr : it->second;
}

ZenTuple ZuiGraphicsWnd::GetWindowHandle() const {
  return mZarvikWdg ? mZarvikWdg->GetWindowHandle() : ZenTuple();
}

void ZuiGraphicsWnd::SetDebugWindow(bool debug) {
  mIsDebugWindow = debug;
  UpdateWindowTitle();
}

void ZuiGraphicsWnd::SetEditModeAction(QAction *action) {
  for (const char *name : kEditModeActions)
    mUi->at(name)->setChecked(false);
  action->setChecked(true);
  if (mZarvikWdg)
    mZarvikWdg->SetEditMode(action->data().toInt());
}

void ZuiGraphicsWnd::SelectSlot() { SetEditModeAction(mUi->at("actionSelect")); }
void ZuiGraphicsWnd::MoveSlot() { SetEditModeAction(mUi->at("actionMove")); }
void ZuiGraphicsWnd::MagnifySlot() { SetEditModeAction(mUi->at("actionMagnify")); }
void ZuiGraphicsWnd::ZoomInSlot() { SetEditModeAction(mUi->at("actionZoomIn")); }
void ZuiGraphicsWnd::ZoomOutSlot() { SetEditModeAction(mUi->at("actionZoomOut")); }

void ZuiGraphicsWnd::SetResizeMode(int mode) {
  const char *name = mode == 1   ? "actionResizeModeKeepAspect"
                     : mode == 2 ? "actionResizeModeKeepZoom"
                                 : "actionResizeModeKeepPart";
  mUi->at(name)->setChecked(true);
  if (mZarvikWdg)
    mZarvikWdg->SetResizeMode(mode);
  ZuiSettingsAccess::Current().Write(mInstanceName + "_ResizeMode", mode, false);
}

int ZuiGraphicsWnd::GetResizeMode() const {
  return mZarvikWdg ? mZarvikWdg->GetResizeMode() : 0;
}

void ZuiGraphicsWnd::SetImageSizeToolButtonAction(QAction *action) {
  mImageSizeToolButton->setDefaultAction(action);
  mImageSizeToolButton->setIcon(ThemeIcon("adapt_image_size_korvane"));
}

void ZuiGraphicsWnd::SetWindowSizeToolButtonAction(QAction *action) {
  mWindowSizeToolButton->setDefaultAction(action);
  mWindowSizeToolButton->setIcon(ThemeIcon("adapt_window_size_korvane"));
}

void ZuiGraphicsWnd::SetFloating(bool floating) {
  // A docked window's size belongs to the dock layout.
  for (const char *name : {"actionWindowSize400", "actionWindowSize200", "actionWindowSize100",
                           "actionWindowSize50", "actionWindowSize25", "actionWindowSize10",
                           "actionWindowSizeDouble", "actionWindowSizeHalf",
                           "actionWindowSizeAspect"})
    mUi->at(name)->setEnabled(floating);
  mFloating = floating;
  mWindowSizeToolButton->setIcon(ThemeIcon("adapt_window_size_korvane"));
}

void ZuiGraphicsWnd::UpdateWindowTitle() {
  std::string objectName;
  if (mSelectedEntry.mObject.HasKey()) {
    objectName = mSelectedEntry.mName;
  } else if (ZuiZObjEntry *entry = FindEntryOfObject(
                 nullptr, ZEN_OBJ_IMAGE | ZEN_OBJ_REGION | ZEN_OBJ_XLD_BITS)) {
    objectName = entry->mName;
  }
  std::string handleText;
  GetWindowHandle().ToString(handleText);
  const QString handle = QString::fromUtf8(handleText.c_str());
  QString suffix = objectName.empty()
                       ? QString(" %1").arg(handle)
                       : QString(" %1 - %2").arg(handle, QString::fromUtf8(objectName.c_str()));
  if (mRoiTool)
    suffix += QString(" - %1").arg(QString::fromUtf8(mRoiTool->GetName().c_str()));
  setWindowTitle((mIsDebugWindow ? Tr("Debug Graphics Window:") : Tr("Graphics Window:")) +
                 suffix);
}

void ZuiGraphicsWnd::UpdateActiveState(bool active, bool force) {
  QAction *action = mUi->at("actionActive");
  if (!force && action->isChecked() == active)
    return;
  action->setChecked(active);
  if (!active) {
    action->setIcon(ThemeIcon("light_off_korvane"));
    action->setText(Tr("Not Active"));
    return;
  }
  action->setIcon(ThemeIcon(mIsDebugWindow ? "light_debug_on_korvane" : "light_on_korvane"));
  action->setText(Tr("Active"));
}

void ZuiGraphicsWnd::ActivateSlot() {
  // The main window decides; until it answers the lamp shows the old state.
  QAction *action = mUi->at("actionActive");
  action->setChecked(!action->isChecked());
  Q_EMIT ActivateRequested(this);
}

void ZuiGraphicsWnd::NotifyChange(int code) {
  // The publisher takes the context over: it must live on the heap.
  ZuiGraphicsWndLink::Publisher().NotifyObject(code, this);
}

void ZuiGraphicsWnd::SetCanvasCursor(const QCursor &cursor) {
  // The canvas shows the window through a proxy, which takes the window's
  // own cursor.
  if (mInCanvas)
    setCursor(cursor);
}
