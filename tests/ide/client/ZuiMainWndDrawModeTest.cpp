// The main window's interactive drawing mode: what the status bar tells
// the user for each waiting operator, and what is disabled meanwhile.

#include "main_window_fixture.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "gui/ZuiLibraryCall.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

namespace {

TEST(DrawModeStatusText, TellsWhatTheWaitingOperatorExpects) {
  const QString quit = QStringLiteral("; quit with right mouse button");
  const QString points =
      QStringLiteral(" - Left button: add/move point, Ctrl: delete last point, Shift: change mode") + quit;
  struct Case {
    const char *op;
    bool window;
    QString text;
  } cases[] = {
      {"draw_rectangle1", true, QStringLiteral("Draw a region with the left mouse button in graphics window [3]") + quit},
      {"draw_region", false, QStringLiteral("Draw a region with the left mouse button in the graphics window") + quit},
      {"draw_xld_mod", false, QStringLiteral("Draw an XLD in the graphics window") + points},
      {"draw_nurbs", true, QStringLiteral("Draw a NURBS in graphics window [3]") + points},
      {"get_mbutton", true, QStringLiteral("Click with a mouse button into graphics window [3]")},
      {"read_char", true, QStringLiteral("Press any key on the keyboard to continue")},
      {"slide_image", false,
       QStringLiteral("Use the left mouse button to drag a dividing line up and down within graphics window, "
                      "changing the displayed contents") +
           quit},
      {"get_mposition", true, QString()},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ZuiMainWnd::DrawModeStatusText(QString::fromLatin1(c.op), c.window ? IntTuple(3) : ZenTuple()),
              c.text)
        << c.op;
}

class DrawModeTest : public MainWindowTest {};

TEST_F(DrawModeTest, OnlyTheOperatorsWindowStaysUsableUntilTheModeEnds) {
  Start();
  window->OpenGraphicsWnd(QString(), 0);
  window->OpenGraphicsWnd(QString(), 0);
  Flush();
  ZuiGraphicsWnd *drawing = window->GetActiveGraphicsWnd();
  ASSERT_NE(drawing, nullptr);
  ZuiGraphicsWnd *other = nullptr;
  for (QWidget *widget : window->GetGraphicsWindows())
    if (widget != drawing)
      other = qobject_cast<ZuiGraphicsWnd *>(widget);
  ASSERT_NE(other, nullptr);
  const QSize size = drawing->size();
  QMenuBar *menus = window->GetForm()->menuBar;
  QAction *run = window->GetForm()->actionRun;
  ASSERT_TRUE(menus->isEnabled() && run->isEnabled());

  window->SetInZarvikDrawModeSlot(true, QStringLiteral("draw_rectangle1"), drawing->GetWindowHandle());
  Flush();
  EXPECT_TRUE(window->IsInteractiveDrawing());
  EXPECT_FALSE(window->IsReadCharDrawing());
  EXPECT_FALSE(menus->isEnabled());
  EXPECT_FALSE(run->isEnabled()) << "no program runs: the run commands wait too";
  EXPECT_TRUE(drawing->GetZarvikWdg()->isEnabled());
  EXPECT_TRUE(drawing->GetZarvikWdg()->IsInDrawMode());
  EXPECT_EQ(drawing->minimumSize(), drawing->maximumSize()) << "the window keeps its size";
  EXPECT_EQ(drawing->maximumSize(), size);
  EXPECT_FALSE(other->isEnabled());
  EXPECT_FALSE(other->GetZarvikWdg()->IsInDrawMode());
  EXPECT_TRUE(window->GetStatusBar()->GetMessageText().startsWith(
      QStringLiteral("Draw a region with the left mouse button in graphics window ")));

  window->SetInZarvikDrawModeSlot(false, QString(), ZenTuple());
  Flush();
  EXPECT_FALSE(window->IsInteractiveDrawing());
  EXPECT_TRUE(menus->isEnabled() && run->isEnabled());
  EXPECT_TRUE(other->isEnabled());
  EXPECT_FALSE(drawing->GetZarvikWdg()->IsInDrawMode());
  EXPECT_NE(drawing->minimumSize(), drawing->maximumSize());

  // read_char without a window: every graphics window waits, the keys
  // belong to the operator; leaving clears both flags.
  window->SetInZarvikDrawModeSlot(true, QStringLiteral("read_char"), ZenTuple());
  EXPECT_TRUE(window->IsInteractiveDrawing() && window->IsReadCharDrawing());
  EXPECT_TRUE(drawing->GetZarvikWdg()->IsInDrawMode() && other->GetZarvikWdg()->IsInDrawMode());
  EXPECT_EQ(window->GetStatusBar()->GetMessageText(), QStringLiteral("Press any key on the keyboard to continue"));
  window->SetInZarvikDrawModeSlot(false, QString(), ZenTuple());
  EXPECT_FALSE(window->IsInteractiveDrawing() || window->IsReadCharDrawing());
  EXPECT_FALSE(drawing->GetZarvikWdg()->IsInDrawMode() || other->GetZarvikWdg()->IsInDrawMode());
}

} // namespace
