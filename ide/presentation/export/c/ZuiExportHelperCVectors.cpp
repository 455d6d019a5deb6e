// Vectors in the C writer: vector values are Zvector records of the
// run-time (zarvikc/Zvector.h); elements are read and written through
// index paths.

#include "presentation/export/c/ZuiExportHelperC.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "presentation/export/c/ExportCLiterals.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "presentation/export/ExportExpressionOps.h"
#include "presentation/export/ExportVectorTrees.h"

namespace {

[[noreturn]] void NotExportable(const ZenParseTree *tree) {
  throw ZbException(__FILE__, __LINE__, 20011,
                    std::string("cannot export the vector expression '") +
                        (tree ? tree->GetText(true) : std::string()) + "' to C");
}

} // namespace

std::string ZuiExportHelperC::VectorRef(const std::string &name) const {
  const ExportVariable *var = vars.Find(name);
  if (!var)
    throw ZbException(__FILE__, __LINE__, 20011, std::string("cannot export the vector '") + name + "' to C");
  // Statements read and write a global vector in place, as a local one.
  if (var->role == ExportVariable::Global)
    return name;
  if (var->role == ExportVariable::OutputParam)
    return "(*zvec_" + name + ")";
  if (var->role == ExportVariable::InputParam && vars.IsWrittenInput(name))
    return "zvec_" + name + "_COPY_INP_TMP";
  return "zvec_" + name;
}

bool ZuiExportHelperC::IsIconicTree(const ZenParseTree *tree) const { return IsIconicVectorTree(tree, vars); }

std::string ZuiExportHelperC::PathExpr(const std::vector<const ZenParseTree *> &indices, Statement &s) {
  std::string path = s.NewTuple();
  for (size_t i = 0; i < indices.size(); ++i) {
    std::string index = TupleExpr(indices[i], s);
    if (i == 0)
      s.lines.push_back(Checked("zc_copy(" + index + ", &" + path + ")"));
    else
      s.lines.push_back(Checked("T_tuple_concat(" + path + ", " + index + ", &" + path + ")"));
  }
  return path;
}

std::string ZuiExportHelperC::VectorExpr(const ZenParseTree *tree, Statement &s) {
  if (!tree)
    NotExportable(tree);
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty())
    return VectorRef(name);
  std::string temp = s.NewVector();
  if (auto *vector = dynamic_cast<const ZenParseTreeVector *>(tree)) {
    const bool iconic = IsIconicTree(tree);
    // The temporary may still hold a vector after a failed statement.
    s.lines.push_back("zc_vec_clear(&" + temp + ");");
    for (int i = 0; i < vector->GetElementCount(); ++i) {
      const ZenParseTree *element = vector->GetElement(i);
      std::string path = s.NewTuple();
      s.lines.push_back("zc_set_i(&" + path + ", " + CIntegerLiteral(i) + ");");
      if (element->GetVectorDimension() > 0)
        s.lines.push_back(Checked("V_set_vector_elem(&" + temp + ", " + path + ", " + VectorExpr(element, s) + ")"));
      else if (iconic)
        s.lines.push_back(Checked("V_set_vector_obj(&" + temp + ", " + path + ", " + IconicExpr(element, s) + ")"));
      else
        s.lines.push_back(Checked("V_set_vector_tuple(&" + temp + ", " + path + ", " + TupleExpr(element, s) + ")"));
    }
    return temp;
  }
  if (IsElementNode(tree)) {
    ExportElementChain chain = SplitElementChain(tree);
    std::string base = VectorExpr(chain.base, s);
    s.lines.push_back(Checked("V_get_vector_elem(" + base + ", " + PathExpr(chain.indices, s) + ", &" + temp + ")"));
    return temp;
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodConcat) {
    ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
    std::string base = VectorExpr(chain.base, s);
    std::string path = PathExpr(chain.indices, s);
    std::string empty = s.NewTuple();
    s.lines.push_back(Checked("V_get_vector_elem(" + base + ", " + path + ", &" + temp + ")"));
    s.lines.push_back(Checked("V_concat_vector(&" + temp + ", " + empty + ", " + VectorExpr(tree->GetOperand(0), s) + ")"));
    return temp;
  }
  NotExportable(tree);
}

std::string ZuiExportHelperC::IconicExpr(const ZenParseTree *tree, Statement &s) {
  std::string name = ExportVariables::VariableName(tree);
  if (!name.empty()) {
    const ExportVariable *var = vars.Find(name);
    if (!var || !var->iconic || var->dimension > 0)
      NotExportable(tree);
    return IconicRef(name);
  }
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  if (op && ExportDictFunction(op) == "get_dict_object") {
    std::string object = s.NewObject();
    std::string dict = TupleExpr(tree->GetOperand(0), s);
    std::string key = TupleExpr(tree->GetOperand(1), s);
    // The temporary may still hold an object after a failed statement.
    s.lines.push_back("zc_obj_clear(&" + object + ");");
    s.lines.push_back(Checked("T_get_dict_object(&" + object + ", " + dict + ", " + key + ")"));
    return object;
  }
  if (!IsElementNode(tree) || tree->GetVectorDimension() > 0)
    NotExportable(tree);
  ExportElementChain chain = SplitElementChain(tree);
  std::string base = VectorExpr(chain.base, s);
  std::string object = s.NewObject();
  s.lines.push_back(Checked("V_get_vector_obj(" + base + ", " + PathExpr(chain.indices, s) + ", &" + object + ")"));
  return object;
}

bool ZuiExportHelperC::VectorAccessInto(const ZenParseTree *tree, const std::string &target, Statement &s) {
  if (IsElementNode(tree)) {
    if (tree->GetVectorDimension() > 0 || IsIconicTree(tree))
      NotExportable(tree);
    ExportElementChain chain = SplitElementChain(tree);
    std::string base = VectorExpr(chain.base, s);
    s.lines.push_back(Checked("V_get_vector_tuple(" + base + ", " + PathExpr(chain.indices, s) + ", &" + target + ")"));
    return true;
  }
  if (VectorMethodId(tree) == ZenObjMethodDescr::MethodLength) {
    ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
    std::string base = VectorExpr(chain.base, s);
    s.lines.push_back(Checked("V_vector_length(" + base + ", " + PathExpr(chain.indices, s) + ", &" + target + ")"));
    return true;
  }
  return false;
}

bool ZuiExportHelperC::ExportVectorAssign(ZenProcLine *line) {
  const ZenParseTree *targetTree = line->GetParam(3, 0)->GetTree();
  const ZenParseTree *source = line->GetParam(2, 0)->GetTree();
  const std::string name = BaseVariableName(targetTree);
  const ExportVariable *var = vars.Find(name);
  if (!var || (var->dimension == 0 && !var->iconic))
    return false;
  EchoLine(line);
  Statement s;
  if (var->dimension == 0) {
    // An object: copied, so both variables own their object.
    std::string value = IconicExpr(source, s);
    s.lines.push_back(Checked("zc_obj_copy(" + value + ", &" + IconicRef(name) + ")"));
  } else if (!IsElementNode(targetTree)) {
    std::string value = VectorExpr(source, s);
    if (value.compare(0, 4, "zc_v") == 0)
      s.lines.push_back("zc_vec_move(&" + VectorRef(name) + ", &" + value + ");");
    else
      s.lines.push_back(Checked("V_copy_vector(" + value + ", &" + VectorRef(name) + ")"));
  } else {
    ExportElementChain chain = SplitElementChain(targetTree);
    if (ExportVariables::VariableName(chain.base) != name)
      Unsupported(line, "this element assignment");
    std::string path = PathExpr(chain.indices, s);
    std::string ref = "&" + VectorRef(name);
    if (targetTree->GetVectorDimension() > 0)
      s.lines.push_back(Checked("V_set_vector_elem(" + ref + ", " + path + ", " + VectorExpr(source, s) + ")"));
    else if (var->iconic)
      s.lines.push_back(Checked("V_set_vector_obj(" + ref + ", " + path + ", " + IconicExpr(source, s) + ")"));
    else
      s.lines.push_back(Checked("V_set_vector_tuple(" + ref + ", " + path + ", " + TupleExpr(source, s) + ")"));
  }
  Emit(s);
  return true;
}

void ZuiExportHelperC::ExportVectorMethodLine(ZenProcLine *line) {
  const ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
  const int method = VectorMethodId(tree);
  ExportElementChain chain = SplitElementChain(MethodReceiver(tree));
  const std::string name = ExportVariables::VariableName(chain.base);
  const ExportVariable *var = vars.Find(name);
  if (method < 0 || !var || var->dimension == 0)
    Unsupported(line, "this statement");
  EchoLine(line);
  Statement s;
  const std::string ref = "&" + VectorRef(name);
  const std::string path = PathExpr(chain.indices, s);
  if (method == ZenObjMethodDescr::MethodInsert) {
    const ZenParseTree *value = tree->GetOperand(1);
    std::string index = TupleExpr(tree->GetOperand(0), s);
    if (value->GetVectorDimension() > 0)
      s.lines.push_back(Checked("V_insert_vector_elem(" + ref + ", " + path + ", " + index + ", " + VectorExpr(value, s) + ")"));
    else if (var->iconic)
      s.lines.push_back(Checked("V_insert_vector_obj(" + ref + ", " + path + ", " + index + ", " + IconicExpr(value, s) + ")"));
    else
      s.lines.push_back(Checked("V_insert_vector_tuple(" + ref + ", " + path + ", " + index + ", " + TupleExpr(value, s) + ")"));
  } else if (method == ZenObjMethodDescr::MethodRemove) {
    s.lines.push_back(Checked("V_remove_vector_elem(" + ref + ", " + path + ", " + TupleExpr(tree->GetOperand(0), s) + ")"));
  } else if (method == ZenObjMethodDescr::MethodClear) {
    s.lines.push_back(Checked("V_clear_vector(" + ref + ", " + path + ")"));
  } else if (method == ZenObjMethodDescr::MethodConcat) {
    s.lines.push_back(Checked("V_concat_vector(" + ref + ", " + path + ", " + VectorExpr(tree->GetOperand(0), s) + ")"));
  } else {
    Unsupported(line, "this statement");
  }
  Emit(s);
}
