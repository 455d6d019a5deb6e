// Start-up globals: the GUI thread, the types of queued signals and the
// default item editor.
#include "gui/ZuiGlobal.h"
#include "gui/ZuiGuiGlobals.h"
#include "utilities/ZenZobject.h"

#include <QItemEditorFactory>
#include <QLineEdit>
#include <QMetaType>

#include <gtest/gtest.h>

#include <thread>

namespace {
TEST(GuiGlobals, SecondInitKeepsTheGuiThread) {
  ASSERT_TRUE(AreGuiGlobalsInitialised()); // the test main ran it
  const std::thread::id gui = GetGuiThreadId();
  bool workerIsGui = true;
  std::thread([&] {
    InitGuiGlobals(); // already initialised: nothing changes
    workerIsGui = IsGuiThread();
  }).join();
  EXPECT_FALSE(workerIsGui);
  EXPECT_EQ(GetGuiThreadId(), gui);
  EXPECT_TRUE(IsGuiThread());
  // Our library has no OpenGL.
  EXPECT_FALSE(HasOpenGlSupport());
}

TEST(GuiGlobals, QueuedZobjectsAreDeepCopies) {
  const int type = QMetaType::type("ZenZobject");
  ASSERT_NE(type, QMetaType::UnknownType);
  void *value = QMetaType::create(type);
  EXPECT_TRUE(static_cast<ZenZobject *>(value)->IsDeepCopy());
  QMetaType::destroy(type, value);
  EXPECT_NE(QMetaType::type("ZbChangeContextSP"), QMetaType::UnknownType);
  EXPECT_NE(QMetaType::type("ZbString"), QMetaType::UnknownType);
}

TEST(GuiGlobals, TextCellsGetLeftToRightEditors) {
  QWidget parent;
  parent.setLayoutDirection(Qt::RightToLeft);
  QWidget *editor = QItemEditorFactory::defaultFactory()->createEditor(QVariant::String, &parent);
  auto *edit = qobject_cast<QLineEdit *>(editor);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->layoutDirection(), Qt::LeftToRight);
}
} // namespace
