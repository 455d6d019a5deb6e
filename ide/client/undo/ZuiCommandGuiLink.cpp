#include "undo/ZuiCommandGuiLink.h"

namespace {
ZuiCommandGuiLink::Hooks &TheHooks() {
  static ZuiCommandGuiLink::Hooks hooks;
  return hooks;
}
} // namespace

void ZuiCommandGuiLink::Set(Hooks hooks) { TheHooks() = std::move(hooks); }

const ZuiCommandGuiLink::Hooks &ZuiCommandGuiLink::Get() { return TheHooks(); }

void ZuiCommandGuiLink::StopExecution() {
  if (TheHooks().stopExecution)
    TheHooks().stopExecution();
}

bool ZuiCommandGuiLink::IsRunning() {
  return TheHooks().isRunning && TheHooks().isRunning();
}

void ZuiCommandGuiLink::ClearProcSelections(ZenProcedure *procedure) {
  if (TheHooks().clearProcSelections)
    TheHooks().clearProcSelections(procedure);
}

void ZuiCommandGuiLink::SetActProcedure(ZenProcedure *procedure) {
  if (TheHooks().setActProcedure)
    TheHooks().setActProcedure(procedure);
}

void ZuiCommandGuiLink::ScrollToLines(int first, int count) {
  if (TheHooks().scrollToLines)
    TheHooks().scrollToLines(first, count);
}

bool ZuiCommandGuiLink::SelectLines(ZenProcedure *procedure,
                                    const QVector<LineRange> &ranges) {
  return TheHooks().selectLines && TheHooks().selectLines(procedure, ranges);
}

void ZuiCommandGuiLink::SetEditorCursor(int position) {
  if (position < 0)
    return;
  if (TheHooks().setEditorCursor)
    TheHooks().setEditorCursor(position);
}

void ZuiCommandGuiLink::ApplyListingSettingToAll(int reason) {
  if (TheHooks().applyListingSettingToAll)
    TheHooks().applyListingSettingToAll(reason);
}

void ZuiCommandGuiLink::ShowStatus(const QString &text) {
  if (TheHooks().showStatus)
    TheHooks().showStatus(text);
}
