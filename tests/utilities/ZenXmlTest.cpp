#include "infra/ZenException.h"
#include "utilities/ZenXml.h"
#include "utilities/text/ZenXmlChars.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A scratch directory of this test run, removed at the end.
class ZenXmlFiles : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zenxml-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    for (const std::string &f : m_files)
      std::remove(f.c_str());
    rmdir(m_dir.c_str());
  }

  std::string Write(const std::string &name, const std::string &content) {
    std::string path = m_dir + "/" + name;
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    m_files.push_back(path);
    return path;
  }

  // Reads `content` through ZenXml::ReadFile; returns the exception code (0 = none).
  int Read(ZenXml &xml, const std::string &content, std::string *message = nullptr,
           int *extCode = nullptr) {
    std::string path = Write("doc" + std::to_string(m_files.size()) + ".xml", content);
    FILE *f = std::fopen(path.c_str(), "rb");
    int code = 0;
    try {
      xml.ReadFile(path.c_str(), f);
    } catch (const ZenException &e) {
      code = e.GetCode();
      if (message)
        *message = e.GetMessage();
      if (extCode)
        *extCode = e.GetExtCode();
    }
    std::fclose(f);
    return code;
  }

  std::string m_dir;
  std::vector<std::string> m_files;
};

std::string Attr(xmlNodePtr node, const char *name) {
  ZenXmlChars value(xmlGetProp(node, reinterpret_cast<const xmlChar *>(name)));
  return value.CStr() ? value.CStr() : "<none>";
}

// The document as written out; entity references stay references.
std::string Serialized(const ZenXml &xml) {
  xmlChar *bytes = nullptr;
  int size = 0;
  xmlDocDumpMemory(xml.GetDocument(), &bytes, &size);
  ZenXmlChars owner(bytes);
  return std::string(owner.CStr() ? owner.CStr() : "", static_cast<size_t>(size));
}

TEST(ZenXmlDocument, NewRootCarriesTheTwoVersions) {
  ZenXml xml("zephrel", "1.2");
  xmlNodePtr root = xml.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char *>(root->name), "zephrel");
  EXPECT_EQ(Attr(root, "file_version"), "1.2");
  EXPECT_EQ(Attr(root, "zarvik_version"), "23.05.0.0");
  int count = 0;
  for (xmlAttrPtr a = root->properties; a; a = a->next)
    ++count;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(xml.GetFileVersion(), "1.2");
  int minor = -1;
  EXPECT_EQ(xml.GetVersion(&minor), 23);
  EXPECT_EQ(minor, 5);

  ZenXml empty;
  EXPECT_EQ(empty.GetDocument(), nullptr);
  EXPECT_EQ(empty.GetFileVersion(), "");
  EXPECT_EQ(empty.Save(stdout, 1), 0);
}

TEST(ZenXmlDocument, VersionParsing) {
  struct Case {
    const char *text;
    int major;
    int minor;
  };
  const Case cases[] = {{"<r/>", 0, 0},
                        {"<r zarvik_version='24.11'/>", 24, 11},
                        {"<r zarvik_version='7'/>", 7, 0},
                        {"<r zarvik_version='..3.x4'/>", 3, 0},
                        {"<r zarvik_version='12b.9rc'/>", 12, 9}};
  for (const Case &c : cases) {
    ZenXml xml;
    ASSERT_NE(xml.ParseString(c.text), nullptr) << c.text;
    int minor = -1;
    EXPECT_EQ(xml.GetVersion(&minor), c.major) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
  }
  ZenXml bad;
  EXPECT_EQ(bad.ParseString("<r><unclosed></r>"), nullptr);
  EXPECT_EQ(bad.GetDocument(), nullptr);
}

TEST_F(ZenXmlFiles, ShortFilesGiveEmptyWrapperWithoutError) {
  ZenXml xml("old", "1");
  EXPECT_EQ(Read(xml, ""), 0);
  EXPECT_EQ(xml.GetDocument(), nullptr);
  // 19 bytes of a document the parser has not yet rejected.
  const std::string prefix = "<rooot><a></a></roo";
  ASSERT_EQ(prefix.size(), 19u);
  EXPECT_EQ(Read(xml, prefix), 0);
  EXPECT_EQ(xml.GetDocument(), nullptr);
}

TEST_F(ZenXmlFiles, SyntaxErrorRaisesOne21020) {
  ZenXml xml;
  std::string message;
  int extCode = 0;
  EXPECT_EQ(Read(xml, std::string(20, 'x'), &message, &extCode), 21020);
  EXPECT_NE(extCode, 0);
  EXPECT_EQ(message.find("Reading of file '" + m_dir), 0u) << message;
  EXPECT_NE(message.find("failed:\nThe file is not a valid XML file.\nParser error: "),
            std::string::npos);
  EXPECT_NE(message.find("\nParser level: 3"), std::string::npos) << message;
  // Four lines: the parser's own text brings no line feed of its own.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 3) << message;
  EXPECT_EQ(xml.GetDocument(), nullptr);

  // An error behind the first 64 KiB surfaces while the second chunk is read.
  std::string late = "<r>" + std::string(70000, 'a') + "<b></c></r>";
  EXPECT_EQ(Read(xml, late), 21020);
  EXPECT_EQ(xml.GetDocument(), nullptr);
}

TEST_F(ZenXmlFiles, ReadsAndSavesDocument) {
  ZenXml xml;
  EXPECT_EQ(Read(xml, "<prog file_version='1.2' zarvik_version='23.05.0.0'><a/></prog>"), 0);
  ASSERT_NE(xml.GetRoot(), nullptr);
  EXPECT_EQ(xml.GetFileVersion(), "1.2");

  std::string path = m_dir + "/saved.xml";
  m_files.push_back(path);
  FILE *f = std::fopen(path.c_str(), "wb");
  EXPECT_GT(xml.Save(f, 1), 0);
  std::fclose(f);
  ZenXml again;
  f = std::fopen(path.c_str(), "rb");
  again.ReadFile(path.c_str(), f);
  std::fclose(f);
  ASSERT_NE(again.GetRoot(), nullptr);
  EXPECT_EQ(again.GetVersion(), 23);
}

TEST_F(ZenXmlFiles, EntitiesAreNotExpanded) {
  std::string secret = Write("secret.txt", "TOP-SECRET-MARKER");
  std::string external = "<?xml version='1.0'?>\n<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" +
                         secret + "'>]>\n<r>&x;</r>";
  std::string laughs = "<?xml version='1.0'?>\n<!DOCTYPE r [\n<!ENTITY a 'lollollollollol'>\n";
  char prev = 'a';
  for (char e = 'b'; e <= 'k'; ++e, ++prev) {
    std::string refs;
    for (int i = 0; i < 10; ++i)
      refs += std::string("&") + prev + ";";
    laughs += std::string("<!ENTITY ") + e + " '" + refs + "'>\n";
  }
  laughs += "]>\n<r>&k;</r>";

  for (const std::string &doc : {external, laughs}) {
    ZenXml xml;
    int code = Read(xml, doc);
    if (code != 0) {
      EXPECT_EQ(code, 21020);
      continue;
    }
    ASSERT_NE(xml.GetRoot(), nullptr);
    EXPECT_LT(Serialized(xml).size(), 10000u);
    EXPECT_EQ(Serialized(xml).find("TOP-SECRET"), std::string::npos);
    ZenXml parsed;
    if (parsed.ParseString(doc.c_str())) {
      EXPECT_LT(Serialized(parsed).size(), 10000u);
      EXPECT_EQ(Serialized(parsed).find("TOP-SECRET"), std::string::npos);
    }
  }
}

} // namespace
