//===- ZenEngine.cpp - Engine-wide state ----------------------------------===//

#include "codemodel/ZenEngine.h"

#include <atomic>

namespace {
std::atomic<int> s_debugClientState{0};
std::atomic<bool> s_shuttingDown{false};
} // namespace

bool ZenEngine::IsDebugClientConnected() { return s_debugClientState > 1; }

void ZenEngine::SetDebugClientState(int state) { s_debugClientState = state; }

bool ZenEngine::IsShuttingDown() { return s_shuttingDown; }

void ZenEngine::SetShuttingDown(bool on) { s_shuttingDown = on; }
