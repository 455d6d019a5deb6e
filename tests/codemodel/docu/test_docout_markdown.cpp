#include "codemodel/docu/ZenProcDocuMarkdown.h"

#include "docout_test_support.h"

using docout_test::Contains;

namespace {

std::string Render(const std::string &text,
                   const std::list<std::string> &names = {},
                   const std::string &base = "/a/b",
                   const std::string &language = "en_US") {
  return RenderDocuMarkdown(text, base, language, names, 0);
}

TEST(DocoutMarkdown, EmojiShortcodesBecomeCharacters) {
  const std::pair<const char *, const char *> cases[] = {
      {":100:", "\xF0\x9F\x92\xAF"},
      {":smile:", "\xF0\x9F\x98\x84"},
      {":thumbsup: and :thumbsdown:", "\xF0\x9F\x91\x8D and \xF0\x9F\x91\x8E"},
      {":heavy_check_mark:", "\xE2\x9C\x94"},
      {":white_check_mark:", "\xE2\x9C\x85"},
      {":x::no_entry:", "\xE2\x9D\x8C\xE2\x9B\x94"},
      {":unknown:", ":unknown:"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ReplaceEmojiShortcodes(c.first), c.second) << c.first;
}

TEST(DocoutMarkdown, WholeWordSearchIsLiteral) {
  struct Case {
    const char *text;
    const char *name;
    long position;
  } cases[] = {
      {"Set Threshold to 5", "Threshold", 4},
      {"MaxThreshold", "Threshold", -1},
      {"Row1 and Row", "Row", 9},
      {"Row_x", "Row", -1},
      // Names that would be broken regular expressions match as text.
      {"use a+b here", "a+b", 4},
      {"f(y) g", "(y", 1},
      {"z [ w", "[", -1},
      {"anything", "", -1},
  };
  for (const Case &c : cases) {
    ZenWordMatch match = FindWholeWord(c.text, c.name, ZenWordMatch());
    EXPECT_EQ(match.position, c.position) << c.text << " / " << c.name;
  }
  // The earliest wins; at the same place the later name of the list.
  ZenWordMatch first = FindFirstParameterName("b a", {"a", "b"});
  EXPECT_EQ(first.position, 0);
  EXPECT_EQ(first.word, "b");
}

TEST(DocoutMarkdown, ParameterNamesBecomeLinksOutsideCode) {
  std::string html =
      Render("Set Threshold to 5 :smile: not MaxThreshold nor `Threshold`",
             {"Threshold", "Row"});
  EXPECT_TRUE(Contains(html, "Set <a href=\"#Threshold\">Threshold</a> to 5 "
                             "\xF0\x9F\x98\x84 not MaxThreshold"))
      << html;
  EXPECT_TRUE(Contains(html, "<code>Threshold</code>")) << html;
  EXPECT_FALSE(Contains(Render("Row1 only", {"Row"}), "href")) ;
  // Link texts are not linked again.
  std::string linked = Render("[Threshold](http://x.org)", {"Threshold"});
  EXPECT_FALSE(Contains(linked, "#Threshold")) << linked;
}

TEST(DocoutMarkdown, ExtensionsRender) {
  std::string html = Render("| a | b |\n|---|---|\n| 1 | 2 |\n\n"
                            "~~gone~~\n\n- [x] done\n- [ ] open\n");
  EXPECT_TRUE(Contains(html, "<table>")) << html;
  EXPECT_TRUE(Contains(html, "<td>2</td>")) << html;
  EXPECT_TRUE(Contains(html, "<del>gone</del>")) << html;
  EXPECT_TRUE(Contains(html, "checked=\"\"")) << html;
  EXPECT_TRUE(Contains(html, "type=\"checkbox\"")) << html;
}

TEST(DocoutMarkdown, ReferenceLinksGetTheirTexts) {
  struct Case {
    const char *markdown;
    const char *expected;
  } cases[] = {
      {"[x](proc:my_proc)", "<a href=\"proc:my_proc\">my_proc</a>"},
      {"[](op:threshold)", "<a href=\"op:threshold\">threshold</a>"},
      {"[x](toc:Matching_ShapeBased)",
       "<a href=\"toc:Matching_ShapeBased\">Matching / Shape-Based</a>"},
      {"[x](toc:Matching_Foo)", "<a href=\"toc:Matching_Foo\">unknown chapter</a>"},
      {"[site](https://example.org/a)", "<a href=\"https://example.org/a\">site</a>"},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Contains(Render(c.markdown), c.expected))
        << c.markdown << "\n" << Render(c.markdown);
  EXPECT_TRUE(Contains(RenderDocuMarkdown("[x](toc:Noise)", "", "de_DE", {}, 0),
                       ">Rauschen</a>"));
}

TEST(DocoutMarkdown, UnknownReferencesAreReportedOnRequest) {
  for (int check : {0, 1}) {
    testing::internal::CaptureStderr();
    std::string html = RenderDocuMarkdown("[a](toc:Foo) [b](proc:nowhere_proc)",
                                          "", "en_US", {}, check, "my_proc");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(html, ">unknown chapter</a>")) << html;
    EXPECT_TRUE(Contains(html, ">nowhere_proc</a>")) << html;
    EXPECT_EQ(Contains(warnings,
                       "Warning: Unknown chapter <Foo> in documentation of my_proc\n"),
              check == 1)
        << warnings;
    EXPECT_EQ(Contains(warnings, "Warning: Unknown procedure reference <nowhere_proc> "
                                 "in documentation of my_proc\n"),
              check == 1)
        << warnings;
  }
}

TEST(DocoutMarkdown, OnlyRelativeImagePathsArePrefixed) {
  struct Case {
    const char *markdown;
    const char *src;
  } cases[] = {
      {"![p](pic.png)", "/a/b/pic.png"},
      {"![p](img/pic.png)", "/a/b/img/pic.png"},
      {"![p](https://example.org/pic.png)", "https://example.org/pic.png"},
      {"![p](/abs/pic.png)", "/abs/pic.png"},
      {"![p](data:image/png;base64,AAAA)", "data:image/png;base64,AAAA"},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Contains(Render(c.markdown), std::string("src=\"") + c.src + "\""))
        << c.markdown << "\n" << Render(c.markdown);
}

TEST(DocoutMarkdown, RawHtmlPassesThrough) {
  EXPECT_TRUE(Contains(Render("<span class=\"k\">kept</span>"),
                       "<span class=\"k\">kept</span>"));
}

TEST(DocoutMarkdown, ChapterPathsInThreeLanguages) {
  struct Case {
    const char *path;
    const char *language;
    const char *expected;
  } cases[] = {
      {"Matching_ShapeBased", "en_US", "Matching / Shape-Based"},
      {"matching_shapebased", "", "Matching / Shape-Based"},
      {"3DMatching__VariationModel", "en_US", "3D Matching / Variation Model"},
      {"Containers", "de_DE", "Datencontainer"},
      {"Containers", "de", "Data Containers"},
      {"Noise", "ja_JP", "\xE3\x83\x8E\xE3\x82\xA4\xE3\x82\xBA"},
      {"3DGrippingPointDetection", "de_DE", "3D Gripping Point Detection"},
      {"Matching_Foo", "en_US", ""},
      {"", "en_US", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TranslateChapterPath(c.path, c.language), c.expected) << c.path;
}

TEST(DocoutMarkdown, HtmlContentWrapsTheRenderedText) {
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlNewDocNode(document, nullptr, BAD_CAST "r", nullptr);
  xmlDocSetRootElement(document, root);
  MarkdownToHtmlContent(nullptr, root, "a & *b*", "/x/y/z.zphp", {}, 0);
  EXPECT_EQ(docout_test::XPathText(document, "/r/html-content"),
            "<div class=\"markdown\"><p>a &amp; <em>b</em></p>\n</div>\n");
  xmlFreeDoc(document);
}

} // namespace
