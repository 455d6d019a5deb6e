//===- ZenProcLineGlobalOp.cpp - The `global` declaration line ----------===//

#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperationId.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenString.h"

#include <cstdlib>

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

/// The next blank-separated word from `pos`: its start and end (end is -1
/// when the word ends the text). False when no word is left.
bool NextWord(const std::string &text, size_t &pos, std::string &word,
              int32_t &start, int32_t &end) {
  while (pos < text.size() && IsSeparator(text[pos]))
    ++pos;
  if (pos >= text.size())
    return false;
  size_t first = pos;
  while (pos < text.size() && !IsSeparator(text[pos]))
    ++pos;
  word = text.substr(first, pos - first);
  start = static_cast<int32_t>(first);
  end = pos < text.size() ? static_cast<int32_t>(pos) : -1;
  return true;
}

/// The decimal integer at the start of `text`: optional sign, digits; no
/// digits give 0. Saturates instead of overflowing.
long LeadingInteger(const std::string &text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value > 100000000 ? value : value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

constexpr uint32_t NameFlags = ZenProcLine::EmptyVariableName |
                               ZenProcLine::ReservedVariableName |
                               ZenProcLine::InvalidVariableName |
                               ZenProcLine::VariableNameStartsWithNumber;

} // namespace

ZenProcLineGlobalOp::ZenProcLineGlobalOp(const ZenOperationId &id,
                                         const std::string &operatorName,
                                         const int64_t *counts)
    : ZenProcLineDeclareOp(id, operatorName, counts) {}

ZenProcLineGlobalOp::ZenProcLineGlobalOp(const std::string &declaredName,
                                         const ZenVarType &declaredType)
    : ZenProcLineDeclareOp(ZenOperationId(ZenOperationId::KindInternalOperation,
                                          ZenInternalOp::Global),
                           "global", nullptr),
      typeText(declaredType.kind == ZenVarType::KindIconic ? "object" : "tuple"),
      name(declaredName), kind(declaredType.kind),
      dimension(declaredType.dimension) {
  std::string text = typeText;
  if (dimension > 0) {
    typeText += " dim " + std::to_string(dimension);
    text += " vector(" + std::to_string(dimension) + ")";
  }
  // The text the line renders and a parser would read back.
  if (GetParamCount(2) > 0)
    StoreParamText(GetParam(2, 0), text + " " + name, false);
  const int32_t start = static_cast<int32_t>(text.size() + 1);
  nameRange[0] = nameRange[1] = start;
}

ZenProcLineGlobalOp::ZenProcLineGlobalOp(const ZenProcLineGlobalOp &other)
    : ZenProcLineDeclareOp(other), typeText(other.typeText), name(other.name),
      kind(other.kind), dimension(other.dimension), def(other.def) {
  std::copy(other.nameRange, other.nameRange + 4, nameRange);
}

ZenProcLineGlobalOp::~ZenProcLineGlobalOp() {
  if (declared || registered || variable.IsValid())
    Declare(false, false);
  // Whatever happened to the bound variable, the global must not keep a
  // declaration of a line that is gone.
  ZenGlobalVarMngr::Instance()->ForgetDeclarationLine(this);
}

ZenProcLine *ZenProcLineGlobalOp::Clone() const {
  return new ZenProcLineGlobalOp(*this);
}

bool ZenProcLineGlobalOp::UsesVarAsIconic(ZenVariable *v) const {
  return v && v == variable.Get() && kind == ZenVarType::KindIconic;
}

bool ZenProcLineGlobalOp::UsesVarAsControl(ZenVariable *v) const {
  return v && v == variable.Get() && kind >= ZenVarType::KindControl &&
         kind <= ZenVarType::KindHandle;
}

bool ZenProcLineGlobalOp::UsesVariable(ZenVariable *v) const {
  return v ? v == variable.Get() : variable.IsValid();
}

void ZenProcLineGlobalOp::ForgetVariable(ZenVariable *v) {
  if (v && v == variable.Get())
    SetDeclared(false);
}

int ZenProcLineGlobalOp::FindVariablePosition(ZenVariable *v) {
  if (!v || v != variable.Get())
    return -1;
  ZenParseTreeOperator *result = GetParseResult(true);
  ZenParseTree *expression = result ? result->GetParam(0) : nullptr;
  if (!expression)
    return -1;
  return expression->GetRange().startChar + nameRange[1];
}

void ZenProcLineGlobalOp::ReadDeclaration(ZenProcLineParam *param,
                                          const std::string &text) {
  auto fail = [&](int code, int32_t a, int32_t b, int32_t c, int32_t d,
                  const char *message) {
    const int32_t range[4] = {a, b, c, d};
    AddParamError(param, code, range, 1, *message ? ZbTranslate(message) : "",
                  ParamSyntaxError);
  };
  size_t pos = 0;
  std::string word;
  int32_t start = -1, end = -1;
  if (!NextWord(text, pos, word, start, end)) {
    fail(21070, 0, 0, -1, -1, "empty variable definition");
    return;
  }
  def = word == "def";
  if (def && !NextWord(text, pos, word, start, end)) {
    // "def" alone: the type word is missing.
    word.clear();
    start = static_cast<int32_t>(text.size());
    end = -1;
  }
  if (word == "object" || word == "tuple") {
    kind = word == "object" ? ZenVarType::KindIconic : ZenVarType::KindControl;
    typeText = word;
    dimension = 0;
  } else {
    kind = 0;
    fail(21064, start, start, end, end,
         "first parameter in global variable definition must define the type "
         "('object' or 'tuple')");
    return;
  }
  if (!NextWord(text, pos, word, start, end))
    return;
  if (word.size() > 8 && word.compare(0, 7, "vector(") == 0 &&
      word.back() == ')') {
    long n = LeadingInteger(word.substr(7, word.size() - 8));
    if (n < 1) {
      fail(21064, start, start, end, end,
           "a vector must have a dimension of 1 or greater");
      return;
    }
    dimension = static_cast<int32_t>(n);
    typeText += " dim " + std::to_string(n);
    if (!NextWord(text, pos, word, start, end))
      return;
  }
  name = word;
  nameRange[0] = nameRange[1] = start;
  nameRange[2] = nameRange[3] = end;
  if (NextWord(text, pos, word, start, end) && word.compare(0, 2, "//") != 0)
    fail(21207, start, start, -1, -1, "");
}

bool ZenProcLineGlobalOp::SetParamText(ZenProcLineParam *param,
                                       const std::string &text, bool, bool,
                                       bool keepParseResult) {
  // The old declaration goes first, so that its variable does not keep a
  // registration the new text no longer makes.
  if (declared && param && param->GetStoredText() != text)
    SetDeclared(false);
  if (!StoreParamText(param, text, keepParseResult))
    return false;
  param->DropErrors();
  variable = nullptr;
  // The text is read anew: its earlier errors no longer apply.
  SetFlags(ParamSyntaxError | NameFlags, false, true);
  ReadDeclaration(param, text);
  switch (CheckVariableName(name, false, nullptr, 0)) {
  case 21070:
    SetFlags(EmptyVariableName, true, true);
    break;
  case 21071:
    SetFlags(VariableNameStartsWithNumber, true, true);
    break;
  case 21072:
    SetFlags(InvalidVariableName, true, true);
    break;
  case 21083:
    SetFlags(ReservedVariableName, true, true);
    break;
  default:
    break;
  }
  SetDeclared(true);
  return true;
}

void ZenProcLineGlobalOp::ReplaceVariables(const VarRenameTable &table) {
  if (table.first.count(name) || table.second.count(name))
    SetDeclared(true);
}

void ZenProcLineGlobalOp::BuildText(std::string &out, bool) {
  out = BuildLinePrefix(true) + "global " + TrimString(GetDeclarationText()) +
        BuildTrailingComment();
}

void ZenProcLineGlobalOp::BuildVariableMask(std::string &out) {
  const std::string &text = GetText();
  out.assign(text.size(), ' ');
  if (!variable.IsValid())
    return;
  int position = FindVariablePosition(variable.Get());
  if (position < 0)
    return;
  for (size_t i = 0; i < name.size() && position + i < out.size(); ++i)
    out[position + i] = name[i];
}

bool ZenProcLineGlobalOp::InheritSettings(ZenProcLine *other) {
  const bool wasDeclared = declared;
  if (wasDeclared)
    SetDeclared(false);
  bool changed = false;
  if (auto *line = dynamic_cast<ZenProcLineGlobalOp *>(other)) {
    auto take = [&changed](auto &mine, const auto &theirs) {
      if (mine == theirs)
        return;
      mine = theirs;
      changed = true;
    };
    take(typeText, line->typeText);
    take(name, line->name);
    if (nameRange[1] != line->nameRange[1] || nameRange[3] != line->nameRange[3]) {
      std::copy(line->nameRange, line->nameRange + 4, nameRange);
      changed = true;
    }
    if (kind != line->kind || dimension != line->dimension) {
      kind = line->kind;
      dimension = line->dimension;
      changed = true;
    }
    take(def, line->def);
    if (variable.Get() != line->variable.Get()) {
      variable = line->variable.Get();
      changed = true;
    }
  }
  changed = ZenProcLineNoExecOp::InheritSettings(other) || changed;
  if (changed)
    SetProcedure(GetProcedure(), true);
  if (wasDeclared)
    SetDeclared(true);
  return changed;
}

void ZenProcLineGlobalOp::SetDeclared(bool on) { Declare(on, true); }

void ZenProcLineGlobalOp::Declare(bool on, bool needBody) {
  ZenProcedure *procedure = GetProcedure();
  if (on && !variable.IsValid()) {
    on = procedure && (!needBody || IsInBody()) && IsActive() &&
         HasNoFlag(SyntaxErrorMask) && !name.empty();
    if (on)
      variable = procedure->GetOrCreateVariableForUse(
          name, GetDeclaredType(), this, true, true);
    on = variable.IsValid();
  }
  if (on == declared && (on || !variable.IsValid()))
    return;
  if (on) {
    declared = true;
    if (!HasNoFlag(SyntaxErrorMask) || procedure->ContainsParam(name))
      return;
    registered = true;
    ZenGlobalVarMngr::Instance()->AddDeclaration(this);
    return;
  }
  if (variable.IsValid()) {
    variable->RemoveUse(this);
    ZenGlobalVarMngr::Instance()->RemoveDeclaration(this);
  }
  registered = false;
  declared = false;
  variable = nullptr;
}

void ZenProcLineGlobalOp::SetConflictError(int code) {
  conflictError = code;
  if (ZenParseTreeErrorList *errors = GetParseErrors()) {
    std::list<ZenParseTreeError *> stale;
    for (ZenParseTreeError *error : errors->errors)
      if (error->code == TypeConflict || error->code == NameIsParameter)
        stale.push_back(error);
    for (ZenParseTreeError *error : stale) {
      errors->errors.remove(error);
      if (errors->ownsErrors)
        delete error;
    }
  }
  if (code == 0) {
    SetFlags(InvalidGlobalDefinition, false, true);
    return;
  }
  // The flag marks the conflict even when the line has no parse result to
  // place the error in.
  SetFlags(InvalidGlobalDefinition, true, true);
  // No parsing here: the manager calls in while walking the global's
  // declarations, which parsing would change under it.
  ZenParseTreeOperator *result = GetParseResult(false);
  if (!result)
    return;
  ZenParseTree *expression = result->GetParam(0);
  const ZenTextRange &place =
      expression ? expression->GetRange() : result->GetNameRange();
  const ZenTextPoint at(place.startByte, place.startChar);
  int32_t range[4] = {-1, -1, -1, -1};
  if (nameRange[0] >= 0) {
    range[0] = at.byteColumn + nameRange[0];
    range[1] = at.charColumn + nameRange[1];
  }
  if (nameRange[2] >= 0) {
    range[2] = at.byteColumn + nameRange[2];
    range[3] = at.charColumn + nameRange[3];
  }
  new ZenParseTreeError(&ProvideParseErrors(), code, range, 2, "");
}
