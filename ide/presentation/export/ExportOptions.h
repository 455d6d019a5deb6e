//===- ExportOptions.h - What one export run is asked to do -----*- C++ -*-===//
//
// Filled by the batch conversion (and later by the export dialog) and read
// by the exporter, which hands the writer what it needs.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTOPTIONS_H
#define ZEPH_EXPORT_EXPORTOPTIONS_H

#include <string>

/// The target language; numbers are those stored in settings and passed on
/// the command line, so they never change.
enum ExportLanguage : int {
  ExportText = 0,
  ExportC = 1,
  ExportCpp = 2,
  ExportVB6Com = 3,
  ExportVBNetCom = 4,
  ExportCSharpCom = 5,
  ExportVBNetDotNet = 6,
  ExportCSharpDotNet = 7,
  ExportCppDotNet = 8
};

struct ExportOptions {
  /// UTF-8; a name without a '.' in its last component means the standard
  /// output.
  std::string outputFileName;
  int language = ExportText;
  /// 0 the local 8-bit code set, 1 UTF-8.
  int encoding = 1;
  std::string nameSpace;
  bool exportLocalProcedures = true;
  bool exportExternalBodies = true;
  bool useTemplate = true;
  /// 0 none, 1 export for test, 2 test-is-correct harness.
  int testMode = 0;
  bool separateFiles = false;
};

/// The language the end of a destination name selects: "txt", "bas", "cpp",
/// "vb", "cs", "c" (tested in this order, with regard to case); any other
/// name gives the text listing.
int ExportLanguageForFileName(const std::string &fileName, bool comInterface);

#endif
