//===- ZbErrorCodeText.cpp - Texts of the base runtime's codes ------------===//

#include "infra/ZbErrorCodeText.h"

#include "utilities/ZbTranslate.h"

namespace {
struct CodeText {
  int code;
  const char *text;
};

const CodeText kBaseTexts[] = {
    {0, "ok"},
    {20010, "Unspecified error"},
    {20011, "Unexpected internal error"},
    {20012, "There is an inconsistency in the object use"},
    {20013, "Invalid operation on this object"},
    {20014, "Undefined value(s)"},
    {20015, "Invalid value(s)"},
    {20016, "Undefined object"},
    {20017, "Invalid object"},
    {20018, "Unknown interface"},
    {20019, "Unexpected access to NULL pointer"},
    {20020, "Alloc failed"},
    {20021, "Free failed"},
    {20022, "Realloc failed"},
    {20023, "Generic error"},
    {20024, "Method has to be overwritten by children"},
    {20025, "This feature is not yet implemented"},
    {20030, "Memory allocation failed"},
    {20040, "Index is not valid"},
    {20041, "Wrong array bound"},
    {20042, "Wrong array size"},
    {20043, "Undefined array member"},
    {20044, "List member not found"},
    {20045, "A member with that name is already in the list"},
    {20046, "Empty list"},
    {20060, "Instance not initialized"},
    {20061, "Re-initialization is not allowed for this instance"},
    {20070, "Invalid string to enum conversion"},
    {20080, "Wrong type"},
    {20081, "Type conversion not possible"},
    {20090, "Expression parser failed"},
};
} // namespace

std::string ZbErrorCodeText(int code) {
  for (const CodeText &row : kBaseTexts)
    if (row.code == code)
      return ZbTranslate(row.text, nullptr, -1, "Zb");
  return ZbTranslate("Unknown error", nullptr, -1, "Zb");
}
