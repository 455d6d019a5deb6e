// Dictionaries in the .NET writers. A dictionary is a handle in a ZTuple;
// it is made with create_dict, written with set_dict_tuple and read with
// get_dict_tuple. A read inside an expression is fetched into a temporary
// before the statement that uses it.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"
#include "presentation/export/ExportExpressionOps.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"

std::string ZuiExportHelperDOTNET::DictKey(const ZenParseTree *access) {
  if (auto *dynamic = dynamic_cast<const ZenParseTreeDynamicMapAccess *>(access))
    return Expr(dynamic->GetKeyTree());
  auto *fixed = dynamic_cast<const ZenParseTreeStaticMapAccess *>(access);
  if (!fixed || fixed->GetKey().Length() != 1)
    NotExportable(access);
  return NewTuple(Element(fixed->GetKey(), 0, access));
}

std::string ZuiExportHelperDOTNET::DictRead(const ZenParseTree *tree) {
  std::string dict, key;
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  if (op && ExportDictFunction(op) == "get_dict_tuple" && tree->GetOperandCount() == 2) {
    // The export copy reads entries through the library's function form.
    dict = Expr(tree->GetOperand(0));
    key = Expr(tree->GetOperand(1));
  } else if (auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(tree)) {
    dict = Expr(access->GetDictTree());
    key = DictKey(tree);
  } else {
    return std::string();
  }
  const std::string name = "ExpTmpDictValue_" + std::to_string(pendingCount++);
  pending.push_back(TempTupleDeclaration(name));
  pending.push_back("ZOperatorSet.GetDictTuple(" + dict + ", " + key + ", " + OutMarker() + name + ")" +
                    StatementEndText());
  return name;
}

void ZuiExportHelperDOTNET::CheckNoPending(ZenProcLine *line) {
  if (!pending.empty()) {
    pending.clear();
    Unsupported(line, "a dictionary read in this condition");
  }
}

bool ZuiExportHelperDOTNET::ExportDictAssign(ZenProcLine *line) {
  const ZenParseTree *target = line->GetParam(3, 0)->GetTree();
  const ZenParseTree *source = line->GetParam(2, 0)->GetTree();
  if (auto *access = dynamic_cast<const ZenParseTreeMapAccessBase *>(target)) {
    // An entry of a dictionary: the dictionary handle stays as it is.
    const std::string dict = Expr(access->GetDictTree());
    const std::string key = DictKey(target);
    EmitStatement("ZOperatorSet.SetDictTuple(" + dict + ", " + key + ", " + Expr(source) + ")");
    return true;
  }
  auto *init = dynamic_cast<const ZenParseTreeDictInit *>(source);
  if (!init)
    return false;
  const std::string name = ExportVariables::VariableName(target);
  const ExportVariable *var = vars.Find(name);
  if (!var || var->iconic || var->dimension > 0)
    Unsupported(line, "this dictionary assignment");
  const std::string dict = ControlTarget(name);
  EmitStatement("ZOperatorSet.CreateDict(" + OutMarker() + dict + ")");
  for (const ZenDictInitEntry *entry : init->GetEntries()) {
    if (!entry->key || !entry->value)
      NotExportable(source);
    const std::string key = entry->key->IsText() ? NewTuple(StringLiteral(ConvertText(entry->key->GetTextKey())))
                                                 : Expr(entry->key->GetTree());
    EmitStatement("ZOperatorSet.SetDictTuple(" + dict + ", " + key + ", " + Expr(entry->value) + ")");
  }
  WriteGlobalWriteBack(name);
  return true;
}
