#include "graphicswindow/ZuiGraphicsWndLink.h"

#include "infra/notify/ZbPublisher.h"

namespace {
ZuiGraphicsWndLink::Hooks &Current() {
  static ZuiGraphicsWndLink::Hooks hooks;
  return hooks;
}
} // namespace

void ZuiGraphicsWndLink::Set(Hooks hooks) { Current() = std::move(hooks); }
const ZuiGraphicsWndLink::Hooks &ZuiGraphicsWndLink::Get() { return Current(); }

ZbPublisher &ZuiGraphicsWndLink::Publisher() {
  static ZbPublisher publisher;
  return publisher;
}

bool ZuiGraphicsWndLink::IsRecording() {
  const Hooks &hooks = Get();
  return hooks.isRecording && hooks.isRecording() && hooks.insertCodeLines;
}
