//===- ZPExportWriters.h - Writers, code converters, data sources --*- C++ -*-===//
//
// The layer that moves bytes: a writer stores one file at a time in the
// project's encoding, a data source reads named files below a root.
//
//===----------------------------------------------------------------------===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTWRITERS_H
#define ZP_PROJECT_EXPORT_ZPEXPORTWRITERS_H

#include "common/core/ZPFileService.h"

#include <memory>
#include <sstream>
#include <string>

namespace ZPExport {

class CodeConverter {
public:
  virtual ~CodeConverter() = default;
  /// From UTF-8 to the target encoding.
  virtual std::string Convert(const std::string &text) = 0;
};

class IdentityConverter : public CodeConverter {
public:
  std::string Convert(const std::string &text) override { return text; }
};

/// To the local 8-bit code set; a character it cannot represent is an
/// EncodingException.
class UTF8ToNativeConverter : public CodeConverter {
public:
  std::string Convert(const std::string &text) override;
};

class ArtefactWriter {
public:
  virtual ~ArtefactWriter() = default;
  virtual void Open(const std::string &path) = 0;
  virtual void Close() = 0;
  virtual void Write(const std::string &text) = 0;
};

/// Collects a file's converted text and stores it in one piece at Close.
class FileSystemWriter : public ArtefactWriter {
public:
  FileSystemWriter(std::shared_ptr<CodeConverter> converter,
                   std::shared_ptr<ZPCommon::FileService> fileService)
      : m_converter(std::move(converter)), m_fileService(std::move(fileService)) {}
  void Open(const std::string &path) override;
  void Close() override;
  void Write(const std::string &text) override;

private:
  std::stringstream m_buffer;
  std::shared_ptr<CodeConverter> m_converter;
  std::shared_ptr<ZPCommon::FileService> m_fileService;
  std::string m_path;
};

class DataSource {
public:
  virtual ~DataSource() = default;
  virtual std::string Read(const std::string &name) = 0;
};

class FileSystemDataSource : public DataSource {
public:
  FileSystemDataSource(std::string root, std::shared_ptr<ZPCommon::FileService> fileService)
      : m_root(std::move(root)), m_fileService(std::move(fileService)) {}
  std::string Read(const std::string &name) override;

private:
  std::string m_root;
  std::shared_ptr<ZPCommon::FileService> m_fileService;
};

/// Every backslash turned into a slash: paths in generated files use "/".
std::string ForwardSlashes(std::string path);
/// Joins two path texts with one "/" (a root that is empty gives the name).
std::string JoinPath(const std::string &root, const std::string &name);

} // namespace ZPExport

#endif
