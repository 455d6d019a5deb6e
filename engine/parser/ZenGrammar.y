/*===- ZenGrammar.y - Grammar of program lines and parameters -------------===*/
/*
 * One LALR(1) grammar serves both parse modes: the scanner's first token
 * selects a parameter expression or a whole program line. Error productions
 * record syntax errors and still build what was recognised. The helpers in
 * ZenGrammarActions build the nodes; this file only wires them to the rules.
 */

%code top {
// The stacks never grow: deeper nesting ends the parse at a known depth.
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
}

%code requires {
#include "parser/ZenParseLocation.h"
#include <vector>
class ZenIntOperationDescr;
class ZenParseTree;
class ZenParseTreeOperator;
class ZenParseTreeParamList;
class ZenDictInitKey;
class ZenDictInitEntry;
struct ArgumentListFragment;
}

%code {
#include "parser/ZenGrammarActions.h"
#include "parser/ZenScanner.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <cstdlib>
#include <exception>

// Default locations: the span of the right-hand side; an empty rule is the
// empty range at the end of the symbol below it.
#define YYLLOC_DEFAULT(Cur, Rhs, N)                                            \
  do {                                                                         \
    if (N) {                                                                   \
      (Cur).first_line = YYRHSLOC(Rhs, 1).first_line;                          \
      (Cur).start = YYRHSLOC(Rhs, 1).start;                                    \
      (Cur).last_line = YYRHSLOC(Rhs, N).last_line;                            \
      (Cur).end = YYRHSLOC(Rhs, N).end;                                        \
    } else {                                                                   \
      (Cur).first_line = (Cur).last_line = YYRHSLOC(Rhs, 0).last_line;         \
      (Cur).start = (Cur).end = YYRHSLOC(Rhs, 0).end;                          \
    }                                                                          \
  } while (0)

static int zenparse_lex(ZENPARSE_STYPE *value, ZENPARSE_LTYPE *location) {
  return zengram::NextToken(value, location);
}

// Syntax errors are reported by the error productions alone.
static void zenparse_error(ZENPARSE_LTYPE *, const char *) {}

// An action hands a value on by taking it out of its stack slot, so that a
// failed action leaves the parser only what is still its own.
#define TAKE(slot) zengram::Take(slot)
#define R(loc) zengram::Range(loc)
#define O zengram::Opening(yyloc)
#define C zengram::Closing(yyloc)
// An exception in an action: the slots still filled belong to the rule's
// symbols and are released with the rest of the stack, then the entry point
// rethrows.
#define ZTRY try {
#define ZCATCH                                                                 \
  }                                                                            \
  catch (...) {                                                                \
    zengram::StoreException(std::current_exception());                         \
    yylen = 0;                                                                 \
    YYABORT;                                                                   \
  }
}

%define api.prefix {zenparse_}
%define api.pure full
%define api.token.prefix {ZTOK_}
%define api.location.type {ZenParseLocation}
%define parse.error simple
%locations
/* The six open conflicts are the prefix operators before '[' and '{' (shift
   binds the selection tighter). %expect also rejects any reduce/reduce
   conflict, so a drifting grammar fails the build. */
%expect 6

%initial-action { @$ = ZenParseLocation(); }

%union {
  char *text;
  ZenIntOperationDescr *function;
  ZenParseTree *tree;
  ZenParseTreeOperator *line;
  ZenParseTreeParamList *params;
  ArgumentListFragment *fragment;
  ZenDictInitKey *key;
  ZenDictInitEntry *entry;
  std::vector<ZenDictInitEntry *> *entries;
}

%token START_EXPRESSION START_LINE END
%token FOR DICT TRUE FALSE
%token <text> CASE DEFAULT DECLARATION_KEYWORD EXPORT_DEF_MARKER
%token OR XOR AND BOR BXOR BAND NOT BNOT
%token EQUAL NOT_EQUAL GREATER_EQUAL LESS_EQUAL
%token ELEM_EQUAL ELEM_EQUAL2 ELEM_NOT_EQUAL ELEM_NOT_EQUAL2
%token ELEM_LESS ELEM_GREATER ELEM_LESS_EQUAL ELEM_GREATER_EQUAL
%token REGEXP_MATCH DOLLAR ASSIGN DOT
%token <text> IDENTIFIER
%token <function> FUNCTION_NAME
%token <text> INTEGER_NUMBER INT64_MIN_MAGNITUDE REAL_NUMBER LIMIT_CONSTANT
%token <text> STRING_LITERAL UNTERMINATED_STRING
%token NON_ASCII_CHAR INVALID_CHAR

%type <tree> expression_text expr operand binary_expr empty_tuple
%type <tree> tuple_constructor tuple_elements object_expr variable
%type <tree> vector_constructor method_call member_access dict_initializer
%type <line> line_text line statement_line statement operator_call
%type <line> for_statement assignment indexed_assignment case_label
%type <line> unparsed_line method_statement
%type <text> operator_name string_sequence
%type <params> call_arguments call_argument_list function_arguments
%type <params> function_argument_list vector_elements
%type <fragment> call_argument_last call_argument_head
%type <fragment> function_argument_last function_argument_head
%type <fragment> vector_element_last vector_element_head
%type <key> dict_key
%type <entry> dict_entry
%type <entries> dict_entries

%destructor { std::free($$); } <text>
%destructor { zengram::Delete($$); } <tree> <line> <params> <fragment> <key> <entry> <entries>

%left ','
%left OR
%left XOR
%left AND
%left BOR
%left BXOR
%left BAND
%left '=' EQUAL '#' NOT_EQUAL REGEXP_MATCH
%left '>' '<' GREATER_EQUAL LESS_EQUAL
%left ELEM_EQUAL ELEM_EQUAL2 ELEM_NOT_EQUAL ELEM_NOT_EQUAL2
%left ELEM_GREATER ELEM_LESS ELEM_GREATER_EQUAL ELEM_LESS_EQUAL
%left '+' '-'
%left '*' '/' '%'
%left DOLLAR

%start input

%%

input
  : START_EXPRESSION expression_text END
    { zengram::AcceptExpression(TAKE($2)); YYACCEPT; }
  | START_LINE line_text END
    { ZTRY zengram::AcceptLine(TAKE($2)); ZCATCH YYACCEPT; }
  ;

expression_text
  : expr
  | %empty
    { ZTRY zengram::Error(21102, R(@$), 2); $$ = nullptr; ZCATCH }
  | expr error END
    { ZTRY zengram::Error(21104, R(@2), 1); $$ = TAKE($1); ZCATCH }
  | error END
    { ZTRY zengram::Error(21104, R(@$), 1); $$ = nullptr; ZCATCH }
  | expr ')' error END
    { ZTRY zengram::Error(21134, R(@2), 1); $$ = TAKE($1); ZCATCH }
  | expr ']' error END
    { ZTRY zengram::Error(21136, R(@2), 1); $$ = TAKE($1); ZCATCH }
  | expr '}' error END
    { ZTRY zengram::Error(21135, R(@2), 1); $$ = TAKE($1); ZCATCH }
  ;

line_text
  : line
  | '*' line
    { $$ = TAKE($2); zengram::Deactivate($$); }
  ;

line
  : statement_line
  | IDENTIFIER '<' object_expr '>' ':' operator_call
    { ZTRY $$ = zengram::ParStart(14, &@1, TAKE($1), TAKE($3), TAKE($6)); ZCATCH }
  | IDENTIFIER '<' error '>' ':' operator_call
    { ZTRY $$ = zengram::ParStart(15, &@1, TAKE($1), nullptr, TAKE($6)); ZCATCH }
  | IDENTIFIER '<' object_expr '>' ':' error END
    { ZTRY $$ = zengram::ParStart(16, &@1, TAKE($1), TAKE($3), nullptr); ZCATCH }
  | IDENTIFIER '<' error '>' ':' error END
    { ZTRY $$ = zengram::ParStart(17, &@1, TAKE($1), nullptr, nullptr); ZCATCH }
  | IDENTIFIER '<' object_expr '>' error END
    { ZTRY $$ = zengram::ParStart(18, &@1, TAKE($1), TAKE($3), nullptr); ZCATCH }
  | IDENTIFIER '<' error '>' error END
    { ZTRY $$ = zengram::ParStart(19, &@1, TAKE($1), nullptr, nullptr); ZCATCH }
  | IDENTIFIER '<' object_expr error END
    { ZTRY $$ = zengram::ParStart(20, &@1, TAKE($1), TAKE($3), nullptr); ZCATCH }
  | IDENTIFIER '<' error END
    { ZTRY $$ = zengram::ParStart(21, &@1, TAKE($1), nullptr, nullptr); ZCATCH }
  | IDENTIFIER ':' operator_call
    { ZTRY $$ = zengram::ParStart(22, &@1, TAKE($1), nullptr, TAKE($3)); ZCATCH }
  | IDENTIFIER ':' error END
    { ZTRY $$ = zengram::ParStart(23, &@1, TAKE($1), nullptr, nullptr); ZCATCH }
  ;

statement_line
  : statement END
  | statement ')' error END
    { ZTRY zengram::Error(21134, R(@2), 0); $$ = TAKE($1); ZCATCH }
  | statement ']' error END
    { ZTRY zengram::Error(21136, R(@2), 0); $$ = TAKE($1); ZCATCH }
  | statement '}' error END
    { ZTRY zengram::Error(21135, R(@2), 0); $$ = TAKE($1); ZCATCH }
  | statement error END
    { ZTRY zengram::Error(21208, R(@2), 0); $$ = TAKE($1); ZCATCH }
  | error END
    { ZTRY zengram::Error(21201, R(@$), 0); $$ = nullptr; ZCATCH }
  ;

statement
  : indexed_assignment
  | for_statement
  | assignment
  | operator_call
  | unparsed_line
  | case_label
  | method_statement
  ;

operator_call
  : operator_name
    { ZTRY $$ = zengram::OperatorCall(&@1, TAKE($1), nullptr, false); ZCATCH }
  | operator_name call_arguments
    { ZTRY $$ = zengram::OperatorCall(&@1, TAKE($1), TAKE($2), true); ZCATCH }
  ;

operator_name
  : IDENTIFIER
  | FUNCTION_NAME { ZTRY $$ = zengram::FunctionName($1); ZCATCH }
  | OR   { ZTRY $$ = zengram::CopyText("or"); ZCATCH }
  | XOR  { ZTRY $$ = zengram::CopyText("xor"); ZCATCH }
  | AND  { ZTRY $$ = zengram::CopyText("and"); ZCATCH }
  | NOT  { ZTRY $$ = zengram::CopyText("not"); ZCATCH }
  | BOR  { ZTRY $$ = zengram::CopyText("bor"); ZCATCH }
  | BXOR { ZTRY $$ = zengram::CopyText("bxor"); ZCATCH }
  | BAND { ZTRY $$ = zengram::CopyText("band"); ZCATCH }
  | BNOT { ZTRY $$ = zengram::CopyText("bnot"); ZCATCH }
  | DICT { ZTRY $$ = zengram::CopyText("dict"); ZCATCH }
  ;

call_arguments
  : '(' call_argument_list
    { zengram::SetListOpen($2, R(@1)); $$ = TAKE($2); }
  | '(' ')'
    { ZTRY $$ = zengram::EmptyList(R(@1), R(@2)); ZCATCH }
  ;

call_argument_list
  : call_argument_last
    { ZTRY $$ = zengram::ListOfOne(TAKE($1)); ZCATCH }
  | call_argument_head call_argument_last
    { ZTRY $$ = zengram::ListOfSeveral(TAKE($1), TAKE($2)); ZCATCH }
  ;

call_argument_last
  : expr ')'
    { ZTRY $$ = zengram::Last(zengram::CallArgs, 1, &@1, TAKE($1)); ZCATCH }
  | expr END
    { ZTRY $$ = zengram::Last(zengram::CallArgs, 2, &@1, TAKE($1)); ZCATCH }
  | error ')'
    { ZTRY $$ = zengram::Last(zengram::CallArgs, 3, &@1, nullptr); ZCATCH }
  | error END
    { ZTRY $$ = zengram::Last(zengram::CallArgs, 4, &@1, nullptr); ZCATCH }
  ;

call_argument_head
  : expr ','
    { ZTRY $$ = zengram::HeadFirst(zengram::CallArgs, &@1, TAKE($1), false); ZCATCH }
  | error ','
    { ZTRY $$ = zengram::HeadFirst(zengram::CallArgs, &@1, nullptr, true); ZCATCH }
  | call_argument_head expr ','
    { ZTRY $$ = zengram::HeadNext(zengram::CallArgs, &@1, TAKE($1), TAKE($2), false); ZCATCH }
  | call_argument_head error ','
    { ZTRY $$ = zengram::HeadNext(zengram::CallArgs, &@1, TAKE($1), nullptr, true); ZCATCH }
  ;

for_statement
  : FOR object_expr ASSIGN expr IDENTIFIER expr IDENTIFIER expr
    { ZTRY $$ = zengram::For(62, &@1, TAKE($2), TAKE($4), TAKE($6), TAKE($8), TAKE($5), TAKE($7), nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER expr IDENTIFIER expr IDENTIFIER
    { ZTRY $$ = zengram::For(63, &@1, TAKE($2), TAKE($4), TAKE($6), TAKE($8), TAKE($5), TAKE($7), TAKE($9)); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER expr IDENTIFIER error END
    { ZTRY $$ = zengram::For(64, &@1, TAKE($2), TAKE($4), TAKE($6), nullptr, TAKE($5), TAKE($7), nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER expr IDENTIFIER END
    { ZTRY $$ = zengram::For(65, &@1, TAKE($2), TAKE($4), TAKE($6), nullptr, TAKE($5), TAKE($7), nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER expr error END
    { ZTRY $$ = zengram::For(66, &@1, TAKE($2), TAKE($4), TAKE($6), nullptr, TAKE($5), nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER expr END
    { ZTRY $$ = zengram::For(67, &@1, TAKE($2), TAKE($4), TAKE($6), nullptr, TAKE($5), nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER error END
    { ZTRY $$ = zengram::For(68, &@1, TAKE($2), TAKE($4), nullptr, nullptr, TAKE($5), nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr IDENTIFIER END
    { ZTRY $$ = zengram::For(69, &@1, TAKE($2), TAKE($4), nullptr, nullptr, TAKE($5), nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr error END
    { ZTRY $$ = zengram::For(70, &@1, TAKE($2), TAKE($4), nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN expr END
    { ZTRY $$ = zengram::For(71, &@1, TAKE($2), TAKE($4), nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN error END
    { ZTRY $$ = zengram::For(72, &@1, TAKE($2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr ASSIGN END
    { ZTRY $$ = zengram::For(73, &@1, TAKE($2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr ':' END
    { ZTRY $$ = zengram::For(74, &@1, TAKE($2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr error END
    { ZTRY $$ = zengram::For(75, &@1, TAKE($2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR object_expr END
    { ZTRY $$ = zengram::For(76, &@1, TAKE($2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR error END
    { ZTRY $$ = zengram::For(77, &@1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  | FOR END
    { ZTRY $$ = zengram::For(78, &@1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ZCATCH }
  ;

assignment
  : object_expr ASSIGN expr
    { ZTRY $$ = zengram::Assign(79, &@1, TAKE($1), TAKE($3)); ZCATCH }
  | object_expr ASSIGN error END
    { ZTRY $$ = zengram::Assign(80, &@1, TAKE($1), nullptr); ZCATCH }
  | object_expr ASSIGN END
    { ZTRY $$ = zengram::Assign(81, &@1, TAKE($1), nullptr); ZCATCH }
  ;

indexed_assignment
  : object_expr tuple_constructor ASSIGN expr
    { ZTRY $$ = zengram::AssignAt(82, &@1, TAKE($1), TAKE($2), TAKE($4)); ZCATCH }
  | object_expr tuple_constructor ASSIGN error END
    { ZTRY $$ = zengram::AssignAt(83, &@1, TAKE($1), TAKE($2), nullptr); ZCATCH }
  | object_expr tuple_constructor END
    { ZTRY $$ = zengram::AssignAt(84, &@1, TAKE($1), TAKE($2), nullptr); ZCATCH }
  | object_expr tuple_constructor error END
    { ZTRY $$ = zengram::AssignAt(85, &@1, TAKE($1), TAKE($2), nullptr); ZCATCH }
  ;

case_label
  : CASE expr ':' END
    { ZTRY $$ = zengram::Case(86, &@1, TAKE($1), TAKE($2)); ZCATCH }
  | CASE expr error ':' END
    { ZTRY $$ = zengram::Case(87, &@1, TAKE($1), TAKE($2)); ZCATCH }
  | CASE expr error END
    { ZTRY $$ = zengram::Case(88, &@1, TAKE($1), TAKE($2)); ZCATCH }
  | CASE error END
    { ZTRY $$ = zengram::Case(89, &@1, TAKE($1), nullptr); ZCATCH }
  | DEFAULT ':' END
    { ZTRY $$ = zengram::Case(90, &@1, TAKE($1), nullptr); ZCATCH }
  | DEFAULT error END
    { ZTRY $$ = zengram::Case(91, &@1, TAKE($1), nullptr); ZCATCH }
  ;

unparsed_line
  : DECLARATION_KEYWORD error END
    { ZTRY $$ = zengram::Unparsed(92, &@1, TAKE($1)); ZCATCH }
  | EXPORT_DEF_MARKER error END
    { ZTRY $$ = zengram::Unparsed(93, &@1, TAKE($1)); ZCATCH }
  | '#' error END
    { ZTRY $$ = zengram::Unparsed(94, &@1, nullptr); ZCATCH }
  ;

method_statement
  : method_call END
    { ZTRY $$ = zengram::ExpressionLine(TAKE($1)); ZCATCH }
  | object_expr DOT operator_name END
    { ZTRY $$ = zengram::MemberLine(&@1, yyloc, TAKE($1), TAKE($3)); ZCATCH }
  | object_expr DOT END
    { ZTRY zengram::Error(21143, zengram::Span(@1, @2), 1); $$ = zengram::MemberLine(&@1, yyloc, TAKE($1), nullptr); ZCATCH }
  ;

function_arguments
  : '(' function_argument_list
    { zengram::SetListOpen($2, R(@1)); $$ = TAKE($2); }
  | '(' ')'
    { ZTRY $$ = zengram::EmptyList(R(@1), R(@2)); ZCATCH }
  ;

function_argument_list
  : function_argument_last
    { ZTRY $$ = zengram::ListOfOne(TAKE($1)); ZCATCH }
  | END
    { ZTRY zengram::Error(21131, ZenTextRange(), 1); $$ = zengram::EmptyList(ZenTextRange(), ZenTextRange()); ZCATCH }
  | function_argument_head function_argument_last
    { ZTRY $$ = zengram::ListOfSeveral(TAKE($1), TAKE($2)); ZCATCH }
  ;

function_argument_last
  : expr ')'
    { ZTRY $$ = zengram::Last(zengram::FunctionArgs, 1, &@1, TAKE($1)); ZCATCH }
  | expr END
    { ZTRY $$ = zengram::Last(zengram::FunctionArgs, 2, &@1, TAKE($1)); ZCATCH }
  | error ')'
    { ZTRY $$ = zengram::Last(zengram::FunctionArgs, 3, &@1, nullptr); ZCATCH }
  | error END
    { ZTRY $$ = zengram::Last(zengram::FunctionArgs, 4, &@1, nullptr); ZCATCH }
  ;

function_argument_head
  : expr ','
    { ZTRY $$ = zengram::HeadFirst(zengram::FunctionArgs, &@1, TAKE($1), false); ZCATCH }
  | error ','
    { ZTRY $$ = zengram::HeadFirst(zengram::FunctionArgs, &@1, nullptr, true); ZCATCH }
  | function_argument_head expr ','
    { ZTRY $$ = zengram::HeadNext(zengram::FunctionArgs, &@1, TAKE($1), TAKE($2), false); ZCATCH }
  | function_argument_head error ','
    { ZTRY $$ = zengram::HeadNext(zengram::FunctionArgs, &@1, TAKE($1), nullptr, true); ZCATCH }
  ;

vector_elements
  : vector_element_last
    { ZTRY $$ = zengram::ListOfOne(TAKE($1)); ZCATCH }
  | vector_element_head vector_element_last
    { ZTRY $$ = zengram::ListOfSeveral(TAKE($1), TAKE($2)); ZCATCH }
  ;

vector_element_last
  : expr '}'
    { ZTRY $$ = zengram::Last(zengram::VectorElements, 1, &@1, TAKE($1)); ZCATCH }
  | expr END
    { ZTRY $$ = zengram::Last(zengram::VectorElements, 2, &@1, TAKE($1)); ZCATCH }
  | error '}'
    { ZTRY $$ = zengram::Last(zengram::VectorElements, 3, &@1, nullptr); ZCATCH }
  | error END
    { ZTRY $$ = zengram::Last(zengram::VectorElements, 4, &@1, nullptr); ZCATCH }
  ;

vector_element_head
  : expr ','
    { ZTRY $$ = zengram::HeadFirst(zengram::VectorElements, &@1, TAKE($1), false); ZCATCH }
  | error ','
    { ZTRY $$ = zengram::HeadFirst(zengram::VectorElements, &@1, nullptr, true); ZCATCH }
  | vector_element_head expr ','
    { ZTRY $$ = zengram::HeadNext(zengram::VectorElements, &@1, TAKE($1), TAKE($2), false); ZCATCH }
  | vector_element_head error ','
    { ZTRY $$ = zengram::HeadNext(zengram::VectorElements, &@1, TAKE($1), nullptr, true); ZCATCH }
  ;

expr
  : binary_expr
  | operand
  ;

operand
  : '(' expr ')'
    { zengram::MarkBrackets($2, R(@1), R(@3)); $$ = TAKE($2); }
  | '(' expr END
    { ZTRY zengram::Error(21131, R(@$), 1); $$ = TAKE($2); ZCATCH }
  | '(' error ')'
    { ZTRY zengram::Error(21120, R(@$), 1, zengram::Tr("between parenthesis", "expression expected", " '( )'")); $$ = nullptr; ZCATCH }
  | '(' error END
    { ZTRY zengram::Error(21120, R(@$), 1); $$ = nullptr; ZCATCH }
  | NOT operand
    { ZTRY $$ = zengram::Unary(ZenExprFuncMngr::SlotNot, TAKE($2), R(@1), C, nullptr); ZCATCH }
  | NOT error END
    { ZTRY zengram::Error(21123, R(@$), 1, zengram::Tr("after", "expression expected", " 'not'")); $$ = nullptr; ZCATCH }
  | BNOT operand
    { ZTRY $$ = zengram::Unary(ZenExprFuncMngr::SlotBnot, TAKE($2), R(@1), C, nullptr); ZCATCH }
  | BNOT error END
    { ZTRY zengram::Error(21123, R(@$), 1, zengram::Tr("after", "expression expected", " 'bnot'")); $$ = nullptr; ZCATCH }
  | '-' operand
    { ZTRY $$ = zengram::Negate(TAKE($2), @1, yyloc); ZCATCH }
  | '-' INT64_MIN_MAGNITUDE
    { ZTRY $$ = zengram::Int64Min(R(@$)); ZCATCH std::free(TAKE($2)); }
  | '-' error END
    { ZTRY zengram::Error(21123, R(@$), 1, zengram::Tr("after", "expression expected", " '-'")); $$ = nullptr; ZCATCH }
  | operand '[' tuple_elements ']'
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotSelect, TAKE($1), TAKE($3), O, R(@2), R(@4), ".[.]"); ZCATCH }
  | operand '[' expr error END
    { ZTRY zengram::Error(21133, zengram::Span(@2, @3), 1, zengram::Tr("for tuple item selection", nullptr, " 'tuple[ ?'")); $$ = zengram::Binary(ZenExprFuncMngr::SlotSelect, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
  | operand '[' error END
    { ZTRY zengram::Error(21120, zengram::Span(@2, @3), 1, zengram::Tr("for tuple item selection", nullptr, " 'tuple[ ? ]'")); $$ = zengram::Binary(ZenExprFuncMngr::SlotSelect, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
  | operand '[' expr ':' expr ']'
    { ZTRY $$ = zengram::Ternary(ZenExprFuncMngr::SlotSelectRange, TAKE($1), TAKE($3), TAKE($5), O, R(@2), R(@4), R(@6), "", "[", ":", "]"); ZCATCH }
  | operand '[' expr ':' expr error END
    { ZTRY zengram::Error(21133, zengram::Span(@2, @5), 1, zengram::Tr("for tuple range selection", nullptr, " 'tuple[expr: ?'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotSelectRange, TAKE($1), TAKE($3), TAKE($5), O, R(@2), R(@4), C, "", "[", ":", "]"); ZCATCH }
  | operand '[' expr ':' error END
    { ZTRY zengram::Error(21120, zengram::Span(@2, @5), 1, zengram::Tr("for tuple range selection", nullptr, " 'tuple[expr: ?? ]'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotSelectRange, TAKE($1), TAKE($3), nullptr, O, R(@2), R(@4), C, "", "[", ":", "]"); ZCATCH }
  | operand '{' expr '}'
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotStrBitSelect, TAKE($1), TAKE($3), O, R(@2), R(@4), "{"); ZCATCH }
  | operand '{' expr error END
    { ZTRY zengram::Error(21132, zengram::Span(@2, @3), 1, zengram::Tr("for character or substring selection", nullptr, " 'string{ ?'")); $$ = zengram::Binary(ZenExprFuncMngr::SlotStrBitSelect, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
  | operand '{' error END
    { ZTRY zengram::Error(21120, zengram::Span(@2, @3), 1, zengram::Tr("for character selection", nullptr, " 'string{ }} }'")); $$ = zengram::Binary(ZenExprFuncMngr::SlotStrBitSelect, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
  | operand '{' expr ':' expr '}'
    { ZTRY $$ = zengram::Ternary(ZenExprFuncMngr::SlotSubstr, TAKE($1), TAKE($3), TAKE($5), O, R(@2), R(@4), R(@6), "", "{", ":", "}"); ZCATCH }
  | operand '{' expr ':' expr error END
    { ZTRY zengram::Error(21132, zengram::Span(@2, @5), 1, zengram::Tr("for substring selection", nullptr, " 'string{expr: ? }'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotSubstr, TAKE($1), TAKE($3), TAKE($5), O, R(@2), R(@4), C, "", "{", ":", "}"); ZCATCH }
  | operand '{' expr ':' error END
    { ZTRY zengram::Error(21120, zengram::Span(@2, @5), 1, zengram::Tr("for substring selection", nullptr, " 'string{expr: ? }'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotSubstr, TAKE($1), TAKE($3), nullptr, O, R(@2), R(@4), C, "", "{", ":", "}"); ZCATCH }
  | FUNCTION_NAME function_arguments
    { ZTRY $$ = zengram::FunctionCall($1, TAKE($2), R(@$), R(@1)); ZCATCH }
  | FUNCTION_NAME error END
    { ZTRY $$ = zengram::FunctionCall($1, nullptr, R(@$), R(@1)); ZCATCH }
  | IDENTIFIER function_arguments
    { ZTRY zengram::Error(21138, R(@1), 1, $1); ZCATCH std::free(TAKE($1)); zengram::Delete(TAKE($2)); $$ = nullptr; }
  | '|' expr '|'
    { ZTRY $$ = zengram::Unary(ZenExprFuncMngr::SlotLength, TAKE($2), R(@1), R(@3), "| |"); ZCATCH }
  | '|' expr error END
    { ZTRY zengram::Error(21137, zengram::Span(@1, @2), 1, zengram::Tr("after", nullptr, " '|expr'")); $$ = zengram::Unary(ZenExprFuncMngr::SlotLength, TAKE($2), R(@1), C, "| |"); ZCATCH }
  | '|' '|' error END
    { ZTRY zengram::Error(21120, R(@$), 1, zengram::Tr("between", nullptr, " '| |'")); $$ = nullptr; ZCATCH }
  | TRUE
    { ZTRY $$ = zengram::BoolConst(true, R(@$)); ZCATCH }
  | FALSE
    { ZTRY $$ = zengram::BoolConst(false, R(@$)); ZCATCH }
  | object_expr
  | REAL_NUMBER
    { ZTRY $$ = zengram::Const($1, R(@$), 2); ZCATCH std::free(TAKE($1)); }
  | INTEGER_NUMBER
    { ZTRY $$ = zengram::Const($1, R(@$), 1); ZCATCH std::free(TAKE($1)); }
  | LIMIT_CONSTANT
    { ZTRY $$ = zengram::Const($1, R(@$), 5); ZCATCH std::free(TAKE($1)); }
  | string_sequence
    { ZTRY $$ = zengram::Const($1, R(@$), 3); ZCATCH std::free(TAKE($1)); }
  | UNTERMINATED_STRING END
    { ZTRY $$ = zengram::Unterminated($1, R(@$)); ZCATCH std::free(TAKE($1)); }
  | NON_ASCII_CHAR
    { ZTRY zengram::Error(21140, R(@$), 1); $$ = nullptr; ZCATCH }
  | INVALID_CHAR
    { ZTRY zengram::Error(21140, R(@$), 1); $$ = nullptr; ZCATCH }
  | tuple_constructor
  | empty_tuple
  ;

empty_tuple
  : '[' ']'
    { ZTRY $$ = zengram::EmptyTuple(@1, @2); ZCATCH }
  ;

tuple_constructor
  : '[' tuple_elements ']'
    { zengram::MarkTuple($2, R(@1), R(@3)); $$ = TAKE($2); }
  | '[' ',' ']'
    { ZTRY zengram::Error(21120, R(@2), 1); $$ = zengram::CommaOnlyTuple(&@1); ZCATCH }
  | '[' tuple_elements error
    { ZTRY zengram::Error(21133, R(@3), 1); ZCATCH zengram::MarkTuple($2, R(@1), ZenTextRange()); $$ = TAKE($2); }
  | '[' error ']'
    { ZTRY zengram::Error(21124, R(@$), 1); $$ = nullptr; ZCATCH }
  | '[' error END
    { ZTRY zengram::Error(21133, R(@$), 1); $$ = nullptr; ZCATCH }
  | '[' expr ':' expr ':' expr ']'
    { ZTRY $$ = zengram::Ternary(ZenExprFuncMngr::SlotGenSequence, TAKE($2), TAKE($4), TAKE($6), R(@1), R(@3), R(@5), R(@7), "[", ":", ":", "]"); ZCATCH }
  | '[' expr ':' expr ':' expr error
    { ZTRY zengram::Error(21133, zengram::Span(@1, @6), 1, zengram::Tr("for tuple sequence generation", nullptr, " '[begin:step:end?'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotGenSequence, TAKE($2), TAKE($4), TAKE($6), R(@1), R(@3), R(@5), C, "[", ":", ":", "]"); ZCATCH }
  | '[' expr ':' expr ':' error
    { ZTRY zengram::Error(21120, zengram::Span(@1, @5), 1, zengram::Tr("for tuple sequence generation", nullptr, " '[begin:step:?'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotGenSequence, TAKE($2), TAKE($4), nullptr, R(@1), R(@3), R(@5), C, "[", ":", ":", "]"); ZCATCH }
  | '[' expr ':' expr ']'
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotGenSequ1, TAKE($2), TAKE($4), R(@1), R(@3), R(@5), "[ : ]"); ZCATCH }
  | '[' expr ':' expr error
    { ZTRY zengram::Error(21133, zengram::Span(@1, @4), 1, zengram::Tr("for tuple sequence generation", nullptr, " '[begin:step:end?'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotGenSequence, TAKE($2), TAKE($4), nullptr, R(@1), R(@3), ZenTextRange(), R(@5), "[", ":", "", "]"); ZCATCH }
  | '[' expr ':' error
    { ZTRY zengram::Error(21120, zengram::Span(@1, @3), 1, zengram::Tr("for tuple sequence generation", nullptr, " '[begin:step:?'")); $$ = zengram::Ternary(ZenExprFuncMngr::SlotGenSequence, TAKE($2), nullptr, nullptr, R(@1), R(@3), ZenTextRange(), C, "[", ":", "", "]"); ZCATCH }
  ;

object_expr
  : variable
  | vector_constructor
  | method_call
  | member_access
  | dict_initializer
  ;

variable
  : IDENTIFIER
    { ZTRY $$ = zengram::Variable($1, R(@$)); ZCATCH std::free(TAKE($1)); }
  ;

vector_constructor
  : '{' vector_elements
    { ZTRY $$ = zengram::Vector(TAKE($2), R(@1)); ZCATCH }
  | '{' '}'
    { ZTRY $$ = zengram::EmptyVector(zengram::Span(@1, @2)); ZCATCH }
  ;

method_call
  : object_expr DOT operator_name function_arguments
    { ZTRY $$ = zengram::MethodCall(&@1, yyloc, TAKE($1), TAKE($3), TAKE($4)); ZCATCH }
  ;

member_access
  : object_expr DOT operator_name
    { ZTRY $$ = zengram::StaticMap(&@1, yyloc, TAKE($1), TAKE($3)); ZCATCH }
  | object_expr DOT '[' expr ']'
    { ZTRY $$ = zengram::DynamicMap(TAKE($1), TAKE($4), R(@$)); ZCATCH }
  | object_expr DOT END
    { ZTRY zengram::Error(21143, zengram::Span(@1, @2), 1); $$ = zengram::StaticMap(&@1, yyloc, TAKE($1), nullptr); ZCATCH }
  ;

dict_initializer
  : DICT '{' dict_entries '}'
    { ZTRY $$ = zengram::DictInit(TAKE($3), zengram::Span(@1, @4)); ZCATCH }
  | DICT '{' '}'
    { ZTRY $$ = zengram::DictInit(nullptr, zengram::Span(@1, @3)); ZCATCH }
  ;

dict_entry
  : dict_key ':' expr
    { ZTRY $$ = zengram::DictEntry(TAKE($1), TAKE($3)); ZCATCH }
  ;

dict_key
  : IDENTIFIER
    { ZTRY $$ = zengram::DictKeyName($1); ZCATCH std::free(TAKE($1)); }
  | '[' expr ']'
    { ZTRY $$ = zengram::DictKeyExpr(TAKE($2)); ZCATCH }
  ;

string_sequence
  : STRING_LITERAL
  | string_sequence STRING_LITERAL
    { ZTRY $$ = zengram::JoinStrings($1, $2); ZCATCH std::free(TAKE($1)); std::free(TAKE($2)); }
  ;

binary_expr:
  expr OR expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotOr, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr XOR expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotXor, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr AND expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotAnd, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr BOR expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotBor, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr BXOR expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotBxor, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr BAND expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotBand, TAKE($1), TAKE($3), O, R(@2), C, nullptr); ZCATCH }
| expr DOLLAR expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotString, TAKE($1), TAKE($3), O, R(@2), C, "$"); ZCATCH }
| expr '=' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, TAKE($1), TAKE($3), O, R(@2), C, "="); ZCATCH }
| expr EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, TAKE($1), TAKE($3), O, R(@2), C, "=="); ZCATCH }
| expr '#' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, TAKE($1), TAKE($3), O, R(@2), C, "#"); ZCATCH }
| expr NOT_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, TAKE($1), TAKE($3), O, R(@2), C, "!="); ZCATCH }
| expr '>' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotGreater, TAKE($1), TAKE($3), O, R(@2), C, ">"); ZCATCH }
| expr '<' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotLess, TAKE($1), TAKE($3), O, R(@2), C, "<"); ZCATCH }
| expr GREATER_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqual, TAKE($1), TAKE($3), O, R(@2), C, ">="); ZCATCH }
| expr LESS_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqual, TAKE($1), TAKE($3), O, R(@2), C, "<="); ZCATCH }
| expr ELEM_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[=]"); ZCATCH }
| expr ELEM_EQUAL2 expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[==]"); ZCATCH }
| expr ELEM_NOT_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[#]"); ZCATCH }
| expr ELEM_NOT_EQUAL2 expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[!=]"); ZCATCH }
| expr ELEM_GREATER expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterElem, TAKE($1), TAKE($3), O, R(@2), C, "[>]"); ZCATCH }
| expr ELEM_LESS expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotLessElem, TAKE($1), TAKE($3), O, R(@2), C, "[<]"); ZCATCH }
| expr ELEM_GREATER_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[>=]"); ZCATCH }
| expr ELEM_LESS_EQUAL expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqualElem, TAKE($1), TAKE($3), O, R(@2), C, "[<=]"); ZCATCH }
| expr REGEXP_MATCH expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotRegexpTest, TAKE($1), TAKE($3), O, R(@2), C, "=~"); ZCATCH }
| expr '+' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotAdd, TAKE($1), TAKE($3), O, R(@2), C, "+"); ZCATCH }
| expr '-' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotSub, TAKE($1), TAKE($3), O, R(@2), C, "-"); ZCATCH }
| expr '*' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotMult, TAKE($1), TAKE($3), O, R(@2), C, "*"); ZCATCH }
| expr '/' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotDiv, TAKE($1), TAKE($3), O, R(@2), C, "/"); ZCATCH }
| expr '%' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotMod, TAKE($1), TAKE($3), O, R(@2), C, "%"); ZCATCH }
| OR expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotOr, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| XOR expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotXor, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| AND expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotAnd, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| BOR expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBor, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| BXOR expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBxor, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| BAND expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBand, nullptr, TAKE($2), O, R(@1), C, nullptr); ZCATCH }
| DOLLAR expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotString, nullptr, TAKE($2), O, R(@1), C, "$"); ZCATCH }
| '=' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, nullptr, TAKE($2), O, R(@1), C, "="); ZCATCH }
| EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, nullptr, TAKE($2), O, R(@1), C, "=="); ZCATCH }
| '#' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, nullptr, TAKE($2), O, R(@1), C, "#"); ZCATCH }
| NOT_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, nullptr, TAKE($2), O, R(@1), C, "!="); ZCATCH }
| '>' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreater, nullptr, TAKE($2), O, R(@1), C, ">"); ZCATCH }
| '<' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLess, nullptr, TAKE($2), O, R(@1), C, "<"); ZCATCH }
| GREATER_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqual, nullptr, TAKE($2), O, R(@1), C, ">="); ZCATCH }
| LESS_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqual, nullptr, TAKE($2), O, R(@1), C, "<="); ZCATCH }
| ELEM_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, nullptr, TAKE($2), O, R(@1), C, "[=]"); ZCATCH }
| ELEM_EQUAL2 expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, nullptr, TAKE($2), O, R(@1), C, "[==]"); ZCATCH }
| ELEM_NOT_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, nullptr, TAKE($2), O, R(@1), C, "[#]"); ZCATCH }
| ELEM_NOT_EQUAL2 expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, nullptr, TAKE($2), O, R(@1), C, "[!=]"); ZCATCH }
| ELEM_GREATER expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterElem, nullptr, TAKE($2), O, R(@1), C, "[>]"); ZCATCH }
| ELEM_LESS expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessElem, nullptr, TAKE($2), O, R(@1), C, "[<]"); ZCATCH }
| ELEM_GREATER_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqualElem, nullptr, TAKE($2), O, R(@1), C, "[>=]"); ZCATCH }
| ELEM_LESS_EQUAL expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqualElem, nullptr, TAKE($2), O, R(@1), C, "[<=]"); ZCATCH }
| REGEXP_MATCH expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotRegexpTest, nullptr, TAKE($2), O, R(@1), C, "=~"); ZCATCH }
| '+' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotAdd, nullptr, TAKE($2), O, R(@1), C, "+"); ZCATCH }
| '*' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotMult, nullptr, TAKE($2), O, R(@1), C, "*"); ZCATCH }
| '/' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotDiv, nullptr, TAKE($2), O, R(@1), C, "/"); ZCATCH }
| '%' expr
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotMod, nullptr, TAKE($2), O, R(@1), C, "%"); ZCATCH }
| expr OR error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotOr, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr XOR error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotXor, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr AND error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotAnd, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr BOR error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBor, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr BXOR error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBxor, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr BAND error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotBand, TAKE($1), nullptr, O, R(@2), C, nullptr); ZCATCH }
| expr DOLLAR error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotString, TAKE($1), nullptr, O, R(@2), C, "$"); ZCATCH }
| expr '=' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, TAKE($1), nullptr, O, R(@2), C, "="); ZCATCH }
| expr EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqual, TAKE($1), nullptr, O, R(@2), C, "=="); ZCATCH }
| expr '#' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, TAKE($1), nullptr, O, R(@2), C, "#"); ZCATCH }
| expr NOT_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqual, TAKE($1), nullptr, O, R(@2), C, "!="); ZCATCH }
| expr '>' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreater, TAKE($1), nullptr, O, R(@2), C, ">"); ZCATCH }
| expr '<' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLess, TAKE($1), nullptr, O, R(@2), C, "<"); ZCATCH }
| expr GREATER_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqual, TAKE($1), nullptr, O, R(@2), C, ">="); ZCATCH }
| expr LESS_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqual, TAKE($1), nullptr, O, R(@2), C, "<="); ZCATCH }
| expr ELEM_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, TAKE($1), nullptr, O, R(@2), C, "[=]"); ZCATCH }
| expr ELEM_EQUAL2 error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotEqualElem, TAKE($1), nullptr, O, R(@2), C, "[==]"); ZCATCH }
| expr ELEM_NOT_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, TAKE($1), nullptr, O, R(@2), C, "[#]"); ZCATCH }
| expr ELEM_NOT_EQUAL2 error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotNotEqualElem, TAKE($1), nullptr, O, R(@2), C, "[!=]"); ZCATCH }
| expr ELEM_GREATER error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterElem, TAKE($1), nullptr, O, R(@2), C, "[>]"); ZCATCH }
| expr ELEM_LESS error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessElem, TAKE($1), nullptr, O, R(@2), C, "[<]"); ZCATCH }
| expr ELEM_GREATER_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotGreaterEqualElem, TAKE($1), nullptr, O, R(@2), C, "[>=]"); ZCATCH }
| expr ELEM_LESS_EQUAL error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotLessEqualElem, TAKE($1), nullptr, O, R(@2), C, "[<=]"); ZCATCH }
| expr REGEXP_MATCH error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotRegexpTest, TAKE($1), nullptr, O, R(@2), C, "=~"); ZCATCH }
| expr '+' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotAdd, TAKE($1), nullptr, O, R(@2), C, "+"); ZCATCH }
| expr '-' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotSub, TAKE($1), nullptr, O, R(@2), C, "-"); ZCATCH }
| expr '*' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotMult, TAKE($1), nullptr, O, R(@2), C, "*"); ZCATCH }
| expr '/' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotDiv, TAKE($1), nullptr, O, R(@2), C, "/"); ZCATCH }
| expr '%' error END
    { ZTRY zengram::Error(21120, R(@3), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotMod, TAKE($1), nullptr, O, R(@2), C, "%"); ZCATCH }
;

tuple_elements
  : expr
  | tuple_elements ',' expr
    { ZTRY $$ = zengram::Binary(ZenExprFuncMngr::SlotConcat, TAKE($1), TAKE($3), O, R(@2), C, ","); ZCATCH }
  | tuple_elements ','
    { ZTRY zengram::Error(21120, R(@2), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotConcat, TAKE($1), zengram::Placeholder(ZenTextRange(@2.end.byte, @2.end.chr, @2.end.byte, @2.end.chr)), O, R(@2), C, ","); ZCATCH }
  | ',' tuple_elements
    { ZTRY zengram::Error(21120, R(@1), 1); $$ = zengram::Binary(ZenExprFuncMngr::SlotConcat, zengram::Placeholder(ZenTextRange(@1.start.byte, @1.start.chr, @1.start.byte, @1.start.chr)), TAKE($2), O, R(@1), C, ","); ZCATCH }
  ;

dict_entries
  : dict_entry
    { ZTRY $$ = zengram::NewEntries(TAKE($1)); ZCATCH }
  | dict_entries ',' dict_entry
    { ZTRY zengram::AppendEntry($1, TAKE($3)); ZCATCH $$ = TAKE($1); }
  | dict_entries ','
  ;

%%

// The automaton the rule numbers and conflict resolution were laid out for.
static_assert(YYNRULES == 287, "the grammar has 287 rules");
static_assert(YYNSTATES == 526, "the grammar has 526 states");
