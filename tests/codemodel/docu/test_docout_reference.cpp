#include "codemodel/docu/ZenProcDocuHtml.h"

#include "codemodel/docu/ZenProcDocuFormal.h"
#include "docout_test_support.h"

#include <libxml/parser.h>
#include <libxslt/security.h>

using docout_test::Contains;
using docout_test::ReadText;
using docout_test::TempDir;
using docout_test::XPathCount;
using docout_test::XPathText;

namespace {

class DocoutReference : public docout_test::DocoutTest {
protected:
  /// A local procedure "my_proc" with one parameter of each group.
  ZenProcedure *MakeProcedure(ZenProgram *program,
                              const std::string &name = "my_proc") {
    ZenProcedure *procedure = program->AddProcedure(name);
    procedure->SetParamDescr(0, 0, "Image", ZenVarType(4, 0), "object", "image");
    procedure->SetParamDescr(1, 0, "Region", ZenVarType(4, 0), "object", "region");
    procedure->SetParamDescr(2, 0, "Threshold", ZenVarType(1, 0), "real", "number");
    procedure->SetParamDescr(2, 1, "Values", ZenVarType(1, -1), "", "number");
    procedure->SetParamDescr(3, 0, "Count", ZenVarType(1, 0), "integer", "integer");
    ZenProcDocu *docu = Document(procedure);
    docu->SetData("abstract", "Uses Threshold & Image :smile:");
    docu->SetData("keywords", std::list<std::string>{"segment", "binarize"});
    docu->SetData("see_also", std::list<std::string>{"other_proc"});
    docu->SetParamData("Threshold", "description", "Lower bound a & b");
    docu->SetParamData("Threshold", "multichannel", "true");
    docu->SetParamData("Threshold", "sem_type", "image");
    docu->SetParamData("Threshold", "multivalue", "false");
    docu->SetParamData("Threshold", "value_min", "0");
    docu->SetParamData("Threshold", "value_max", "255");
    docu->SetParamData("Threshold", "values", std::list<std::string>{"1", "128"});
    docu->SetParamData("Count", "multivalue", "maybe");
    docu->SetParamData("Count", "default_type", "");
    return procedure;
  }
};

TEST_F(DocoutReference, OperatorXmlOfAProcedure) {
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program);
  xmlDocPtr document = BuildOperatorReferenceXml(*procedure->GetDocu(), 0);
  ASSERT_NE(document, nullptr);

  EXPECT_EQ(XPathText(document, "/operator/document/@proc"), "yes");
  EXPECT_EQ(XPathText(document, "/operator/document/@version"), "23.05.0.0");
  EXPECT_EQ(XPathText(document, "/operator/document/@interface"), "zephrel");
  EXPECT_EQ(XPathText(document, "/operator/document/@proc_access"), "global");
  EXPECT_EQ(XPathText(document, "/operator/document/@proc_protection"),
            "unprotected");
  EXPECT_EQ(XPathCount(document, "/operator/document/@language"), 0);
  // No short description: the empty placeholder only.
  EXPECT_EQ(XPathCount(document, "/operator/summary"), 1);
  EXPECT_EQ(XPathText(document, "/operator/summary/@title"), "Short Description");
  EXPECT_EQ(XPathText(document, "/operator/summary"), "");

  EXPECT_EQ(XPathText(document, "/operator/signatures/signature/@name"), "my_proc");
  EXPECT_EQ(XPathCount(document, "/operator/signatures/signature/parameters/parameter"), 5);
  EXPECT_EQ(XPathText(document, "//signature/parameters/parameter[@name='Region']/@type"),
            "iconic");
  EXPECT_EQ(XPathText(document, "//signature/parameters/parameter[@name='Region']/@mode"),
            "output");
  EXPECT_EQ(XPathText(document, "/operator/chapter[@class='library']/@name"),
            "No group assigned (local procedures)");
  EXPECT_EQ(XPathText(document, "/operator/chapter[@class='library']/@level"), "1");

  // Procedure-level slots: Markdown with a parameter link, lists.
  const std::string description =
      XPathText(document, "/operator/description/html-content");
  EXPECT_TRUE(Contains(description, "<a href=\"#Threshold\">Threshold</a> &amp; "
                                    "<a href=\"#Image\">Image</a>"))
      << description;
  EXPECT_EQ(XPathText(document, "/operator/description/@title"), "Description");
  EXPECT_EQ(XPathCount(document, "/operator/keywords/keyword"), 2);
  EXPECT_EQ(XPathText(document, "/operator/keywords/keyword[2]/@id"), "binarize");
  EXPECT_EQ(XPathText(document, "/operator/see/opref/@id"), "other_proc");
  EXPECT_EQ(XPathText(document, "/operator/see/opref"), "other_proc");

  // Parameters: semantic types, ranges, defaults.
  const std::string t = "/operator/parameters/parameter[@id='Threshold']";
  EXPECT_EQ(XPathText(document, t + "/@mode"), "input_control");
  EXPECT_EQ(XPathText(document, t + "/@semtype"), "multichannel-image");
  ZenProcInterface *interface = procedure->GetInterface();
  EXPECT_EQ(XPathText(document, t + "/subtype/@name"),
            interface->GetParam(2, 0)->GetDefaultType());
  EXPECT_EQ(XPathText(document, t + "/value_range/min"), "0");
  EXPECT_EQ(XPathText(document, t + "/value_range/max"), "255");
  EXPECT_EQ(XPathText(document, t + "/summary"), "Lower bound a & b");
  EXPECT_EQ(XPathCount(document, t + "/value_suggestions/value"), 2);
  EXPECT_EQ(XPathText(document, "//parameters/parameter[@id='Count']/@semtype"),
            interface->GetParam(3, 0)->GetSemType() + "(-array)");
  EXPECT_EQ(XPathText(document, "//parameters/parameter[@id='Values']/@semtype"),
            interface->GetParam(2, 1)->GetSemType() + "-vector");
  EXPECT_EQ(XPathText(document, "//parameters/parameter[@id='Image']/type/@name"),
            "object");
  // Every parameter carries the procedure's path.
  EXPECT_EQ(XPathText(document, t + "/path"), procedure->GetQualifiedName());
  xmlFreeDoc(document);
}

TEST_F(DocoutReference, SubtypeFallsBackToAny) {
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program);
  procedure->GetInterface()->GetParam(2, 1)->SetDefaultType("");
  procedure->GetDocu()->SetParamData("Threshold", "default_type", "real");
  procedure->GetDocu()->SetParamData("Count", "type_list",
                                     std::list<std::string>{"integer", "real"});
  xmlDocPtr document = BuildOperatorReferenceXml(*procedure->GetDocu(), 0);
  const std::string p = "/operator/parameters/parameter";
  EXPECT_EQ(XPathText(document, p + "[@id='Values']/subtype/@name"), "any");
  EXPECT_EQ(XPathText(document, p + "[@id='Values']/subtype/@default"), "true");
  EXPECT_EQ(XPathText(document, p + "[@id='Threshold']/subtype/@name"), "real");
  // A type list replaces the default subtype by one item per type.
  EXPECT_EQ(XPathCount(document, p + "[@id='Count']/subtype"), 2);
  EXPECT_EQ(XPathCount(document, p + "[@id='Count']/subtype[@default]"), 0);
  xmlFreeDoc(document);
}

TEST_F(DocoutReference, AmpersandsInPlainTextsSurvive) {
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program);
  procedure->GetDocu()->SetData("short", "a & b < c &amp;");
  xmlDocPtr document = BuildOperatorReferenceXml(*procedure->GetDocu(), 0);
  EXPECT_EQ(XPathCount(document, "/operator/summary"), 1);
  EXPECT_EQ(XPathText(document, "/operator/summary"), "a & b < c &amp;");
  xmlFreeDoc(document);
}

TEST_F(DocoutReference, HtmlPageThroughTheStylesheet) {
  TempDir dir;
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program);
  ZenProcDocu *docu = procedure->GetDocu();
  docu->SetData("short", "Finds <bright> regions");

  const std::string path = WriteProcDocuHtmlPage(*docu, dir.path, "de_DE", 0);
  EXPECT_EQ(path, dir.path + "/my_proc.html");
  EXPECT_TRUE(Contains(ReadText(path), "Globale Prozedur"));
  EXPECT_EQ(WriteProcDocuHtmlPage(*docu, dir.path + "/", "", 0), path);
  EXPECT_EQ(docu->GetLanguage(), "en_US");
  // The documentation's own entry point writes the same page.
  std::remove(path.c_str());
  EXPECT_EQ(docu->WriteHtmlReference(dir.path, "", 0), path);

  const std::string html = ReadText(path);
  EXPECT_TRUE(Contains(html, "<h1 id=\"my_proc\">my_proc</h1>")) << html;
  EXPECT_TRUE(Contains(html, "Finds &lt;bright&gt; regions")) << html;
  EXPECT_TRUE(Contains(html, "id=\"Threshold\"")) << html;
  EXPECT_TRUE(Contains(html, "<a href=\"#Threshold\">Threshold</a>")) << html;
  EXPECT_TRUE(Contains(html, "multichannel-image")) << html;
  EXPECT_TRUE(Contains(html, "Version 23.05.0.0")) << html;
  EXPECT_TRUE(Contains(html, "<div class=\"markdown\">")) << html;
}

TEST_F(DocoutReference, PageNamesStayInsideTheDirectory) {
  TempDir dir;
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program, "../../evil");
  const std::string path =
      WriteProcDocuHtmlPage(*procedure->GetDocu(), dir.path + "/sub", "", 0);
  EXPECT_EQ(path.rfind(dir.path + "/sub/", 0), 0u) << path;
  EXPECT_EQ(path.find(".."), std::string::npos) << path;

  ZenProcDocu bare;
  EXPECT_EQ(WriteProcDocuHtmlPage(bare, dir.path, "", 0),
            dir.path + "/_tmp_proc_.html");
}

TEST_F(DocoutReference, ProcessWideParserStateIsLeftAlone) {
  TempDir dir;
  ZenProgram *program = NewProgram();
  ZenProcedure *procedure = MakeProcedure(program);
  WriteProcDocuHtmlPage(*procedure->GetDocu(), dir.path, "", 0);

  // Entity substitution stays off by default and no security preferences
  // were installed process-wide.
  const int substitute = xmlSubstituteEntitiesDefault(0);
  xmlSubstituteEntitiesDefault(substitute);
  EXPECT_EQ(substitute, 0);
  EXPECT_EQ(xsltGetDefaultSecurityPrefs(), nullptr);
  const char *text = "<!DOCTYPE r [<!ENTITY e \"expanded\">]><r>&e;</r>";
  xmlDocPtr document = xmlReadMemory(text, static_cast<int>(strlen(text)), "",
                                     nullptr, 0);
  ASSERT_NE(document, nullptr);
  xmlNodePtr root = xmlDocGetRootElement(document);
  ASSERT_NE(root->children, nullptr);
  EXPECT_EQ(root->children->type, XML_ENTITY_REF_NODE);
  xmlFreeDoc(document);
}

} // namespace
