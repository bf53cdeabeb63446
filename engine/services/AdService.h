#pragma once
// Ad mediation as the game sees it: a start-up callback, then ad units of two formats
// (interstitial, rewarded) that are loaded, asked for readiness and shown by unit id, with
// per-format callbacks. Callbacks arrive on the main thread.
#include <functional>
#include <string>

namespace Engine {

enum class AdFormat { Interstitial, Rewarded };
const char* AdFormatName(AdFormat f);  // "INTER", "REWARDED"

struct AdInfo {
    std::string adUnitId;
    std::string format;       // AdFormatName
    std::string networkName;  // the ad network that filled it
    std::string placement;    // placement name given at show time; empty when none
    double revenue = 0;       // USD, for revenue callbacks
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdCallbacks {
    std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& unitId, const AdInfo&)> onHidden;
    std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
    // Rewarded format only: the viewer earned the reward.
    std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> onRewardReceived;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    // Called once the service has started (after Initialize).
    virtual void SetInitializedCallback(std::function<void()> onInitialized) = 0;
    // The SDK key is an account value: providers never log it.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId) = 0;
    // The service's debugging screen.
    virtual void ShowDebugger() = 0;
};

}  // namespace Engine
