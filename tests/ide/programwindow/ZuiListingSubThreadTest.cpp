// While a sub-thread's call is shown, the listing greys every line but the
// thread's own, and the thread prefix of its start line.

#include "exec_gui_support.h"
#include "execution/exec_test_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenProcCall.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ListingSubThreadTest : public exec_gui_test::ProgramFixture {};

TEST_F(ListingSubThreadTest, LinesOutsideTheShownSubThreadAreGrey) {
  Write({"A := 1", "par_start <T> : wait_seconds (0)", "B := 2"});
  ASSERT_TRUE(mainProc->GetLine(1)->IsValid());
  auto sub = std::make_shared<exec_test::SubInst>();
  sub->firstLine = mainProc->GetLine(1);
  ZbAutoRefPtr<ZenProcCall> call(new ZenProcCall(mainProc, 0));
  call->BindToExecInst(sub.get());
  ZuiProcListingEditorWdg editor(mainProc, nullptr);
  EXPECT_NE(editor.GetLineColor(mainProc->GetLine(0), nullptr, nullptr), QColor(Qt::lightGray));
  editor.SetProcCall(call.Get());
  QColor prefix;
  int prefixFlag = 0;
  EXPECT_EQ(editor.GetLineColor(mainProc->GetLine(0), &prefix, &prefixFlag), QColor(Qt::lightGray));
  EXPECT_EQ(editor.GetLineColor(mainProc->GetLine(2), &prefix, &prefixFlag), QColor(Qt::lightGray));
  EXPECT_NE(editor.GetLineColor(mainProc->GetLine(1), &prefix, &prefixFlag), QColor(Qt::lightGray));
  EXPECT_EQ(prefixFlag, 1);
  EXPECT_EQ(prefix, QColor(Qt::lightGray));
  editor.SetProcCall(nullptr);
  call->DetachFromExecInst();
}

} // namespace
