//===- ZenDebugClient.cpp - Client side of remote debugging ---------------===//

#include "execution/ZenDebugClient.h"

ZenDebugClient::~ZenDebugClient() { Disconnect(); }

void ZenDebugClient::Disconnect() { m_state.store(NotConnected); }
