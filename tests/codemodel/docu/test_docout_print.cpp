#include "codemodel/docu/ZenProgramHtml.h"

#include "codemodel/lines/ZenProcLine.h"
#include "docout_test_support.h"
#include "utilities/ZenProgramVersion.h"

using docout_test::Contains;

namespace {

class DocoutPrint : public docout_test::DocoutTest {
protected:
  /// main calls the local "scale_it"; texts with markup characters.
  ZenProgram *MakeProgram() {
    ZenProgram *program = NewProgram();
    ZenProcedure *scale = program->AddProcedure("scale_it");
    scale->SetParamDescr(2, 0, "Factor", ZenVarType(1, 0), "real", "number");
    scale->SetParamDescr(3, 0, "Result", ZenVarType(1, 0), "real", "number");
    scale->SetShortDescription("Scales <a> & \"b\"", false);
    EXPECT_NE(scale->AddLineFromText("Result := Factor * 2", 0), nullptr);
    ZenProcedure *main = program->GetMainProcedure();
    EXPECT_NE(main->AddLineFromText("S := 'a & b < c > d'", 0), nullptr);
    EXPECT_NE(main->AddLineFromText("scale_it (3, R)", 0), nullptr);
    EXPECT_NE(main->AddLineFromText("T := 1", 0), nullptr);
    main->AddCommentLine("note <x> & y");
    main->GetLine(2)->SetActive(false, false);
    program->AddProcedure("empty_one");
    return program;
  }
};

TEST_F(DocoutPrint, HeadScalesThePointSize) {
  struct Case {
    int points;
    const char *h1, *h2, *p;
  } cases[] = {{10, "14", "13", "12"}, {9, "12", "11", "10"}, {7, "9", "9", "8"}};
  for (const Case &c : cases) {
    ZenProgramHtmlWriter writer("Courier", c.points, false);
    writer.WriteHead("T");
    const std::string &html = writer.GetHtml();
    EXPECT_TRUE(Contains(html, "font-size:    " + std::to_string(c.points) + "pt;\n"));
    EXPECT_TRUE(Contains(html, std::string("h1 {\n      line-height: 140%;      font-size:  ") +
                                   c.h1 + "pt;\n"))
        << html;
    EXPECT_TRUE(Contains(html, std::string("h2 {\n      line-height: 130%;      font-size:  ") +
                                   c.h2 + "pt;\n"));
    EXPECT_TRUE(Contains(html, std::string(".proc {\n      line-height: 120%;      font-size:  ") +
                                   c.p + "pt;\n"));
  }
  ZenProgramHtmlWriter fragment("Courier", 10, true);
  fragment.WriteHead("T");
  fragment.WriteFoot();
  EXPECT_EQ(fragment.GetHtml(), "");
}

TEST_F(DocoutPrint, ProgramTextsAreEscaped) {
  ZenProgram *program = MakeProgram();
  ZenProgramHtmlWriter writer("Courier", 10, false);
  const std::string html = writer.WriteProgram(program, true, false, false, false);
  EXPECT_TRUE(Contains(html, "<title>unnamed</title>")) << html;
  EXPECT_TRUE(Contains(html, "S := 'a &amp; b &lt; c &gt; d'<br>\n")) << html;
  EXPECT_TRUE(Contains(html, "* note &lt;x&gt; &amp; y<br>\n") ||
              Contains(html, "note &lt;x&gt; &amp; y<br>\n"))
      << html;
  EXPECT_TRUE(Contains(html, "Scales &lt;a&gt; &amp; &quot;b&quot;")) << html;
  EXPECT_FALSE(Contains(html, "<a>")) << html;
  // Deactivated lines are in italics; the comment is not.
  EXPECT_TRUE(Contains(html, "<i>")) << html;
  EXPECT_FALSE(Contains(html, "<i>&nbsp;&nbsp;* note")) << html;
  // Signatures: groups separated, main without information block.
  EXPECT_TRUE(Contains(html, "<p class=\"proc\"><b>scale_it ( </b><b> : </b><b> : "
                             "</b>Factor<b> : </b>Result<b> )</b></p>\n"))
      << html;
  EXPECT_TRUE(Contains(html, "<p class=\"proc\"><b>empty_one ( </b><b> : </b><b> : "
                             "</b><b> : </b><b> )</b></p>\n"))
      << html;
  EXPECT_TRUE(Contains(html, "<b>Local procedure</b>")) << html;
  EXPECT_EQ(html.find("Short description"), html.find("Short description: </b>Scales"))
      << html;
  EXPECT_TRUE(Contains(html, "</body>\n</html>\n"));
}

TEST_F(DocoutPrint, LockedProceduresShowANoticeInsteadOfCode) {
  ZenProgram *program = MakeProgram();
  ZenProcedure *scale = program->FindProcedure("scale_it", true, false, true);
  ASSERT_NE(scale, nullptr);
  scale->SetProtectionState(2, false);
  ZenProgramHtmlWriter writer("Courier", 10, false);
  std::string html = writer.WriteProcedure(scale, false, false, false);
  EXPECT_TRUE(Contains(html, "This procedure is protected and not editable</b>")) << html;
  EXPECT_TRUE(Contains(html, "<p><b><i>This procedure is protected and not editable.\n"
                             "It will not be printed unless it is unlocked by the "
                             "appropriate password.</i></b></p><br>\n"))
      << html;
  EXPECT_FALSE(Contains(html, "Result := Factor")) << html;

  scale->SetProtectionState(1, false);
  html = writer.WriteProcedure(scale, false, false, false);
  EXPECT_TRUE(Contains(html, "This procedure is protected but editable</b>")) << html;
  EXPECT_TRUE(Contains(html, "Result := Factor * 2<br>\n")) << html;
  // Only the interface: other sections lose their code, not the first.
  html = writer.WriteProgram(program, true, false, false, true);
  EXPECT_TRUE(Contains(html, "S := 'a &amp; b")) << html;
  EXPECT_FALSE(Contains(html, "Result := Factor")) << html;
}

TEST_F(DocoutPrint, TitlesAreEscaped) {
  ZenProgram *program = MakeProgram();
  program->SetFileName("/x/a<b>&c.zeph", false);
  ZenProgramHtmlWriter writer("Courier", 10, false);
  const std::string html = writer.WriteProgram(program, false, false, false, true);
  EXPECT_TRUE(Contains(html, "<title>a&lt;b&gt;&amp;c.zeph</title>")) << html;
  EXPECT_TRUE(Contains(html, "<h1>a&lt;b&gt;&amp;c.zeph</h1><br>\n")) << html;
}

TEST_F(DocoutPrint, FragmentsLinkCalls) {
  ZenProgram *program = MakeProgram();
  ZenProgramHtmlWriter writer("Courier", 10, true);
  const std::string html = writer.WriteProgram(program, false, true, false, false);
  EXPECT_FALSE(Contains(html, "<html>"));
  EXPECT_TRUE(Contains(html, "<a class=\"code\" href=\"#scale_it\">scale_it</a> (3, R)"))
      << html;
  EXPECT_TRUE(Contains(html, "<b> <A name=\"scale_it\">scale_it ( </b>")) << html;
  EXPECT_TRUE(Contains(html, "<h2>Used procedures</h2><br>\n")) << html;
}

TEST_F(DocoutPrint, SelectionIndentsRelativeToTheSmallestLevel) {
  ZenProgram *program = NewProgram();
  ZenProcedure *main = program->GetMainProcedure();
  for (const char *text : {"if (1)", "if (2)", "A := 1", "endif", "endif"})
    ASSERT_NE(main->AddLineFromText(text, 0), nullptr) << text;
  std::vector<ZenProcLine *> lines = {main->GetLine(1), main->GetLine(2),
                                      main->GetLine(3)};
  ZenProgramHtmlWriter writer("Courier", 10, true);
  const std::string html = writer.WriteSelection(lines, false, false, false);
  const int base = lines[0]->GetIndent();
  std::string expected;
  for (ZenProcLine *line : lines) {
    std::string text;
    line->BuildText(text, false);
    expected += std::string() + "";
    for (int i = 0; i < line->GetIndent() - base; ++i)
      expected += "&nbsp;";
    expected += text + "<br>\n";
  }
  EXPECT_EQ(html, "<div class=\"code\">" + expected + "</div>\n");
  EXPECT_EQ(writer.WriteSelection({}, false, false, false), "");
  EXPECT_EQ(writer.WriteProcedure(nullptr, false, false, false), "");
}

TEST(DocoutVersion, Constants) {
  EXPECT_EQ(ZenGetProgramVersion(), "23.05.0.0");
  EXPECT_EQ(ZenGetProgramVersionSuffix(), "");
  EXPECT_EQ(ZenGetProgramMajorVersion(), 23);
}

} // namespace
