#include "project_export/export/ZPExportWriters.h"

#include "project_export/export/ZPExportExceptions.h"

#include "utilities/text/ZenString.h"

namespace ZPExport {

std::string UTF8ToNativeConverter::Convert(const std::string &text) {
  if (text.empty())
    return text;
  int loss = 0;
  std::string converted = Utf8ToLocal8Bit(text, &loss);
  if (loss != 0)
    throw EncodingException();
  return converted;
}

std::string ForwardSlashes(std::string path) {
  for (char &c : path)
    if (c == '\\')
      c = '/';
  return path;
}

std::string JoinPath(const std::string &root, const std::string &name) {
  if (root.empty())
    return name;
  if (root.back() == '/' || root.back() == '\\')
    return root + name;
  return root + "/" + name;
}

void FileSystemWriter::Open(const std::string &path) {
  m_path = path;
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (!folder.empty() && !m_fileService->CreateDirectories(folder))
    throw ArtefactWriteException(path);
}

void FileSystemWriter::Write(const std::string &text) { m_buffer << m_converter->Convert(text); }

void FileSystemWriter::Close() {
  try {
    m_fileService->WriteFile(m_path, m_buffer);
  } catch (...) {
    throw ArtefactWriteException(m_path);
  }
  m_buffer.str(std::string());
  m_buffer.clear();
  m_path.clear();
}

std::string FileSystemDataSource::Read(const std::string &name) {
  const std::string fullPath = JoinPath(m_root, name);
  try {
    if (!m_fileService->Exists(fullPath))
      throw DataSourceReadException(fullPath);
    return m_fileService->ReadFile(fullPath);
  } catch (...) {
    throw DataSourceReadException(fullPath);
  }
}

} // namespace ZPExport
