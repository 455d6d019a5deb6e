//===- ZenIdentifier.cpp - Names of the language and XML escaping ---------===//

#include "utilities/text/ZenIdentifier.h"

#include "utilities/text/ZenString.h"

#include <cctype>
#include <cstring>

namespace {

const char *const s_reservedWords[] = {
    // Constants.
    "Z_INT_MIN", "Z_INT_MAX", "Z_INT32_MIN", "Z_INT32_MAX", "Z_INT64_MIN",
    "Z_INT64_MAX", "Z_FLOAT32_MIN", "Z_FLOAT32_MAX", "Z_FLOAT32_MIN_POSITIVE",
    "Z_FLOAT32_EPSILON", "Z_FLOAT64_MIN", "Z_FLOAT64_MAX",
    "Z_FLOAT64_MIN_POSITIVE", "Z_FLOAT64_EPSILON", "Z_FLOAT_INFINITY",
    "Z_FLOAT_NEG_INFINITY", "Z_FLOAT_NAN", "ZNULL", "Z_MSG_TRUE",
    "Z_MSG_FALSE", "Z_MSG_VOID", "Z_MSG_FAIL", "Z_TYPE_INT", "Z_TYPE_REAL",
    "Z_TYPE_STRING", "Z_TYPE_HANDLE", "Z_TYPE_MIXED", "Z_TYPE_ANY", "true",
    "false",
    // Built-in functions and operators.
    "real", "int", "gen_tuple_const", "regexp_test", "regexp_match",
    "regexp_select", "regexp_replace", "strchr", "strrchr", "strstr",
    "strrstr", "split", "environment", "is_number", "is_nan_elem", "type",
    "is_int", "is_real", "is_string", "is_mixed", "is_handle", "type_elem",
    "is_int_elem", "is_real_elem", "is_string_elem", "is_handle_elem",
    "constant", "sem_type", "sem_type_elem", "is_valid_handle", "strlen", "or",
    "xor", "and", "not", "lsh", "rsh", "bor", "bxor", "band", "bnot", "ord",
    "chr", "ords", "chrt", "sqrt", "cbrt", "hypot", "sum", "mean", "deviation",
    "sort", "sort_index", "inverse", "sin", "cos", "tan", "asin", "acos",
    "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh", "exp", "exp2",
    "exp10", "log", "log2", "log10", "ceil", "floor", "atan2", "pow", "tgamma",
    "lgamma", "erf", "erfc", "fabs", "abs", "fmod", "ldexp", "round", "deg",
    "rad", "min", "max", "min2", "max2", "find", "sgn", "rand", "uniq",
    "subset", "cumul", "remove", "select_rank", "select_mask", "median",
    "insert", "replace",
    // Internal operations.
    "assign", "assign_at", "comment", "export_def", "global", "stop", "exit",
    "return", "throw", "par_start", "par_join", "dict",
    // Control statements.
    "if", "ifelse", "elseif", "else", "endif", "for", "endfor", "while",
    "endwhile", "repeat", "until", "break", "continue", "try", "catch",
    "endtry", "switch", "case", "default", "endswitch",
    nullptr};

bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

/// Length of the multi-byte sequence that begins with `text[i]` (>= 0x80):
/// one more than the one bits after the top bit, when all its followers are
/// continuation bytes; 0 when it is no sequence.
size_t SequenceLength(const std::string &text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  size_t length = 1;
  for (unsigned char bit = 0x40; bit && (c & bit); bit >>= 1)
    ++length;
  if (length > 7 || i + length > text.size())
    return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
      return 0;
  return length;
}

} // namespace

const char *const *GetReservedWords() { return s_reservedWords; }

int32_t CheckIdentifier(const std::string &name) {
  if (name.empty())
    return ZenIdentifierEmpty;
  if (name[0] >= '0' && name[0] <= '9')
    return ZenIdentifierLeadingDigit;
  for (char c : name)
    if (c != '_' && !IsAsciiAlnum(static_cast<unsigned char>(c)))
      return ZenIdentifierBadChar;
  for (const char *const *word = s_reservedWords; *word; ++word)
    if (name == *word)
      return ZenIdentifierReserved;
  return ZenIdentifierValid;
}

std::string MakeIdentifier(const std::string &text, bool hexForNonAscii,
                           bool keepCase) {
  static const char hexDigits[] = "0123456789ABCDEF";
  std::string result;
  bool separated = true; // a "_" would be redundant here
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsAsciiAlnum(c)) {
      result += keepCase ? static_cast<char>(c)
                         : static_cast<char>(std::tolower(c));
      separated = false;
      ++i;
      continue;
    }
    if (c >= 0x80 && hexForNonAscii) {
      if (size_t length = SequenceLength(text, i)) {
        for (size_t k = 0; k < length; ++k) {
          unsigned char byte = static_cast<unsigned char>(text[i + k]);
          result += hexDigits[byte >> 4];
          result += hexDigits[byte & 0xF];
        }
        i += length;
        continue;
      }
    }
    if (!separated) {
      result += '_';
      separated = true;
    }
    ++i;
  }
  if (result.size() > 1 && result.back() == '_')
    result.pop_back();
  return result;
}

std::string MakeCamelCaseName(const std::string &text, bool keepNonAscii) {
  std::string result;
  bool capitalize = true;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsAsciiAlnum(c)) {
      result += static_cast<char>(capitalize ? std::toupper(c)
                                             : std::tolower(c));
      capitalize = false;
      ++i;
      continue;
    }
    if (c >= 0x80 && keepNonAscii) {
      if (size_t length = SequenceLength(text, i)) {
        result.append(text, i, length);
        i += length;
        continue;
      }
    }
    capitalize = true;
    ++i;
  }
  return result;
}

std::string EscapeXml(const std::string &text) {
  // The ampersand goes first so that the entities added later stay intact.
  std::string result = ReplaceAll(text, "&", "&amp;");
  result = ReplaceAll(result, "\"", "&quot;");
  result = ReplaceAll(result, "<", "&lt;");
  return ReplaceAll(result, ">", "&gt;");
}
