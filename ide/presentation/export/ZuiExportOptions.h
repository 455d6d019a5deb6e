//===- ZuiExportOptions.h - What one code export is asked to do -*- C++ -*-===//
//
// Filled by the export dialog or, from the command line, by the batch
// conversion, and read by the exporter, which hands the writer what it
// needs. Free of Qt, so the command line and the writers share it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTOPTIONS_H
#define ZEPH_EXPORT_ZUIEXPORTOPTIONS_H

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

struct ZuiExportOptions {
  /// UTF-8; a name without a '.' in its last component means the standard
  /// output.
  std::string exportFileName;
  int exportLanguage = ExportText;
  /// 0 the local 8-bit code set, 1 UTF-8, for exported string constants.
  int encoding = 1;
  std::string namespaceName;
  bool localProcBodies = false;
  bool externalProcBodies = false;
  /// Window operators go through the export template, else through the
  /// library's own windows.
  bool useTemplate = false;
  /// 0 none, 1 export for test, 2 test-is-correct harness.
  int testMode = 0;
  /// External procedures each into a file of their own (export dialog only).
  bool externalToSeparateFiles = false;
  /// Exported C procedures also get the interface of a user plug-in
  /// operator of the library (setting "ExportOpPluginCode").
  bool opPluginCode = false;
};

/// The language the end of a destination name selects: "txt", "bas", "cpp",
/// "vb", "cs", "c" (tested in this order, with regard to case); any other
/// name gives the text listing. `comInterface` picks the COM forms of
/// Visual Basic .NET and C#.
int ExportLanguageForFileName(const std::string &fileName, bool comInterface);


#endif
