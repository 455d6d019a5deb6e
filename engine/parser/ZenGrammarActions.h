//===- ZenGrammarActions.h - What the grammar's rules build -----*- C++ -*-===//
//
// The semantic actions of the program-line grammar. Every function takes
// ownership of the pointers it is given, also when it throws; texts are
// C-heap strings. Locations passed as `L` point at the first right-hand
// symbol of the rule, so L[k - 1] is the location of symbol k.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENGRAMMARACTIONS_H
#define ZENGINE_PARSER_ZENGRAMMARACTIONS_H

#include "codemodel/exprtree/ZenTextRange.h"
#include "parser/ZenParseLocation.h"

#include <exception>
#include <string>
#include <vector>

class ZenDictInitEntry;
class ZenDictInitKey;
class ZenIntOperationDescr;
class ZenParseTree;
class ZenParseTreeOperator;
class ZenParseTreeParamList;

/// A parameter list under construction between two rules.
struct ArgumentListFragment {
  ZenParseTree *tree = nullptr;          ///< the last argument, owned
  ZenParseTreeParamList *list = nullptr; ///< the arguments so far, owned
  ZenTextRange range; ///< closing bracket, or the last comma
  ArgumentListFragment() = default;
  ArgumentListFragment(const ArgumentListFragment &) = delete;
  ArgumentListFragment &operator=(const ArgumentListFragment &) = delete;
  ~ArgumentListFragment();
};

union ZENPARSE_STYPE;

namespace zengram {

/// Moves a value out of its stack slot, leaving null behind.
template <class T> T *Take(T *&slot) {
  T *value = slot;
  slot = nullptr;
  return value;
}

ZenTextRange Range(const ZenParseLocation &loc);
/// From the start of `a` to the end of `b`.
ZenTextRange Span(const ZenParseLocation &a, const ZenParseLocation &b);
/// {start of the rule, absent} and {absent, end of the rule}.
ZenTextRange Opening(const ZenParseLocation &rule);
ZenTextRange Closing(const ZenParseLocation &rule);

void Delete(ZenParseTree *tree);
void Delete(ZenParseTreeOperator *line);
void Delete(ZenParseTreeParamList *list);
void Delete(ArgumentListFragment *fragment);
void Delete(ZenDictInitKey *key);
void Delete(ZenDictInitEntry *entry);
void Delete(std::vector<ZenDictInitEntry *> *entries);

/// Reads the next token for the parser; a failure of the scanner is kept
/// for the entry point and the text ends there.
int NextToken(ZENPARSE_STYPE *value, ZenParseLocation *location);
void StoreException(std::exception_ptr error);

void Error(int code, const ZenTextRange &range, int category,
           const std::string &message = std::string());
/// The translation of `text` followed by the untranslated `suffix`.
std::string Tr(const char *text, const char *disambiguation, const char *suffix);
char *CopyText(const char *text);
char *FunctionName(const ZenIntOperationDescr *function);

void AcceptExpression(ZenParseTree *tree);
void AcceptLine(ZenParseTreeOperator *line);
void Deactivate(ZenParseTreeOperator *line);

ZenParseTreeOperator *ParStart(int rule, const ZenParseLocation *L, char *word,
                               ZenParseTree *threadId,
                               ZenParseTreeOperator *call);
ZenParseTreeOperator *OperatorCall(const ZenParseLocation *L, char *name,
                                   ZenParseTreeParamList *args, bool hasArgs);
ZenParseTreeOperator *For(int rule, const ZenParseLocation *L,
                          ZenParseTree *index, ZenParseTree *start,
                          ZenParseTree *end, ZenParseTree *step, char *to,
                          char *by, char *marker);
ZenParseTreeOperator *Assign(int rule, const ZenParseLocation *L,
                             ZenParseTree *target, ZenParseTree *value);
ZenParseTreeOperator *AssignAt(int rule, const ZenParseLocation *L,
                               ZenParseTree *target, ZenParseTree *index,
                               ZenParseTree *value);
ZenParseTreeOperator *Case(int rule, const ZenParseLocation *L, char *keyword,
                           ZenParseTree *value);
ZenParseTreeOperator *Unparsed(int rule, const ZenParseLocation *L, char *text);
ZenParseTreeOperator *ExpressionLine(ZenParseTree *tree);
ZenParseTreeOperator *MemberLine(const ZenParseLocation *L,
                                 const ZenParseLocation &rule,
                                 ZenParseTree *object, char *key);

/// The three families of comma-separated lists.
enum ListFamily { CallArgs, FunctionArgs, VectorElements };
void SetListOpen(ZenParseTreeParamList *list, const ZenTextRange &range);
ZenParseTreeParamList *EmptyList(const ZenTextRange &open,
                                 const ZenTextRange &close);
ZenParseTreeParamList *ListOfOne(ArgumentListFragment *last);
ZenParseTreeParamList *ListOfSeveral(ArgumentListFragment *head,
                                     ArgumentListFragment *last);
/// form: 1 closed, 2 unclosed, 3 error before the closing bracket,
/// 4 error at the end of the text.
ArgumentListFragment *Last(ListFamily family, int form,
                           const ZenParseLocation *L, ZenParseTree *tree);
ArgumentListFragment *HeadFirst(ListFamily family, const ZenParseLocation *L,
                                ZenParseTree *tree, bool missing);
ArgumentListFragment *HeadNext(ListFamily family, const ZenParseLocation *L,
                               ArgumentListFragment *head, ZenParseTree *tree,
                               bool missing);

void MarkBrackets(ZenParseTree *tree, const ZenTextRange &open,
                  const ZenTextRange &close);
/// Brackets of a tuple; an absent `close` marks only the opening one.
void MarkTuple(ZenParseTree *tree, const ZenTextRange &open,
               const ZenTextRange &close);
ZenParseTree *Unary(int slot, ZenParseTree *operand, const ZenTextRange &first,
                    const ZenTextRange &second, const char *written);
ZenParseTree *Binary(int slot, ZenParseTree *left, ZenParseTree *right,
                     const ZenTextRange &open, const ZenTextRange &op,
                     const ZenTextRange &close, const char *written);
ZenParseTree *Ternary(int slot, ZenParseTree *a, ZenParseTree *b,
                      ZenParseTree *c, const ZenTextRange &open,
                      const ZenTextRange &r1, const ZenTextRange &r2,
                      const ZenTextRange &r3, const char *s0, const char *s1,
                      const char *s2, const char *s3);
ZenParseTree *Negate(ZenParseTree *operand, const ZenParseLocation &minus,
                     const ZenParseLocation &rule);
ZenParseTree *Int64Min(const ZenTextRange &range);
ZenParseTree *FunctionCall(ZenIntOperationDescr *function,
                           ZenParseTreeParamList *args,
                           const ZenTextRange &range,
                           const ZenTextRange &nameRange);
ZenParseTree *BoolConst(bool value, const ZenTextRange &range);
ZenParseTree *Const(const char *text, const ZenTextRange &range, int valueType);
ZenParseTree *Unterminated(const char *text, const ZenTextRange &range);
ZenParseTree *Placeholder(const ZenTextRange &range);
ZenParseTree *EmptyTuple(const ZenParseLocation &open,
                         const ZenParseLocation &close);
ZenParseTree *CommaOnlyTuple(const ZenParseLocation *L);
ZenParseTree *Variable(const char *name, const ZenTextRange &range);
ZenParseTree *Vector(ZenParseTreeParamList *elements, const ZenTextRange &open);
ZenParseTree *EmptyVector(const ZenTextRange &range);
ZenParseTree *MethodCall(const ZenParseLocation *L, const ZenParseLocation &rule,
                         ZenParseTree *object, char *name,
                         ZenParseTreeParamList *args);
/// A null `key` is the empty key.
ZenParseTree *StaticMap(const ZenParseLocation *L, const ZenParseLocation &rule,
                        ZenParseTree *object, char *key);
ZenParseTree *DynamicMap(ZenParseTree *object, ZenParseTree *key,
                         const ZenTextRange &range);
ZenParseTree *DictInit(std::vector<ZenDictInitEntry *> *entries,
                       const ZenTextRange &range);
ZenDictInitEntry *DictEntry(ZenDictInitKey *key, ZenParseTree *value);
ZenDictInitKey *DictKeyName(const char *name);
ZenDictInitKey *DictKeyExpr(ZenParseTree *expr);
std::vector<ZenDictInitEntry *> *NewEntries(ZenDictInitEntry *first);
void AppendEntry(std::vector<ZenDictInitEntry *> *entries,
                 ZenDictInitEntry *entry);
char *JoinStrings(const char *left, const char *right);

} // namespace zengram

#endif
