// dev_open_dialog, dev_open_file_dialog, dev_open_tool, dev_close_tool,
// dev_set_tool_geometry and dev_show_tool: a running program opens the
// environment's dialogs and tool windows through the tool manager.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "devops/ZuiDevParamCheck.h"
#include "windows/ZuiToolMngr.h"

#include <zarvik/ztuple.h>

#include <climits>
#include <cstring>

using namespace ZuiDevParamCheck;

namespace {
const char *const kOneString = "Input parameter %d ('%s') must evaluate to one string value";
const char *const kOneStringOrDefault = "Input parameter %d ('%s') must evaluate to one string value or 'default'";
const char *const kOneNumberOrDefault = "Input parameter %d ('%s') must evaluate to one numeric value or 'default'";
const char *const kGenParams = "Input parameter %d ('%s') must evaluate to one or more string values or '[]'";
const char *const kGeometryNames[] = {"Row", "Column", "Width", "Height"};

bool IsString(const Zctuple &tuple, Zlong index) { return ElemType(tuple, index) == Z_TYPE_STRING; }
QString StringAt(const Zctuple &tuple, Zlong index) { return QString::fromUtf8(F_get_s(&tuple, index)); }

bool Usable(ZuiMainWnd *main) { return main && !main->isMinimized(); }

// The checks every tool operator with a geometry makes, in parameter
// order: the first input's count, the four geometry counts, then the first
// input's type; the geometry as row, column, width, height (INT_MAX for
// 'default').
void ReadIdAndGeometry(const Zctuple *in, const char *firstName, const char *firstTypeFormat, QString &first,
                       int geometry[4]) {
  RequireOneValue(in[0], 1, firstName, kOneString);
  for (int i = 0; i < 4; ++i)
    RequireOneValue(in[i + 1], i + 2, kGeometryNames[i], kOneNumberOrDefault);
  if (!IsString(in[0], 0))
    ThrowWrongType(1, firstName, firstTypeFormat);
  first = StringAt(in[0], 0);
  for (int i = 0; i < 4; ++i) {
    const Zctuple &value = in[i + 1];
    if (IsString(value, 0)) {
      if (std::strcmp(F_get_s(&value, 0), "default") != 0)
        ThrowWrongType(i + 2, kGeometryNames[i], kOneNumberOrDefault);
      geometry[i] = INT_MAX;
    } else {
      geometry[i] = static_cast<int>(IntegerAt(value));
    }
  }
}

int ResultOf(int code) { return code != 0 ? code : 2; }
} // namespace

int ZuiDevOperatorHandler::DevOpenDialog(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  if (!Usable(ZuiMainWnd::Instance()))
    return 2;
  RequireOneValue(in[0], 1, "DialogType", kOneString);
  if (!IsString(in[0], 0))
    ThrowWrongType(1, "DialogType", kOneString);
  return ResultOf(ZuiToolMngr::Instance()->OpenDialog(StringAt(in[0], 0)));
}

int ZuiDevOperatorHandler::DevOpenFileDialog(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!Usable(main))
    return 2;
  RequireOneValue(in[0], 1, "Filter", kOneString);
  const char *const names[] = {"Filter", "Mode", "Path"};
  for (int i = 0; i < 3; ++i)
    if (in[i].length < 1 || !IsString(in[i], 0))
      ThrowWrongType(i + 1, names[i], kOneString);
  QStringList selection;
  ZuiToolMngr::Instance()->OpenFileDialog(StringAt(in[0], 0), StringAt(in[1], 0), StringAt(in[2], 0), selection,
                                          main);
  F_create_tuple(&out[0], selection.size());
  for (int i = 0; i < selection.size(); ++i)
    F_set_s(&out[0], selection[i].toUtf8().constData(), i);
  return 2;
}

int ZuiDevOperatorHandler::DevOpenTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *out) {
  if (!ZuiMainWnd::Instance())
    return 1;
  QString type;
  int geometry[4];
  ReadIdAndGeometry(in, "ToolType", kOneStringOrDefault, type, geometry);
  F_create_tuple(&out[0], 1);
  if (in[5].length != in[6].length)
    Throw(21062, 1407,
          "Input parameter %d ('%s') and Input parameter %d ('%s') must have the same number of entries ",
          {"6", "GenParamNames", "7", "GenParamValue"});
  QStringList names, values;
  for (Zlong i = 0; i < in[5].length; ++i) {
    if (!IsString(in[5], i))
      ThrowWrongType(6, "GenParamNames", kGenParams);
    if (!IsString(in[6], i))
      ThrowWrongType(7, "GenParamValue", kGenParams);
    names << StringAt(in[5], i);
    values << StringAt(in[6], i);
  }
  QString id;
  int code = 0;
  try {
    code = ZuiToolMngr::Instance()->OpenTool(type, id, names, values, geometry[1], geometry[0], geometry[2],
                                             geometry[3]);
  } catch (...) {
    F_set_s(&out[0], id.toUtf8().constData(), 0);
    throw;
  }
  F_set_s(&out[0], id.toUtf8().constData(), 0);
  return ResultOf(code);
}

int ZuiDevOperatorHandler::DevCloseTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  if (!ZuiMainWnd::Instance())
    return 1;
  RequireOneValue(in[0], 1, "ToolId", kOneString);
  if (!IsString(in[0], 0))
    ThrowWrongType(1, "ToolId", kOneString);
  return ResultOf(ZuiToolMngr::Instance()->ShowTool(StringAt(in[0], 0), 0));
}

int ZuiDevOperatorHandler::DevSetToolGeometry(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  if (!ZuiMainWnd::Instance())
    return 1;
  QString id;
  int geometry[4];
  ReadIdAndGeometry(in, "ToolId", kOneStringOrDefault, id, geometry);
  return ResultOf(
      ZuiToolMngr::Instance()->SetToolGeometry(id, geometry[1], geometry[0], geometry[2], geometry[3]));
}

int ZuiDevOperatorHandler::DevShowTool(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  if (!ZuiMainWnd::Instance())
    return 1;
  RequireOneValue(in[0], 1, "ToolId", kOneString);
  RequireOneValue(in[1], 2, "Action", kOneString);
  if (!IsString(in[0], 0))
    ThrowWrongType(1, "ToolId", kOneString);
  if (!IsString(in[1], 0))
    ThrowWrongType(2, "Action", kOneString);
  static const char *const actions[] = {"show", "normal", "maximize", "minimize", "hide"};
  const char *action = F_get_s(&in[1], 0);
  for (int code = 1; code <= 5; ++code)
    if (std::strcmp(action, actions[code - 1]) == 0)
      return ResultOf(ZuiToolMngr::Instance()->ShowTool(StringAt(in[0], 0), code));
  Throw(21063, 1202, "Input parameter %d ('%s') contains an unknown action", {"2", "Action"});
}
