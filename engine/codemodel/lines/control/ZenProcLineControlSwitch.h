//===- ZenProcLineControlSwitch.h - switch, case and default ----*- C++ -*-===//
//
// switch selects the first case whose constant label equals its integer
// value, else default, else the line after endswitch; from there control
// runs on across further case lines until break or endswitch. Labels are
// checked for duplicates when the statement is linked or a label changes.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINECONTROLSWITCH_H
#define ZENGINE_CODEMODEL_ZENPROCLINECONTROLSWITCH_H

#include "codemodel/lines/control/ZenProcLineControlOp.h"

#include <set>

class ZenProcLineSwitchOp : public ZenProcLineBlockOp {
public:
  ZenProcLineSwitchOp(const ZenOperationId &id, const std::string &name,
                      const int64_t *counts)
      : ZenProcLineBlockOp(id, name, counts) {}

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                  bool jumpedTo = false) override;
  ZenProcLine *NextLineToExecute(ZenProcCall *call) override;

protected:
  ZenProcLineSwitchOp(const ZenProcLineSwitchOp &other) = default;
};

/// case (with its label) and default.
class ZenProcLineCaseOp : public ZenProcLineBlockOp {
public:
  ZenProcLineCaseOp(const ZenOperationId &id, const std::string &name,
                    const int64_t *counts)
      : ZenProcLineBlockOp(id, name, counts) {}

  ZenProcLine *Clone() const override;
  void BuildText(std::string &out, bool renderInputControls) override;
  bool SetParamText(ZenProcLineParam *param, const std::string &text,
                    bool autoRename, bool throwOnError,
                    bool keepParseResult) override;
  void SetActive(bool active, bool notify, int changeValue = 0) override;
  ZenProcLine *FindExecutableLine(ZenProcCall *call,
                                  bool jumpedTo = false) override;

  bool IsDefault() const;
  /// True when the label is one constant integer; otherwise 21229 when
  /// throwing, else false.
  bool GetLabelValue(int64_t &value, bool throwOnError) const;
  /// Checks all labels of the statement around `line`; true when unique.
  static bool CheckSwitchLabels(ZenProcLineCaseOp *line, bool notify);
  /// Flags `line` when it repeats a label or default; true when it does
  /// not.
  static bool CheckLabel(ZenProcLineCaseOp *line, std::set<int64_t> &labels,
                         bool &defaultSeen, bool notify);

protected:
  ZenProcLineCaseOp(const ZenProcLineCaseOp &other) = default;
};

#endif
