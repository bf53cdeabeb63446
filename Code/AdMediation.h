#pragma once
// Wraps the ad mediation service for one interstitial and one rewarded unit: keeps one ad of
// each loaded (reloading after every show, retrying failed loads after 2, 4, 8, 16, 32, 64, 64…
// seconds of game time), turns the callbacks of the ad on screen into AdResult values for the
// facade, hands out the reward, and reports the revenue of every shown ad to the attribution
// service and as "ad_impression" on the second analytics service.
#include <functional>
#include <memory>
#include <string>

#include "Code/SDK.h"
#include "engine/services/AdService.h"
#include "engine/services/Analytics.h"

namespace Code {

struct AdMediationSettings {
    std::string InterstitialUnitId;
    std::string RewardedUnitId;
    std::string RevenueSource;  // names the mediation platform in revenue reports
};

class AdMediation {
public:
    using AdEventHandler = std::function<void(AdResult)>;

    // Registers the handlers of both units and starts loading one ad of each.
    AdMediation(std::shared_ptr<Engine::IAdMediation> service, std::shared_ptr<Engine::IEventLog> eventLog,
                std::shared_ptr<Engine::IAdAttribution> attribution, AdMediationSettings settings);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    bool IsInterReady() const;
    bool IsRewardReady() const;
    // Without a loaded interstitial: adEvent(not_available) at once.
    void ShowInter(AdEventHandler adEvent);
    // Without a loaded rewarded ad: adEvent(not_available), and with no network the HUD's
    // no-internet window. onCompleted runs once, after adEvent(completed), when the reward is
    // earned; never for an ad closed early.
    void ShowReward(AdEventHandler adEvent, std::function<void()> onCompleted);
    void ShowDebugger();

    int InterRetryAttempt() const { return interRetryAttempt; }
    int RewardRetryAttempt() const { return rewardRetryAttempt; }
    // Seconds before the next load after `attempt` consecutive failures: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    // Opens the scene HUD's no-internet window; the HUD sets it while it lives.
    static std::function<void()>& NoInternetWindow();

private:
    void LoadInterstitial();
    void LoadRewarded();
    void OnRevenuePaid(const Engine::AdInfo& info);

    std::shared_ptr<Engine::IAdMediation> service;
    std::shared_ptr<Engine::IEventLog> eventLog;
    std::shared_ptr<Engine::IAdAttribution> attribution;
    AdMediationSettings settings;

    int interRetryAttempt = 0;
    int rewardRetryAttempt = 0;
    std::function<void()> onInterStart, onInterFailed, onInterClicked, onInterClosed;
    std::function<void()> onRewardStart, onRewardFailed, onRewardClicked, onRewardClosed, onRewardCompleted;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Code
