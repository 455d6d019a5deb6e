#include "codemodel/docu/ZenProcDocuManual.h"

#include "docout_test_support.h"

#include <libxslt/transform.h>

using docout_test::Contains;
using docout_test::ReadText;
using docout_test::TempDir;
using docout_test::XPathCount;
using docout_test::XPathText;

namespace {

class DocoutManual : public docout_test::DocoutTest {
protected:
  ZenProcedure *Add(ZenProgram *program, const std::string &name,
                    const std::string &chapters, const std::string &library = "",
                    const std::string &summary = "") {
    ZenProcedure *procedure = program->AddProcedure(name);
    procedure->SetChapters(chapters, false);
    procedure->SetShortDescription(summary, false);
    if (!library.empty()) {
      ZenProcDocu *docu = Document(procedure);
      docu->SetData("library", library);
    }
    procedures.push_back(procedure);
    return procedure;
  }

  std::list<ZenProcedure *> procedures;
};

TEST_F(DocoutManual, TableOfContentsGroupsByLibraryAndChapter) {
  ZenProgram *program = NewProgram();
  Add(program, "zeta", "Filters / Smoothing", "Tools");
  Add(program, "alpha", "Filters / Smoothing / Deep", "Tools");
  Add(program, "Beta", "Filters", "Tools");
  Add(program, "loose", "");
  // Other programs hold more procedures of the same name.
  Add(NewProgram(), "alpha", "Filters / Smoothing", "Tools", "first");
  Add(NewProgram(), "alpha", "Filters / Smoothing", "Tools", "second");

  xmlDocPtr document = BuildProcedureTocXml("/out/dir", procedures);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(XPathText(document, "/toc/@header"), "Table of Contents: Procedures");
  EXPECT_EQ(XPathText(document, "/toc/document/@output_path"), "/out/dir");
  EXPECT_EQ(XPathText(document, "/toc/document/@version"), "23.05.0.0");
  // Libraries in byte order: upper case before lower case.
  EXPECT_EQ(XPathText(document, "/toc/chapter[1]/@name"),
            "No group assigned (local procedures)");
  EXPECT_EQ(XPathText(document, "/toc/chapter[1]/chapter/@id"), "no_chapter");
  EXPECT_EQ(XPathText(document, "/toc/chapter[1]/chapter/operator/@id"), "loose");
  EXPECT_EQ(XPathText(document, "/toc/chapter[2]/@id"), "tools");
  EXPECT_EQ(XPathCount(document, "/toc/chapter[2]/chapter[@id='no_chapter']"), 0);

  const std::string smoothing = "/toc/chapter[2]/chapter[@id='filters']/chapter[@id='smoothing']";
  EXPECT_EQ(XPathText(document, "/toc/chapter[2]/chapter[@id='filters']/operator/@id"), "Beta");
  // Equal names keep their order; the third chapter level is folded in.
  EXPECT_EQ(XPathCount(document, smoothing + "/operator"), 4);
  EXPECT_EQ(XPathText(document, smoothing + "/operator[1]/summary"), "first");
  EXPECT_EQ(XPathText(document, smoothing + "/operator[2]/summary"), "second");
  EXPECT_EQ(XPathText(document, smoothing + "/operator[3]/@id"), "zeta");
  EXPECT_EQ(XPathText(document, smoothing + "/operator[4]/@id"), "alpha");
  EXPECT_EQ(XPathCount(document, smoothing + "/chapter"), 0);
  xmlFreeDoc(document);
}

TEST_F(DocoutManual, PagesAreWrittenThroughTheStylesheet) {
  TempDir dir;
  ZenProgram *program = NewProgram();
  Add(program, "find_edges", "Filters / Edges", "Tools", "Finds <edges> & more");
  Add(program, "count_blobs", "Regions", "Tools", "Counts");
  Add(program, "helper", "");

  FILE *file = std::fopen(dir.File("proc_index.html").c_str(), "w+");
  ASSERT_NE(file, nullptr);
  EXPECT_GT(WriteProcedureIndex(file, dir.path, procedures), 0);
  std::fclose(file);

  const std::string index = ReadText(dir.File("proc_index.html"));
  EXPECT_TRUE(Contains(index, "Table of Contents: Procedures")) << index;
  EXPECT_TRUE(Contains(index, "proc_toc_tools_filters_edges.html")) << index;
  const std::string byName = ReadText(dir.File("proc_index_by_name.html"));
  EXPECT_LT(byName.find("count_blobs"), byName.find("find_edges")) << byName;
  EXPECT_LT(byName.find("find_edges"), byName.find("helper")) << byName;
  const std::string edges = ReadText(dir.File("proc_toc_tools_filters_edges.html"));
  EXPECT_TRUE(Contains(edges, "find_edges.html?procpath=")) << edges;
  EXPECT_TRUE(Contains(edges, "Finds &lt;edges&gt; &amp; more")) << edges;
  EXPECT_FALSE(ReadText(dir.File("proc_toc_tools.html")).empty());
  EXPECT_FALSE(ReadText(
      dir.File("proc_toc_no_group_assigned_local_procedures_no_chapter.html")).empty());
  EXPECT_EQ(xsltGetDefaultSecurityPrefs(), nullptr);
}

TEST_F(DocoutManual, TransformsMayNotWriteOutsideTheOutputDirectory) {
  TempDir dir;
  const std::string inside = dir.File("out");
  std::filesystem::create_directory(inside);
  const std::string sheetText =
      "<xsl:stylesheet version='1.1' "
      "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:template match='/'><r/>"
      "<xsl:document href='" + inside + "/ok.html'><p>ok</p></xsl:document>"
      "<xsl:document href='" + inside + "/../escaped.html'><p>x</p></xsl:document>"
      "</xsl:template></xsl:stylesheet>";
  xmlDocPtr sheetDoc = xmlReadMemory(sheetText.data(), static_cast<int>(sheetText.size()),
                                     "", nullptr, 0);
  xsltStylesheetPtr sheet = xsltParseStylesheetDoc(sheetDoc);
  ASSERT_NE(sheet, nullptr);
  xmlDocPtr input = xmlReadMemory("<a/>", 4, "", nullptr, 0);
  xsltTransformContextPtr context = xsltNewTransformContext(sheet, input);
  xsltSecurityPrefsPtr prefs = RestrictTransformOutput(context, &inside);
  ASSERT_NE(prefs, nullptr);
  xmlDocPtr result = xsltApplyStylesheetUser(sheet, input, nullptr, nullptr,
                                             nullptr, context);
  xmlFreeDoc(result);
  xsltFreeTransformContext(context);
  xsltFreeSecurityPrefs(prefs);
  xsltFreeStylesheet(sheet);
  xmlFreeDoc(input);
  EXPECT_TRUE(std::filesystem::exists(inside + "/ok.html"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("escaped.html")));
}

TEST(DocoutManualStylesheets, UnknownNamesGiveNothing) {
  EXPECT_EQ(LoadEmbeddedStylesheet("nothing.xsl"), nullptr);
  for (const char *name : {"operator_html.xsl", "toc_html.xsl"}) {
    xsltStylesheetPtr sheet = LoadEmbeddedStylesheet(name);
    EXPECT_NE(sheet, nullptr) << name;
    xsltFreeStylesheet(sheet);
  }
}

} // namespace
