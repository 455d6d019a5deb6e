// The shown call's notices: its program counter moved (the icon column and
// the listing follow it) or it ended (the listing lets it go). They come
// from the execution thread; everything they change is GUI state, so the
// handling runs on the GUI thread, and the call is looked at there only
// while the editor still holds it.

#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"

#include <QMetaObject>

void ZuiProcListingEditorWdg::SubscribeCalls() {
  if (procedure)
    new ZbSubscriptionOC<ZuiProcListingEditorWdg, ZbChangeContext>(
        &procedure->GetCallPublisher(), this, &ZuiProcListingEditorWdg::OnProcCallUpdate,
        &subscriber);
}

void ZuiProcListingEditorWdg::OnProcCallUpdate(ZbChangeContext *context) {
  auto *typed = dynamic_cast<ZbObjChangeContext<ZenProcCall> *>(context);
  ZenProcCall *changed = typed ? typed->GetObject() : nullptr;
  const int kind = context ? context->GetType() : 0;
  if (!changed || (kind != ZenProcCall::CounterSet && kind != ZenProcCall::CallEnded))
    return;
  // Asked while the notice is delivered, when the call surely lives.
  const bool ended = kind == ZenProcCall::CallEnded || !changed->IsExecInstActive();
  QMetaObject::invokeMethod(
      this, [this, changed, ended] { FollowProcCall(changed, ended); }, Qt::QueuedConnection);
}

void ZuiProcListingEditorWdg::FollowProcCall(ZenProcCall *changed, bool ended) {
  // Only the call this editor holds is dereferenced.
  if (IsLocked() || !changed || changed != procCall.Get())
    return;
  // Frames are pooled: a notice about a call that ended may arrive after
  // the same frame started a new call, which stays.
  if (ended && !changed->IsExecInstActive()) {
    SetProcCall(nullptr);
    return;
  }
  RefreshProgCounter();
  if (iconModel)
    iconModel->RefreshProgCounter();
  if (!isVisible())
    return;
  // Of several listings of the procedure, the active one follows.
  if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
    if (ZuiProcListingEditorWdg *active = manager->GetListingEditor(false))
      if (active != this && active->GetProcedure() == procedure)
        return;
  EnsureCurrentLineVisible(false);
}
