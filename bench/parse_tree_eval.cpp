//===- parse_tree_eval.cpp - Evaluating expression trees ------------------===//
//
// One evaluation of a 20-node tree on scalar variables:
//   -(((a + 1) * (b - 2) + c * 3 - d / 4) + (e + 5))
// 10 leaves (5 variables, 5 literals), 9 binary and 1 unary operations.
//
//===----------------------------------------------------------------------===//

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeFactory.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int CountNodes(const ZenParseTree *node) {
  if (!node)
    return 0;
  int n = 1;
  for (int i = 0; i < node->GetOperandCount(); ++i)
    n += CountNodes(node->GetOperand(i));
  return n;
}

struct Fixture {
  Fixture() {
    const char *names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
      variables.emplace_back(ZenVariable::CreateGlobal(names[i], ZenVarType(1, 0)));
      variables.back()->GetInst(0)->SetValue(ZenTuple(1, static_cast<Zlong>(i + 7)));
    }
    const ZenExprFuncMngr &c = *ZenExprFuncMngr::Instance();
    auto var = [&](int i) {
      auto *node = new ZenParseTreeVar(names[i], ZenTextRange(0, 0, 1, 1));
      node->RebindVariable(nullptr, variables[static_cast<size_t>(i)].get());
      return node;
    };
    auto lit = [](const char *text) {
      return new ZenParseTreeConst(text, ZenTextRange(0, 0, 1, 1), 1);
    };
    auto bin = [](const ZenIntOperationDescr *op, ZenParseTree *l, ZenParseTree *r) {
      ZenTextRange none;
      return op->CreateBinaryNode(l, r, none, none, none, nullptr);
    };
    ZenParseTree *t = bin(c.opMult, bin(c.opAdd, var(0), lit("1")),
                          bin(c.opSub, var(1), lit("2")));
    t = bin(c.opAdd, t, bin(c.opMult, var(2), lit("3")));
    t = bin(c.opSub, t, bin(c.opDiv, var(3), lit("4")));
    t = bin(c.opAdd, t, bin(c.opAdd, var(4), lit("5")));
    tree.reset(c.opNeg->CreateUnaryNode(t, ZenTextRange(), ZenTextRange(), "-"));
  }

  std::vector<std::unique_ptr<ZenVariable>> variables;
  std::unique_ptr<ZenParseTree> tree;
};

void BM_EvaluateTwentyNodeTree(benchmark::State &state) {
  Fixture f;
  if (CountNodes(f.tree.get()) != 20) {
    state.SkipWithError("the tree does not have 20 nodes");
    return;
  }
  ZenLocalValueContainer out;
  for (auto _ : state) {
    f.tree->EvaluateLocked(0, out, nullptr);
    benchmark::DoNotOptimize(out);
  }
  state.counters["nodes"] = 20;
  state.SetLabel(std::to_string(out.GetTuple().At(0).GetL()));
}
BENCHMARK(BM_EvaluateTwentyNodeTree)->Iterations(1000000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
