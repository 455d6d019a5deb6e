#ifndef ZEPH_TESTS_FILES_DOCOUT_TEST_SUPPORT_H
#define ZEPH_TESTS_FILES_DOCOUT_TEST_SUPPORT_H

#include "../../temp_dir_support.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/docu/ZenProcDocu.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace docout_test {

using file_test::TempDir;
using file_test::ReadText;

inline bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

/// The string value of an XPath expression on `document`.
inline std::string XPathText(xmlDocPtr document, const std::string &expr) {
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(
      reinterpret_cast<const xmlChar *>(("string(" + expr + ")").c_str()),
      context);
  std::string out;
  if (result && result->stringval)
    out = reinterpret_cast<const char *>(result->stringval);
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  return out;
}

inline double XPathCount(xmlDocPtr document, const std::string &expr) {
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(
      reinterpret_cast<const xmlChar *>(("count(" + expr + ")").c_str()),
      context);
  double out = result ? result->floatval : -1;
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  return out;
}

/// Owns programs; the manager exists for the duration of a test.
class DocoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    programs.clear();
    delete ZenExternProcMngr::DetachInstance();
  }
  ZenProgram *NewProgram() {
    programs.emplace_back(new ZenProgram());
    return programs.back().get();
  }
  /// A documentation installed on `procedure`, bound to its interface.
  static ZenProcDocu *Document(ZenProcedure *procedure) {
    auto *docu = new ZenProcDocu(procedure->GetInterface());
    docu->SetLanguage("en_US");
    procedure->SetDocu(docu, false);
    return docu;
  }

  std::vector<std::unique_ptr<ZenProgram>> programs;
};

} // namespace docout_test

#endif
