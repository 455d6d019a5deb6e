//===- ZenOperatorSignature.cpp - Signature and tool-tip texts ------------===//
//
// The texts an operation description renders of itself: the signature in
// one line, as an HTML table and wrapped at 80 columns, the kind name and
// the two tool-tips.
//
//===----------------------------------------------------------------------===//

#include "operatordb/ZenOperatorDescr.h"

#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenIdentifier.h"

#include <algorithm>

namespace {

constexpr size_t LineWidth = 80;

void AppendNames(std::string &out, const std::vector<ZenParamDescr *> &params) {
  for (size_t i = 0; i < params.size(); ++i) {
    if (i)
      out += ", ";
    out += params[i]->GetName();
  }
}

/// Breaks a long one-line description at blanks and hyphens near column 80.
void WrapDescription(std::string &text) {
  if (text.size() <= LineWidth || text.find('\n') != std::string::npos)
    return;
  size_t limit = LineWidth;
  size_t lineStart = 0;
  while (limit < text.size()) {
    size_t blank = text.rfind(' ', limit);
    size_t hyphen = text.rfind('-', limit);
    size_t at = std::max(blank == std::string::npos ? 0 : blank,
                         hyphen == std::string::npos ? 0 : hyphen);
    if (at < lineStart + 50) {
      at = std::min(text.find(' ', limit), text.find('-', limit));
      if (at == std::string::npos)
        break;
    }
    size_t lineEnd;
    if (text[at] == '-') {
      text.insert(at + 1, 1, '\n');
      lineEnd = at + 1;
    } else {
      text[at] = '\n';
      lineEnd = at;
    }
    lineStart = lineEnd + 1;
    limit = lineEnd + LineWidth + 1;
  }
}

} // namespace

std::string ZenOperatorDescr::GetSignature(bool omitName) const {
  std::string out;
  out.reserve(200);
  if (!omitName) {
    out += GetName();
    out += ' ';
  }
  out += "( ";
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    AppendNames(out, GetParams(group));
    if (group < Zen::ParOutputControl)
      out += GetParams(group).empty() ? ": " : " : ";
  }
  if (!GetParams(Zen::ParOutputControl).empty())
    out += ' ';
  out += ')';
  return out;
}

std::string ZenOperatorDescr::GetSignatureHtml() const {
  // Names come from plug-in descriptions too, so they are escaped; the
  // columns are counted on the names as the user reads them.
  std::string out;
  out.reserve(500);
  out += "<table><tr><td>";
  out += EscapeXml(GetName());
  out += " ( </td><td>";
  size_t column = 2;
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    const std::vector<ZenParamDescr *> &params = GetParams(group);
    for (size_t i = 0; i < params.size(); ++i) {
      const std::string &name = params[i]->GetName();
      column += name.size() + 2;
      if (column > LineWidth) {
        out += '\n';
        column = name.size();
      }
      out += EscapeXml(name);
      if (i + 1 < params.size())
        out += ", ";
    }
    if (group < Zen::ParOutputControl) {
      out += params.empty() ? ": " : " : ";
      column += 2;
      int next = group + 1;
      if (column > LineWidth &&
          (next == Zen::ParOutputIconic || next == Zen::ParInputControl) &&
          !GetParams(next).empty()) {
        out += '\n';
        column = 0;
      }
    }
  }
  if (!GetParams(Zen::ParOutputControl).empty())
    out += ' ';
  out += ")</td></tr></table>";
  return out;
}

std::string ZenOperatorDescr::GetSignatureWrapped() const {
  std::string out;
  out.reserve(200);
  out += GetName();
  out += " ( ";
  size_t column = out.size();
  for (int group = 0; group < Zen::ParGroupCount; ++group) {
    column += 3;
    if (column > LineWidth) {
      out += "\n    ";
      column = 4;
    }
    const std::vector<ZenParamDescr *> &params = GetParams(group);
    for (size_t i = 0; i < params.size(); ++i) {
      const std::string &name = params[i]->GetName();
      if (column + name.size() + 2 > LineWidth) {
        out += "\n    ";
        column = name.size() + 4;
      } else {
        column += name.size() + 2;
      }
      out += name;
      if (i + 1 < params.size())
        out += ", ";
    }
    if (group < Zen::ParOutputControl)
      out += " : ";
  }
  out += ')';
  return out;
}

std::string ZenOperatorDescr::GetToolTipHtml() const {
  std::string out = GetSignatureHtml();
  out += "<table><tr><td>";
  out += GetKindName();
  std::string description = GetShortDescription();
  if (!description.empty()) {
    out += ": </td><td>";
    WrapDescription(description);
    out += EscapeXml(description);
  }
  out += "</td></tr></table>";
  return out;
}

std::string ZenOperatorDescr::GetToolTip() const {
  std::string out = GetSignatureWrapped();
  out += '\n';
  out += GetKindName();
  std::string description = GetShortDescription();
  if (!description.empty()) {
    out += ":  ";
    out += description;
  }
  return out;
}

std::string ZenOperatorDescr::GetKindName() const {
  const char *text;
  switch (GetKind()) {
  case KindLibraryOperator:
    text = "ZARVIK operator";
    break;
  case KindInternalOperation:
    text = "Zephrel operation";
    break;
  case KindControlStatement:
    text = "Zephrel control statement";
    break;
  case KindEnvironmentOperator:
    text = "Zephrel operator";
    break;
  case KindPluginOperator:
    text = "User define operator";
    break;
  case KindProcedure:
    text = "Procedure";
    break;
  case KindUndefined:
    text = "Undefined";
    break;
  case KindUnresolvedProcedure:
    text = "Unresolved procedure";
    break;
  default:
    text = "unknown operator type";
    break;
  }
  return ZbTranslate(text, nullptr, -1, "Zb");
}
