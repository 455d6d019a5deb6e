//===- ZuiExportHelperASCII.h - Plain-text listing writer -------*- C++ -*-===//
//
// A readable listing: each procedure's signature with all four parameter
// groups, followed by its lines as the editor shows them.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_ZUIEXPORTHELPERASCII_H
#define ZEPH_EXPORT_ZUIEXPORTHELPERASCII_H

#include "presentation/export/ZuiExportHelper.h"

class ZuiExportHelperASCII : public ZuiExportHelper {
public:
  ZuiExportHelperASCII();

  void WriteParamGroupSeparator() override;
  void BeginFunctionBody() override;
  void EndFunctionBody() override;
  std::string GetCommentBegin() const override;
  void WriteFileHeader() override;
  void WriteExportDefsAtFileBegin() override {}
  void WriteExportDefsBeforeProcedures() override {}
  void WriteExportDefsAfterProcedures() override {}
  void WriteProcedureHead(const std::string &name, bool isPublic,
                          bool declaration) override;
  void WriteInputIconicParam(const std::string &name) override;
  void WriteInputIconicVectorParam(int dim, const std::string &name) override;
  void WriteOutputIconicParam(const std::string &name) override;
  void WriteOutputIconicVectorParam(int dim, const std::string &name) override;
  void WriteInputControlParam(const std::string &name) override;
  void WriteInputControlVectorParam(int dim, const std::string &name) override;
  void WriteOutputControlParam(const std::string &name) override;
  void WriteOutputControlVectorParam(int dim, const std::string &name) override;
  /// Every program line is written as its text.
  bool ExportNonCodeLine(ZenProcLine *line) override;
};

#endif
