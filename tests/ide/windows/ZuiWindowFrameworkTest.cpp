// The window framework without a main window: kinds and names, the tool
// names of the usage statistics, the saved layout's nesting, and the window
// manager's factory.
#include "window_test_support.h"

#include "windows/ZuiDockingStateText.h"
#include "windows/ZuiPlaceholderWnd.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiToolUsageName.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

using namespace Zui::WindowManager;

TEST(ZuiWindowKinds, ClassNamesFollowTheKindTableAndStandInsCarryTheirKindsName) {
  struct Case {
    int kind;
    const char *name;
  } cases[] = {{ExampleDlg, "ZuiExampleDlg"}, {ProjectExportDialog, "ProjectExportDialog"},
               {Canvas, "ZuiCanvas"},         {GraphicsWnd, "ZuiGraphicsWnd"},
               {OcrTfbWnd, "ZasOcrTfbWnd"},   {ProgWnd, "ZuiProgWnd"},
               {VarWnd, "ZuiVarWnd"},         {ZoomWnd, "ZuiZoomWnd"}};
  for (const Case &c : cases) {
    EXPECT_EQ(WindowClassNameList(c.kind), QLatin1String(c.name)) << c.kind;
    EXPECT_EQ(WindowKindOfClassName(QLatin1String(c.name)), c.kind);
  }
  EXPECT_TRUE(WindowClassNameList(-1).isEmpty());
  EXPECT_TRUE(WindowClassNameList(37).isEmpty());
  EXPECT_EQ(WindowKindOfClassName(QStringLiteral("QWidget")), -1);

  ZuiPlaceholderWnd standIn(ProgWnd, QStringLiteral("Program"));
  EXPECT_EQ(WindowClassNameOf(&standIn), QStringLiteral("ZuiProgWnd"));
  QWidget plain;
  EXPECT_EQ(WindowClassNameOf(&plain), QStringLiteral("QWidget"));
  EXPECT_TRUE(WindowClassNameOf(nullptr).isEmpty());
}

TEST(ZuiWindowManager, UniqueNamesAreBracelessUuidsThatNeverRepeat) {
  QSet<QString> seen;
  for (int i = 0; i < 500; ++i) {
    const QString name = ZuiWindowManager::MakeUniqueName();
    ASSERT_EQ(name.size(), 36);
    ASSERT_FALSE(name.startsWith(QLatin1Char('{')));
    ASSERT_FALSE(seen.contains(name));
    seen.insert(name);
  }
}

TEST(ZuiToolUsageName, ToolIdsSplitIntoNameAndCount) {
  struct Case {
    const char *id;
    const char *name;
    int count;
  } cases[] = {{"zoom_window_03", "zoom_window", 3},
               {"canvas", "canvas", 1},
               {"gray_histo_x9", "gray_histo", 0},
               {"7", "", 7},
               {"", "", 1},
               {"variables_", "variables_", 1}};
  for (const Case &c : cases) {
    QString name;
    int count = -5;
    SplitToolIdForUsage(QLatin1String(c.id), name, count);
    EXPECT_EQ(name, QLatin1String(c.name)) << c.id;
    EXPECT_EQ(count, c.count) << c.id;
  }
  EXPECT_EQ(ToCamelCase(QStringLiteral("zoom_window")), QStringLiteral("ZoomWindow"));
  EXPECT_EQ(ToCamelCase(QStringLiteral("canvas")), QStringLiteral("Canvas"));
}

TEST(ZuiDockingStateText, FirstChildNestingIsCountedInTheMainContainerOnly) {
  auto nested = [](int levels) {
    QString xml = QStringLiteral("<QtAdvancedDockingSystem><Container Floating=\"1\"><Splitter><Splitter>"
                                 "<Splitter><Splitter><Splitter/></Splitter></Splitter></Splitter></Splitter>"
                                 "</Container><Container Floating=\"0\">");
    for (int i = 0; i < levels; ++i)
      xml += QStringLiteral("<Splitter Count=\"2\">");
    xml += QStringLiteral("<Area><Widget Name=\"a\"/></Area>");
    for (int i = 0; i < levels; ++i)
      xml += QStringLiteral("</Splitter>");
    return xml + QStringLiteral("</Container></QtAdvancedDockingSystem>");
  };
  for (int levels : {0, 1, 3, 4, 6})
    EXPECT_EQ(DockingStateFirstChildDepth(nested(levels)), levels);
  EXPECT_EQ(DockingStateText(QByteArray("<x/>")), QStringLiteral("<x/>"));
  EXPECT_EQ(DockingStateText(qCompress(QByteArray("<x/>"))), QStringLiteral("<x/>"));
  EXPECT_TRUE(DockingStateText(QByteArray("garbage")).isEmpty());
}

TEST(ZuiWindowManager, KindsWithoutCreatorMakeNothingAndRegisteredKindsAreWrappedOnce) {
  ZuiWindowManager *manager = ZuiWindowManager::Instance();
  EXPECT_EQ(manager->CreateWindow(OcrTfbWnd, QString(), QVariant()), nullptr);
  EXPECT_EQ(manager->OpenWindow(37, QVariant(), 0, QString()), nullptr);

  // A single-instance kind: the creator hands out the same window again.
  QPointer<ZuiPlaceholderWnd> single;
  ZuiWindowManager::RegisterWindowKind(OperatorWnd, [&single](const QString &, const QVariant &) -> QObject * {
    if (!single)
      single = new ZuiPlaceholderWnd(OperatorWnd, QStringLiteral("Operator"));
    return single;
  });
  QWidget *first = manager->OpenWindow(OperatorWnd, QVariant(), 2, QString());
  ASSERT_NE(first, nullptr);
  ZuiSubWindow *sub = ZuiWindowManager::GetSubWindow(first);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetUniqueName().size(), 36);
  EXPECT_EQ(ZuiWindowManager::GetSubWindowOrSelf(first), sub);
  EXPECT_EQ(ZuiWindowManager::GetWidgetOfSubWindow(first), first);
  QWidget *second = manager->OpenWindow(OperatorWnd, QVariant(), 2, QString());
  EXPECT_EQ(second, first);
  EXPECT_EQ(ZuiWindowManager::GetSubWindow(second), sub);
  EXPECT_TRUE(ZuiWindowManager::AllSubWindows().contains(sub));

  // Mode 4 shows the window as it is, without a sub window.
  ZuiWindowManager::RegisterWindowKind(HelpWnd, [](const QString &, const QVariant &) -> QObject * {
    return new ZuiPlaceholderWnd(HelpWnd, QStringLiteral("Help"));
  });
  QWidget *help = manager->OpenWindow(HelpWnd, QVariant(), 4, QString());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(ZuiWindowManager::GetSubWindow(help), nullptr);
  delete help;
  sub->RemoveFromLayoutLater();
  EXPECT_FALSE(ZuiWindowManager::AllSubWindows().contains(sub));
}
