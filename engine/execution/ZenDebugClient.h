//===- ZenDebugClient.h - Client side of remote debugging -------*- C++ -*-===//
//
// The engine's end of a debug session with an engine in another process.
// The engine owns exactly one client for its whole life and reads only its
// connection state; the protocol itself lives elsewhere.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENDEBUGCLIENT_H
#define ZENGINE_EXECUTION_ZENDEBUGCLIENT_H

#include <atomic>
#include <string>

class ZenDebugClient {
public:
  enum ConnectionState : int {
    NotConnected = 0,
    ConnectionOpen = 1,
    SessionStarted = 2,
  };

  /// No host, port -1, not connected.
  ZenDebugClient() = default;
  /// Ends a running session and closes the connection.
  virtual ~ZenDebugClient();
  ZenDebugClient(const ZenDebugClient &) = delete;
  ZenDebugClient &operator=(const ZenDebugClient &) = delete;

  const std::string &GetHost() const { return m_host; }
  int GetPort() const { return m_port; }
  /// Read from any thread (catalogue queries ask while a session runs).
  int GetConnectionState() const { return m_state.load(); }
  void SetConnectionState(int state) { m_state.store(state); }
  bool IsSessionStarted() const { return GetConnectionState() >= SessionStarted; }
  /// Back to not connected.
  void Disconnect();

private:
  std::string m_host;
  int m_port = -1;
  std::atomic<int> m_state{NotConnected};
};

#endif
