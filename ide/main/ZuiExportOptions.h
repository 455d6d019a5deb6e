//===- ZuiExportOptions.h - The options of one code export ---------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIEXPORTOPTIONS_H
#define ZUI_MAIN_ZUIEXPORTOPTIONS_H

#include <string>

struct ZuiExportOptions {
  std::string exportFileName;
  /// 0 text, 1 C, 2 C++, 3 Visual Basic 6 (COM), 4 Visual Basic .NET (COM),
  /// 5 C# (COM), 6 Visual Basic .NET, 7 C#, 8 C++ for .NET.
  int exportLanguage = 0;
  int encoding = 1;
  std::string namespaceName;
  bool localProcBodies = false;
  bool externalProcBodies = false;
  bool useTemplate = false;
  int testMode = 0;
  bool externalToSeparateFiles = false;
};

#endif
