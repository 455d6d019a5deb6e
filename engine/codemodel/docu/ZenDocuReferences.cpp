//===- ZenDocuReferences.cpp - References in documentation texts ----------===//

#include "codemodel/docu/ZenDocuReferences.h"

#include "codemodel/docu/ZenProcDocuMarkdown.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "operatordb/ZenOperatorDB.h"

#include <cmark-gfm.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool StartsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Whether a URL names a scheme ("https:", "file:") or is absolute; such
// URLs are taken as written.
bool IsAbsoluteUrl(const std::string &url) {
  if (url.empty() || url[0] == '/' || url[0] == '#')
    return true;
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0)
    return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0])))
    return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' &&
        c != '-' && c != '.')
      return false;
  }
  // A single letter before ':' is a drive, not a scheme.
  return colon > 1 || (url.size() > 2 && url[2] != '/' && url[2] != '\\');
}

bool ProcedureKnown(const std::string &name) {
  ZenEngine *engine = ZenEngine::Existing();
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  ZenProgram *program = engine ? engine->GetProgramAt(0) : nullptr;
  if (!db || !program)
    return false;
  std::list<ZenProcedure *> procedures;
  db->CollectProcedures(program, procedures, true, true);
  for (ZenProcedure *procedure : procedures)
    if (procedure && procedure->GetName() == name)
      return true;
  return false;
}

bool OperatorKnown(const std::string &name) {
  ZenOperatorDB *db = ZenOperatorDB::Instance();
  if (!db)
    return false;
  std::list<std::string> names;
  std::list<ZenProcedure *> procedures;
  db->CollectOperatorNames("", names, procedures, nullptr, false, false);
  return std::find(names.begin(), names.end(), name) != names.end();
}

void Warn(const char *what, const std::string &target,
          const std::string &procedureName) {
  std::fprintf(stderr, "Warning: Unknown %s <%s> in documentation of %s\n",
               what, target.c_str(), procedureName.c_str());
}

void ResolveImage(cmark_node *image, const std::string &baseDirectory) {
  const char *url = cmark_node_get_url(image);
  std::string text = url ? url : "";
  if (!baseDirectory.empty() && !IsAbsoluteUrl(text))
    cmark_node_set_url(image, (baseDirectory + "/" + text).c_str());
}

} // namespace

void ResolveDocuLink(cmark_node *link, const std::string &language,
                     const std::string &procedureName, bool check) {
  if (!link)
    return;
  const char *urlText = cmark_node_get_url(link);
  std::string url = urlText ? urlText : "";
  std::string display;
  if (StartsWith(url, "proc:")) {
    display = url.substr(5);
    if (check && !ProcedureKnown(display))
      Warn("procedure reference", display, procedureName);
  } else if (StartsWith(url, "op:")) {
    display = url.substr(3);
    if (check && !OperatorKnown(display))
      Warn("operator reference", display, procedureName);
  } else if (StartsWith(url, "toc:")) {
    std::string key = url.substr(4);
    display = TranslateChapterPath(key, language);
    if (display.empty()) {
      if (check)
        Warn("chapter", key, procedureName);
      display = "unknown chapter";
    }
  } else {
    return;
  }
  cmark_node *first = cmark_node_first_child(link);
  if (first && cmark_node_get_type(first) == CMARK_NODE_TEXT) {
    cmark_node_set_literal(first, display.c_str());
  } else if (!first) {
    // An empty link shows its target's name all the same.
    cmark_node *text = cmark_node_new(CMARK_NODE_TEXT);
    cmark_node_set_literal(text, display.c_str());
    cmark_node_append_child(link, text);
  }
}

void ResolveDocuReferences(cmark_node *node, const std::string &baseDirectory,
                           const std::string &language,
                           const std::string &procedureName,
                           const std::list<std::string> &names, bool check,
                           bool autoLink) {
  // An explicit stack of (node, auto-link flag): the node, then its
  // children, then its next sibling.
  struct Visit {
    cmark_node *node;
    bool autoLink;
  };
  std::vector<Visit> pending;
  if (node)
    pending.push_back({node, autoLink});
  while (!pending.empty()) {
    Visit visit = pending.back();
    pending.pop_back();
    cmark_node *current = visit.node;
    bool childFlag = visit.autoLink;
    switch (cmark_node_get_type(current)) {
    case CMARK_NODE_CODE:
    case CMARK_NODE_CODE_BLOCK:
      childFlag = false; // code is never rewritten
      break;
    case CMARK_NODE_TEXT: {
      const char *literal = cmark_node_get_literal(current);
      std::string replaced = ReplaceEmojiShortcodes(literal ? literal : "");
      cmark_node_set_literal(current, replaced.c_str());
      if (visit.autoLink && !names.empty())
        if (cmark_node *last = LinkParameterNames(current, names)) {
          // The text node is gone; the walk goes on after the run that
          // replaced it.
          current = last;
          childFlag = false;
        }
      break;
    }
    case CMARK_NODE_LINK:
      ResolveDocuLink(current, language, procedureName, check);
      childFlag = false; // a name inside a link would nest links
      break;
    case CMARK_NODE_IMAGE:
      ResolveImage(current, baseDirectory);
      childFlag = false;
      break;
    default:
      break;
    }
    if (cmark_node *next = cmark_node_next(current))
      pending.push_back({next, visit.autoLink});
    if (cmark_node *child = cmark_node_first_child(current))
      pending.push_back({child, childFlag});
  }
}
