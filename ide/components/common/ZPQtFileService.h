//===- ZPQtFileService.h - The file and location services on Qt ----*- C++ -*-===//
//
// On Qt so that the program's resources (":/...") read like plain files.
//
//===----------------------------------------------------------------------===//

#ifndef ZP_COMMON_ZPQTFILESERVICE_H
#define ZP_COMMON_ZPQTFILESERVICE_H

#include "common/core/ZPFileService.h"

namespace ZPCommonGUI {

class QtFileService : public ZPCommon::FileService {
public:
  void WriteFile(const std::string &path, const std::stringstream &content) override;
  /// Written to a temporary file that replaces the target only when every
  /// byte is stored: a failed write never leaves a truncated file.
  void WriteFile(const std::string &path, const std::string &content) override;
  std::string ReadFile(const std::string &path) override;
  bool Exists(const std::string &path) override;
  bool CreateDirectories(const std::string &path) override;
  bool RemoveFile(const std::string &path) override;
};

class QtStandardLocationsService : public ZPCommon::StandardLocationsService {
public:
  std::string GetHomeLocation() override;
};

} // namespace ZPCommonGUI

#endif
