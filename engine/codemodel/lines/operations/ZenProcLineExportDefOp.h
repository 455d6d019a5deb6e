//===- ZenProcLineExportDefOp.h - Text for the code export ------*- C++ -*-===//
//
// An export_def line carries text that the code export writes at a chosen
// place of the exported source: input control 0 is the position (a quoted
// word or a "#" marker), input control 1 the text, kept exactly as given.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEEXPORTDEFOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEEXPORTDEFOP_H

#include "codemodel/lines/operations/ZenProcLineDeclareOp.h"

class ZenProcLineExportDefOp : public ZenProcLineDeclareOp {
public:
  /// Positions of GetPosition.
  enum Position : int32_t {
    NoPosition = -1,
    AtFileBegin = 0,
    BeforeProcedure = 1,
    InPlace = 2,
    AfterProcedure = 3,
    AtFileEnd = 4,
  };

  ZenProcLineExportDefOp(const ZenOperationId &id,
                         const std::string &operatorName,
                         const int64_t *counts)
      : ZenProcLineDeclareOp(id, operatorName, counts) {}

  ZenProcLine *Clone() const override {
    return new ZenProcLineExportDefOp(*this);
  }
  /// A position marker is stored as its quoted position word.
  bool SetParamText(ZenProcLineParam *param, const std::string &text,
                    bool autoRename, bool throwOnError,
                    bool keepParseResult) override;
  using ZenProcLine::SetParamText;
  /// Always the marker form of the position, then the export text.
  void BuildText(std::string &out, bool renderInputControls) override;

  int32_t GetPosition() const;
  std::string GetExportText() const;
  /// "#^^" ... "#$$" for positions 0-4, "##" otherwise.
  static const char *GetPositionMarker(int32_t position);

private:
  ZenProcLineExportDefOp(const ZenProcLineExportDefOp &other) = default;
};

#endif
