//===- ZenProcLineInternalOp.h - Lines of engine-implemented ops -*- C++ -*-===//
//
// Operators the environment implements itself (internal operators and user
// operator plug-ins). A function operator takes the same four arrays as a
// library call; an exec operator gets the line and the call and does all
// the work, parameters included.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEINTERNALOP_H
#define ZENGINE_CODEMODEL_ZENPROCLINEINTERNALOP_H

#include "codemodel/lines/ZenProcLine.h"

class ZenGenExecOperator;
class ZenGenFuncOperator;

class ZenProcLineInternalOp : public ZenProcLine {
public:
  /// Raises 20019 when the catalogue's description is no function operator.
  ZenProcLineInternalOp(const ZenOperationId &id,
                        const std::string &operatorName,
                        const int64_t *counts = nullptr);
  ZenProcLineInternalOp(const ZenProcLineInternalOp &other);
  ~ZenProcLineInternalOp() override;

  ZenProcLine *Clone() const override;
  int GetLineKind() const override { return 2; }
  int GetDisplayClass() const override { return 2; }
  int Execute(ZenProcCall *call) override;

  ZenGenFuncOperator *GetFuncOperator() const { return m_funcOperator; }

private:
  ZenGenFuncOperator *m_funcOperator; // owned by the catalogue
};

class ZenProcLineInternalExec : public ZenProcLine {
public:
  /// Raises 20019 when the catalogue's description is no exec operator.
  ZenProcLineInternalExec(const ZenOperationId &id,
                          const std::string &operatorName,
                          const int64_t *counts = nullptr);
  ZenProcLineInternalExec(const ZenProcLineInternalExec &other);
  ~ZenProcLineInternalExec() override;

  ZenProcLine *Clone() const override;
  int GetLineKind() const override { return 3; }
  int GetDisplayClass() const override { return 2; }
  int Execute(ZenProcCall *call) override;

  ZenGenExecOperator *GetExecOperator() const { return m_execOperator; }

private:
  ZenGenExecOperator *m_execOperator; // owned by the catalogue
};

#endif
