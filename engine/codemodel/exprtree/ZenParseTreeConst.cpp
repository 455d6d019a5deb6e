//===- ZenParseTreeConst.cpp - Literal nodes ------------------------------===//

#include "codemodel/exprtree/ZenParseTreeConst.h"

#include "codemodel/exprtree/ZenExprLibraryOps.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "parser/ZenParseState.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/text/ZenNumber.h"
#include "utilities/text/ZenQuotedText.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {
constexpr int CodeWrongType = 21112;
constexpr int CodeIconicExpected = 21110;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeLvalueExpected = 21121;

// Numbers are read with the "C" conventions whatever the process locale.
locale_t ClassicLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

void RecordLiteralError(const char *message, const ZenTextRange &range) {
  ZenParseTreeErrorList *list = ZenCurrentErrorList();
  if (!list)
    return;
  int32_t position[4];
  range.ToArray(position);
  new ZenParseTreeError(list, message, position, 1);
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Join(const std::list<std::string> &parts, const char *separator) {
  std::string out;
  for (const std::string &part : parts) {
    if (!out.empty() || &part != &parts.front())
      out += separator;
    out += part;
  }
  return out;
}
} // namespace

ZenParseTreeConst::ZenParseTreeConst(const char *literal,
                                     const ZenTextRange &literalRange, int type)
    : ZenParseTree(literal, literalRange, type) {
  elementRanges.push_back(literalRange);
  hasValue = true;
  dependsOnRuntime = false;
  Convert();
}

ZenParseTreeConst::ZenParseTreeConst(bool b, const ZenTextRange &literalRange)
    : ZenParseTree(b ? "true" : "false", literalRange, TypeInteger) {
  elementRanges.push_back(literalRange);
  hasValue = true;
  dependsOnRuntime = false;
  ZenTuple tuple(1, static_cast<Zlong>(b ? 1 : 0));
  value.TakeTuple(tuple);
}

ZenParseTreeConst::ZenParseTreeConst(const ZenTextRange &literalRange)
    : ZenParseTree("[]", literalRange, TypeUnknown) {
  elementRanges.push_back(literalRange);
  hasValue = true;
  dependsOnRuntime = false;
  ZenTuple empty;
  value.TakeTuple(empty);
}

ZenParseTreeConst::ZenParseTreeConst(const ZenParseTreeConst &other)
    : ZenParseTree(nullptr, other.range, other.valueType),
      separators(other.separators), elementRanges(other.elementRanges),
      elementTexts(other.elementTexts), isNamed(other.isNamed) {
  CopyBaseFrom(other);
}

ZenParseTree *ZenParseTreeConst::Clone() const {
  return new ZenParseTreeConst(*this);
}

ZenTuple &ZenParseTreeConst::WritableTuple() {
  return value.GetTupleForWrite();
}

void ZenParseTreeConst::Convert() {
  ZenTuple tuple;
  switch (valueType) {
  case TypeInteger: {
    int64_t named = 0;
    if (!text.empty() && IsAsciiLetter(text[0]) &&
        ZenExprFuncMngr::Instance()->FindIntConstant(text.c_str(), &named)) {
      tuple = ZenTuple(1, static_cast<Zlong>(named));
      elementTexts.push_back(Int64ToString(named));
      break;
    }
    errno = 0;
    long long number = strtoll_l(text.c_str(), nullptr, 0, ClassicLocale());
    if (errno == ERANGE) {
      number = -1;
      RecordLiteralError("Integer constant out of range", range);
    }
    tuple = ZenTuple(1, static_cast<Zlong>(number));
    break;
  }
  case TypeReal: {
    errno = 0;
    double number = strtod_l(text.c_str(), nullptr, ClassicLocale());
    if (errno == ERANGE) {
      uint64_t quietNan = 0x7FF8000000000000ULL;
      std::memcpy(&number, &quietNan, sizeof number);
      RecordLiteralError("Real constant out of range", range);
    }
    tuple = ZenTuple(1, number);
    break;
  }
  case TypeString: {
    ZenTuple literal(text);
    ZenTuple pattern("\\\\\\s*\n");
    if (ZenExprLibrary::RegexpTestCount(literal, pattern) > 0)
      RecordLiteralError("Line continuation is not supported in string literals",
                         range);
    std::string resolved = UnescapeString(text.c_str(), true, '\'');
    tuple = ZenTuple(resolved);
    for (unsigned char c : resolved)
      if (c >= 0x80) {
        dependsOnRuntime = true;
        break;
      }
    break;
  }
  case TypeNamedConstant:
    isNamed = true;
    elementTexts.push_back(text);
    if (text == "ZNULL")
      tuple = ZenTuple(1, ZTupleType::Handle);
    else
      ZenExprLibrary::TupleConstant(ZenTuple(text), tuple);
    break;
  default:
    break;
  }
  value.TakeTuple(tuple);
}

void ZenParseTreeConst::AppendConstant(ZenParseTreeConst *other,
                                       const int separatorPos[2]) {
  if (elementTexts.empty())
    elementTexts.push_back(text);
  if (other->elementTexts.empty())
    elementTexts.push_back(other->text);
  else
    elementTexts.insert(elementTexts.end(), other->elementTexts.begin(),
                        other->elementTexts.end());

  std::string merged = text;
  if (merged.empty() || merged[0] != '[')
    merged.insert(0, "[");
  if (!merged.empty() && merged.back() == ']')
    merged.pop_back();
  merged += ",";
  const std::string &tail = other->text;
  merged += (!tail.empty() && tail[0] == '[') ? tail.substr(1) : tail;
  if (merged.back() != ']')
    merged += "]";
  text = merged;

  range.endByte = other->range.endByte;
  range.endChar = other->range.endChar;
  separators.emplace_back(separatorPos[0], separatorPos[1]);
  elementRanges.push_back(other->range);
  if (!dependsOnRuntime)
    dependsOnRuntime = other->dependsOnRuntime;

  // Build the joined tuple first so a failure leaves this constant as it was.
  ZenTuple joined(value.GetTuple());
  joined.Append(other->value.GetTuple());
  value.TakeTuple(joined);
}

void ZenParseTreeConst::Negate(const int minusPos[2]) {
  ZenTuple negated(value.GetTuple());
  negated.Negate(true);
  text.insert(0, "-");
  if (!elementTexts.empty()) {
    for (std::string &element : elementTexts)
      element.insert(0, "-");
  } else {
    elementTexts.push_back(text);
  }
  value.TakeTuple(negated);
  range.startByte = minusPos[0];
  range.startChar = minusPos[1];
  if (elementRanges.size() == 1) {
    elementRanges.front().startByte = minusPos[0];
    elementRanges.front().startChar = minusPos[1];
  }
}

std::string ZenParseTreeConst::GetText(bool compact) const {
  if (compact)
    return elementTexts.empty() ? text : Join(elementTexts, ",");
  if (elementTexts.size() < 2)
    return text;
  std::string out = "[" + Join(elementTexts, ", ") + "]";
  if (parent && parent->UsesOperation(ZenExprFuncMngr::Instance()->opConcat))
    out = out.substr(1, out.size() - 2);
  return out;
}

ZenTextRange ZenParseTreeConst::GetPositionRange(int column,
                                                 int coordinate) const {
  if (openRange.IsSet() && column < openRange.End(coordinate))
    return range;
  if (closeRange.IsSet() && closeRange.Start(coordinate) < column)
    return range;
  auto element = elementRanges.begin();
  for (const ZenTextPoint &separator : separators) {
    if (element == elementRanges.end())
      break;
    if (separator.Get(coordinate) >= column)
      return *element;
    ++element;
  }
  return elementRanges.empty() ? range : elementRanges.back();
}

ZenTypeCheckResult ZenParseTreeConst::CheckType(bool asOutput, ZenVarType &type,
                                                bool strict) {
  int d = strict ? 1 : 0;
  if (asOutput)
    return ZenTypeCheckResult(this, CodeLvalueExpected);
  bool control;
  {
    ZenValueContainer::ScopedLock guard(value);
    control = value.GetDataObject().IsControl();
  }
  if (type.kind >= 1 && type.kind <= 3) {
    if (!control)
      return ZenTypeCheckResult(this, CodeWrongType + d);
  } else if (type.kind == ZenVarType::KindIconic) {
    return ZenTypeCheckResult(this, CodeIconicExpected + d);
  } else if (type.kind == ZenVarType::KindUndefined) {
    type.kind = ZenVarType::KindControl;
  }
  if (ZenIsVectorDim(type.dimension))
    return ZenTypeCheckResult(this, CodeVectorExpected + d);
  if (type.dimension == ZenVarType::DimAny)
    type.dimension = 0;
  return ZenTypeCheckResult();
}

int ZenParseTreeConst::RenameVariableInText(std::string &lineText,
                                            int &searchPos, const std::string &,
                                            const std::string &, bool, bool) {
  const ZenTuple &tuple = value.GetTuple();
  if (tuple.Length() > 0) {
    std::string literal;
    for (Zlong i = 0; i < tuple.Length(); ++i) {
      tuple.ElementToString(literal, i, ZenTuple::TextUtf8, '\'');
      size_t found = lineText.find(literal, static_cast<size_t>(searchPos));
      if (found != std::string::npos)
        searchPos = static_cast<int>(found + literal.size());
    }
    return 0;
  }
  size_t found = lineText.find(']', static_cast<size_t>(searchPos));
  if (found != std::string::npos)
    searchPos = static_cast<int>(found + 1);
  return 0;
}
