// The preference, update, mapping and tool operators of a running program:
// what they change, and how they refuse wrong parameters.

#include "devops_test_fixture.h"

#include "execution/ZuiExecMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiToolMngr.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <algorithm>
#include <climits>
#include <list>

namespace {

class DevPreferenceToolOpsTest : public DevOpsTest {
protected:
  /// Runs the lines in a fresh program; the one exception, if any.
  const ZenException *Run(const std::vector<std::string> &lines) {
    inst.reset();
    log.reset();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
    Write(lines);
    RunToEnd();
    return log->exceptions.empty() ? nullptr : &log->exceptions[0];
  }
};

TEST_F(DevPreferenceToolOpsTest, WrongParametersAreRefusedWithTheirCodes) {
  struct Case {
    const char *line;
    int code;
    int extCode;
    const char *text;
  };
  const Case cases[] = {
      {"dev_set_preferences (['graphics_window_tool_tip', 'graphics_window_mouse_wheel', "
       "'graphics_window_context_menu'], ['true', 'false'])",
       21062, 1402, "2 ('PreferenceValues') must evaluate to one single value"},
      {"dev_set_preferences ('graphics_window_tool_tip', 1.0)", 21063, 1202,
       "has the wrong type for the generic preference parameter 'graphics_window_tool_tip'"},
      {"dev_set_preferences ('graphics_window_tool_tip', 'maybe')", 21064, 1302,
       "is not valid for the generic preference parameter 'graphics_window_tool_tip'"},
      {"dev_set_preferences ('GRAPHICS_WINDOW_TOOL_TIP', 'true')", 21064, 1301, "unknown preference name at index 0"},
      {"dev_get_preferences (['graphics_window_tool_tip', 5], V)", 21063, 1201, "must contain only strings"},
      {"dev_update_window ('On')", 21064, 1301, ""},
      {"dev_update_window (1.0)", 21063, 1201, ""},
      {"dev_update_window (['on', 'off'])", 21062, 1401, "1 ('DisplayMode') must evaluate to one value"},
      {"dev_update_var ('maybe')", 21064, 1301, ""},
      {"dev_open_tool ('graphics_window', 'auto', 0, 100, 100, [], [], Id)", 21063, 1202, "2 ('Row')"},
      {"dev_open_tool ('graphics_window', 0, 0, 100, 100, ['a', 'b'], ['c'], Id)", 21062, 1407,
       "must have the same number of entries "},
      {"dev_open_tool ('no_such_tool', 0, 0, 100, 100, [], [], Id)", 21064, 1301, "not a correct value"},
      {"dev_show_tool ('graphics_window', 'Hide')", 21063, 1202, "contains an unknown action"},
      {"dev_show_tool ([], 'hide')", 21062, 1401, "1 ('ToolId')"},
      {"dev_close_tool (5)", 21063, 1201, "1 ('ToolId')"},
      {"dev_open_dialog ('no_such_dialog')", 21064, 1301, "not a correct value"},
      {"dev_open_file_dialog (['a', 'b'], 'read', 'default', S)", 21062, 1401, "1 ('Filter')"},
      {"dev_open_file_dialog ('read_image', 5, 'default', S)", 21063, 1202, "2 ('Mode')"},
  };
  StartMainWindow();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    const ZenException *error = Run({c.line});
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetCode(), c.code);
    EXPECT_EQ(error->GetExtCode(), c.extCode);
    EXPECT_NE(error->GetText().find(c.text), std::string::npos) << error->GetText();
  }
}

TEST_F(DevPreferenceToolOpsTest, PreferencesAreSetAndReadBack) {
  StartMainWindow();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ASSERT_NE(execution, nullptr);
  const ZenException *error =
      Run({"dev_set_preferences (['graphics_window_tool_tip', 'graphics_window_mouse_wheel', "
           "'graphics_window_context_menu'], 'false')",
           "dev_set_preferences ('suppress_handled_exceptions_dlg', 'yes')",
           "dev_get_preferences (['graphics_window_tool_tip', 'suppress_handled_exceptions_dlg'], Values)",
           "dev_get_preferences ([], None)"});
  ASSERT_EQ(error, nullptr) << error->GetText();
  EXPECT_FALSE(execution->GetFlag2002());
  EXPECT_FALSE(execution->GetFlag2003());
  EXPECT_FALSE(execution->GetFlag2004());
  {
    ZuiSettingsStore store;
    EXPECT_TRUE(ReadSettingBool(store, QStringLiteral("ExpUserSuppressErrMsgBox")));
  }
  const ZenTuple values = ValueOf("Values");
  ASSERT_EQ(values.Length(), 2);
  EXPECT_STREQ(values[0].GetS(), "false");
  EXPECT_STREQ(values[1].GetS(), "true");
  EXPECT_EQ(ValueOf("None").Length(), 0);
  ASSERT_EQ(Run({"dev_set_preferences ('graphics_window_tool_tip', 1)",
                 "dev_set_preferences ('suppress_handled_exceptions_dlg', 'off')"}),
            nullptr);
  EXPECT_TRUE(execution->GetFlag2004());
}

TEST_F(DevPreferenceToolOpsTest, UpdateOperatorsSwitchTheManagersFlags) {
  StartMainWindow();
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  ASSERT_EQ(Run({"dev_update_window ('off')", "dev_update_var ('off')"}), nullptr);
  EXPECT_FALSE(execution->GetFlag2001());
  EXPECT_FALSE(execution->GetUpdateVars());
  ASSERT_EQ(Run({"dev_update_window (1)", "dev_update_var ('enable')"}), nullptr);
  EXPECT_TRUE(execution->GetFlag2001());
  EXPECT_TRUE(execution->GetUpdateVars());
}

TEST_F(DevPreferenceToolOpsTest, MappingHidesAndShowsTheMainWindow) {
  StartMainWindow();
  ASSERT_TRUE(window->isVisible());
  ASSERT_EQ(Run({"dev_unmap_par ()", "dev_unmap_prog ()"}), nullptr);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(Run({"dev_map_prog ()"}), nullptr);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(DevPreferenceToolOpsTest, MappingOpensAndClosesTheVariableWindow) {
  StartMainWindow();
  auto variableWindows = [] {
    int open = 0;
    for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
      if (!sub->isClosed() &&
          WindowClassNameOf(sub->GetWidget()) == WindowClassNameList(Zui::WindowManager::VarWnd))
        ++open;
    return open;
  };
  ASSERT_EQ(Run({"dev_unmap_var ()"}), nullptr);
  Flush();
  EXPECT_EQ(variableWindows(), 0);
  // Closing what is not open succeeds as well.
  ASSERT_EQ(Run({"dev_unmap_var ()"}), nullptr);
  ASSERT_EQ(Run({"dev_map_var ()"}), nullptr);
  Flush();
  EXPECT_EQ(variableWindows(), 1);
}

TEST_F(DevPreferenceToolOpsTest, ToolsAreOpenedPlacedAndClosedById) {
  StartMainWindow();
  const ZenException *error = Run({"dev_open_tool ('graphics_window', 'default', 'default', 'default', 'default', "
                                   "[], [], Id)",
                                   "dev_show_tool (Id, 'show')", "dev_set_tool_geometry (Id, 10, 20, 300, 200)",
                                   "dev_show_tool ('', 'hide')"});
  ASSERT_EQ(error, nullptr) << error->GetText();
  const ZenTuple id = ValueOf("Id");
  ASSERT_EQ(id.Length(), 1);
  EXPECT_EQ(id[0].GetType(), Z_TYPE_STRING);
  EXPECT_NE(ZuiToolMngr::Instance()->FindToolWidget(QString::fromUtf8(id[0].GetS())), nullptr);
  // A tool id that names nothing: the tool manager's 1301 is the result.
  const ZenException *unknown = Run({"dev_close_tool ('no_such_tool_99')"});
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->GetExtCode(), 1301);
  EXPECT_EQ(ZuiToolMngr::Instance()->ShowTool(QStringLiteral("no_such_tool_99"), 1), 1301);
  // Closing the opened one by its id.
  ASSERT_EQ(Run({"dev_close_tool ('" + std::string(id[0].GetS()) + "')"}), nullptr);
}

TEST_F(DevPreferenceToolOpsTest, OperatorsAreRegisteredInTableOrderWithTheirSuggestions) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  const char *const order[] = {"dev_disp_text",   "dev_update_window",     "dev_update_var",      "dev_map_par",
                               "dev_unmap_par",   "dev_map_var",           "dev_unmap_var",       "dev_map_prog",
                               "dev_unmap_prog",  "dev_inspect_ctrl",      "dev_close_inspect_ctrl",
                               "dev_set_preferences", "dev_get_preferences", "dev_open_dialog",
                               "dev_open_file_dialog", "dev_open_tool",    "dev_close_tool",
                               "dev_set_tool_geometry", "dev_show_tool"};
  int previous = -1;
  for (const char *name : order) {
    SCOPED_TRACE(name);
    const ZenOperationId id = db->FindOperation(name);
    ASSERT_EQ(id.GetKind(), ZenOperationId::KindInternalOperator);
    if (previous >= 0)
      EXPECT_EQ(id.GetIndex(), previous + 1);
    previous = id.GetIndex();
  }
  ZenOperatorDescr *dialog = db->GetOperatorDescr(db->FindOperation("dev_open_dialog"));
  EXPECT_EQ(dialog->GetParams(2).at(0)->DefaultValueText(), "'about_dialog'");
  std::list<std::string> tools;
  db->GetOperatorDescr(db->FindOperation("dev_open_tool"))->GetParams(2).at(0)->GetValueTexts(tools);
  ASSERT_FALSE(tools.empty());
  EXPECT_TRUE(std::is_sorted(tools.begin(), tools.end()));
  EXPECT_EQ(db->GetOperatorDescr(db->FindOperation("dev_inspect_ctrl"))->GetParams(2).at(0)->GetType(),
            ZenVarType(ZenVarType::KindControl, ZenVarType::DimAny));
}

} // namespace
