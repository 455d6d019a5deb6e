#include "operatorwindow/ZuiLineLayout.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/lines/ZenProcLine.h"

#include <map>
#include <memory>

namespace {

constexpr uint32_t ErrorFlags = 0x7DFFC8;

std::string Join(const std::vector<std::string> &pieces) {
  std::string text;
  for (const std::string &piece : pieces)
    text += piece;
  return text;
}

bool Contains(const std::string &piece, char c) { return piece.find(c) != std::string::npos; }

/// The first index from `k` whose piece holds `c`; the size when none.
size_t FirstWith(const std::vector<std::string> &pieces, size_t k, char c) {
  while (k < pieces.size() && !Contains(pieces[k], c))
    ++k;
  return k;
}

/// A parameter written over several lines differs from its rebuilt form
/// only by its continuations.
std::string WithoutContinuations(std::string text) {
  for (size_t at = text.find("\\\n"); at != std::string::npos; at = text.find("\\\n", at + 2))
    text.replace(at, 2, "  ");
  return text;
}

} // namespace

void SplitLineLayout(ZenProcLine *line, std::vector<std::string> &pieces) {
  pieces.clear();
  if (!line || line->IsComment())
    return;
  const std::string text = line->GetText();
  ZenParseTreeOperator *parsed = line->GetParseResult(false);
  if (text.empty() || !parsed)
    return;
  const size_t size = text.size();
  size_t f = text.find_first_not_of(" \t\n\\*");
  if (f == std::string::npos)
    return;
  pieces.push_back(text.substr(0, f));

  if (line->IsParStart()) {
    if (text.compare(f, 9, "par_start") != 0)
      return;
    pieces.push_back("par_start");
    size_t g = f + 9;
    if (ZenParseTree *thread = parsed->GetThreadIdTree()) {
      const int32_t l = thread->GetRange().startByte, m = thread->GetRange().endByte;
      if (l < 0 || m < 0 || size_t(l) < g || size_t(m) < size_t(l) || size_t(m) > size)
        return;
      pieces.push_back(text.substr(g, size_t(l) - g));
      pieces.push_back(text.substr(size_t(l), size_t(m - l)));
      const size_t close = text.find('>', size_t(m));
      if (close == std::string::npos)
        return;
      pieces.push_back(text.substr(size_t(m), close + 1 - size_t(m)));
      g = close + 1;
    }
    f = text.find_first_not_of(" \t\n\\:", g);
    if (f == std::string::npos)
      return;
    pieces.push_back(text.substr(g, f - g));
  }

  // Parameters by their place in the text; a later one at the same start wins.
  std::map<int32_t, int32_t> spans;
  if (ZenParseTreeParamList *params = parsed->GetParameters())
    for (int i = 0; i < params->GetCount(); ++i) {
      ZenParseTree *tree = params->GetTree(i);
      int32_t start = tree ? tree->GetRange().startByte : -1;
      int32_t end = tree ? tree->GetRange().endByte : -1;
      if (start < 0) {
        start = params->GetParamStart(i).byteColumn;
        end = params->GetParamEnd(i).byteColumn;
      }
      if (start < 0 || size_t(start) >= size)
        continue;
      spans[start] = end;
    }
  for (const auto &[start, end] : spans) {
    if (size_t(start) < f)
      return;
    pieces.push_back(text.substr(f, size_t(start) - f));
    if (end < 0 || size_t(end) > size || end < start) {
      pieces.push_back(text.substr(size_t(start)));
      pieces.push_back(std::string());
      return;
    }
    pieces.push_back(text.substr(size_t(start), size_t(end - start)));
    f = size_t(end);
  }
  pieces.push_back(text.substr(f));
}

void RestoreLineLayout(ZenProcLine *line, const std::vector<std::string> &old) {
  if (old.empty() || !line)
    return;
  ZenParseTreeOperator *parsed = line->GetParseResult(true);
  if (!parsed || !parsed->GetParameters())
    return;
  std::vector<std::string> now;
  SplitLineLayout(line, now);
  if (now.empty())
    return;

  // An old piece stays only when the whole text parses with it.
  const auto tryPiece = [&](size_t j, const std::string &piece) {
    const std::string kept = now[j];
    now[j] = piece;
    std::unique_ptr<ZenProcLine> probe(
        ZenProcLine::CreateFromText(Join(now), line->GetProcedure(), line->GetLineIndex(false), false));
    if (!probe || (probe->GetFlags() & ErrorFlags) != 0)
      now[j] = kept;
  };

  enum { Lead = 1, ParStart = 2, Separator = 3, Parameter = 4, AfterParameter = 5 };
  int state = Lead;
  size_t i = 0, j = 0;
  while (i < old.size() && j < now.size()) {
    if (state == ParStart) {
      ++j;
      if (j >= now.size())
        break;
      if (old[i] == "par_start") {
        ++i;
        if (i >= old.size())
          break;
        if (Contains(now[j], ':')) {
          i = FirstWith(old, i, ':');
          if (i >= old.size())
            break;
          tryPiece(j, old[i]);
        } else if (Contains(old[i], ':')) {
          j = FirstWith(now, j, ':');
          if (j >= now.size())
            break;
          tryPiece(j, old[i]);
        } else {
          tryPiece(j, old[i]);
          i = FirstWith(old, i, '>');
          j = FirstWith(now, j, '>');
          if (i >= old.size() || j >= now.size())
            break;
          tryPiece(j, old[i]);
          if (++i >= old.size() || ++j >= now.size())
            break;
          tryPiece(j, old[i]);
        }
        ++i;
        ++j;
        state = Separator;
        continue;
      }
      // Only the new text has the qualifier: its pieces stay as they are.
      j = FirstWith(now, j, ':') + 1;
      state = Separator;
      if (j >= now.size())
        break;
    } else if (state == Separator && old[i] == "par_start") {
      // Only the old text had the qualifier.
      i = FirstWith(old, i, ':') + 1;
      if (i >= old.size())
        break;
    }

    if (old[i] != now[j]) {
      if (state != Parameter || WithoutContinuations(old[i]) == now[j])
        tryPiece(j, old[i]);
    }

    ++i;
    ++j;
    if (state == Lead)
      state = j < now.size() && now[j] == "par_start" ? ParStart : Separator;
    else if (state == Separator || state == AfterParameter)
      state = Parameter;
    else if (state == Parameter)
      state = AfterParameter;
  }
  const std::string joined = Join(now);
  if (joined != line->GetText())
    line->SetText(joined);
}
