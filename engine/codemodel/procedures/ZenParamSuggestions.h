//===- ZenParamSuggestions.h - Ranking suggested parameter values -*- C++ -*-===//
//
// When the user edits an argument of a call, the procedure suggests values
// (ZenProcedure::SuggestParamValues). Candidates are ranked by how their
// semantic type relates to the parameter's; these are the ranking rules.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPARAMSUGGESTIONS_H
#define ZENGINE_CODEMODEL_ZENPARAMSUGGESTIONS_H

#include <cstddef>
#include <string>

/// Whether a semantic type says little about its values ("any", "object",
/// "string", "number", "integer", "real"): exact matches then rank lower.
bool ZenIsPlainSemType(const std::string &semType);

/// The longest common ending of two type texts; when it is shorter than
/// both and not empty, cut from its start until it begins with a dot (0
/// when it holds none).
size_t ZenCommonDottedEnding(const std::string &a, const std::string &b);

/// The running best of the candidates offered so far.
class ZenSuggestionScore {
public:
  explicit ZenSuggestionScore(bool plain) : m_plain(plain) {}

  /// Offers a candidate whose type relates to the parameter's by `code`
  /// (as CompareSemTypes answers); true when it becomes the selection.
  bool Offer(int code, const std::string &candidateType,
             const std::string &paramType);
  /// A default value replaces anything short of a specific match.
  bool AcceptsDefault() const { return m_score < 51; }
  int GetScore() const { return m_score; }

private:
  bool m_plain;
  int m_score = 0;
};

#endif
