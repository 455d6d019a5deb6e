#include "telemetry/AnalyticsSdk.h"

namespace Telemetry {

IAnalyticsSdk::~IAnalyticsSdk() = default;

LocalAnalyticsSdk &LocalAnalyticsSdk::Instance() {
  static LocalAnalyticsSdk sdk;
  return sdk;
}

IAnalyticsSdk::Handle LocalAnalyticsSdk::CreateInstance(bool) {
  // A distinct non-null token per instance; there is no state behind it.
  return new char(0);
}

int32_t LocalAnalyticsSdk::DestroyInstance(Handle instance) {
  delete static_cast<char *>(instance);
  return 0;
}

} // namespace Telemetry
