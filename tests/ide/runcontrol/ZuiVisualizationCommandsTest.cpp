// The Visualization menu's settings and window commands on the window that
// program output goes to, the tool tip that a run command clears, and the
// automation entry that opens a program without a question.

#include "run_control_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "graphics/ZuiWindowPainting.h"
#include "graphicswindow/ZuiCodeText.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "graphicswindow/display/ZuiZObjEntry.h"
#include "gui/ZuiFileDialogs.h"
#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "variablewindow/ZuiVarWnd.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QToolTip>
#include <QUndoStack>

#include <algorithm>

namespace {

using namespace run_control_test;

class VisualizationCommandsTest : public RunControlTest {
protected:
  void TearDown() override {
    ZuiFileDialogBackend::Current() = ZuiFileDialogBackend::Standard();
    RunControlTest::TearDown();
  }
  /// A program that shows an image and a region in a window of its own.
  ZuiGraphicsWnd *ShowImage() {
    OpenLines({QStringLiteral("gen_image_const (Image, 'byte', 64, 48)"),
               QStringLiteral("dev_open_window (0, 0, 64, 48, 'black', W)"), QStringLiteral("dev_display (Image)"),
               QStringLiteral("gen_rectangle1 (Box, 10, 10, 20, 30)"), QStringLiteral("dev_display (Box)")});
    EXPECT_TRUE(Command("actionRun"));
    Flush();
    return window->GetActiveGraphicsWnd();
  }
  /// Chooses the entry of `menu` with this text as the user does (the
  /// menu passes the triggered entry on by itself).
  static void Choose(QMenu *menu, const QString &text) {
    for (QAction *entry : menu->actions())
      if (entry->text() == text) {
        entry->activate(QAction::Trigger);
        return;
      }
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
  static int SettingInt(const char *key) {
    ZuiSettingsStore store;
    return ReadSettingInt(store, QLatin1String(key));
  }
  ZuiMainWndForm &Form() { return *window->GetForm(); }
};

TEST_F(VisualizationCommandsTest, PositionPrecisionSetsTheSettingAndTheReadOutDecimals) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  wnd->SetMouseImagePosition(QPointF(12.375, 7.5), true);
  const struct {
    const char *entry;
    int decimals;
    const char *readOut;
  } cases[] = {{"3", 3, "7.500, 12.375"}, {"1", 1, "7.5, 12.4"}, {"0", 0, "8, 12"}};
  for (const auto &c : cases) {
    Choose(Form().menuPosPrec, QLatin1String(c.entry));
    EXPECT_EQ(SettingInt("MousePrecision"), c.decimals);
    EXPECT_EQ(MousePrecisionValue.load(), c.decimals);
    EXPECT_TRUE(wnd->GetZarvikWdg()->PixelInfoText().contains(QLatin1String(c.readOut)))
        << wnd->GetZarvikWdg()->PixelInfoText().toStdString();
    int checked = 0;
    for (QAction *entry : Form().menuPosPrec->actions())
      checked += entry->isChecked();
    EXPECT_EQ(checked, 1);
  }
}

TEST_F(VisualizationCommandsTest, CustomColorsTakeTheUsersListOnlyWhenThereIsOne) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  const std::string before = wnd->GetGraphicsContext().mColorList.ToString();
  const int32_t modeBefore = wnd->GetGraphicsContext().mColorMode;
  Choose(Form().menuColored, QStringLiteral("Custom Colors"));
  EXPECT_EQ(wnd->GetGraphicsContext().mColorList.ToString(), before);
  EXPECT_EQ(wnd->GetGraphicsContext().mColorMode, modeBefore);

  const ZenTuple own(std::list<std::string>{"red", "green"});
  wnd->GetGraphicsContext().mFreeColors = own;
  Choose(Form().menuColored, QStringLiteral("Custom Colors"));
  EXPECT_EQ(wnd->GetGraphicsContext().mColorList.ToString(), own.ToString());
  EXPECT_NE(wnd->GetGraphicsContext().mColorMode, modeBefore);
  // Applied at once to the region shown last.
  ASSERT_NE(wnd->GetLastEntry(true), nullptr);
  EXPECT_EQ(wnd->GetLastEntry(true)->mContext.mColorList.ToString(), own.ToString());
}

TEST_F(VisualizationCommandsTest, TheColourShapeAndLutMenusOfferTheLibrarysValues) {
  auto texts = [](QMenu *menu) {
    QStringList list;
    for (QAction *entry : menu->actions())
      if (!entry->isSeparator() && !entry->menu())
        list << entry->text();
    return list;
  };
  const QStringList direct = texts(Form().menuColor);
  // The basic colours directly, each colour also in its hue sub-menu.
  for (const char *basic : {"red", "white", "black", "slate blue"})
    EXPECT_TRUE(direct.contains(QLatin1String(basic))) << basic;
  EXPECT_FALSE(direct.isEmpty());
  EXPECT_TRUE(texts(Form().menuRed).contains(QStringLiteral("red")));
  EXPECT_TRUE(texts(Form().menuGreen).contains(QStringLiteral("green")));
  EXPECT_TRUE(texts(Form().menuBlue).contains(QStringLiteral("blue")));
  EXPECT_TRUE(texts(Form().menuGray).contains(QStringLiteral("white")));
  EXPECT_TRUE(texts(Form().menuGray).contains(QStringLiteral("black")));
  EXPECT_FALSE(texts(Form().menuRed).contains(QStringLiteral("white")));
  EXPECT_TRUE(texts(Form().menuShape).contains(QStringLiteral("convex")));
  EXPECT_TRUE(texts(Form().menuLut).contains(QStringLiteral("default")));

  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  // A colour of a hue sub-menu reaches the window through the colour menu.
  for (QAction *entry : Form().menuGreen->actions())
    if (entry->text() == QLatin1String("green"))
      Q_EMIT Form().menuColor->triggered(entry);
  EXPECT_EQ(wnd->GetGraphicsContext().mColor.ToString(), ZenTuple("green").ToString());

  // The custom sub-menu lists the window's own colours, and only then is usable.
  Q_EMIT Form().menuColor->aboutToShow();
  EXPECT_FALSE(Form().menuCustom->isEnabled());
  wnd->GetGraphicsContext().mFreeColors = ZenTuple(std::list<std::string>{"coral", "#102030"});
  Q_EMIT Form().menuColor->aboutToShow();
  EXPECT_TRUE(Form().menuCustom->isEnabled());
  EXPECT_EQ(texts(Form().menuCustom), (QStringList{QStringLiteral("coral"), QStringLiteral("#102030")}));
}

TEST_F(VisualizationCommandsTest, RecordedInteractionsBecomeProgramLinesOneUndoStepEach) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  ZenProcedure *main = program->GetMainProcedure();
  const size_t lines = main->GetLineCount();
  // The lines the recording wrote, wherever the current line put them.
  auto lastTexts = [&] {
    std::vector<std::string> texts;
    for (size_t i = 0; i < main->GetLineCount(); ++i)
      if (main->GetLine(i)->GetText().rfind("dev_set_", 0) == 0)
        texts.push_back(main->GetLine(i)->GetText());
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  Choose(Form().menuDraw, QStringLiteral("margin")); // not recorded yet
  EXPECT_EQ(main->GetLineCount(), lines);

  Action("actionRecordInteractions")->trigger();
  ASSERT_TRUE(window->GetFlag2020());
  Choose(Form().menuDraw, QStringLiteral("fill"));
  Choose(Form().menuLineWidth, QStringLiteral("3"));
  EXPECT_EQ(main->GetLineCount(), lines + 2);
  EXPECT_EQ(lastTexts(), (std::vector<std::string>{"dev_set_draw ('fill')", "dev_set_line_width (3)"}));

  Action("actionUndo")->trigger();
  Flush();
  EXPECT_EQ(lastTexts(), (std::vector<std::string>{"dev_set_draw ('fill')"}));
  Action("actionRecordInteractions")->trigger();
  EXPECT_FALSE(window->GetFlag2020());
}

// What one user action wrote into the active procedure: the new lines from
// the current line on, and whether they came as a single undo step named
// for the generated code.
struct Written {
  std::vector<std::string> lines;
  int undoSteps = 0;
  QString undoText;
};

class CodeGenerationTest : public VisualizationCommandsTest {
protected:
  Written Record(const std::function<void()> &act) {
    ZenProcedure *main = program->GetMainProcedure();
    int at = 0;
    EXPECT_EQ(ZuiActProcMngr::Instance()->GetActProcCurrentLine(&at, false), main);
    const size_t before = main->GetLineCount();
    const int steps = window->GetUndoStack()->index();
    act();
    Flush();
    Written written;
    for (size_t i = at; i < at + (main->GetLineCount() - before); ++i)
      written.lines.push_back(main->GetLine(i)->GetText());
    written.undoSteps = window->GetUndoStack()->index() - steps;
    written.undoText = window->GetUndoStack()->undoText();
    return written;
  }
  static std::string Literal(const ZenTuple &tuple) { return tuple.ToString(); }
  /// A program that shows an image and two regions in the colours it set;
  /// a variable of the window-handle name is taken already.
  ZuiGraphicsWnd *ShowColouredRegions() {
    OpenLines({QStringLiteral("gen_image_const (Image, 'byte', 64, 48)"),
               QStringLiteral("dev_open_window (0, 0, 64, 48, 'black', WindowHandle)"),
               QStringLiteral("dev_set_colored (3)"), QStringLiteral("dev_display (Image)"), QStringLiteral("gen_rectangle1 (Box, 10, 10, 20, 30)"),
               QStringLiteral("dev_set_color ('red')"), QStringLiteral("dev_display (Box)"),
               QStringLiteral("gen_circle (Disc, 30, 40, 5)"), QStringLiteral("dev_set_color ('green')"),
               QStringLiteral("dev_display (Disc)")});
    EXPECT_TRUE(Command("actionRun"));
    Flush();
    return window->GetActiveGraphicsWnd();
  }
};

const QString Generated = QStringLiteral("Code generation by graphics context menu");

TEST_F(CodeGenerationTest, EachRecordedInteractionWritesItsLinesAsOneUndoStep) {
  ZuiGraphicsWnd *wnd = ShowColouredRegions();
  ASSERT_NE(wnd, nullptr);
  wnd->GetGraphicsContext().mFreeColors = ZenTuple(std::list<std::string>{"red", "green"});
  Action("actionRecordInteractions")->trigger();
  ZuiGraphicsWnd *second = nullptr;
  const struct {
    const char *what;
    std::function<void()> act;
    std::function<std::vector<std::string>()> lines;
  } cases[] = {
      {"colour", [&] { Choose(Form().menuColor, QStringLiteral("slate blue")); },
       [] { return std::vector<std::string>{"dev_set_color ('slate blue')"}; }},
      {"custom colours", [&] { Choose(Form().menuColored, QStringLiteral("Custom Colors")); },
       [] { return std::vector<std::string>{"dev_set_color (['red','green'])"}; }},
      {"colored", [&] { Choose(Form().menuColored, QStringLiteral("6")); },
       [] { return std::vector<std::string>{"dev_set_colored (6)"}; }},
      {"draw", [&] { Choose(Form().menuDraw, QStringLiteral("margin")); },
       [] { return std::vector<std::string>{"dev_set_draw ('margin')"}; }},
      {"contour", [&] { Choose(Form().menuContourStyle, QStringLiteral("stroke_and_fill")); },
       [] { return std::vector<std::string>{"dev_set_contour_style ('stroke_and_fill')"}; }},
      {"line width", [&] { Choose(Form().menuLineWidth, QStringLiteral("15")); },
       [] { return std::vector<std::string>{"dev_set_line_width (15)"}; }},
      {"shape", [&] { Choose(Form().menuShape, QStringLiteral("convex")); },
       [] { return std::vector<std::string>{"dev_set_shape ('convex')"}; }},
      {"look-up table", [&] { Choose(Form().menuLut, QStringLiteral("default")); },
       [] { return std::vector<std::string>{"dev_set_lut ('default')"}; }},
      {"image size", [&] { wnd->ImageSize100Slot(); },
       [&] {
         Zlong r1, c1, r2, c2;
         wnd->GetZarvikWdg()->GetPart(&r1, &c1, &r2, &c2);
         return std::vector<std::string>{"dev_set_part (" + std::to_string(r1) + ", " + std::to_string(c1) + ", " +
                                         std::to_string(r2) + ", " + std::to_string(c2) + ")"};
       }},
      {"window size", [&] { wnd->WindowSize50Slot(); },
       [&] {
         const QPoint at = wnd->GetFramePosition();
         return std::vector<std::string>{"dev_set_window_extents (" + std::to_string(at.y()) + ", " +
                                         std::to_string(at.x()) + ", " +
                                         std::to_string(wnd->GetZarvikWdg()->width()) + ", " +
                                         std::to_string(wnd->GetZarvikWdg()->height()) + ")"};
       }},
      {"display",
       [&] {
         QAction entry(QStringLiteral("Box"));
         handler->DisplayObjSlot(&entry);
       },
       [] { return std::vector<std::string>{"dev_display (Box)"}; }},
      // Object 3, channel 2 of the image: the outputs take free names.
      {"selection",
       [&] {
         ZenZobject image(true);
         ASSERT_TRUE(program->GetMainProcedure()->FindVariableInst("Image", 0)->GetValue().GetIconic(image));
         window->DisplayInGraphicsWnd(image.GetKey(), QStringLiteral("Image"), 0, 3, 2, QStringLiteral("Image"));
       },
       [] {
         return std::vector<std::string>{"select_obj (Image, ObjectSelected, 3)",
                                         "access_channel (ObjectSelected, Image1, 2)", "dev_display (Image1)"};
       }},
      {"clear", [&] { Form().actionClearGraphicsWindow->trigger(); },
       [] { return std::vector<std::string>{"dev_clear_window ()"}; }},
      // The program has a WindowHandle already: the new one is numbered.
      {"open",
       [&] {
         window->GraphicsWndSlot();
         second = window->GetActiveGraphicsWnd();
       },
       [&] {
         const QPoint at = second->GetFramePosition();
         return std::vector<std::string>{"dev_open_window (" + std::to_string(at.y()) + ", " + std::to_string(at.x()) +
                                         ", " + std::to_string(second->GetZarvikWdg()->width()) + ", " +
                                         std::to_string(second->GetZarvikWdg()->height()) +
                                         ", 'black', WindowHandle1)"};
       }},
      {"activate", [&] { window->SetActiveGraphicsWnd(wnd, false); },
       [&] { return std::vector<std::string>{"dev_set_window (" + Literal(wnd->GetWindowHandle()) + ")"}; }},
      {"close", [&] { Form().actionCloseWindow->trigger(); },
       [] { return std::vector<std::string>{"dev_close_window ()"}; }},
  };
  for (const auto &c : cases) {
    const Written written = Record(c.act);
    EXPECT_EQ(written.lines, c.lines()) << c.what;
    EXPECT_EQ(written.undoSteps, 1) << c.what;
    EXPECT_EQ(written.undoText, Generated) << c.what;
  }
}

TEST_F(CodeGenerationTest, TheSettingsBlockIsFramedAndOneUndoTakesItAllBack) {
  ZuiGraphicsWnd *wnd = ShowColouredRegions();
  ASSERT_NE(wnd, nullptr);
  const ZuiGraphicsContext &gc = wnd->GetGraphicsContext();
  // The window's context ends with the program's last colour; the block of
  // flag 6 starts from the image's own settings instead.
  const std::vector<std::string> context = {
      "dev_set_draw ('" + gc.mDraw + "')", "dev_set_line_width (" + std::to_string(gc.mLineWidth) + ")",
      "dev_set_shape ('" + gc.mShape + "')", "dev_set_lut ('" + gc.mLut + "')",
      "dev_set_paint (" + Literal(gc.GetCurrentPaint()) + ")"};
  auto with = [&](std::vector<std::string> head, const std::vector<std::string> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  Zlong r1, c1, r2, c2;
  wnd->GetZarvikWdg()->GetPart(&r1, &c1, &r2, &c2);
  const std::string part = "dev_set_part (" + std::to_string(r1) + ", " + std::to_string(c1) + ", " +
                           std::to_string(r2) + ", " + std::to_string(c2) + ")";
  const QPoint at = wnd->GetFramePosition();
  const std::string extents = "dev_set_window_extents (" + std::to_string(at.y()) + ", " + std::to_string(at.x()) +
                              ", " + std::to_string(wnd->GetZarvikWdg()->width()) + ", " +
                              std::to_string(wnd->GetZarvikWdg()->height()) + ")";
  const std::vector<std::string> displayList = {part, "dev_display (Image)", "dev_set_color ('red')",
                                                "dev_display (Box)", "dev_set_color ('green')", "dev_display (Disc)"};
  const std::string current = "* Current graphics context settings:", end = "* End of graphics context settings";
  const struct {
    int flags;
    std::vector<std::string> lines;
  } cases[] = {
      {1, with(with({"* Reset graphics context settings:", "dev_set_color ('green')"}, context), {end})},
      {2, with(with({current, "dev_set_color ('green')"}, context), {end})},
      {4, with(with({current}, displayList), {end})},
      {8, {current, extents, end}},
      {6, with(with(with({current, "dev_set_colored (3)"}, context), displayList), {end})},
  };
  ZenProcedure *main = program->GetMainProcedure();
  const size_t lines = main->GetLineCount();
  for (const auto &c : cases) {
    const Written written = Record([&] { wnd->GenGraphicsContextCode(c.flags); });
    EXPECT_EQ(written.lines, c.lines) << c.flags;
    EXPECT_EQ(written.undoSteps, 1) << c.flags;
    EXPECT_EQ(written.undoText, Generated) << c.flags;
    Action("actionUndo")->trigger();
    Flush();
    EXPECT_EQ(main->GetLineCount(), lines) << c.flags;
  }
  EXPECT_TRUE(Record([&] { wnd->GenGraphicsContextCode(0); }).lines.empty());

  // Resetting the parameters while recording writes the reset block.
  Action("actionRecordInteractions")->trigger();
  const Written reset = Record([&] { Form().actionResetWindowParams->trigger(); });
  ASSERT_FALSE(reset.lines.empty());
  EXPECT_EQ(reset.lines.front(), "* Reset graphics context settings:");
  EXPECT_EQ(reset.lines.back(), end);
  EXPECT_EQ(reset.undoSteps, 1);
}

TEST_F(CodeGenerationTest, NothingIsWrittenWithoutAnActiveProcedureOrWhileAProgramRuns) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  ZenProcedure *main = program->GetMainProcedure();
  const size_t lines = main->GetLineCount();
  int steps = window->GetUndoStack()->count();
  Action("actionRecordInteractions")->trigger();
  // A locked procedure takes no code.
  main->SetProtectionState(2, false);
  wnd->GenGraphicsContextCode(15);
  Choose(Form().menuDraw, QStringLiteral("fill"));
  main->SetProtectionState(0, false);
  EXPECT_EQ(main->GetLineCount(), lines);
  EXPECT_EQ(window->GetUndoStack()->count(), steps);

  // A running program switches the recording off until it stops.
  OpenLines({QStringLiteral("dev_open_window (0, 0, 64, 48, 'black', W)"), QStringLiteral("I := 0"),
             QStringLiteral("while (1)"), QStringLiteral("I := I + 1"), QStringLiteral("endwhile")});
  main = program->GetMainProcedure();
  const size_t programLines = main->GetLineCount();
  steps = window->GetUndoStack()->count();
  Action("actionRecordInteractions")->setChecked(true);
  handler->RecordInteractionsSlot();
  ASSERT_TRUE(window->GetFlag2020());
  Action("actionRun")->trigger();
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return execution->IsRunning() && window->GetActiveGraphicsWnd(); }));
  EXPECT_FALSE(window->GetFlag2020());
  Choose(Form().menuDraw, QStringLiteral("margin"));
  Form().actionClearGraphicsWindow->trigger();
  EXPECT_EQ(main->GetLineCount(), programLines);
  ASSERT_TRUE(Command("actionStop"));
  EXPECT_TRUE(window->GetFlag2020());
  EXPECT_EQ(main->GetLineCount(), programLines);
  EXPECT_EQ(window->GetUndoStack()->count(), steps);
}

TEST_F(CodeGenerationTest, WindowsThatCloseWithTheMainWindowWriteNothing) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(wnd);
  ASSERT_NE(sub, nullptr);
  // A floating window is closed when the layout is saved.
  sub->setFloating();
  Flush();
  ZenProcedure *main = program->GetMainProcedure();
  const size_t lines = main->GetLineCount();
  Action("actionRecordInteractions")->trigger();
  window->CloseSilently();
  Flush();
  Flush();
  ASSERT_TRUE(window.isNull());
  EXPECT_EQ(main->GetLineCount(), lines);
}

TEST_F(VisualizationCommandsTest, UpdateModesAndApplyImmediatelyAreStored) {
  ZuiMainWndForm &f = Form();
  f.actionNoDisplayStep->trigger();
  EXPECT_EQ(SettingInt("UpdateWinSingleStep"), 2);
  f.actionImageDisplayStep->trigger();
  EXPECT_EQ(SettingInt("UpdateWinSingleStep"), 4);
  ASSERT_TRUE(f.actionUpdateWin->isChecked());
  f.actionUpdateWin->trigger();
  EXPECT_FALSE(execution->GetFlag2001());
  f.actionUpdateWin->trigger();
  EXPECT_TRUE(execution->GetFlag2001());
  f.actionApplyImmediate->trigger();
  {
    ZuiSettingsStore store;
    EXPECT_FALSE(ReadSettingBool(store, QStringLiteral("UpdateCurrentObj")));
  }
  f.actionApplyImmediate->trigger();
  f.actionDisplayStep->trigger();
}

TEST_F(VisualizationCommandsTest, SaveWindowAddsTheFiltersExtensionAndRefusesAnUnknownOne) {
  ZuiGraphicsWnd *wnd = ShowImage();
  ASSERT_NE(wnd, nullptr);
  const QString bare = QString::fromStdString(dir.File("picture"));
  const QString odd = QString::fromStdString(dir.File("picture.xyz"));
  QStringList answers{bare, odd, QString()};
  QStringList filters{QStringLiteral("PNG (*.png)"), QStringLiteral("All Files (*)"), QString()};
  QStringList captions;
  ZuiFileDialogBackend::Current().saveFileName = [&](QWidget *, const QString &caption, const QString &,
                                                     const QString &, QString *selected, QFileDialog::Options) {
    captions << caption;
    if (selected)
      *selected = filters.takeFirst();
    return answers.takeFirst();
  };
  MessageBoxAnswerer ok(QMessageBox::Ok);
  window->GetForm()->actionSaveWindow->trigger();
  Flush();
  ASSERT_EQ(captions.size(), 1);
  EXPECT_EQ(captions.first(), QStringLiteral("Save graphics window into image file"));
  QImageReader png(bare + QStringLiteral(".png"));
  EXPECT_EQ(png.format(), QByteArray("png"));
  EXPECT_EQ(png.size(), GrabWindowImage(wnd->GetWindowHandle()).size());
  {
    ZuiSettingsStore store;
    EXPECT_EQ(ReadSettingString(store, QStringLiteral("SaveWindowLastDir")), bare + QStringLiteral(".png"));
  }
  // An extension without image format is refused; the dialog comes again.
  window->GetForm()->actionSaveWindow->trigger();
  Flush();
  EXPECT_EQ(captions.size(), 3);
  ASSERT_EQ(ok.texts.size(), 1);
  EXPECT_TRUE(ok.texts.first().startsWith(QStringLiteral("Wrong extension"))) << ok.texts.first().toStdString();
  EXPECT_FALSE(QFileInfo::exists(odd));
}

TEST_F(VisualizationCommandsTest, TheDisplayMenuOffersTheIconicVariablesAndShowsTheChosenOne) {
  ZuiVarWnd::RegisterWindowKind();
  window->VarWndSlot();
  Flush();
  ASSERT_NE(ZuiVarWnd::Instance(), nullptr);
  OpenLines({QStringLiteral("gen_image_const (Image, 'byte', 64, 48)"),
             QStringLiteral("dev_open_window (0, 0, 64, 48, 'black', W)"),
             QStringLiteral("gen_rectangle1 (Box, 10, 10, 20, 30)"), QStringLiteral("VV.at(1).at(2) := Box"),
             QStringLiteral("gen_empty_obj (Nothing)")});
  ASSERT_TRUE(Command("actionRun"));
  Flush();
  QMenu *menu = Form().menuDisplayObj;
  Q_EMIT menu->aboutToShow();
  QStringList entries;
  for (QAction *entry : menu->actions())
    entries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
  EXPECT_EQ(entries, (QStringList{"Image", "|", "Box", "|", "VV"}));

  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  const size_t shown = wnd->DisplayListSize();
  Choose(menu, QStringLiteral("Box"));
  ASSERT_GT(wnd->DisplayListSize(), shown);
  EXPECT_EQ(wnd->GetLastEntry(false)->mName, "Box");

  // The path to the first element that holds an object, outermost first.
  ZenVariableInst *vv = program->GetMainProcedure()->FindVariableInst("VV", 0);
  ASSERT_NE(vv, nullptr);
  std::string suffix;
  EXPECT_TRUE(ZuiProgActionHandler::FindObjectElementPath(vv->GetValue(), suffix));
  EXPECT_EQ(suffix, ".at(1).at(2)");
  suffix.clear();
  EXPECT_TRUE(ZuiProgActionHandler::FindObjectElementPath(
      program->GetMainProcedure()->FindVariableInst("Box", 0)->GetValue(), suffix));
  EXPECT_EQ(suffix, "");
}

TEST_F(VisualizationCommandsTest, ExecutionCommandsHideAShownToolTip) {
  for (const char *command : {"actionStop", "actionRun"}) {
    QToolTip::showText(window->mapToGlobal(QPoint(40, 40)), QStringLiteral("left over"), window);
    ASSERT_TRUE(QToolTip::isVisible());
    Action(command)->trigger();
    EXPECT_FALSE(QToolTip::isVisible()) << command;
    ASSERT_TRUE(WaitStopped());
  }
}

TEST_F(VisualizationCommandsTest, TheAutomationEntryOpensAProgramWithoutAQuestion) {
  program->MarkModified(1);
  MessageBoxAnswerer cancel(QMessageBox::Cancel);
  int result = 0;
  const QString file = Examples + QStringLiteral("/count_blobs.zeph");
  ASSERT_TRUE(QMetaObject::invokeMethod(window, "LoadProgramForAutomation", Q_RETURN_ARG(int, result),
                                        Q_ARG(QString, file)));
  Flush();
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(cancel.texts.isEmpty());
  EXPECT_EQ(QFileInfo(QString::fromStdString(program->GetFileNameOrName(false))), QFileInfo(file));
  EXPECT_NE(program->FindProcedure("count_blobs", true, false, true), nullptr);
}

} // namespace
