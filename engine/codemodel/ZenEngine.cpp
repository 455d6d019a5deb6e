//===- ZenEngine.cpp - Engine-wide state ----------------------------------===//

#include "codemodel/ZenEngine.h"

#include <atomic>

namespace {
std::atomic<int> s_debugClientState{0};
} // namespace

bool ZenEngine::IsDebugClientConnected() { return s_debugClientState > 1; }

void ZenEngine::SetDebugClientState(int state) { s_debugClientState = state; }
