// The rewrite of a parsed documentation text: which nodes it reaches, and
// that names are linked only where asked and never inside code or links.

#include "codemodel/docu/ZenDocuReferences.h"

#include "docout_test_support.h"

#include <cmark-gfm.h>

#include <string>

using docout_test::Contains;

namespace {

/// A parsed Markdown document, freed at the end.
class Document {
public:
  explicit Document(const std::string &text)
      : root(cmark_parse_document(text.data(), text.size(), CMARK_OPT_DEFAULT)) {}
  ~Document() { cmark_node_free(root); }
  Document(const Document &) = delete;
  Document &operator=(const Document &) = delete;

  std::string Html() const {
    char *html = cmark_render_html(root, CMARK_OPT_DEFAULT, nullptr);
    std::string out = html ? html : "";
    cmark_get_default_mem_allocator()->free(html);
    return out;
  }
  cmark_node *root;
};

TEST(DocuReferences, NamesAreLinkedOnlyWithAutoLinkAndOutsideCodeAndLinks) {
  const std::string text = "Width :smile: `Width` [Width](proc:Width)";
  for (bool autoLink : {false, true}) {
    SCOPED_TRACE(autoLink);
    Document doc(text);
    ResolveDocuReferences(doc.root, "/a", "en_US", "p", {"Width"}, false,
                          autoLink);
    std::string html = doc.Html();
    EXPECT_EQ(Contains(html, "<a href=\"#Width\">Width</a>"), autoLink) << html;
    EXPECT_TRUE(Contains(html, "\xF0\x9F\x98\x84")) << html; // the emoji
    EXPECT_TRUE(Contains(html, "<code>Width</code>")) << html;
    EXPECT_TRUE(Contains(html, "<a href=\"proc:Width\">Width</a>")) << html;
    EXPECT_FALSE(Contains(html, "<a href=\"proc:Width\"><a")) << html;
  }
}

TEST(DocuReferences, TheWalkCoversTheNodeItsChildrenAndTheNodesAfterIt) {
  Document doc("![one](a.png)\n\n![two](b.png)\n\n![three](c.png)\n");
  cmark_node *second = cmark_node_next(cmark_node_first_child(doc.root));
  ResolveDocuReferences(second, "/base", "en_US", "p", {}, false, false);
  std::string html = doc.Html();
  EXPECT_TRUE(Contains(html, "src=\"a.png\"")) << html;
  EXPECT_TRUE(Contains(html, "src=\"/base/b.png\"")) << html;
  EXPECT_TRUE(Contains(html, "src=\"/base/c.png\"")) << html;
  ResolveDocuReferences(nullptr, "/base", "en_US", "p", {}, true, true);
}

TEST(DocuReferences, OneLinkGetsItsTextAndOnlyReferencesChange) {
  struct Case {
    const char *markdown;
    const char *link; // the link as rendered afterwards
    const char *warning;
  } cases[] = {
      {"[x](toc:Foo)", "<a href=\"toc:Foo\">unknown chapter</a>",
       "Warning: Unknown chapter <Foo> in documentation of doc_proc\n"},
      {"[x](op:no_such_operator)", "<a href=\"op:no_such_operator\">no_such_operator</a>",
       "Warning: Unknown operator reference <no_such_operator> in documentation "
       "of doc_proc\n"},
      {"[x](https://example.org/proc:y)",
       "<a href=\"https://example.org/proc:y\">x</a>", ""},
      {"[x](PROC:y)", "<a href=\"PROC:y\">x</a>", ""},
  };
  for (const Case &c : cases) {
    for (bool check : {false, true}) {
      SCOPED_TRACE(std::string(c.markdown) + (check ? " checked" : ""));
      Document doc(c.markdown);
      cmark_node *link =
          cmark_node_first_child(cmark_node_first_child(doc.root));
      ASSERT_EQ(cmark_node_get_type(link), CMARK_NODE_LINK);
      testing::internal::CaptureStderr();
      ResolveDocuLink(link, "en_US", "doc_proc", check);
      std::string warnings = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(Contains(doc.Html(), c.link)) << doc.Html();
      EXPECT_EQ(warnings, check ? c.warning : "");
    }
  }
}

TEST(DocuReferences, VeryManyNodesOnOneLevelDoNotExhaustTheStack) {
  std::string text;
  for (int i = 0; i < 200000; ++i)
    text += ":smile: *x* ";
  Document doc(text);
  ResolveDocuReferences(doc.root, "", "en_US", "p", {"x"}, false, true);
  std::string html = doc.Html();
  EXPECT_FALSE(Contains(html, ":smile:"));
}

} // namespace
