//===- ZenGrammarActions.cpp - What the grammar's rules build -------------===//
//
// Ownership: every function owns the pointers it is given from its first
// line on. Until a value is handed to the node that keeps it, a guard holds
// it, so an exception frees it here; a node constructor that throws has not
// taken its arguments yet. The factories of operation nodes take theirs in
// any case.
//
//===----------------------------------------------------------------------===//

#include "parser/ZenGrammarActions.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeFactory.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "infra/ZbException.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "operatordb/ZenExprOpDescr.h"
#include "parser/ZenGrammar.hpp"
#include "parser/ZenParseDriver.h"
#include "parser/ZenParseState.h"
#include "parser/ZenScanner.h"
#include "parser/ZenTreeDepthBound.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenValueContainer.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

using TreeGuard = std::unique_ptr<ZenParseTree>;
using ListGuard = std::unique_ptr<ZenParseTreeParamList>;
using LineGuard = std::unique_ptr<ZenParseTreeOperator>;
using FragmentGuard = std::unique_ptr<ArgumentListFragment>;

struct FreeText {
  void operator()(char *text) const { std::free(text); }
};
using TextGuard = std::unique_ptr<char, FreeText>;

ZenParseTree *gExpressionResult = nullptr;
ZenParseTreeOperator *gLineResult = nullptr;
std::exception_ptr gStoredException;

const ZenTextPoint kAbsent;

ZenTextPoint Start(const ZenParseLocation &loc) {
  return ZenTextPoint(loc.start.byte, loc.start.chr);
}
ZenTextPoint End(const ZenParseLocation &loc) {
  return ZenTextPoint(loc.end.byte, loc.end.chr);
}

/// gap(a, b): from the start of b, or from the end of a when b starts
/// before a ends; to the end of b.
ZenTextRange Gap(const ZenParseLocation &a, const ZenParseLocation &b) {
  ZenTextPoint from = b.start.byte >= a.end.byte ? Start(b) : End(a);
  return ZenTextRange(from, End(b));
}

bool Is(const char *text, const char *keyword) {
  return text && std::strcmp(text, keyword) == 0;
}

bool IsDictAccess(const ZenParseTree *tree) {
  return tree && tree->GetNodeKind() == ZenParseTree::KindDictAccess;
}

/// Errors recorded by this parse (not those the caller's list held before).
bool ErrorsPresent() { return ZenFirstErrorOfParse() != nullptr; }

const ZenIntOperationDescr *Operation(int slot) {
  return ZenExprFuncMngr::Instance()->GetOperatorSlot(slot);
}

/// Appends a tree to a list; Append takes the tree also when it fails.
void AppendTree(ZenParseTreeParamList &list, TreeGuard &tree,
                const ZenTextRange &separator) {
  list.Append(tree.release(), separator);
}

ZenParseTreeParamList *ListHolding(TreeGuard &first) {
  ListGuard list(new ZenParseTreeParamList());
  if (first)
    AppendTree(*list, first, ZenTextRange());
  return list.release();
}

/// The text of the parse input from byte column `column` to its end.
std::string InputFrom(int32_t column) {
  const char *input = ZenGetParseState().input.c_str();
  size_t length = std::strlen(input);
  if (column < 0 || static_cast<size_t>(column) > length)
    return std::string();
  return std::string(input + column);
}

char InputByte(int32_t column) {
  const std::string &input = ZenGetParseState().input;
  if (column < 0 || static_cast<size_t>(column) >= input.size())
    return '\0';
  return input[static_cast<size_t>(column)];
}

int ListCategory(zengram::ListFamily family) {
  return family == zengram::CallArgs ? 0 : 1;
}

/// A case value must be a single integer known when the line is parsed.
int CaseValueError(ZenParseTree *tree) {
  if (!tree->HasValue())
    return 21229;
  ZenLocalValueContainer value(tree->GetStoredValue());
  int32_t dimension = value.GetTypeDescr().dimension;
  if (dimension > 0 || dimension == ZenVarType::DimAnyVector)
    return 21118;
  const ZenTuple &tuple = value.GetTuple();
  if (tuple.Length() != 1)
    return 21062;
  if ((tuple.ElemType(0) & 1) == 0)
    return 21063;
  return 0;
}

} // namespace

ArgumentListFragment::~ArgumentListFragment() {
  delete tree;
  delete list;
}

namespace zengram {

ZenTextRange Range(const ZenParseLocation &loc) {
  return ZenTextRange(Start(loc), End(loc));
}
ZenTextRange Span(const ZenParseLocation &a, const ZenParseLocation &b) {
  return ZenTextRange(Start(a), End(b));
}
ZenTextRange Opening(const ZenParseLocation &rule) {
  return ZenTextRange(Start(rule), kAbsent);
}
ZenTextRange Closing(const ZenParseLocation &rule) {
  return ZenTextRange(kAbsent, End(rule));
}

void Delete(ZenParseTree *tree) { delete tree; }
void Delete(ZenParseTreeOperator *line) { delete line; }
void Delete(ZenParseTreeParamList *list) { delete list; }
void Delete(ArgumentListFragment *fragment) { delete fragment; }

int NextToken(ZENPARSE_STYPE *value, ZenParseLocation *location) {
  value->text = nullptr;
  // After a failure of the scanner the text ends where it failed.
  if (gStoredException) {
    *location = ZenScannerLocation();
    return ZTOK_END;
  }
  try {
    int kind = ZenLineScanner();
    const ZenScannedValue &scanned = ZenScannerValue();
    if (kind == ZTOK_FUNCTION_NAME)
      value->function = scanned.function;
    else
      value->text = scanned.text;
    *location = ZenScannerLocation();
    return kind;
  } catch (...) {
    StoreException(std::current_exception());
    *location = ZenScannerLocation();
    return ZTOK_END;
  }
}

void StoreException(std::exception_ptr error) {
  if (!gStoredException)
    gStoredException = error;
}

void Error(int code, const ZenTextRange &range, int category,
           const std::string &message) {
  ZenRecordSyntaxError(code, nullptr, range, category, message);
}

std::string Tr(const char *text, const char *disambiguation, const char *suffix) {
  return ZbTranslate(text, disambiguation) + (suffix ? suffix : "");
}

char *CopyText(const char *text) {
  size_t length = std::strlen(text);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy)
    throw std::bad_alloc();
  std::memcpy(copy, text, length + 1);
  return copy;
}

char *FunctionName(const ZenIntOperationDescr *function) {
  return CopyText(function ? function->name.c_str() : "");
}

void AcceptExpression(ZenParseTree *tree) {
  delete gExpressionResult;
  gExpressionResult = tree;
}

void AcceptLine(ZenParseTreeOperator *line) {
  LineGuard guard(line);
  ZenParseState &state = ZenGetParseState();
  if (guard)
    guard->SetComment(state.savedComment);
  state.savedComment.clear();
  delete gLineResult;
  gLineResult = guard.release();
}

void Deactivate(ZenParseTreeOperator *line) {
  if (line)
    line->SetActive(false);
}

ZenParseTreeOperator *ParStart(int rule, const ZenParseLocation *L, char *word,
                               ZenParseTree *threadId,
                               ZenParseTreeOperator *call) {
  TextGuard text(word);
  TreeGuard thread(threadId);
  LineGuard line(call);
  auto S = [&](int k) { return Range(L[k - 1]); };
  auto start = [&](int k) { return Start(L[k - 1]); };
  auto end = [&](int k) { return End(L[k - 1]); };
  const bool angle = rule <= 21;
  if (!line) {
    // The call is missing: a call line named after the prefix word stands
    // in for it, '<' and '>' in place of the parentheses.
    ZenTextPoint open = angle ? start(2) : kAbsent;
    ZenTextPoint close = angle && rule <= 19 ? start(4) : kAbsent;
    line.reset(new ZenParseTreeOperator(text.get(), nullptr, S(1), open, close));
  }
  if (!Is(text.get(), "par_start")) {
    Error(21232, S(1), 0);
    return line.release();
  }
  const bool hasThreadExpr = rule == 14 || rule == 16 || rule == 18 || rule == 20;
  if (angle && !hasThreadExpr)
    Error(21234, rule == 21 ? ZenTextRange(end(2), end(4)) : S(3), 0);
  switch (rule) {
  case 14:
    if (!thread || IsDictAccess(thread.get()))
      Error(21238, S(3), 0);
    if (ZenParseTreeParamList *params = line->GetParameters()) {
      for (int i = 0; i < params->GetCount(); ++i) {
        if (IsDictAccess(params->GetTree(i))) {
          Error(21239, S(6), 0);
          break;
        }
      }
    }
    break;
  case 16:
  case 17:
    Error(21237, ZenTextRange(end(5), end(7)), 0);
    break;
  case 18:
  case 19:
    Error(21236, ZenTextRange(end(4), end(6)), 0);
    break;
  case 20:
    Error(21235, ZenTextRange(end(3), end(5)), 0);
    break;
  case 22:
    Error(21233, ZenTextRange(end(1), end(2)), 0);
    break;
  case 23:
    Error(21233, ZenTextRange(end(1), end(4)), 0);
    break;
  default:
    break;
  }
  ZenTextPoint less = angle ? start(2) : kAbsent;
  ZenTextPoint greater = angle && rule <= 19 ? start(4) : kAbsent;
  ZenTextPoint colon = rule >= 22 ? start(2) : angle && rule <= 17 ? start(5)
                                                                   : kAbsent;
  line->SetParStart(thread.release(), S(1), less, greater, colon);
  return line.release();
}

ZenParseTreeOperator *OperatorCall(const ZenParseLocation *L, char *name,
                                   ZenParseTreeParamList *args, bool hasArgs) {
  TextGuard text(name);
  ListGuard list(args);
  if (Is(text.get(), "par_start"))
    Error(21233, ZenTextRange(End(L[0]), hasArgs ? End(L[1]) : kAbsent), 0);
  else if (Is(text.get(), "main"))
    Error(21202, Range(L[0]), 0);
  if (!hasArgs)
    return new ZenParseTreeOperator(text.get(), nullptr, Range(L[0]), kAbsent,
                                    kAbsent);
  // The close point only when the arguments really end with ')'.
  ZenTextPoint last(L[1].end.byte - 1, L[1].end.chr - 1);
  ZenTextPoint close = InputByte(last.byteColumn) == ')' ? last : kAbsent;
  auto *line = new ZenParseTreeOperator(text.get(), list.get(), Range(L[0]),
                                        Start(L[1]), close);
  list.release();
  return line;
}

ZenParseTreeOperator *For(int rule, const ZenParseLocation *L,
                          ZenParseTree *index, ZenParseTree *start,
                          ZenParseTree *end, ZenParseTree *step, char *to,
                          char *by, char *marker) {
  TreeGuard indexTree(index), startTree(start), endTree(end), stepTree(step);
  TextGuard toText(to), byText(by), markerText(marker);
  auto S = [&](int k) { return Range(L[k - 1]); };
  auto st = [&](int k) { return Start(L[k - 1]); };
  auto en = [&](int k) { return End(L[k - 1]); };
  auto gap = [&](int a, int b) { return Gap(L[a - 1], L[b - 1]); };
  const bool toWrong = rule <= 69 && !Is(toText.get(), "to");
  const bool byWrong = rule <= 65 && !Is(byText.get(), "by");
  bool compatibility = false;

  switch (rule) {
  case 62:
  case 63:
    if (toWrong)
      Error(21216, S(5), 0);
    else if (byWrong)
      Error(21215, S(7), 0);
    else if (ErrorsPresent())
      Error(21212, S(8), 0);
    if (rule == 63) {
      compatibility = Is(markerText.get(), "__use_internal_index__");
      if (!compatibility)
        Error(21208, S(9), 0);
    }
    if (!indexTree || IsDictAccess(indexTree.get()))
      Error(21227, S(2), 0);
    break;
  case 64:
  case 65:
    if (toWrong)
      Error(21216, S(5), 0);
    else if (byWrong)
      Error(21215, S(7), 0);
    else if (rule == 64)
      Error(21219, ZenTextRange(st(8), en(9)), 0);
    else
      Error(21212, gap(7, 8), 0);
    break;
  case 66:
    if (toWrong)
      Error(21216, S(5), 0);
    else if (!ErrorsPresent())
      Error(21220, ZenTextRange(st(7), en(8)), 0);
    else
      Error(21220, ZenTextRange(st(6), en(8)), 0);
    break;
  case 67:
    if (toWrong)
      Error(21216, S(5), 0);
    else if (!ErrorsPresent())
      Error(21215, gap(6, 7), 0);
    else
      Error(21220, ZenTextRange(st(6), en(7)), 0);
    break;
  case 68:
    if (toWrong)
      Error(21216, S(5), 0);
    else
      Error(21220, ZenTextRange(st(6), en(7)), 0);
    break;
  case 69:
    if (toWrong)
      Error(21216, S(5), 0);
    else
      Error(21213, gap(5, 6), 0);
    break;
  case 70:
    Error(21221, ZenTextRange(ErrorsPresent() ? st(4) : st(5), en(6)), 0);
    break;
  case 71:
    if (!ErrorsPresent())
      Error(21216, gap(4, 5), 0);
    else
      Error(21221, ZenTextRange(st(4), en(5)), 0);
    break;
  case 72:
    Error(21221, ZenTextRange(st(4), en(5)), 0);
    break;
  case 73:
    Error(21214, gap(3, 4), 0);
    break;
  case 74:
    Error(21217, ZenTextRange(st(3), en(4)), 0);
    break;
  case 75:
    Error(21218, ZenTextRange(st(3), en(4)), 0);
    break;
  case 76:
    Error(21217, gap(2, 3), 0);
    break;
  case 77:
    Error(21222, ZenTextRange(st(2), en(3)), 0);
    break;
  case 78:
    Error(21218, gap(1, 2), 0);
    break;
  default:
    break;
  }
  ZenTextRange assignRange = rule <= 73 ? S(3) : ZenTextRange();
  ZenTextRange toRange = rule <= 69 ? S(5) : ZenTextRange();
  ZenTextRange byRange = rule <= 65 ? S(7) : ZenTextRange();
  // The line result appends the trees to its own list from here on.
  return new ZenParseTreeOperatorFor(
      indexTree.release(), startTree.release(), endTree.release(),
      stepTree.release(), S(1), assignRange, toRange, byRange, compatibility);
}

ZenParseTreeOperator *Assign(int rule, const ZenParseLocation *L,
                             ZenParseTree *target, ZenParseTree *value) {
  TreeGuard targetTree(target), valueTree(value);
  if (rule == 80)
    Error(21210, ZenTextRange(Start(L[2]), End(L[3])), 0);
  else if (rule == 81)
    Error(21210, ZenTextRange(End(L[2]), kAbsent), 0);
  return new ZenParseTreeOperatorAssign(targetTree.release(),
                                        valueTree.release(), Range(L[1]));
}

ZenParseTreeOperator *AssignAt(int rule, const ZenParseLocation *L,
                               ZenParseTree *target, ZenParseTree *index,
                               ZenParseTree *value) {
  TreeGuard targetTree(target), indexTree(index), valueTree(value);
  ZenTextRange assignRange = Range(L[2]);
  if (rule == 83) {
    Error(21210, ZenTextRange(Start(L[2]), End(L[3])), 0);
  } else if (rule == 84) {
    Error(21209, ZenTextRange(End(L[1]), kAbsent), 0);
    assignRange = ZenTextRange();
  } else if (rule == 85) {
    Error(21209, Range(L[2]), 0);
    assignRange = ZenTextRange();
  }
  return new ZenParseTreeOperatorAssignAt(targetTree.release(),
                                          indexTree.release(),
                                          valueTree.release(), assignRange);
}

ZenParseTreeOperator *Case(int rule, const ZenParseLocation *L, char *keyword,
                           ZenParseTree *value) {
  TextGuard text(keyword);
  TreeGuard tree(value);
  switch (rule) {
  case 87:
    Error(21229, Range(L[2]), 0);
    break;
  case 88:
    Error(21230, ZenTextRange(End(L[1]), kAbsent), 0);
    break;
  case 89:
    Error(21229, ZenTextRange(End(L[0]), kAbsent), 0);
    break;
  case 91:
    Error(21230, ZenTextRange(End(L[0]), kAbsent), 0);
    break;
  default:
    break;
  }
  ListGuard list(rule <= 88 ? ListHolding(tree) : nullptr);
  ZenTextRange nameRange = rule == 90 ? Span(L[0], L[1]) : Range(L[0]);
  LineGuard line(
      new ZenParseTreeOperator(text.get(), list.get(), nameRange, kAbsent, kAbsent));
  list.release();
  if (rule == 86 && line->GetParamCount() > 0) {
    if (int code = CaseValueError(line->GetParam(0)))
      Error(code, Range(L[1]), 0);
  }
  return line.release();
}

ZenParseTreeOperator *Unparsed(int rule, const ZenParseLocation *L, char *text) {
  TextGuard token(text);
  ZenTextPoint p = End(L[0]);
  if (rule == 92) {
    while (InputByte(p.byteColumn) == ' ')
      p = p.Next();
    std::string rest = InputFrom(p.byteColumn);
    ListGuard list;
    if (!rest.empty()) {
      TreeGuard constant(new ZenParseTreeConst(rest.c_str(), ZenTextRange(p, kAbsent),
                                               ZenParseTree::TypeString));
      list.reset(ListHolding(constant));
    }
    auto *line = new ZenParseTreeOperator(token.get(), list.get(), Range(L[0]),
                                          kAbsent, kAbsent);
    list.release();
    return line;
  }
  // export_def lines: the marker, then the rest after at most one blank.
  if (InputByte(p.byteColumn) == ' ')
    p = p.Next();
  ListGuard list(new ZenParseTreeParamList());
  TreeGuard marker(new ZenParseTreeConst(rule == 94 ? "#" : token.get(),
                                         Range(L[0]), ZenParseTree::TypeString));
  AppendTree(*list, marker, ZenTextRange());
  TreeGuard rest(new ZenParseTreeConst(InputFrom(p.byteColumn).c_str(),
                                       ZenTextRange(p, kAbsent),
                                       ZenParseTree::TypeString));
  AppendTree(*list, rest, ZenTextRange());
  auto *line = new ZenParseTreeOperator("export_def", list.get(), Range(L[0]),
                                        kAbsent, kAbsent);
  list.release();
  return line;
}

ZenParseTreeOperator *ExpressionLine(ZenParseTree *tree) {
  TreeGuard guard(tree);
  // The line result appends the tree to its own list from here on.
  return new ZenParseTreeOperatorExpression(guard.release());
}

ZenParseTreeOperator *MemberLine(const ZenParseLocation *L,
                                 const ZenParseLocation &rule,
                                 ZenParseTree *object, char *key) {
  return ExpressionLine(StaticMap(L, rule, object, key));
}

void SetListOpen(ZenParseTreeParamList *list, const ZenTextRange &range) {
  if (list)
    list->SetOpenRange(range);
}

ZenParseTreeParamList *EmptyList(const ZenTextRange &open,
                                 const ZenTextRange &close) {
  auto *list = new ZenParseTreeParamList();
  list->SetOpenRange(open);
  list->SetCloseRange(close);
  return list;
}

ZenParseTreeParamList *ListOfOne(ArgumentListFragment *last) {
  FragmentGuard fragment(last);
  ListGuard list(new ZenParseTreeParamList());
  if (fragment->tree)
    list->Append(Take(fragment->tree), ZenTextRange());
  list->SetCloseRange(fragment->range);
  return list.release();
}

ZenParseTreeParamList *ListOfSeveral(ArgumentListFragment *head,
                                     ArgumentListFragment *last) {
  FragmentGuard first(head), final(last);
  ListGuard list(Take(first->list));
  if (!list)
    list.reset(new ZenParseTreeParamList());
  list->Append(Take(final->tree), first->range);
  list->SetCloseRange(final->range);
  return list.release();
}

ArgumentListFragment *Last(ListFamily family, int form,
                           const ZenParseLocation *L, ZenParseTree *tree) {
  TreeGuard guard(tree);
  const int category = ListCategory(family);
  ZenTextRange range;
  switch (form) {
  case 1:
    range = Range(L[1]);
    break;
  case 2:
    Error(family == VectorElements ? 21132 : 21131, Range(L[1]), category);
    break;
  case 3:
    Error(21141, Range(L[0]), category);
    range = family == CallArgs ? Span(L[0], L[1]) : Range(L[1]);
    break;
  default:
    Error(21141, Range(L[0]), category);
    break;
  }
  auto *fragment = new ArgumentListFragment();
  fragment->tree = guard.release();
  fragment->range = range;
  return fragment;
}

ArgumentListFragment *HeadFirst(ListFamily family, const ZenParseLocation *L,
                                ZenParseTree *tree, bool missing) {
  TreeGuard guard(tree);
  if (missing)
    Error(21141, Range(L[0]), ListCategory(family));
  FragmentGuard fragment(new ArgumentListFragment());
  fragment->list = new ZenParseTreeParamList();
  if (missing || guard)
    AppendTree(*fragment->list, guard, ZenTextRange());
  fragment->range = Range(L[1]);
  return fragment.release();
}

ArgumentListFragment *HeadNext(ListFamily family, const ZenParseLocation *L,
                               ArgumentListFragment *head, ZenParseTree *tree,
                               bool missing) {
  FragmentGuard fragment(head);
  TreeGuard guard(tree);
  if (missing)
    Error(21141, Range(L[1]), ListCategory(family));
  if (!fragment->list)
    fragment->list = new ZenParseTreeParamList();
  AppendTree(*fragment->list, guard, fragment->range);
  fragment->range = Range(L[2]);
  return fragment.release();
}

void MarkBrackets(ZenParseTree *tree, const ZenTextRange &open,
                  const ZenTextRange &close) {
  if (!tree)
    return;
  tree->AddOpeningDelimiter(open);
  tree->AddClosingDelimiter(close);
}

void MarkTuple(ZenParseTree *tree, const ZenTextRange &open,
               const ZenTextRange &close) {
  if (!tree)
    return;
  tree->AddOpeningDelimiter(open);
  if (close.startByte >= 0) {
    tree->AddClosingDelimiter(close);
    tree->SetInTupleBrackets(true);
  }
}

ZenParseTree *Unary(int slot, ZenParseTree *operand, const ZenTextRange &first,
                    const ZenTextRange &second, const char *written) {
  return Operation(slot)->CreateUnaryNode(operand, first, second, written);
}

ZenParseTree *Binary(int slot, ZenParseTree *left, ZenParseTree *right,
                     const ZenTextRange &open, const ZenTextRange &op,
                     const ZenTextRange &close, const char *written) {
  return BoundDepth(Operation(slot)->CreateBinaryNode(left, right, open, op,
                                                     close, written));
}

ZenParseTree *Ternary(int slot, ZenParseTree *a, ZenParseTree *b,
                      ZenParseTree *c, const ZenTextRange &open,
                      const ZenTextRange &r1, const ZenTextRange &r2,
                      const ZenTextRange &r3, const char *s0, const char *s1,
                      const char *s2, const char *s3) {
  return BoundDepth(Operation(slot)->CreateTernaryNode(a, b, c, open, r1, r2,
                                                      r3, s0, s1, s2, s3));
}

ZenParseTree *Negate(ZenParseTree *operand, const ZenParseLocation &minus,
                     const ZenParseLocation &rule) {
  auto *constant = dynamic_cast<ZenParseTreeConst *>(operand);
  if (!constant)
    return Unary(ZenExprFuncMngr::SlotNeg, operand, Range(minus),
                 Closing(rule), nullptr);
  TreeGuard guard(operand);
  // A literal is negated in place; no node stands for the minus.
  try {
    const int minusPos[2] = {minus.start.byte, minus.start.chr};
    constant->Negate(minusPos);
  } catch (const ZbException &e) {
    Error(e.GetCode(), Range(rule), 1,
          Tr("after", "expression expected", " '-'"));
    return nullptr;
  }
  return guard.release();
}

ZenParseTree *Int64Min(const ZenTextRange &range) {
  return new ZenParseTreeConst("-9223372036854775808", range,
                               ZenParseTree::TypeInteger);
}

ZenParseTree *FunctionCall(ZenIntOperationDescr *function,
                           ZenParseTreeParamList *args,
                           const ZenTextRange &range,
                           const ZenTextRange &nameRange) {
  return function->CreateCallNode(args, range, nameRange);
}

ZenParseTree *BoolConst(bool value, const ZenTextRange &range) {
  return new ZenParseTreeConst(value, range);
}

ZenParseTree *Const(const char *text, const ZenTextRange &range, int valueType) {
  return new ZenParseTreeConst(text, range, valueType);
}

ZenParseTree *Unterminated(const char *text, const ZenTextRange &range) {
  TreeGuard constant(new ZenParseTreeConst(text, range, ZenParseTree::TypeString));
  Error(21139, range, 1, text);
  return constant.release();
}

ZenParseTree *Placeholder(const ZenTextRange &range) {
  return new ZenParseTreeConst("", range, ZenParseTree::TypePlaceholder);
}

ZenParseTree *EmptyTuple(const ZenParseLocation &open,
                         const ZenParseLocation &close) {
  auto *tuple = new ZenParseTreeConst(ZenTextRange(End(open), Start(close)));
  tuple->AddOpeningDelimiter(Range(open));
  tuple->AddClosingDelimiter(Range(close));
  return tuple;
}

ZenParseTree *CommaOnlyTuple(const ZenParseLocation *L) {
  TreeGuard first(Placeholder(ZenTextRange(End(L[0]), Start(L[1]))));
  TreeGuard second(Placeholder(ZenTextRange(End(L[1]), Start(L[2]))));
  ZenParseTree *tuple =
      Binary(ZenExprFuncMngr::SlotConcat, first.release(), second.release(),
             ZenTextRange(Start(L[1]), kAbsent), Range(L[1]),
             ZenTextRange(kAbsent, End(L[1])), ",");
  MarkBrackets(tuple, Range(L[0]), Range(L[2]));
  return tuple;
}

ZenParseTree *Variable(const char *name, const ZenTextRange &range) {
  return new ZenParseTreeVar(name, range);
}

ZenParseTree *Vector(ZenParseTreeParamList *elements, const ZenTextRange &open) {
  ListGuard list(elements);
  if (!list)
    list.reset(new ZenParseTreeParamList());
  list->SetOpenRange(open);
  auto *vector = new ZenParseTreeVector(list.get());
  list.release();
  return vector;
}

ZenParseTree *EmptyVector(const ZenTextRange &range) {
  return new ZenParseTreeVector(range);
}

ZenParseTree *MethodCall(const ZenParseLocation *L, const ZenParseLocation &rule,
                         ZenParseTree *object, char *name,
                         ZenParseTreeParamList *args) {
  TreeGuard vector(object);
  TextGuard method(name);
  ListGuard list(args);
  ZenTextRange nameRange(Start(L[1]), End(L[2]));
  ZenParseTree *node;
  if (Is(method.get(), "at"))
    node = new ZenParseTreeVectorVarElement(vector.get(), list.get(), Range(rule),
                                            nameRange);
  else
    node = new ZenParseTreeVectorMethod(vector.get(), method.get(), list.get(),
                                        Range(rule), nameRange);
  vector.release();
  list.release();
  return BoundDepth(node);
}

char *JoinStrings(const char *left, const char *right) {
  // Adjacent literals form one: the closing quote of the first and the
  // opening quote of the second go.
  size_t a = std::strlen(left), b = std::strlen(right);
  size_t keepLeft = a > 0 ? a - 1 : 0;
  const char *tail = b > 0 ? right + 1 : right;
  size_t keepRight = b > 0 ? b - 1 : 0;
  char *joined = static_cast<char *>(std::malloc(keepLeft + keepRight + 1));
  if (!joined)
    throw std::bad_alloc();
  std::memcpy(joined, left, keepLeft);
  std::memcpy(joined + keepLeft, tail, keepRight);
  joined[keepLeft + keepRight] = '\0';
  return joined;
}

ZenParseTree *TakeExpressionResult() { return Take(gExpressionResult); }
ZenParseTreeOperator *TakeLineResult() { return Take(gLineResult); }

std::exception_ptr TakeStoredException() {
  std::exception_ptr error = gStoredException;
  gStoredException = nullptr;
  return error;
}

void ResetParseOutcome() {
  delete Take(gExpressionResult);
  delete Take(gLineResult);
  gStoredException = nullptr;
  ResetTreeDepths();
}

} // namespace zengram
