#include "presentation/export/ExportWindowOps.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenParamDescr.h"

namespace {

bool StartsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

/// The library's (or the engine's own) operator of that name.
ZenOperatorDescr *FindOperator(const std::string &name) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  if (!db)
    return nullptr;
  ZenOperationId id = db->FindOperation(name);
  if (id.GetKind() != ZenOperationId::KindLibraryOperator && id.GetKind() != ZenOperationId::KindInternalOperator)
    return nullptr;
  return db->GetOperatorDescr(id);
}

} // namespace

std::string ExportLibraryOperatorFor(const std::string &devName) {
  if (!StartsWith(devName, "dev_"))
    return std::string();
  const std::string name = devName == "dev_display" ? std::string("disp_obj") : devName.substr(4);
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  if (!db || db->FindOperation(name).GetKind() != ZenOperationId::KindLibraryOperator)
    return std::string();
  return name;
}

std::string ExportEnvironmentCall(ZenProcLine *line, int &windowPosition) {
  windowPosition = -1;
  const std::string library = ExportLibraryOperatorFor(line->GetOperatorName());
  if (!library.empty() && !ExportWindowOperatorCall(line, windowPosition))
    windowPosition = -1;
  return library;
}

bool ExportWindowOperatorCall(ZenProcLine *line, int &position) {
  if (!line->IsValid())
    return false;
  const std::string &op = line->GetOperatorName();
  if (op == "dev_get_window")
    return true;
  ZenOperatorDescr *descr = nullptr;
  if (StartsWith(op, "dev_")) {
    const std::string name = op == "dev_display" ? std::string("disp_obj") : op.substr(4);
    descr = FindOperator(name);
  } else {
    descr = line->GetOperatorDescr();
  }
  if (!descr)
    return false;
  const auto &inputs = descr->GetParams(2);
  for (size_t i = 0; i < inputs.size(); ++i)
    if (inputs[i] && inputs[i]->GetSemType() == "window") {
      position = static_cast<int>(i);
      return true;
    }
  return false;
}

bool IsExportedEnvironmentOperator(ZenProcLine *line) {
  const std::string &op = line->GetOperatorName();
  for (const char *name : {"dev_open_window", "dev_close_window", "dev_set_window", "dev_get_window", "dev_clear_obj",
                           "dev_error_var", "dev_set_check"})
    if (op == name)
      return true;
  return !ExportLibraryOperatorFor(op).empty();
}

bool IsSpecialDevOperator(ZenProcLine *line, int testMode) {
  const std::string &op = line->GetOperatorName();
  if (op == "dev_error_var") {
    ZenProcLineParam *param = line->GetParamCount(2) > 0 ? line->GetParam(2, 0) : nullptr;
    return !param || !param->GetTree() || param->GetTree()->GetNodeKind() != ZenParseTree::KindVariable;
  }
  if (line->IsProcedureCall())
    return false;
  if (StartsWith(op, "dev_map") || StartsWith(op, "dev_unmap") || StartsWith(op, "dev_update"))
    return true;
  for (const char *name : {"dev_inspect_ctrl", "dev_close_inspect_ctrl", "dev_set_preferences",
                           "dev_get_preferences", "dev_open_tool", "dev_close_tool", "dev_set_tool_geometry",
                           "dev_show_tool", "dev_open_dialog", "dev_open_file_dialog", "dev_get_system",
                           "dev_set_system", "import"})
    if (op == name)
      return true;
  return op == "wait_seconds" && testMode == 1;
}
