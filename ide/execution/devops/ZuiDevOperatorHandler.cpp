// The handler's one instance and the descriptions of its operators, in the
// order the engine numbers them.

#include "devops/ZuiDevOperatorHandler.h"

#include "devops/ZuiDevOpCallHelpers.h"
#include "infra/ZbException.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"
#include "windows/ZuiToolMngr.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
ZuiDevOperatorHandler *TheHandler = nullptr;

using H = ZuiDevOperatorHandler;

const char *const kRowValues[] = {"-1", "0", "50", "100", nullptr};
const char *const kSizeValues[] = {"-1", "64", "128", "256", "512", nullptr};
const char *const kBackgrounds[] = {"black", "white", "red", "green", "blue", nullptr};
const ZenCtrlInParamDef kOpenWindowIn[] = {
    {"Row", "integer", "rectangle.origin.y", "0", kRowValues},
    {"Column", "integer", "rectangle.origin.x", "0", kRowValues},
    {"Width", "integer", "rectangle.extent.x", "512", kSizeValues},
    {"Height", "integer", "rectangle.extent.y", "512", kSizeValues},
    {"Background", "string", "color", "black", kBackgrounds},
    {}};
const ZenCtrlInParamDef kWindowHandleIn[] = {{"WindowHandle", "integer", "window", nullptr, nullptr}, {}};
const ZenCtrlOutParamDef kWindowHandleOut[] = {{"WindowHandle", "integer", "window"}, {}};

const char *const kLuts[] = {"default", "linear", "inverse", "sqr", "inv_sqr", "cube", "inv_cube", "sqrt",
                             "inv_sqrt", "cubic_root", "inv_cubic_root", "color1", "color2", "color3", "color4",
                             "change1", "change2", "change3", "three", "six", "twelve", "twenty_four",
                             "rainbow", "temperature", "cyclic_gray", "cyclic_temperature", "hsi", nullptr};
const ZenCtrlInParamDef kLutIn[] = {{"LutName", "string", "string", "default", kLuts}, {}};
const char *const kColors[] = {"black", "white", "red", "green", "blue", "dim gray", "gray", "light gray",
                               "cyan", "magenta", "yellow", "medium slate blue", "coral", "slate blue",
                               "spring green", "orange red", "orange", "dark olive green", "pink", "cadet blue",
                               nullptr};
const ZenCtrlInParamDef kColorIn[] = {{"ColorName", "string", "color", "red", kColors}, {}};
const char *const kColoredValues[] = {"3", "6", "12", nullptr};
const ZenCtrlInParamDef kColoredIn[] = {{"NumColors", "integer", "integer", "12", kColoredValues}, {}};
const char *const kShapes[] = {"original", "convex", "outer_circle", "inner_circle", "rectangle1", "rectangle2",
                               "ellipse", "icon", nullptr};
const ZenCtrlInParamDef kShapeIn[] = {{"Shape", "string", "string", "rectangle2", kShapes}, {}};
const char *const kWidths[] = {"1", "2", "3", "4", "5", "6", "7", nullptr};
const ZenCtrlInParamDef kLineWidthIn[] = {{"LineWidth", "integer", "integer", "1", kWidths}, {}};
const char *const kDrawModes[] = {"fill", "margin", nullptr};
const ZenCtrlInParamDef kDrawIn[] = {{"DrawMode", "string", "string", "margin", kDrawModes}, {}};
const ZenCtrlInParamDef kExtentsIn[] = {
    {"Row", "integer", "rectangle.origin.y", "-1", kRowValues},
    {"Column", "integer", "rectangle.origin.x", "-1", kRowValues},
    {"Width", "integer", "rectangle.extent.x", "640", kSizeValues},
    {"Height", "integer", "rectangle.extent.y", "480", kSizeValues},
    {}};
const ZenCtrlInParamDef kPartIn[] = {{"Row1", "integer", "rectangle.origin.y", "0", nullptr},
                                     {"Column1", "integer", "rectangle.origin.x", "0", nullptr},
                                     {"Row2", "integer", "rectangle.corner.y", "511", nullptr},
                                     {"Column2", "integer", "rectangle.corner.x", "511", nullptr},
                                     {}};
const char *const kPaintModes[] = {"default", "3d_plot", nullptr};
const ZenCtrlInParamDef kPaintIn[] = {{"Mode", "string", "string", "default", kPaintModes}, {}};
const char *const kContourStyles[] = {"stroke", "fill", "stroke_and_fill", nullptr};
const ZenCtrlInParamDef kContourStyleIn[] = {{"Style", "string", "string", "stroke", kContourStyles}, {}};
const char *const kTexts[] = {"hello", "Press Run (F5) to continue", "      End of program      ", nullptr};
const char *const kCoordSystems[] = {"window", "image", nullptr};
const char *const kTextRows[] = {"12", "bottom", "center", "top", nullptr};
const char *const kTextColumns[] = {"12", "center", "left", "right", nullptr};
const char *const kTextColors[] = {"black", "blue", "coral", "cyan", "forest green", "green", "lime green",
                                   "magenta", "red", "slate blue", "yellow", nullptr};
const char *const kTextParamNames[] = {"border_radius", "box", "box_color", "box_padding", "shadow",
                                       "shadow_color", "shadow_dx", "shadow_dy", "shadow_sigma", nullptr};
const char *const kTextParamValues[] = {"true", "false", "white", "red", "forest green", "black", "blue", "5.0",
                                        nullptr};
const ZenCtrlInParamDef kDispTextIn[] = {
    {"String", "string", "string", "hello", kTexts},
    {"CoordinateSystem", "string", "string", "window", kCoordSystems},
    {"Row", "any", "point.y", "top", kTextRows},
    {"Column", "any", "point.x", "left", kTextColumns},
    {"Color", "string", "string", "black", kTextColors},
    {"GenParamNames", "string", "attribute.name", "[]", kTextParamNames},
    {"GenParamValues", "any", "attribute.value", "[]", kTextParamValues},
    {}};
const char *const kDisplayIconic[] = {"Object", nullptr};
const char *const kOnOff[] = {"on", "off", nullptr};
const ZenCtrlInParamDef kDisplayModeIn[] = {{"DisplayMode", "string", "string", "off", kOnOff}, {}};
const ZenCtrlInParamDef kVariableIn[] = {{"Variable", "any", "variable", nullptr, nullptr}, {}};
const char *const kPreferenceNames[] = {"graphics_window_context_menu", "graphics_window_mouse_wheel",
                                        "graphics_window_tool_tip", "suppress_handled_exceptions_dlg", nullptr};
const char *const kTrueFalse[] = {"true", "false", nullptr};
const ZenCtrlInParamDef kPreferenceNamesIn[] = {
    {"PreferenceNames", "string", "attribute.name", "graphics_window_context_menu", kPreferenceNames}, {}};
const ZenCtrlInParamDef kSetPreferencesIn[] = {
    {"PreferenceNames", "string", "attribute.name", "graphics_window_context_menu", kPreferenceNames},
    {"PreferenceValues", "any", "attribute.value", "false", kTrueFalse},
    {}};
const ZenCtrlOutParamDef kPreferenceValuesOut[] = {{"PreferenceValues", "any", "attribute.value"}, {}};
const ZenCtrlInParamDef kDialogTypeIn[] = {{"DialogType", "string", "tool", nullptr, nullptr}, {}};
const char *const kFileModes[] = {"read", "read_multi", "write", "dir", nullptr};
const ZenCtrlInParamDef kFileDialogIn[] = {{"Filter", "string", "string", "read_image", nullptr},
                                           {"Mode", "string", "string", "default", kFileModes},
                                           {"Path", "string", "string", "default", nullptr},
                                           {}};
const ZenCtrlOutParamDef kSelectionOut[] = {{"Selection", "string", "string"}, {}};
const char *const kToolRows[] = {"-1", "0", "100", "200", "[]", nullptr};
const char *const kToolSizes[] = {"-1", "100", "300", "500", "[]", nullptr};
#define ZEPH_TOOL_GEOMETRY                                                                                        \
  {"Row", "integer", "rectangle.origin.y", "default", kToolRows},                                               \
      {"Column", "integer", "rectangle.origin.x", "default", kToolRows},                                        \
      {"Width", "integer", "rectangle.extent.x", "default", kToolSizes},                                        \
      {"Height", "integer", "rectangle.extent.y", "default", kToolSizes}
const ZenCtrlInParamDef kOpenToolIn[] = {{"ToolType", "string", "tool", nullptr, nullptr},
                                         ZEPH_TOOL_GEOMETRY,
                                         {"GenParamNames", "string", "attribute.name", "[]", nullptr},
                                         {"GenParamValue", "string", "attribute.value", "[]", nullptr},
                                         {}};
const ZenCtrlOutParamDef kToolIdOut[] = {{"ToolId", "string", "tool"}, {}};
const ZenCtrlInParamDef kToolIdIn[] = {{"ToolId", "string", "tool", nullptr, nullptr}, {}};
const ZenCtrlInParamDef kToolGeometryIn[] = {{"ToolId", "string", "tool", nullptr, nullptr}, ZEPH_TOOL_GEOMETRY, {}};
#undef ZEPH_TOOL_GEOMETRY
const char *const kToolActions[] = {"show", "normal", "maximize", "minimize", "hide", nullptr};
const ZenCtrlInParamDef kShowToolIn[] = {{"ToolId", "string", "tool", nullptr, nullptr},
                                         {"Action", "string", "string", "normal", kToolActions},
                                         {}};

// The first control input of a registered operator takes `values` as its
// suggestions and the first of them as its default.
void SuggestForFirstInput(ZenOperatorDescr *descr, const std::list<std::string> &values) {
  ZenParamDescr *param = descr ? descr->GetParams(2).at(0) : nullptr;
  if (!param)
    return;
  param->SetValueList(values);
  param->SetDefaultValueText(values.empty() ? nullptr : values.front().c_str());
}

ZenOperatorDescr *Add(ZenOperatorDB *db, ZenOperatorDescr *descr) {
  db->AddInternalOperator(descr);
  return descr;
}

ZenOperatorDescr *AddGui(ZenOperatorDB *db, const char *name, H *handler, ZuiDevFuncMember member,
                         const ZuiDevOpParams &params) {
  return Add(db, ZuiSyncGuiFuncOpCallHelper::Create(name, handler, member, params));
}

ZenOperatorDescr *AddGuiExec(ZenOperatorDB *db, const char *name, H *handler, ZuiDevExecMember member,
                             const ZuiDevOpParams &params) {
  return Add(db, ZuiSyncGuiExecOpCallHelper::Create(name, handler, member, params));
}
} // namespace

ZuiDevOperatorHandler *ZuiDevOperatorHandler::CreateInstance() {
  if (TheHandler)
    return TheHandler;
  TheHandler = new (std::nothrow) ZuiDevOperatorHandler();
  if (!TheHandler) {
    std::fputs("err: could not create ZuiDevOperatorHandler\n", stderr);
    std::exit(-1);
  }
  return TheHandler;
}

ZuiDevOperatorHandler *ZuiDevOperatorHandler::Instance() { return TheHandler; }

ZuiDevOperatorHandler::ZuiDevOperatorHandler() { RegisterOperators(); }

ZuiDevOperatorHandler::~ZuiDevOperatorHandler() {
  if (TheHandler == this)
    TheHandler = nullptr;
}

void ZuiDevOperatorHandler::RegisterOperators() {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  if (!db)
    throw ZbException(__FILE__, __LINE__, 20030, std::string("internal operator description"));
  AddGui(db, "dev_open_window", this, &H::DevOpenWindow, {nullptr, nullptr, kOpenWindowIn, kWindowHandleOut});
  AddGui(db, "dev_set_window", this, &H::DevSetWindow, {nullptr, nullptr, kWindowHandleIn, nullptr});
  Add(db, ZenGenFuncObjOperator<H>::Create("dev_get_window", this, &H::DevGetWindow,
                                           {nullptr, nullptr, nullptr, kWindowHandleOut}));
  AddGui(db, "dev_close_window", this, &H::DevCloseWindow, {});
  AddGui(db, "dev_clear_window", this, &H::DevClearWindow, {});
  AddGui(db, "dev_set_window_extents", this, &H::DevSetWindowExtents, {nullptr, nullptr, kExtentsIn, nullptr});
  AddGui(db, "dev_set_part", this, &H::DevSetPart, {nullptr, nullptr, kPartIn, nullptr});
  AddGui(db, "dev_set_paint", this, &H::DevSetPaint, {nullptr, nullptr, kPaintIn, nullptr});
  AddGui(db, "dev_set_lut", this, &H::DevSetLut, {nullptr, nullptr, kLutIn, nullptr});
  AddGui(db, "dev_set_color", this, &H::DevSetColor, {nullptr, nullptr, kColorIn, nullptr});
  AddGui(db, "dev_set_colored", this, &H::DevSetColored, {nullptr, nullptr, kColoredIn, nullptr});
  AddGui(db, "dev_set_shape", this, &H::DevSetShape, {nullptr, nullptr, kShapeIn, nullptr});
  AddGui(db, "dev_set_line_width", this, &H::DevSetLineWidth, {nullptr, nullptr, kLineWidthIn, nullptr});
  AddGui(db, "dev_set_draw", this, &H::DevSetDraw, {nullptr, nullptr, kDrawIn, nullptr});
  AddGui(db, "dev_set_contour_style", this, &H::DevSetContourStyle, {nullptr, nullptr, kContourStyleIn, nullptr});
  Add(db, ZuiSyncGuiExecOpCallHelper::Create("dev_display", this, &H::DevDisplay,
                                             {kDisplayIconic, nullptr, nullptr, nullptr}));
  AddGui(db, "dev_disp_text", this, &H::DevDispText, {nullptr, nullptr, kDispTextIn, nullptr});
  AddGui(db, "dev_update_window", this, &H::DevUpdateWindow, {nullptr, nullptr, kDisplayModeIn, nullptr});
  AddGui(db, "dev_update_var", this, &H::DevUpdateVar, {nullptr, nullptr, kDisplayModeIn, nullptr});
  AddGui(db, "dev_map_par", this, &H::DevMapPar, {});
  AddGui(db, "dev_unmap_par", this, &H::DevUnmapPar, {});
  AddGui(db, "dev_map_var", this, &H::DevMapVar, {});
  AddGui(db, "dev_unmap_var", this, &H::DevUnmapVar, {});
  AddGui(db, "dev_map_prog", this, &H::DevMapProg, {});
  AddGui(db, "dev_unmap_prog", this, &H::DevUnmapProg, {});
  // Vector variables are inspected too.
  for (ZenOperatorDescr *inspect :
       {AddGuiExec(db, "dev_inspect_ctrl", this, &H::DevInspectCtrl, {nullptr, nullptr, kVariableIn, nullptr}),
        AddGuiExec(db, "dev_close_inspect_ctrl", this, &H::DevCloseInspectCtrl,
                   {nullptr, nullptr, kVariableIn, nullptr})})
    inspect->GetParams(2).at(0)->SetType(ZenVarType(ZenVarType::KindControl, ZenVarType::DimAny));
  AddGui(db, "dev_set_preferences", this, &H::DevSetPreferences, {nullptr, nullptr, kSetPreferencesIn, nullptr});
  AddGui(db, "dev_get_preferences", this, &H::DevGetPreferences,
         {nullptr, nullptr, kPreferenceNamesIn, kPreferenceValuesOut});
  RegisterToolOperators();
}

void ZuiDevOperatorHandler::RegisterToolOperators() {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  ZuiToolMngr *tools = ZuiToolMngr::Instance();
  std::list<std::string> dialogs;
  SuggestForFirstInput(
      AddGui(db, "dev_open_dialog", this, &H::DevOpenDialog, {nullptr, nullptr, kDialogTypeIn, nullptr}),
      tools->GetDialogNames(dialogs, false));
  ZenOperatorDescr *fileDialog = AddGui(db, "dev_open_file_dialog", this, &H::DevOpenFileDialog,
                                        {nullptr, nullptr, kFileDialogIn, kSelectionOut});
  std::list<std::string> filters;
  db->CollectOperatorsBySemType("filename", 2, filters, true);
  fileDialog->GetParams(2).at(0)->SetValueList(filters);
  std::list<std::string> toolNames;
  tools->GetToolNames(toolNames, false);
  toolNames.sort();
  SuggestForFirstInput(
      AddGui(db, "dev_open_tool", this, &H::DevOpenTool, {nullptr, nullptr, kOpenToolIn, kToolIdOut}), toolNames);
  SuggestForFirstInput(AddGui(db, "dev_close_tool", this, &H::DevCloseTool, {nullptr, nullptr, kToolIdIn, nullptr}),
                       toolNames);
  SuggestForFirstInput(
      AddGui(db, "dev_set_tool_geometry", this, &H::DevSetToolGeometry, {nullptr, nullptr, kToolGeometryIn, nullptr}),
      toolNames);
  SuggestForFirstInput(AddGui(db, "dev_show_tool", this, &H::DevShowTool, {nullptr, nullptr, kShowToolIn, nullptr}),
                       toolNames);
}
