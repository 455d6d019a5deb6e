//===- ZenProcLineGlobalOp.h - The `global` declaration line ----*- C++ -*-===//
//
// Declares a variable of its procedure global: all declarations of one name
// share one global variable object. The line registers its declaration with
// the global variable manager while it is attached, active and free of
// errors. The program-line parser completes this class (text, parameters).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEGLOBALOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEGLOBALOP_H

#include "codemodel/ZenProcLine.h"
#include "codemodel/ZenVariable.h"
#include "infra/ZbAutoRefPtr.h"
#include "utilities/ZenVarType.h"

#include <string>

class ZenProcLineGlobalOp : public ZenProcLine {
public:
  ZenProcLineGlobalOp(const std::string &declaredName, const ZenVarType &declaredType);
  /// A registered line unregisters itself.
  ~ZenProcLineGlobalOp() override;

  ZenProcLine *Clone() const override;
  int GetLineKind() const override { return 8; }
  int GetDisplayClass() const override { return 3; }
  bool IsExecutable() const override { return false; }
  bool IsDeclaration() const override { return true; }
  /// "global", the type word and the name: the form the line parser reads.
  void BuildText(std::string &out, bool renderInputControls) override;
  /// The declaration is fixed at construction; parameter texts are not
  /// read back into it.
  bool SetParamText(ZenProcLineParam *, const std::string &, bool, bool,
                    bool) override {
    return false;
  }
  using ZenProcLine::SetParamText;

  const std::string &GetDeclaredName() const { return declaredName; }
  const ZenVarType &GetDeclaredType() const { return declaredType; }
  /// The variable the line made in its procedure; null when none.
  ZenVariable *GetLocalVariable() const { return localVariable.Get(); }
  bool IsRegistered() const { return registered; }

  /// on: takes the local variable from the procedure and, unless the line
  /// has errors or names a parameter, registers the declaration. off: drops
  /// the use, unregisters and forgets the local variable.
  void SetRegistered(bool on);
  /// Replaces the line's global error (21090, 21093; 0 clears it) and the
  /// declaration-error flag.
  void SetGlobalError(int code);
  int GetGlobalError() const { return globalError; }

private:
  ZenProcLineGlobalOp(const ZenProcLineGlobalOp &other);

  std::string declaredName;
  ZenVarType declaredType;
  // Clears itself when the procedure deletes its variables before its lines.
  ZbAutoRefPtr<ZenVariable> localVariable;
  bool registered = false;
  int globalError = 0;
};

#endif
