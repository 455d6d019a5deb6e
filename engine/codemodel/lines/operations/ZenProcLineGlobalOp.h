//===- ZenProcLineGlobalOp.h - The `global` declaration line ----*- C++ -*-===//
//
// Declares a variable of its procedure global: all declarations of one name
// share one global variable object. The declaration text ("def" optional,
// "object" or "tuple", optional "vector(n)", the name, optional "//"
// comment) is input control 0. While in effect the line binds the
// procedure's variable of that name and, unless it has errors or the name
// is a parameter's, registers with the global variable manager.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEGLOBALOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEGLOBALOP_H

#include "codemodel/lines/operations/ZenProcLineDeclareOp.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "utilities/values/ZenVarType.h"

#include <string>

class ZenProcLineGlobalOp : public ZenProcLineDeclareOp {
public:
  /// Error codes of SetConflictError.
  enum ConflictCode : int {
    TypeConflict = 21090,
    NameIsParameter = 21093,
  };

  ZenProcLineGlobalOp(const ZenOperationId &id, const std::string &operatorName,
                      const int64_t *counts);
  /// A line declaring `declaredName` of `declaredType` without reading a
  /// text; for the engine's own declarations.
  ZenProcLineGlobalOp(const std::string &declaredName,
                      const ZenVarType &declaredType);
  /// A declaration in effect is withdrawn.
  ~ZenProcLineGlobalOp() override;

  ZenProcLine *Clone() const override;
  bool UsesVarAsIconic(ZenVariable *variable) const override;
  bool UsesVarAsControl(ZenVariable *variable) const override;
  bool UsesVariable(ZenVariable *variable) const override;
  void ForgetVariable(ZenVariable *variable) override;
  int FindVariablePosition(ZenVariable *variable) override;
  /// Reads the declaration; errors are recorded, never thrown.
  bool SetParamText(ZenProcLineParam *param, const std::string &text,
                    bool autoRename, bool throwOnError,
                    bool keepParseResult) override;
  using ZenProcLine::SetParamText;
  /// A rename touching the name renews the declaration; the text stays.
  void ReplaceVariables(const VarRenameTable &table) override;
  void BuildText(std::string &out, bool renderInputControls) override;
  void BuildVariableMask(std::string &out) override;
  bool InheritSettings(ZenProcLine *other) override;
  void SetDeclared(bool on) override;

  /// Replaces the line's conflict error (21090, 21093; 0 clears it) and
  /// the invalid-declaration flag.
  void SetConflictError(int code);
  void SetGlobalError(int code) { SetConflictError(code); }
  int GetGlobalError() const { return conflictError; }

  /// As SetDeclared, but also for a line bound to a procedure outside its
  /// body.
  void SetRegistered(bool on) { Declare(on, false); }
  bool IsRegistered() const { return registered; }

  const std::string &GetDeclaredName() const { return name; }
  ZenVarType GetDeclaredType() const { return ZenVarType(kind, dimension); }
  const std::string &GetTypeText() const { return typeText; }
  const int32_t *GetNameRange() const { return nameRange; }
  bool IsDef() const { return def; }
  /// The bound variable; null when none.
  ZenVariable *GetLocalVariable() const { return variable.Get(); }

private:
  ZenProcLineGlobalOp(const ZenProcLineGlobalOp &other);

  void Declare(bool on, bool needBody);
  /// Reads the declaration words into the fields; false at an error.
  void ReadDeclaration(ZenProcLineParam *param, const std::string &text);

  std::string typeText;
  std::string name;
  int32_t nameRange[4] = {-1, -1, -1, -1};
  int32_t kind = 0;
  int32_t dimension = -1;
  bool def = false;
  // Clears itself when the procedure deletes its variables before its lines.
  ZenVariableAutoRefPtr variable;
  bool registered = false;
  int conflictError = 0;
};

#endif
