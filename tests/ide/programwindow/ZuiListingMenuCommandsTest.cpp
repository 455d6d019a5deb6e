// The program window's entries that hand the listing's line or variable on:
// Auto Indent re-indents the selection, Open Operator Window opens the line
// in question, Add Watch hands the variable to the variable window.

#include "exec_gui_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "gui/ZuiMainWndLink.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"
#include "programwindow/ZuiProgWndActions.h"

#include <QAction>
#include <QStackedWidget>
#include <QTextBlock>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ListingMenuCommandsTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ZuiMainWndLink::Set(&mainWindow, {[this] { return &stack; }, {}});
  }
  void TearDown() override {
    ZuiProcListingEditorWdg::DoubleClickHandler() = nullptr;
    ZuiProcListingEditorWdg::AddWatchHandler() = nullptr;
    ZuiProcListingEditorWdg::ContextHelpHandler() = nullptr;
    window.reset();
    ZuiMainWndLink::Set(nullptr);
    stack.clear();
    ProgramFixture::TearDown();
  }
  void Open() {
    window = std::make_unique<ZuiProgWnd>(program.get());
    window->resize(600, 400);
    window->show();
  }
  ZuiTextEdit *Text() const { return window->GetListingEditor()->GetForm()->ProcLines; }
  QPoint IconRowPoint(int row) const {
    ZuiProcLineIconListView *view = window->GetListingEditor()->GetIconListView();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return view->viewport()->mapTo(window->findChild<QStackedWidget *>("ProcStack"),
                                   rect.center());
  }

  QWidget mainWindow;
  QUndoStack stack;
  std::unique_ptr<ZuiProgWnd> window;
};

TEST_F(ListingMenuCommandsTest, AutoIndentReindentsTheSelectedLines) {
  Write({"for I := 1 to 3 by 1", "A := I", "  endfor"});
  Open();
  Text()->selectAll();
  window->GetActions().actionAutoIndent->trigger();
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("for I := 1 to 3 by 1\n    A := I\nendfor"));
  EXPECT_EQ(mainProc->GetLine(1)->GetText(), "    A := I");
  EXPECT_EQ(stack.count(), 1);
}

TEST_F(ListingMenuCommandsTest, OpenOperatorWindowOpensTheLineInQuestion) {
  Write({"A := 1", "B := 2"});
  Open();
  // Without an operator window nothing happens.
  window->GetActions().actionOpenOperatorWnd->trigger();
  std::vector<ZenProcLine *> opened;
  ZuiProcListingEditorWdg::DoubleClickHandler() = [&](ZenProcLine *line, ZenProcCall *) {
    opened.push_back(line);
  };
  ASSERT_TRUE(window->PrepareContextMenu(IconRowPoint(1)));
  window->GetActions().actionOpenOperatorWnd->trigger();
  EXPECT_EQ(opened, std::vector<ZenProcLine *>{mainProc->GetLine(1)});
}

TEST_F(ListingMenuCommandsTest, HelpAsksForTheLineInQuestionOrTheFirstPage) {
  Write({"A := 1"});
  Open();
  std::vector<ZuiProcListingEditorWdg::HelpRequest> asked;
  ZuiProcListingEditorWdg::ContextHelpHandler() =
      [&](const ZuiProcListingEditorWdg::HelpRequest &request) { asked.push_back(request); };
  window->ShowHelpSlot();
  ASSERT_TRUE(window->PrepareContextMenu(IconRowPoint(0)));
  window->ShowHelpSlot();
  ZuiProcListingEditorWdg::ContextHelpHandler() = nullptr;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].kind, ZuiProcListingEditorWdg::HelpRequest::Operator);
  EXPECT_EQ(asked[1].text, QString::fromStdString(mainProc->GetLine(0)->GetOperatorName()));
}

TEST_F(ListingMenuCommandsTest, AddWatchHandsTheVariableOfTheMenuToTheWatcher) {
  Write({"A := 1"});
  Open();
  std::vector<std::pair<std::string, ZenProcedure *>> watched;
  ZuiProcListingEditorWdg::AddWatchHandler() = [&](const std::string &name, ZenProcedure *proc) {
    watched.emplace_back(name, proc);
  };
  QAction *watch = window->GetActions().actionAddWatch;
  watch->setData(QString());
  watch->trigger();
  EXPECT_TRUE(watched.empty());
  watch->setData(QStringLiteral("A"));
  watch->setEnabled(true);
  watch->trigger();
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].first, "A");
  EXPECT_EQ(watched[0].second, mainProc);
}

} // namespace
