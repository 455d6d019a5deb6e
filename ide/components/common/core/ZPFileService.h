//===- ZPFileService.h - The common components' way to the files ---*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPFILESERVICE_H
#define ZP_COMMON_CORE_ZPFILESERVICE_H

#include "common/core/ZPException.h"

#include <sstream>
#include <string>

namespace ZPCommon {

/// Paths are UTF-8, contents raw bytes.
class FileService {
public:
  virtual ~FileService() = default;
  virtual void WriteFile(const std::string &path, const std::stringstream &content) = 0;
  virtual void WriteFile(const std::string &path, const std::string &content) = 0;
  virtual std::string ReadFile(const std::string &path) = 0;
  virtual bool Exists(const std::string &path) = 0;
  /// With every missing parent; an existing directory counts as success.
  virtual bool CreateDirectories(const std::string &path) = 0;
  virtual bool RemoveFile(const std::string &path) = 0;
};

class FileServiceIOException : public Exception {
public:
  using Exception::Exception;
};

/// The user's home directory.
class StandardLocationsService {
public:
  virtual ~StandardLocationsService() = default;
  virtual std::string GetHomeLocation() = 0;
};

} // namespace ZPCommon

#endif
