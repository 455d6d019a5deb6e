//===- ZenProcLineDeclareOp.h - Lines that declare, not execute -*- C++ -*-===//
//
// Declaration lines state something about their procedure or program: text
// for the code export, a global variable, an import. A declaration is in
// effect while the line is attached, active and part of a procedure body,
// and withdrawn otherwise; the subclasses say what taking effect means.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEDECLAREOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEDECLAREOP_H

#include "codemodel/lines/operations/ZenProcLineOperation.h"

#include <string>

class ZenProcLineDeclareOp : public ZenProcLineNoExecOp {
public:
  ZenProcLine *Clone() const override = 0;

  /// Puts the declaration into effect (on) or withdraws it.
  virtual void SetDeclared(bool on) { (void)on; }
  /// The raw text of input control parameter 0.
  virtual std::string GetDeclarationText() const;
  bool IsDeclared() const { return declared; }

  int GetLineKind() const override { return 8; }
  int GetDisplayClass() const override { return 3; }
  bool IsDeclaration() const override { return true; }
  bool UsesVariable(ZenVariable *) const override { return false; }
  void ReplaceVariables(const VarRenameTable &) override {}

  void OnAttached() override;
  void OnDetached() override;
  void AttachToProcedure(ZenProcedure *procedure) override;
  bool DetachFromProcedure() override;
  /// A change of the flag withdraws or renews the declaration.
  void SetActive(bool active, bool notify, int changeValue = 0) override;
  /// Withdraws the declaration around taking over the other line's
  /// settings.
  bool InheritSettings(ZenProcLine *other) override;

protected:
  using ZenProcLineNoExecOp::ZenProcLineNoExecOp;
  /// A copy starts without the declaration in effect.
  ZenProcLineDeclareOp(const ZenProcLineDeclareOp &other)
      : ZenProcLineNoExecOp(other) {}

  /// Stores `text` unparsed in an input parameter (20011 for any other);
  /// true when the text changed.
  bool StoreParamText(ZenProcLineParam *param, const std::string &text,
                      bool keepParseResult);
  /// Records a syntax error of the parameter and, for kind 1, flags the
  /// line.
  void AddParamError(ZenProcLineParam *param, int code, const int32_t range[4],
                     int kind, const std::string &message, uint32_t flag);

  bool declared = false;
};

#endif
