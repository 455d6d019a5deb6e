// Expressions of the C writer: each operation becomes one call of the
// library's tuple operator on temporaries of the statement.

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeDictInit.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "presentation/export/ExportExpressionOps.h"
#include "utilities/ZenTuple.h"

#include <zarvik/ztypes.h>

namespace {

[[noreturn]] void NotExportable(const ZenParseTree *tree, const char *language) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the expression '") +
                        (tree ? tree->GetText(true) : std::string()) + "' to " + language);
}

} // namespace

std::string ZuiExportHelperC::TupleExpr(const ZenParseTree *tree, Statement &s) {
  if (!tree)
    NotExportable(tree, "C");
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (var && (var->iconic || var->dimension > 0))
      NotExportable(tree, "C");
    return ControlRef(name);
  }
  std::string temp = s.NewTuple();
  ExprInto(tree, temp, s);
  return temp;
}

void ZuiExportHelperC::ConstantInto(const ZenParseTree *tree, const std::string &target,
                                    Statement &s) {
  TupleValueInto(dynamic_cast<const ZenParseTreeConst *>(tree)->GetTuple(), tree, target, s);
}

void ZuiExportHelperC::TupleValueInto(const ZenTuple &value, const ZenParseTree *tree,
                                      const std::string &target, Statement &s) {
  if (value.Length() == 0) {
    s.lines.push_back("zc_clear(&" + target + ");");
    return;
  }
  for (Zlong i = 0; i < value.Length(); ++i) {
    std::string literal, kind;
    switch (value[i].GetType()) {
    case Z_TYPE_INT:
      kind = "i";
      literal = CIntegerLiteral(value[i].GetL());
      break;
    case Z_TYPE_REAL:
      kind = "d";
      literal = CRealLiteral(value[i].GetD());
      break;
    case Z_TYPE_STRING:
      kind = "s";
      literal = CStringLiteral(ConvertText(value[i].GetS() ? value[i].GetS() : ""));
      break;
    case Z_TYPE_HANDLE:
      if (value[i].GetH() != nullptr)
        throw ZbException(__FILE__, __LINE__, 20011, std::string("Only ZNULL constant handle is supported"));
      kind = "h";
      literal = "ZARVIKC_ZNULL";
      break;
    default:
      NotExportable(tree, "C");
    }
    if (i == 0)
      s.lines.push_back("zc_set_" + kind + "(&" + target + ", " + literal + ");");
    else
      s.lines.push_back("F_set_" + kind + "(&" + target + ", " + literal + ", " +
                        std::to_string(i) + ");");
  }
}

void ZuiExportHelperC::ExprInto(const ZenParseTree *tree, const std::string &target,
                                Statement &s) {
  if (!tree)
    NotExportable(tree, "C");
  if (!ExportVariables::VariableName(tree).empty()) {
    s.lines.push_back(Checked("zc_copy(" + TupleExpr(tree, s) + ", &" + target + ")"));
    return;
  }
  if (tree->GetNodeKind() == ZenParseTree::KindConstant) {
    ConstantInto(tree, target, s);
    return;
  }
  if (VectorAccessInto(tree, target, s))
    return;
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  std::string function = op ? ExportDictFunction(op) : std::string();
  if (function.empty())
    function = op ? ExportTupleFunction(op) : std::string();
  // An object is no tuple value.
  if (function.empty() || function == "get_dict_object")
    NotExportable(tree, "C");
  std::string call = "T_" + function + "(";
  for (int i = 0; i < tree->GetOperandCount(); ++i)
    call += TupleExpr(tree->GetOperand(i), s) + ", ";
  call += "&" + target + ")";
  s.lines.push_back(Checked(call));
}

std::string ZuiExportHelperC::DictKey(const ZenParseTree *access, Statement &s) {
  if (auto *dynamic = dynamic_cast<const ZenParseTreeDynamicMapAccess *>(access))
    return TupleExpr(dynamic->GetKeyTree(), s);
  auto *fixed = dynamic_cast<const ZenParseTreeStaticMapAccess *>(access);
  if (!fixed)
    NotExportable(access, "C");
  std::string key = s.NewTuple();
  TupleValueInto(fixed->GetKey(), access, key, s);
  return key;
}
