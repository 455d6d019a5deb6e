//===- ZenErrorCodeText.cpp - Texts of the engine's codes -----------------===//

#include "infra/ZenErrorCodeText.h"

#include "infra/ZbErrorCodeText.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenZarvik.h"

#include <algorithm>
#include <iterator>

namespace {
struct CodeText {
  int code;
  const char *text;
};

// Sorted by code. 21202 has no text on purpose, and the calling-context rows
// (22400..22402) are kept out of translation; both are handled below.
constexpr CodeText kEngineTexts[] = {
    {21000, "ZARVIK operator error"},
    {21001, "User defined exception ('throw')"},
    {21002, "User defined error during execution"},
    {21003, "User defined operator does not implement execution interface"},
    {21011, "ZARVIK startup error"},
    {21012, "ZARVIK operator error"},
    {21020, "Format error: file is not a valid Zephrel program or procedure"},
    {21021, "File is no Zephrel program or has the wrong version"},
    {21022, "Protected procedure could not be decompressed"},
    {21023, "Protected procedure could not be compressed and encrypted for saving"},
    {21024, "Format error: file is not a valid Zephrel program"},
    {21025, "Format error: file is not a valid Zephrel procedure"},
    {21026, "Format error: file is not a valid Zephrel procedure library"},
    {21030, "The program was modified inconsistently outside Zephrel."},
    {21031, "The program was modified outside Zephrel: inconsistent procedure lines."},
    {21032, "The program was modified outside Zephrel: unmatched control statements"},
    {21033, "Renaming of procedure failed"},
    {21034, "Locked procedures are not supported for the selected action."},
    {21035, "Procedures with advanced language elements are not supported for the selected action."},
    {21036, "Procedures with vector variables are not supported for the selected action."},
    {21040, "Unable to open file"},
    {21041, "Unable to read from file"},
    {21042, "Unable to write to file"},
    {21043, "Unable to rename file"},
    {21044, "Unable to open file: invalid file name"},
    {21050, "For this operator the parallel execution with par_start is not supported"},
    {21051, "Thread creation failed"},
    {21052, "Thread creation failed: exceeded maximum number of subthreads"},
    {21060, "Iconic variable is not instantiated"},
    {21061, "Control variable is not instantiated (no value)"},
    {21062, "Wrong number of control values"},
    {21063, "Wrong value type of control parameter"},
    {21064, "Wrong value of control parameter"},
    {21065, "Control parameter does not contain a variable"},
    {21066, "Control parameter must be a constant value"},
    {21067, "Wrong number of control values in condition variable"},
    {21068, "Wrong type: Condition variable must be an integer or boolean"},
    {21070, "Variable names must not be empty"},
    {21071, "Variable names must not start with a number"},
    {21072, "Invalid variable name"},
    {21073, "Invalid name for a control variable: the name is already used for an iconic variable"},
    {21074, "Invalid name for an iconic variable: the name is already used for a control variable"},
    {21075, "An iconic variable is used in the wrong context: a control variable or a vector is expected"},
    {21076, "A control variable is used in the wrong context: an iconic variable or a vector is expected"},
    {21077, "An iconic vector variable is used in the wrong context: a control variable or a single value is expected"},
    {21078, "A control vector variable is used in the wrong context: an iconic variable or a single value is expected"},
    {21080, "For loop variable must be a number"},
    {21081, "Step parameter of for loop must be a number"},
    {21082, "End parameter of for loop must be a number"},
    {21083, "Variable names must not be a reserved expression"},
    {21084, "Case label value has already appeared in switch block"},
    {21085, "Default label has already appeared in switch block"},
    {21086, "The type of the variable could not be determined (no proper type definition found)"},
    {21087, "The type of the variable could not be determined (conflicting type definitions found)"},
    {21088, "The type of the variable could not be determined (conflicting type definitions found)"},
    {21089, "The variable never gets initialized"},
    {21090, "A global variable with the specified name but a different type is already defined"},
    {21091, "Access to an unknown global variable"},
    {21092, "Access to an invalid global variable"},
    {21093, "Invalid name for a global variable: the name is already used for a procedure parameter"},
    {21100, "Access to an erroneous expression"},
    {21101, "Wrong index in expression list"},
    {21102, "Empty expression"},
    {21103, "Empty expression argument"},
    {21104, "Syntax error in expression"},
    {21105, "Too few function arguments in expression"},
    {21106, "Too many function arguments in expression"},
    {21107, "The expression has no return value"},
    {21108, "The expression has the wrong type"},
    {21109, "The expression has the wrong type"},
    {21110, "The expression has the wrong type: iconic expression expected"},
    {21111, "The expression has the wrong type: iconic expression expected"},
    {21112, "The expression has the wrong type: control expression expected"},
    {21113, "The expression has the wrong type: control expression expected"},
    {21114, "The expression has the wrong vector dimension"},
    {21115, "The expression has the wrong vector dimension"},
    {21116, "Vector expression expected"},
    {21117, "Vector expression expected"},
    {21118, "Single or tuple value expression expected instead of a vector"},
    {21119, "Single or tuple value expression expected instead of a vector"},
    {21120, "Expression expected"},
    {21121, "lvalue expression expected"},
    {21122, "Variable expected"},
    {21123, "Unary expression expected"},
    {21124, "Expression list expected"},
    {21125, "Function arguments in parentheses expected"},
    {21126, "One function argument in parentheses expected"},
    {21127, "Two function arguments in parentheses expected"},
    {21128, "Three function arguments in parentheses expected"},
    {21129, "Four function arguments in parentheses expected"},
    {21130, "Five function arguments in parentheses expected"},
    {21131, "Right parenthesis ')' expected"},
    {21132, "Right curly brace '}' expected"},
    {21133, "Right square bracket ']' expected"},
    {21134, "Unmatched right parenthesis ')' found"},
    {21135, "Unmatched right curly brace '}' found"},
    {21136, "Unmatched right square bracket ']' found"},
    {21137, "Second bar '|' expected"},
    {21138, "Function name expected before parentheses"},
    {21139, "Unterminated string detected"},
    {21140, "Invalid character in an expression identifier detected"},
    {21141, "Parameter expression expected"},
    {21142, "Parameter expression is not executable"},
    {21143, "method or key expected after ."},
    {21144, "Modifying vector methods are not allowed within parameters"},
    {21200, "Syntax error in operator expression"},
    {21201, "Identifier (operator or variable name) expected"},
    {21203, "Syntax error in parameter list"},
    {21204, "Parenthesis expected"},
    {21205, "No parenthesis expected"},
    {21206, "List of parameters in parenthesis expected"},
    {21207, "Wrong number of parameters"},
    {21208, "Unexpected characters at end of line"},
    {21209, "Assign operator ':=' expected"},
    {21210, "Expression after assign operator ':=' expected"},
    {21211, "Expression in brackets '[ ]' for the assign_at index expected"},
    {21212, "In for statement, after keyword 'by' expression for parameter 'Step' expected"},
    {21213, "In for statement, after keyword 'to' expression for parameter 'End' expected"},
    {21214, "In for statement, after assign operation (':=') expression for parameter 'Start' expected"},
    {21215, "In for statement, after 'for .. := .. to ..' keyword 'by' expected"},
    {21216, "In for statement, after 'for .. := ..' keyword 'to' expected"},
    {21217, "In for statement, assign operation ':=' for initializing the index variable expected"},
    {21218, "After 'for' keyword, assignment of 'Index' parameter expected"},
    {21219, "In for statement, error after 'by' keyword in expression of parameter 'Step'"},
    {21220, "In for statement, error after 'to' keyword in expression of parameter 'End' or the following 'by' keyword"},
    {21221, "In for statement, error after assignment operation (':=') in expression of parameter 'Start' or the following 'to' keyword"},
    {21222, "In for statement, invalid variable name in parameter 'Index' or error in the following assignment operation (':=')"},
    {21223, "for statement not complete"},
    {21224, "In for statement, space after 'for' expected"},
    {21225, "In for statement, space after 'to' expected"},
    {21226, "In for statement, space after 'by' expected"},
    {21227, "This expression cannot be used as loop index"},
    {21228, "Wrong type: The switch statement requires an integer value as parameter"},
    {21229, "Wrong type: The case statement requires a constant integer value as parameter"},
    {21230, "At the end of the case and the default statement a colon is expected"},
    {21231, "Unknown operator or procedure"},
    {21232, "Qualifier 'par_start' before ':' or '<ThreadID>' expected"},
    {21233, "'<ThreadID>' variable in angle brackets after 'par_start' expected"},
    {21234, "ThreadID variable after 'par_start<' expected"},
    {21235, "Closing angle bracket ('>') after 'par_start<ThreadID' expected"},
    {21236, "Colon (':') after 'par_start<ThreadID>' expected"},
    {21237, "Operator or procedure call after 'par_start :' expected"},
    {21238, "This expression cannot be used as ThreadID"},
    {21239, "Dictionary expression cannot be used as parameter in par_start call"},
    {21900, "Internal value has the wrong type"},
    {21901, "Internal value is not a vector"},
    {21902, "Index into internal value is out of range"},
    {21903, "Internal value is not instantiated"},
    {22000, "Internal operation in expression failed"},
    {22001, "Internal operation in a constant expression failed"},
    {22010, "Parameters are tuples with different size"},
    {22011, "Division by zero"},
    {22012, "String exceeds maximum length"},
    {22100, "Parameter is an empty tuple"},
    {22101, "Parameter has more than one single value"},
    {22102, "Parameter is not a single value"},
    {22103, "Parameter has the wrong number of elements"},
    {22104, "Parameter contains undefined value(s)"},
    {22105, "Parameter contains wrong value(s)"},
    {22106, "Parameter contains value(s) with the wrong type"},
    {22200, "First parameter is an empty tuple"},
    {22201, "First parameter has more than one single value"},
    {22202, "First parameter is not a single value"},
    {22203, "First parameter has the wrong number of elements"},
    {22204, "First parameter contains undefined value(s)"},
    {22205, "First parameter contains wrong value(s)"},
    {22206, "First parameter contains value(s) with the wrong type"},
    {22300, "Second parameter is an empty tuple"},
    {22301, "Second parameter has more than one single value"},
    {22302, "Second parameter is not a single value"},
    {22303, "Second parameter has the wrong number of elements"},
    {22304, "Second parameter contains undefined value(s)"},
    {22305, "Second parameter contains wrong value(s)"},
    {22306, "Second parameter contains value(s) with the wrong type"},
    {22500, "Communication with external application failed"},
    {22501, "Debug session with external application no longer valid"},
    {22502, "An unexpected error occured in the external application"},
    {22503, "Wrong password to unlock procedure in external application"},
    {23100, "The generic parameter value is unknown"},
    {23101, "The generic parameter name is unknown"},
    {30000, "User defined exception"},
};

constexpr bool IsSortedByCode() {
  for (size_t i = 1; i < std::size(kEngineTexts); ++i)
    if (kEngineTexts[i - 1].code >= kEngineTexts[i].code)
      return false;
  return true;
}
static_assert(IsSortedByCode(), "lookup is a binary search");
} // namespace

std::string ZenErrorCodeText(int code) {
  switch (code) {
  case 21202:
    return std::string();
  case 22400:
    return "Calling context was not set";
  case 22401:
    return "Accessing an invalid calling context";
  case 22402:
    return "Error while accessing calling context data";
  default:
    break;
  }
  auto row = std::lower_bound(
      std::begin(kEngineTexts), std::end(kEngineTexts), code,
      [](const CodeText &r, int c) { return r.code < c; });
  if (row != std::end(kEngineTexts) && row->code == code)
    return ZbTranslate(row->text, nullptr, -1, "Zb");
  if (code >= 20000 && code <= 20999)
    return ZbErrorCodeText(code);
  // A static query of the library: it needs no proxy, so no start-up error
  // can come back here.
  return ZenZarvik::GetErrorText(code);
}

std::string ZenLegacySaveReasonText(int code) {
  const char *text = "Unknown reason";
  switch (code) {
  case 21034:
    text = "Password protection/locked procedures";
    break;
  case 21035:
    text = "Parallel execution statements, iconic assignments, or iconic "
           "comparisons";
    break;
  case 21036:
    text = "Vector variables";
    break;
  default:
    break;
  }
  return ZbTranslate(text, nullptr, -1, "Zb");
}
