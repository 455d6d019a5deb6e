//===- ZenProcLineProcedure.h - A line that calls a procedure ---*- C++ -*-===//
//
// The line binds itself by name to the procedure it calls and follows that
// procedure's life through a subscription to its procedure publisher. While
// no procedure of the name is usable the line waits in the external
// procedure manager's list of call lines, which binds it when one appears.
// Executing the line pushes a frame of the callee on the execution instance;
// when that frame has ended the instance runs the line again to complete it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLINEPROCEDURE_H
#define ZENGINE_CODEMODEL_ZENPROCLINEPROCEDURE_H

#include "codemodel/lines/ZenProcLine.h"
#include "infra/notify/ZbSubscriber.h"

class ZbChangeContext;
class ZenExecInst;

class ZenProcLineProcedure : public ZenProcLine {
public:
  /// With a procedure identifier the procedure loads its body.
  ZenProcLineProcedure(const ZenOperationId &id, const std::string &name,
                       const int64_t *counts);
  /// The copy is neither registered nor subscribed.
  ZenProcLineProcedure(const ZenProcLineProcedure &other);
  ~ZenProcLineProcedure() override;

  ZenProcLine *Clone() const override;
  void SetProcedure(ZenProcedure *procedure, bool force) override;
  void OnAttached() override;
  void OnDetached() override;
  int GetLineKind() const override { return 1; }
  int GetDisplayClass() const override { return 4; }
  bool IsProcedureCall() const override { return true; }
  /// The bound procedure of an active line.
  ZenProcedure *GetCalledProcedure() const override;
  /// The bound procedure, active or not.
  ZenProcedure *GetTargetProcedure() const override;
  int Execute(ZenProcCall *call) override;
  /// Runs the callee's compiled form inside the line.
  virtual int ExecuteCompiled(ZenProcCall *call);

  /// Binds to `procedure` when its body is usable, else leaves the line
  /// unresolved; true when bound.
  bool BindProcedure(ZenProcedure *procedure, bool informCalls);
  /// Looks the called name up again; true when the binding changed.
  bool RebindProcedure(bool informCalls);
  /// The subscription's handler: the callee's end unbinds the line.
  void UpdateProc(ZbChangeContext *context);

  /// Subscribed to the callee, or entered in the manager's list.
  bool IsRegistered() const { return m_registered; }
  /// The procedure of the last binding attempt, usable or not.
  ZenProcedure *GetRememberedProcedure() const { return m_remembered; }

private:
  ZenProcedure *BoundProcedure() const { return GetOperationId().GetProcedure(); }
  ZenProcedure *LookUpProcedure() const;
  void Register();
  void Unregister();
  /// Steps shared by SetProcedure and OnDetached: unresolved, registered.
  void ResetBinding();
  void MarkOwnerCompiledChanged();
  /// Spreads the kept line text over freshly made parameters and parses
  /// it again; WrongSignature follows the new parse.
  void RedistributeText(const std::string &text);
  /// Whether the callee runs compiled on `inst` instead of in a frame.
  bool RunsCompiled(ZenProcedure *callee, ZenExecInst &inst) const;
  /// Stores the outputs that compiled code assigned, through the
  /// expressions of output group `group`.
  void StoreCompiledOutputs(ZenProcCall *call, int group,
                            const ZenLocalValueContainerArray &values);

  bool m_registered = false;
  ZbSubscriber m_subscriber;
  ZenProcedure *m_remembered = nullptr;
};

#endif
