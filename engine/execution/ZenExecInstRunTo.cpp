//===- ZenExecInstRunTo.cpp - The run-to marker of a line ----------------===//

#include "execution/ZenExecInstRunTo.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

// All bits set stands for any call.
const ZenProcCall *const AnyCall =
    reinterpret_cast<const ZenProcCall *>(~uintptr_t(0));

std::mutex markerLock;
std::unordered_map<const ZenProcLine *, const ZenProcCall *> markers;

} // namespace

void ZenRunToMarker::Set(ZenProcLine *line, ZenProcCall *call) {
  if (!line)
    return;
  std::lock_guard<std::mutex> guard(markerLock);
  if (call)
    markers[line] = call;
  else
    markers.erase(line);
}

void ZenRunToMarker::SetAnyCall(ZenProcLine *line) {
  if (!line)
    return;
  std::lock_guard<std::mutex> guard(markerLock);
  markers[line] = AnyCall;
}

void ZenRunToMarker::Clear(ZenProcLine *line) {
  std::lock_guard<std::mutex> guard(markerLock);
  markers.erase(line);
}

bool ZenRunToMarker::Names(const ZenProcLine *line, const ZenProcCall *call) {
  std::lock_guard<std::mutex> guard(markerLock);
  auto entry = markers.find(line);
  return entry != markers.end() &&
         (entry->second == AnyCall || entry->second == call);
}

bool ZenLineStop::HasActiveBreakpoint(const ZenProcLine *) { return false; }
