//===- ZenDocuReferences.h - References in documentation texts --*- C++ -*-===//
//
// Rewrites a parsed Markdown documentation text before it is rendered:
// "proc:", "op:" and "toc:" links get the referenced name (or the chapter's
// display path) as their text, unknown targets are reported on standard
// error, relative image paths are based on the documentation's directory,
// emoji short codes become emoji, and given names in plain text become
// links.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_DOCU_ZENDOCUREFERENCES_H
#define ZENGINE_CODEMODEL_DOCU_ZENDOCUREFERENCES_H

#include <list>
#include <string>

struct cmark_node;

/// Rewrites `node`, everything below it and everything after it on its
/// level (null does nothing). With `check` unknown references are reported;
/// with `autoLink` occurrences of `names` in text outside code and links
/// become links to their anchors. Walks iteratively: very long documents
/// do not exhaust the stack.
void ResolveDocuReferences(cmark_node *node, const std::string &baseDirectory,
                           const std::string &language,
                           const std::string &procedureName,
                           const std::list<std::string> &names, bool check,
                           bool autoLink);

/// Gives a "proc:", "op:" or "toc:" link its display text; other links stay
/// as they are. With `check` an unknown target is reported, naming
/// `procedureName`.
void ResolveDocuLink(cmark_node *link, const std::string &language,
                     const std::string &procedureName, bool check);

#endif
