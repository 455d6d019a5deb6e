//===- ZenParamSuggestions.cpp - Suggested values of call parameters ------===//
//
// Input parameters are offered the variables that earlier lines write and
// the procedure's own inputs, best-fitting semantic type first choice;
// output parameters the variables of their kind and a fresh name.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenParamSuggestions.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/library/ZenSemType.h"

#include <algorithm>
#include <iterator>
#include <vector>

bool ZenIsPlainSemType(const std::string &semType) {
  static const char *const plain[] = {"any",    "object",  "string",
                                      "number", "integer", "real"};
  for (const char *name : plain)
    if (semType == name)
      return true;
  return false;
}

size_t ZenCommonDottedEnding(const std::string &a, const std::string &b) {
  size_t common = 0;
  while (common < a.size() && common < b.size() &&
         a[a.size() - 1 - common] == b[b.size() - 1 - common])
    ++common;
  if (common == 0 || common >= a.size() || common >= b.size())
    return common;
  size_t dot = a.find('.', a.size() - common);
  return dot == std::string::npos ? 0 : a.size() - dot;
}

bool ZenSuggestionScore::Offer(int code, const std::string &candidateType,
                               const std::string &paramType) {
  int exact = m_plain ? 50 : 100;
  switch (code) {
  case 1:
    m_score = exact;
    return true;
  case 2:
    if (m_score >= exact)
      return false;
    m_score = exact - 1;
    return true;
  case 3: {
    int s = static_cast<int>(ZenCommonDottedEnding(candidateType, paramType));
    if (!m_plain)
      s += 51;
    if (s < m_score)
      return false;
    m_score = s;
    return true;
  }
  case -1:
  case 4:
  case 5:
  case 6:
    return m_score == 0;
  default:
    return false;
  }
}

namespace {

constexpr uint32_t ToleratedFlags =
    ZenProcLine::ContextErrorMask | ZenProcLine::BlockStatementMissingMask;

bool IsControlKind(int32_t kind) {
  return kind >= ZenVarType::KindControl && kind <= ZenVarType::KindHandle;
}

/// The candidates of an input parameter: names with their type texts.
class Candidates {
public:
  explicit Candidates(ZenProcCall *call) : m_call(call) {}

  /// The nearest line that writes a variable decides its type text.
  void AddVariable(ZenVariable *variable, std::string type) {
    const std::string &name = variable->GetName();
    if (std::find(names.begin(), names.end(), name) != names.end())
      return;
    names.push_back(name);
    if (m_call) {
      uint64_t index = m_call->GetCallIndex();
      ZenVariableInst *inst =
          variable->IsDefinedAt(index) ? variable->GetInst(index) : nullptr;
      std::list<std::string> known;
      if (inst)
        inst->GetSemTypeName(type);
      else if (variable->CollectSemTypes(known) == 1)
        type = known.front();
    }
    types.push_back(type);
  }
  void AddParameter(const ZenParamDescr &param) {
    names.push_back(param.GetName());
    types.push_back(param.GetSemType());
  }

  std::vector<std::string> names;
  std::vector<std::string> types;

private:
  ZenProcCall *m_call;
};

/// A name for a new output variable: the parameter's name, else that name
/// with the first number that is free for `line`.
std::string FreshOutputName(const ZenProcedure &procedure,
                            const std::string &base, bool iconic,
                            const ZenProcLine *line) {
  std::string name = base;
  for (int n = 1;; ++n) {
    ZenVariable *variable = procedure.FindVariable(name);
    if (!variable)
      return name;
    int32_t kind = variable->GetTypeDescr().kind;
    if (kind == ZenVarType::KindUndefined)
      return name;
    bool otherKind = iconic ? IsControlKind(kind) : kind == ZenVarType::KindIconic;
    // Uses by global declarations are kept apart and do not count.
    const ZenVariable::UseMap &uses = variable->GetUses();
    if (!otherKind &&
        (uses.empty() || (uses.size() == 1 && uses.begin()->first == line)))
      return name;
    name = base + std::to_string(n);
  }
}

} // namespace

std::string ZenProcedure::SuggestParamValues(int position, ZenProcLine *line,
                                             ZenProcCall *call,
                                             ZenParamDescr *param,
                                             std::list<std::string> &out,
                                             bool acceptAll,
                                             bool choose) const {
  out.clear();
  bool loaded = m_kind != KindExternal ||
                (m_externDescr && m_externDescr->GetLoadState() == Loaded);
  if (!param || !m_activated || !loaded || IsLocked())
    return std::string();

  int group = param->GetGroup();
  uint64_t place = param->GetPosition() < 0 ? 0 : uint64_t(param->GetPosition());
  const std::string &semType = param->GetSemType();
  acceptAll = acceptAll || semType == "any" || semType == "variable";
  std::string current;
  if (line && !choose) {
    if (place < line->GetParamCount(group))
      current = line->GetParam(group, place)->GetText(false);
    choose = current.empty();
  }
  bool iconic = group == Zen::ParInputIconic || group == Zen::ParOutputIconic;
  ZenSuggestionScore score(ZenIsPlainSemType(semType));
  size_t selected = SIZE_MAX;
  auto selectLast = [&] { selected = out.size() - 1; };

  if (group == Zen::ParInputIconic || group == Zen::ParInputControl) {
    Candidates candidates(call);
    ZenProcLine *from = nullptr;
    if (position > 0 && m_body)
      from = uint64_t(position) <= m_body->GetLineCount()
                 ? m_body->GetLine(uint64_t(position) - 1)
                 : m_body->GetLastLine();
    for (ZenProcLine *earlier = from; earlier; earlier = earlier->GetPrev()) {
      if (!earlier->IsActive() || !earlier->GetOperatorDescr() ||
          (earlier->GetFlags() & ~ToleratedFlags) != 0)
        continue;
      if (!iconic && earlier->IsParStart() && earlier->GetThreadParam())
        if (ZenVariable *thread = earlier->GetThreadParam()->GetVariable())
          candidates.AddVariable(thread, "thread_id");
      const std::string &operation = earlier->GetOperatorName();
      bool assignment = operation == "assign" || operation == "assign_at";
      int outputs = assignment || !iconic ? Zen::ParOutputControl
                                          : Zen::ParOutputIconic;
      const std::vector<ZenParamDescr *> *descrs =
          earlier->GetParamDescrTable(outputs);
      uint64_t count = earlier->GetParamCount(outputs);
      if (descrs)
        count = std::min<uint64_t>(count, descrs->size());
      for (uint64_t i = 0; descrs && i < count; ++i) {
        ZenProcLineParam *output = earlier->GetParam(outputs, i);
        ZenParamDescr *descr = (*descrs)[i];
        if (output && descr)
          if (ZenVariable *variable = output->GetVariable())
            candidates.AddVariable(variable, descr->GetSemType());
      }
    }
    if (ZenProcInterface *interface = GetInterface())
      for (ZenParamDescr *own : interface->GetParams(group))
        if (own)
          candidates.AddParameter(*own);

    // Farthest first, so that among equals the nearest line wins.
    for (size_t k = candidates.names.size(); k-- > 0;) {
      int code = CompareSemTypes(iconic, candidates.types[k], semType);
      bool fits = acceptAll || code == -1 || (code >= 1 && code <= 6) ||
                  ((code == -2 || code == -3) && !iconic);
      if (!fits)
        continue;
      out.push_back(candidates.names[k]);
      if (choose && score.Offer(code, candidates.types[k], semType))
        selectLast();
    }
    param->GetValueTexts(out);
    std::string defaultText = param->DefaultValueText();
    if (!defaultText.empty()) {
      auto found = std::find(out.begin(), out.end(), defaultText);
      size_t index = size_t(std::distance(out.begin(), found));
      if (found == out.end())
        out.push_back(defaultText);
      if (choose && score.AcceptsDefault())
        selected = index;
    }
  } else {
    ZenVarType wanted(iconic ? ZenVarType::KindIconic : ZenVarType::KindControl,
                      ZenVarType::DimAny);
    for (const auto &variable : m_variables) {
      int32_t kind = variable->GetTypeDescr().kind;
      bool fits = iconic ? kind == ZenVarType::KindIconic : IsControlKind(kind);
      if (fits || variable->IsTypeCompatible(wanted))
        out.push_back(variable->GetName());
    }
    if (choose) {
      out.push_back(FreshOutputName(*this, param->GetName(), iconic, line));
      selectLast();
    }
  }

  if (!choose) {
    auto found = std::find(out.begin(), out.end(), current);
    selected = size_t(std::distance(out.begin(), found));
    if (found == out.end())
      out.push_back(current);
  }
  if (out.empty())
    return std::string();
  if (selected >= out.size())
    return out.front();
  return *std::next(out.begin(), long(selected));
}
