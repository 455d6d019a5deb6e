//===- ZenControlOpDescr.cpp - Control statements of the language ---------===//

#include "operatordb/ZenControlOpDescr.h"

#include "infra/ZbException.h"

#include <new>

ZenOperatorDB::ControlOpDescr::ControlOpDescr(
    const char *name, const char *const *inputIconic,
    const char *const *outputIconic, const ZenCtrlInParamDef *inputControl,
    const ZenCtrlOutParamDef *outputControl, bool conditionFlag,
    int blockCode, const char *blockRule, const char *blockCompletion)
    : ZenOperatorDescr(name, inputIconic, outputIconic, inputControl,
                       outputControl),
      conditionFlag(conditionFlag), blockCode(blockCode),
      blockRule(blockRule ? blockRule : ""),
      blockCompletion(blockCompletion ? blockCompletion : "") {}

ZenOperatorDB::ControlOpDescr::~ControlOpDescr() = default;

void ZenOperatorDB::CreateControlStatements() {
  using namespace ZenControlStatement;
  using CD = ControlOpDescr;
  const ZenCtrlInParamDef condition[] = {
      {"Condition", "integer", "integer", nullptr, nullptr}, {}};
  const ZenCtrlInParamDef forIn[] = {
      {"Start", "integer", "number", "1", nullptr},
      {"End", "integer", "number", "5", nullptr},
      {"Step", "integer", "number", "1", nullptr},
      {}};
  const ZenCtrlOutParamDef forOut[] = {{"Index", "integer", "number"}, {}};
  const ZenCtrlInParamDef switchIn[] = {
      {"ControlExpression", "integer", "integer", nullptr, nullptr}, {}};
  const ZenCtrlInParamDef caseIn[] = {
      {"Constant", "integer", "integer", "1", nullptr}, {}};
  const ZenCtrlOutParamDef catchOut[] = {{"Exception", "any", "exception"},
                                         {}};

  struct Row {
    int position;
    const char *name;
    const ZenCtrlInParamDef *in;
    const ZenCtrlOutParamDef *out;
    bool condition;
    int block;
    const char *rule;
    const char *completion;
  };
  // In the order of creation; each lands at its fixed position.
  const Row rows[] = {
      {If, "if", condition, nullptr, true, CD::BlockBegin, "+endif", "+endif"},
      {IfElse, "ifelse", condition, nullptr, true, CD::BlockBegin,
       "+else+endif", "+else+endif"},
      {ElseIf, "elseif", condition, nullptr, true, CD::BlockMid, nullptr,
       nullptr},
      {Else, "else", nullptr, nullptr, false, CD::BlockMid, nullptr, nullptr},
      {EndIf, "endif", nullptr, nullptr, false, CD::BlockEnd, "-if", nullptr},
      {For, "for", forIn, forOut, true, CD::BlockBegin, "+endfor", "+endfor"},
      {EndFor, "endfor", nullptr, nullptr, false, CD::BlockEnd, "-for",
       nullptr},
      {While, "while", condition, nullptr, true, CD::BlockBegin, "+endwhile",
       "+endwhile"},
      {EndWhile, "endwhile", nullptr, nullptr, false, CD::BlockEnd, "-while",
       nullptr},
      {Repeat, "repeat", nullptr, nullptr, false, CD::BlockBegin, "+until",
       "+until ("},
      {Until, "until", condition, nullptr, true, CD::BlockEnd, "-repeat",
       nullptr},
      {Switch, "switch", switchIn, nullptr, false, CD::BlockBegin,
       "+endswitch", "+endswitch"},
      {Case, "case", caseIn, nullptr, false, CD::BlockMid, nullptr, nullptr},
      {Default, "default", nullptr, nullptr, false, CD::BlockMid, nullptr,
       nullptr},
      {EndSwitch, "endswitch", nullptr, nullptr, false, CD::BlockEnd,
       "-switch", nullptr},
      {Break, "break", nullptr, nullptr, false, CD::BlockJump, nullptr,
       nullptr},
      {Continue, "continue", nullptr, nullptr, false, CD::BlockJump, nullptr,
       nullptr},
      {Try, "try", nullptr, nullptr, false, CD::BlockBegin, "+catch+endtry",
       "+catch (Exception)+endtry"},
      {Catch, "catch", nullptr, catchOut, false, CD::BlockMid, "-try+endtry",
       nullptr},
      {EndTry, "endtry", nullptr, nullptr, false, CD::BlockEnd, "-try-catch",
       nullptr},
  };
  for (const Row &row : rows) {
    auto *descr = new (std::nothrow)
        CD(row.name, nullptr, nullptr, row.in, row.out, row.condition,
           row.block, row.rule, row.completion);
    if (!descr)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "internal control statement description");
    descr->SetKind(ZenOperationId::KindControlStatement);
    m_controlStatements->SetAt(row.position, descr);
  }
}
