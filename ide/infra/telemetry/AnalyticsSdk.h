//===- AnalyticsSdk.h - The analytics service as the tracker sees it -*- C++ -*-===//
//
// The SDK-backed tracker talks to an analytics service only through this
// interface. The program's own implementation, LocalAnalyticsSdk, accepts
// every call and sends nothing anywhere: no socket is opened and nothing
// leaves the process. Tests script results through a fake.
//
// Results are 0 for success; -332 is the "already done" answer the tracker
// tolerates for some steps.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_ANALYTICSSDK_H
#define ZEPH_IDE_TELEMETRY_ANALYTICSSDK_H

#include <cstdint>

namespace Telemetry {

using SdkReachOutHandler = void (*)(void *user, const char *first, const char *second,
                                    int32_t value, const char *message);
using SdkReachOutDone = void (*)(void *user);
using SdkReachOutReady = int32_t (*)();

class IAnalyticsSdk {
public:
  using Handle = void *;

  virtual ~IAnalyticsSdk();
  virtual Handle CreateInstance(bool multiThreaded) = 0;
  virtual int32_t CreateConfig(Handle instance, const char *configDirectory, const char *productId,
                               const char *applicationName, const char *serverUrl,
                               int32_t protocol, const char *key, bool multiSession,
                               bool reachOutOnAutoSync) = 0;
  virtual int32_t SetReachOutHandler(Handle instance, SdkReachOutHandler handler,
                                     SdkReachOutDone done, SdkReachOutReady ready,
                                     void *user) = 0;
  virtual int32_t OptOut(Handle instance) = 0;
  virtual int32_t SetProductData(Handle instance, const char *edition, const char *language,
                                 const char *version, const char *platform) = 0;
  virtual int32_t StartSdk(Handle instance) = 0;
  virtual int32_t StopSdk(Handle instance, int32_t wait) = 0;
  virtual int32_t DestroyInstance(Handle instance) = 0;
  virtual int32_t TrackEvent(Handle instance, const char *name, const char *action,
                             const char *session) = 0;
  virtual int32_t TrackEventNumeric(Handle instance, const char *name, const char *action,
                                    double value, const char *session) = 0;
  virtual int32_t TrackEventText(Handle instance, const char *name, const char *action,
                                 const char *text, const char *session) = 0;
  virtual int32_t SetReachOutOnAutoSync(Handle instance, bool enabled) = 0;
};

/// The implementation the program uses: every call succeeds, nothing is
/// recorded or sent.
class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
  static LocalAnalyticsSdk &Instance();

  Handle CreateInstance(bool) override;
  int32_t CreateConfig(Handle, const char *, const char *, const char *, const char *, int32_t,
                       const char *, bool, bool) override {
    return 0;
  }
  int32_t SetReachOutHandler(Handle, SdkReachOutHandler, SdkReachOutDone, SdkReachOutReady,
                             void *) override {
    return 0;
  }
  int32_t OptOut(Handle) override { return 0; }
  int32_t SetProductData(Handle, const char *, const char *, const char *, const char *) override {
    return 0;
  }
  int32_t StartSdk(Handle) override { return 0; }
  int32_t StopSdk(Handle, int32_t) override { return 0; }
  int32_t DestroyInstance(Handle instance) override;
  int32_t TrackEvent(Handle, const char *, const char *, const char *) override { return 0; }
  int32_t TrackEventNumeric(Handle, const char *, const char *, double, const char *) override {
    return 0;
  }
  int32_t TrackEventText(Handle, const char *, const char *, const char *, const char *) override {
    return 0;
  }
  int32_t SetReachOutOnAutoSync(Handle, bool) override { return 0; }
};

} // namespace Telemetry

#endif
