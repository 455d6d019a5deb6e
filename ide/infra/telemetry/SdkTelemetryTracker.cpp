#include "telemetry/SdkTelemetryTracker.h"

#include <stdexcept>
#include <utility>

namespace {
// The "already done" answer, success for the steps that may repeat.
constexpr int32_t AlreadyDone = -332;

const std::pair<int32_t, const char *> ResultNames[] = {
    {-100, "SDK_INVALID_SDK_OBJECT"},
    {-110, "SDK_INVALID_PARAMETER_EXPECTED_NON_NULL"},
    {-111, "SDK_INVALID_PARAMETER_EXPECTED_NON_EMPTY"},
    {-113, "SDK_INVALID_PARAMETER_EXPECTED_NO_WHITESPACE"},
    {-114, "SDK_INVALID_PARAMETER_TOO_LONG"},
    {-121, "SDK_INVALID_CONFIG_PATH_NONEXISTENT_DIR"},
    {-122, "SDK_INVALID_CONFIG_PATH_NOT_WRITABLE"},
    {-130, "SDK_INVALID_PRODUCT_ID"},
    {-140, "SDK_INVALID_SERVER_URL"},
    {-144, "SDK_INVALID_PROTOCOL"},
    {-145, "SDK_INVALID_AES_KEY_EXPECTED_EMPTY"},
    {-146, "SDK_INVALID_AES_KEY_LENGTH"},
    {-147, "SDK_INVALID_AES_KEY_FORMAT"},
    {-150, "SDK_INVALID_SESSION_ID_EXPECTED_EMPTY"},
    {-151, "SDK_INVALID_SESSION_ID_EXPECTED_NON_EMPTY"},
    {-152, "SDK_INVALID_SESSION_ID_TOO_SHORT"},
    {-153, "SDK_INVALID_SESSION_ID_TOO_LONG"},
    {-154, "SDK_INVALID_SESSION_ID_ALREADY_ACTIVE"},
    {-155, "SDK_INVALID_SESSION_ID_NOT_ACTIVE"},
    {-160, "SDK_INVALID_CUSTOM_PROPERTY_ID"},
    {-170, "SDK_INVALID_DO_SYNC_VALUE"},
    {-180, "SDK_INVALID_MESSAGE_TYPE"},
    {-190, "SDK_INVALID_PROXY_CREDENTIALS"},
    {-191, "SDK_INVALID_PROXY_PORT"},
};

void RequireResult(const char *step, int32_t result, bool alreadyDoneIsSuccess) {
  if (result == 0 || (alreadyDoneIsSuccess && result == AlreadyDone))
    return;
  throw std::invalid_argument(SdkFailureMessage(step, result));
}

void IgnoreReachOutDone(void *) {}
} // namespace

std::string SdkResultText(int32_t code) {
  for (const auto &entry : ResultNames)
    if (entry.first == code)
      return std::string(entry.second) + "(" + std::to_string(code) + ")";
  return std::to_string(code);
}

std::string SdkFailureMessage(const std::string &step, int32_t code) {
  return step + "() has failed. " + SdkResultText(code) + "\n";
}

SdkTelemetryTracker::SdkTelemetryTracker(const SdkProductConfig &config,
                                         const std::string &editionText, bool optOut,
                                         Telemetry::IAnalyticsSdk &sdk)
    : sdk(sdk) {
  instance = sdk.CreateInstance(true);
  if (!instance)
    throw std::invalid_argument(SdkFailureMessage("CreateInstance", -100));
  // A step failing half-way must not leave the SDK instance behind.
  try {
    RequireResult("CreateConfig",
                  sdk.CreateConfig(instance, config.ConfigDirectory.c_str(),
                                   config.ProductId.c_str(), config.ApplicationName.c_str(),
                                   config.ServerUrl.c_str(), config.Protocol,
                                   config.AesKey.c_str(), config.MultiSessionEnabled,
                                   config.ReachOutOnAutoSync),
                  false);
    RequireResult("SetReachOutHandler",
                  sdk.SetReachOutHandler(instance, &ReachOutHandler, &IgnoreReachOutDone,
                                         &ReachOutReady, nullptr),
                  false);
    if (optOut)
      RequireResult("OptOut", sdk.OptOut(instance), true);
    RequireResult("SetProductData",
                  sdk.SetProductData(instance, editionText.c_str(), config.Language.c_str(),
                                     config.ProductVersion.c_str(), config.Platform.c_str()),
                  true);
  } catch (...) {
    Release();
    throw;
  }
}

SdkTelemetryTracker::~SdkTelemetryTracker() { Release(); }

void SdkTelemetryTracker::Release() noexcept {
  if (!instance)
    return;
  sdk.StopSdk(instance, -1);
  sdk.DestroyInstance(instance);
  instance = nullptr;
}

bool SdkTelemetryTracker::Start() {
  RequireResult("StartSdk", sdk.StartSdk(instance), true);
  return true;
}

bool SdkTelemetryTracker::Stop() { return sdk.StopSdk(instance, -1) == 0; }

const ReachOutMessage *SdkTelemetryTracker::CurrentReachOutMessage() {
  return &ProcessReachOutMessage();
}

void SdkTelemetryTracker::RequestReachOut() {
  sdk.SetReachOutOnAutoSync(instance, false);
  ClearReachOutReady();
}

void SdkTelemetryTracker::TrackEvent(const std::string &name, const std::string &action) {
  sdk.TrackEvent(instance, name.c_str(), action.c_str(), "");
}

void SdkTelemetryTracker::TrackEventNumeric(const std::string &name, const std::string &action,
                                            double value) {
  sdk.TrackEventNumeric(instance, name.c_str(), action.c_str(), value, "");
}

void SdkTelemetryTracker::TrackEventText(const std::string &name, const std::string &action,
                                         const std::string &text) {
  sdk.TrackEventText(instance, name.c_str(), action.c_str(), text.c_str(), "");
}
