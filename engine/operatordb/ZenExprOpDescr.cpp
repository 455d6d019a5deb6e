//===- ZenExprOpDescr.cpp - Texts and static types of expression operations ===//

#include "operatordb/ZenExprOpDescr.h"

#include "utilities/library/ZenZarvik.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>

namespace {

std::string Text(const char *text) { return text ? text : ""; }

/// The input control parameter names of a library operator, joined by ",";
/// empty when the library does not know the operator.
std::string LibraryParamNames(const std::string &operatorName) {
  ZenScopedTuple opName(operatorName);
  ZenScopedTuple inIconic, outIconic, inCtrl, outCtrl;
  if (T_get_param_names(opName.Get(), inIconic.Ptr(), outIconic.Ptr(),
                        inCtrl.Ptr(), outCtrl.Ptr()) != Z_MSG_TRUE)
    return std::string();
  std::string joined;
  for (Zlong i = 0; i < inCtrl.Length(); ++i) {
    std::string paramName;
    if (!ZenTupleString(inCtrl.Get(), i, &paramName))
      continue;
    if (!joined.empty())
      joined += ',';
    joined += paramName;
  }
  return joined;
}

bool StartsAlnum(const std::string &text) {
  if (text.empty())
    return false;
  char c = text[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

/// Codes above 4 pass through the lookups unchanged.
bool PassesThrough(int32_t code) { return code > ZenExprHandle; }

/// Codes below 0 name no row or column; they read as undetermined.
int32_t TableIndex(int32_t code) { return code < 0 ? 0 : code; }

} // namespace

//===----------------------------------------------------------------------===//
// ZenIntOperationDescr
//===----------------------------------------------------------------------===//

ZenIntOperationDescr::ZenIntOperationDescr(const char *name,
                                           const char *libraryOperatorName,
                                           bool completionFlag,
                                           const char *symbol,
                                           const char *displayText)
    : name(Text(name)), libraryOperatorName(Text(libraryOperatorName)),
      completionFlag(completionFlag), symbol(Text(symbol)),
      hasSymbol(!this->symbol.empty()), displayText(Text(displayText)) {
  ZenZarvik::Instance();
  std::string operatorName = "tuple_" + this->libraryOperatorName;
  // The proxy answers an unknown operator with a substitute text; an
  // operation without a library operator has no description.
  if (ZenZarvik::FindOperatorIndex(operatorName.c_str()) < 0)
    return;
  std::string description;
  ZenZarvik::GetOperatorShortDescription(description, operatorName.c_str());
  if (!description.empty())
    shortDescription = description;
  paramNames = LibraryParamNames(operatorName);
}

ZenIntOperationDescr::ZenIntOperationDescr(NoLibraryTag,
                                           const std::string &name,
                                           const std::string &paramNames,
                                           const std::string &shortDescription)
    : name(name), completionFlag(true), shortDescription(shortDescription),
      paramNames(paramNames), hasSymbol(false) {}

ZenIntOperationDescr::~ZenIntOperationDescr() = default;

std::vector<std::string> ZenIntOperationDescr::GetParamNameList() const {
  std::vector<std::string> names;
  if (paramNames.empty())
    return names;
  size_t start = 0;
  for (;;) {
    size_t comma = paramNames.find(',', start);
    names.push_back(paramNames.substr(start, comma - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return names;
}

std::string ZenIntOperationDescr::BaseSignature() const {
  return name + "(" + paramNames + ")";
}

std::string ZenIntOperationDescr::GetSignature() const { return BaseSignature(); }

ZenVarType ZenIntOperationDescr::GetOperandType(int) const {
  return ZenVarType(ZenVarType::KindControl, 0);
}

//===----------------------------------------------------------------------===//
// Operators with notations. A notation needs the parameter names it shows;
// when the library reports too few, the call form is shown instead.
//===----------------------------------------------------------------------===//

ZenUnaryOperationDescr::ZenUnaryOperationDescr(
    const char *name, const char *libraryOperatorName, bool completionFlag,
    const char *symbol, ZenExprUnaryFunction function,
    const ZenExprUnaryTypes &resultTypes, const char *displayText)
    : ZenIntOperationDescr(name, libraryOperatorName, completionFlag, symbol,
                           displayText),
      function(function), resultTypes(resultTypes) {}

std::string ZenUnaryOperationDescr::GetSignature() const {
  if (displayText.empty() || paramNames.empty())
    return BaseSignature();
  if (name == "length")
    return "|" + paramNames + "|";
  if (StartsAlnum(displayText))
    return displayText + " " + paramNames;
  return displayText + paramNames;
}

int32_t ZenUnaryOperationDescr::ResultTypeFor(int32_t type) const {
  if (PassesThrough(type))
    return type;
  return resultTypes[TableIndex(type)];
}

ZenBinaryTupleOperationDescr::ZenBinaryTupleOperationDescr(
    const char *name, const char *libraryOperatorName, bool completionFlag,
    const char *symbol, ZenExprBinaryFunction function,
    const ZenExprBinaryTypes &resultTypes, const char *displayText)
    : ZenBinaryOperationDescr(name, libraryOperatorName, completionFlag,
                              symbol, displayText),
      function(function), resultTypes(resultTypes) {}

std::string ZenBinaryTupleOperationDescr::GetSignature() const {
  std::vector<std::string> p = GetParamNameList();
  if (displayText.empty() || p.empty())
    return BaseSignature();
  const std::string &first = p.front();
  const std::string &last = p.back();
  if (name == "select")
    return first + "[" + last + "]";
  if (name == "str_bit_select")
    return first + "{" + last + "}";
  if (name == "concat")
    return "[" + first + "," + last + "]";
  if (libraryOperatorName == "gen_sequence") {
    if (p.size() < 2)
      return BaseSignature();
    return "[" + first + ":" + p[1] + "] (" + last + "=1)";
  }
  return first + " " + displayText + " " + last;
}

int32_t ZenBinaryTupleOperationDescr::DeduceResultType(int32_t type1,
                                                       int32_t type2) const {
  if (PassesThrough(type1))
    return type1;
  if (PassesThrough(type2))
    return type2;
  return resultTypes[TableIndex(type1) * 5 + TableIndex(type2)];
}

int32_t ZenGetDictObjectOperationDescr::DeduceResultType(int32_t type1,
                                                         int32_t type2) const {
  bool dictOk = type1 == ZenExprUndetermined || type1 == ZenExprHandle;
  bool keyOk = type2 == ZenExprUndetermined || type2 == ZenExprString;
  return dictOk && keyOk ? ZenExprIconic : ZenExprInvalid;
}

ZenVarType ZenIsEqualOperationDescr::GetOperandType(int) const {
  return ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
}

ZenVarType ZenIsNotEqualOperationDescr::GetOperandType(int) const {
  return ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny);
}

ZenTernaryOperationDescr::ZenTernaryOperationDescr(
    const char *name, const char *libraryOperatorName, bool completionFlag,
    const char *symbol, ZenExprTernaryFunction function,
    const ZenExprBinaryTypes &resultTypes, const char *displayText)
    : ZenIntOperationDescr(name, libraryOperatorName, completionFlag, symbol,
                           displayText),
      function(function), resultTypes(resultTypes) {}

std::string ZenTernaryOperationDescr::GetSignature() const {
  std::vector<std::string> p = GetParamNameList();
  if (displayText.empty() || p.size() < 2)
    return BaseSignature();
  if (name == "select_range")
    return p[0] + "[" + p[1] + ":" + p.back() + "]";
  if (name == "substr")
    return p[0] + "{" + p[1] + ":" + p.back() + "}";
  return BaseSignature();
}

int32_t ZenTernaryOperationDescr::ResultTypeFor(int32_t type1, int32_t type2,
                                                int32_t type3) const {
  if (PassesThrough(type1))
    return type1;
  if (PassesThrough(type2))
    return type2;
  if (PassesThrough(type3))
    return type3;
  int32_t row = TableIndex(type1) * 5;
  if (resultTypes[row + TableIndex(type2)] == ZenExprInvalid)
    return ZenExprInvalid;
  return resultTypes[row + TableIndex(type3)];
}

std::string ZenGenSequenceOperationDescr::GetSignature() const {
  std::vector<std::string> p = GetParamNameList();
  if (p.size() < 2)
    return BaseSignature();
  return "[" + p[0] + ":" + p[1] + ":" + p.back() + "]";
}

//===----------------------------------------------------------------------===//
// ZenObjMethodDescr
//===----------------------------------------------------------------------===//

ZenObjMethodDescr::ZenObjMethodDescr(
    const char *receiverTypeName, const char *name, int methodId,
    const char *paramNames, bool modifiesReceiver, bool usableAsLvalue,
    const int32_t *paramKinds, const int32_t *paramDimensions,
    const bool *indexParams, int32_t resultKind, int32_t resultDimension,
    const std::string &description)
    : ZenIntOperationDescr(NoLibraryTag(), Text(name), Text(paramNames),
                           description),
      receiverTypeName(Text(receiverTypeName)), methodId(methodId),
      paramCount(0), modifiesReceiver(modifiesReceiver),
      usableAsLvalue(usableAsLvalue),
      resultType(resultKind, resultDimension) {
  paramCount = static_cast<int>(GetParamNameList().size());
  for (int i = 0; i < paramCount; ++i) {
    paramTypes.emplace_back(paramKinds[i], paramDimensions[i]);
    this->indexParams.push_back(indexParams[i]);
  }
}

std::string ZenObjMethodDescr::GetSignature() const {
  return receiverTypeName + "." + name + "(" + paramNames + ")";
}

ZenVarType ZenObjMethodDescr::GetOperandType(int index) const {
  if (index < 0 || index >= paramCount)
    return ZenVarType(ZenVarType::KindConflicting, ZenVarType::DimAny);
  return paramTypes[static_cast<size_t>(index)];
}

bool ZenObjMethodDescr::IsIndexParam(int index) const {
  return index >= 0 && index < paramCount &&
         indexParams[static_cast<size_t>(index)];
}
