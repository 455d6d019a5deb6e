//===- ZenProcDocuMarkdown.h - Markdown documentation texts ----*- C++ -*-===//
//
// Documentation texts are Markdown. For the reference page they are
// rendered to HTML with cmark-gfm (tables, strikethrough, task lists);
// emoji short codes are replaced, parameter names become links to their
// anchors, and "proc:", "op:" and "toc:" links get their display texts.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCDOCUMARKDOWN_H
#define ZENGINE_CODEMODEL_ZENPROCDOCUMARKDOWN_H

#include <libxml/tree.h>

#include <list>
#include <string>

struct cmark_node;
class ZenProcDocu;

/// Appends an "html-content" element to `parent` holding, as text,
/// '<div class="markdown">', the HTML of `text` and '</div>\n'. `docu`
/// gives the language of chapter names and the procedure's name; it may
/// be null.
void MarkdownToHtmlContent(const ZenProcDocu *docu, xmlNodePtr parent,
                           const std::string &text, const std::string &path,
                           const std::list<std::string> &paramNames,
                           int checkReferences);

/// The HTML of one Markdown text, without the enclosing div. Relative
/// image URLs are prefixed with `baseDir` and "/"; warnings about unknown
/// references (`checkReferences` 1) name `procedureName`.
std::string RenderDocuMarkdown(const std::string &text,
                               const std::string &baseDir,
                               const std::string &language,
                               const std::list<std::string> &paramNames,
                               int checkReferences,
                               const std::string &procedureName = "");

std::string ReplaceEmojiShortcodes(const std::string &text);

/// Splits a text node at the whole-word occurrences of the names, linking
/// each to "#" + name. Returns the last node inserted, or null when the
/// node stays unchanged.
cmark_node *LinkParameterNames(cmark_node *textNode,
                               const std::list<std::string> &names);

/// A position found in a text (-1 for none) and the name found there.
struct ZenWordMatch {
  long position = -1;
  std::string word;
};

/// The earliest whole-word occurrence of any name; of two names at the
/// same position the later one in the list.
ZenWordMatch FindFirstParameterName(const std::string &text,
                                    const std::list<std::string> &names);
/// The better of `best` and the first whole-word occurrence of `name`.
/// Word characters are ASCII letters, digits and '_'; the name is matched
/// literally.
ZenWordMatch FindWholeWord(const std::string &text, const std::string &name,
                           const ZenWordMatch &best);

/// "Matching_ShapeBased" gives "Matching / Shape-Based" (German names for
/// "de_DE", Japanese for "ja_JP"); "" when a part is no chapter word.
std::string TranslateChapterPath(const std::string &path,
                                 const std::string &language);

#endif
