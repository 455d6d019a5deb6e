//===- ZPExportExceptions.h - The failures of moving bytes ---------*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTEXCEPTIONS_H
#define ZP_PROJECT_EXPORT_ZPEXPORTEXCEPTIONS_H

#include "common/core/ZPException.h"

#include <string>

namespace ZPExport {

class ArtefactWriteException : public ZPCommon::Exception {
public:
  explicit ArtefactWriteException(const std::string &path)
      : Exception(ZPCommon::I18NString("ProjectExport", "Can not write %1.", {path})) {}
};

class DataSourceReadException : public ZPCommon::Exception {
public:
  explicit DataSourceReadException(const std::string &fullPath)
      : Exception(ZPCommon::I18NString("ProjectExport", "Can not open file %1.", {fullPath})) {}
};

class EncodingException : public ZPCommon::Exception {
public:
  EncodingException()
      : Exception(ZPCommon::I18NString("The source code contains characters which are not "
                                       "supported by the currently chosen encoding.",
                                       "CodeConverter")) {}
};

} // namespace ZPExport

#endif
