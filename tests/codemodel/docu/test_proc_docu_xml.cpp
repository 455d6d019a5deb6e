// Documentation XML: reading into the slot tables, writing back through a
// string, a file and a caller's element, the trailer and text readers, and
// a documentation installed in its procedure.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/docu/ZenProcDocuXml.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

using StringList = std::list<std::string>;

ZenProcDocu *MakeDocu(const std::string &xml) {
  return new ZenProcDocu(xmlReadMemory(xml.data(), static_cast<int>(xml.size()),
                                       "d.xml", nullptr, XML_PARSE_NONET));
}

class ProcDocuXml : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    proc = program->AddProcedure("helper");
    proc->SetParamDescr(0, 0, "Region", "", "");
    proc->SetParamDescr(0, 1, "Image", "", "");
    proc->SetParamDescr(2, 0, "Angle", "", "");
    interface = proc->GetInterface();
    char pattern[] = "/tmp/proc_docu_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  /// A file holding `text`, opened for reading.
  FILE *OpenWith(const std::string &text) {
    std::string path = dir + "/trailer.txt";
    FILE *out = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return std::fopen(path.c_str(), "rb");
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *proc = nullptr;
  ZenProcInterface *interface = nullptr;
  std::string dir;
};

TEST_F(ProcDocuXml, ReadingFillsTheSlots) {
  interface->SetChapters(StringList{"Filters"});
  std::unique_ptr<ZenProcDocu> docu(MakeDocu(
      "<proc_docu>"
      "<keywords lang=\"en_US\">a, b,,c<item>d</item><item/></keywords>"
      "<chapters lang=\"en_US\"/>"
      "<abstract><b>bold</b></abstract>"
      "<see_also lang=\"de_DE\">x</see_also>"
      "<unknown>dropped</unknown>"
      "<parameters>"
      "<parameter id=\"Image\" semtype=\"image\"/>"
      "<parameter id=\"Ghost\" semtype=\"real\"/>"
      "</parameters></proc_docu>"));
  docu->SetOwningOperation(interface);
  StringList list;
  docu->GetData("keywords", list);
  EXPECT_EQ(list, (StringList{"a", "b", "c", "d"}));
  docu->GetData("chapters", list);
  EXPECT_TRUE(list.empty()) << "an empty element removes the seeded chapters";
  EXPECT_EQ(docu->GetFormalData("abstract"), "")
      << "no text child: the slot stays as it was";
  docu->SetFallbackEnabled(false);
  EXPECT_EQ(docu->GetFormalData("see_also"), "x")
      << "lang is ignored on a slot not kept per language";
  EXPECT_EQ(docu->GetParamText("Image", "sem_type"), "image");
  EXPECT_THROW(docu->GetParamText("Ghost", "sem_type"), ZbException)
      << "parameters outside the interface are dropped";
  EXPECT_EQ(docu->GetXmlPart(0), nullptr) << "converted and deleted";
}

TEST_F(ProcDocuXml, WritingOrdersSlotsAndParameters) {
  ZenProcDocu docu(interface);
  docu.SetData("short", "s");
  docu.SetData("keywords", StringList{"k"});
  docu.SetData("abstract", "a < b & c");
  docu.SetParamData("Angle", "default_value", "0");
  std::string text;
  docu.WriteXml(text);
  EXPECT_EQ(text, "<proc_docu id=\"helper\">\n"
                  "  <abstract lang=\"en_US\">a &lt; b &amp; c</abstract>\n"
                  "  <keywords lang=\"en_US\">\n"
                  "    <item>k</item>\n"
                  "  </keywords>\n"
                  "  <short lang=\"en_US\">s</short>\n"
                  "  <parameters>\n"
                  "    <parameter id=\"Angle\">\n"
                  "      <default_value>0</default_value>\n"
                  "    </parameter>\n"
                  "    <parameter id=\"Image\"/>\n"
                  "    <parameter id=\"Region\"/>\n"
                  "  </parameters>\n"
                  "</proc_docu>");

  std::unique_ptr<ZenProcDocu> back(MakeDocu(text));
  back->SetOwningOperation(interface);
  EXPECT_EQ(back->GetFormalData("abstract"), "a < b & c");
  EXPECT_EQ(back->GetParamText("Angle", "default_value"), "0");

  ZenProcDocu bare(static_cast<ZenOperatorDescr *>(nullptr));
  bare.SetData("abstract", "lost");
  bare.WriteXml(text);
  EXPECT_EQ(text, "<proc_docu/>") << "no interface: nothing written";
}

TEST_F(ProcDocuXml, ProcedureNameFromTheInterfaceOrTheDocumentAsRead) {
  EXPECT_EQ(ZenProcDocu(interface).GetProcedureName(), "helper");
  EXPECT_EQ(ZenProcDocu().GetProcedureName(), "");
  std::unique_ptr<ZenProcDocu> read(
      MakeDocu("<proc_docu id=\"read_name\"><short>s</short></proc_docu>"));
  EXPECT_EQ(read->GetProcedureName(), "read_name");
  std::unique_ptr<ZenProcDocu> anonymous(
      MakeDocu("<proc_docu><short>s</short></proc_docu>"));
  EXPECT_EQ(anonymous->GetProcedureName(), "");
  read->SetOwningOperation(interface);
  EXPECT_EQ(read->GetProcedureName(), "helper");
}

TEST_F(ProcDocuXml, UnreadDocumentationIsWrittenAsRead) {
  std::unique_ptr<ZenProcDocu> original(
      MakeDocu("<proc_docu><foo>kept</foo><short>s</short></proc_docu>"));
  std::unique_ptr<ZenProcDocu> copy(original->Clone());
  ASSERT_FALSE(copy->HasFormal());
  std::string text;
  copy->WriteXml(text);
  EXPECT_NE(text.find("<foo>kept</foo>"), std::string::npos);

  copy->SetOwningOperation(interface);
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlNewDocNode(document, nullptr, BAD_CAST "docu", nullptr);
  xmlDocSetRootElement(document, root);
  copy->WriteXmlInto(root, 0, 0);
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlNodeDump(buffer, document, root, 0, 0);
  std::string into = reinterpret_cast<const char *>(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  xmlFreeDoc(document);
  EXPECT_EQ(into.find("foo"), std::string::npos) << into;
  EXPECT_NE(into.find("<short>s</short>"), std::string::npos) << into;
}

TEST_F(ProcDocuXml, FileRoundTrip) {
  ZenProcDocu docu(interface);
  docu.SetData("abstract", "x & y");
  docu.SetParamData("Region", "values", StringList{"1", "2"});
  std::string path = dir + "/docu.xml";
  FILE *out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  int written = docu.WriteXmlToFile(out, 0, 0);
  std::fclose(out);
  EXPECT_GT(written, 0);

  FILE *in = std::fopen(path.c_str(), "rb");
  ReadProcDocuFromFile(in, proc);
  std::fclose(in);
  ZenProcDocu *read = proc->GetDocu();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetFormalData("abstract"), "x & y");
  StringList values;
  read->GetParamData("Region", "values", values);
  EXPECT_EQ(values, (StringList{"1", "2"}));
}

TEST_F(ProcDocuXml, ReferenceFileStartsWithDeclarationAndEntities) {
  ZenProcDocu docu(interface);
  docu.SetData("abstract", "x");
  std::string path = dir + "/reference.xml";
  FILE *out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  docu.WriteXmlToFile(out, 0, 1);
  std::fclose(out);
  FILE *in = std::fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::string text;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
    text.append(chunk, n);
  std::fclose(in);
  const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE operator [\n"
                             "  <!ENTITY cr \"&#10;\">\n"
                             "  <!ENTITY ldquo \"&#8220;\">\n"
                             "  <!ENTITY rdquo \"&#8221;\">\n"
                             "  <!ENTITY bdquo \"&#8222;\">\n"
                             "  <!ENTITY nbsp  \"&#160;\">\n"
                             "]>\n"
                             "<operator";
  EXPECT_EQ(text.compare(0, header.size(), header), 0) << text.substr(0, 300);
  // The documentation XML of kind 0 stays a bare element.
  out = std::fopen(path.c_str(), "wb");
  docu.WriteXmlToFile(out, 0, 0);
  std::fclose(out);
  in = std::fopen(path.c_str(), "rb");
  char first = static_cast<char>(std::fgetc(in));
  std::fclose(in);
  EXPECT_EQ(first, '<');
}

TEST_F(ProcDocuXml, TrailerAttachesByName) {
  ZenProcedure *other = program->AddProcedure("b");
  FILE *in = OpenWith("<docus>"
                      "<proc_docu id=\"helper\"><abstract>A</abstract></proc_docu>"
                      "<proc_docu id=\"b\"><abstract>B</abstract></proc_docu>"
                      "<proc_docu id=\"x\"><abstract>X</abstract></proc_docu>"
                      "</docus>");
  ReadProcDocusFromFile(in, program.get());
  std::fclose(in);
  ASSERT_NE(proc->GetDocu(), nullptr);
  ASSERT_NE(other->GetDocu(), nullptr);
  EXPECT_EQ(proc->GetDocu()->GetFormalData("abstract"), "A");
  EXPECT_EQ(other->GetDocu()->GetFormalData("abstract"), "B");

  in = OpenWith("<docus><proc_docu id=\"helper\"><abstract>broken");
  ReadProcDocusFromFile(in, program.get());
  std::fclose(in);
  EXPECT_EQ(proc->GetDocu()->GetFormalData("abstract"), "A")
      << "an unparsable trailer leaves what was there";

  in = OpenWith("<x/>");
  ReadProcDocuFromFile(in, other);
  std::fclose(in);
  EXPECT_EQ(other->GetDocu()->GetFormalData("abstract"), "B")
      << "too short to be a document";
}

TEST_F(ProcDocuXml, EntitiesAreNotExpanded) {
  std::string path = dir + "/secret.txt";
  FILE *secret = std::fopen(path.c_str(), "wb");
  std::fputs("SECRET", secret);
  std::fclose(secret);
  ReadProcDocuFromString("<!DOCTYPE p [<!ENTITY e SYSTEM \"file://" + path +
                             "\">]><proc_docu><abstract>&e;</abstract>"
                             "</proc_docu>",
                         proc);
  if (ZenProcDocu *docu = proc->GetDocu()) {
    EXPECT_EQ(docu->GetFormalData("abstract").find("SECRET"),
              std::string::npos);
  }
}

TEST_F(ProcDocuXml, InstalledDocumentationReachesTheInterface) {
  ReadProcDocuFromString(
      "<proc_docu><short lang=\"en_US\">Finds</short>"
      "<chapters lang=\"en_US\"><item>Filters</item><item>Smoothing</item>"
      "</chapters><warning lang=\"en_US\">Slow</warning><parameters>"
      "<parameter id=\"Angle\" semtype=\"angle.rad\" default=\"0.5\"/>"
      "</parameters></proc_docu>",
      proc);
  ZenProcDocu *docu = proc->GetDocu();
  ASSERT_NE(docu, nullptr);
  EXPECT_EQ(docu->GetOwningOperation(), interface);
  EXPECT_TRUE(docu->HasFormal()) << "installing reads it";
  EXPECT_EQ(proc->GetShortDescription(), "Finds");
  StringList chapters;
  proc->GetChapterList(chapters);
  EXPECT_EQ(chapters, (StringList{"Filters", "Smoothing"}));
  EXPECT_EQ(interface->GetWarning(), "Slow");
  ZenParamDescr *angle = interface->GetParam(2, 0);
  EXPECT_EQ(angle->GetSemType(), "angle.rad");
  EXPECT_EQ(angle->DefaultValueText(), "0.5");
  EXPECT_FALSE(docu->IsEmpty());
}

} // namespace
