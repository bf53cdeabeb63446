/*
 * Ties one registered set of service callbacks per ad format to the show request that is current.
 * The constructor registers both sets and starts the first loads; after that the callbacks
 * themselves request each next load. ShowInter and ShowReward store fresh closures in the onInter
 * and onReward members, and the registered callbacks look those members up when an event arrives.
 * Every callback and delayed retry tests the shared `alive` token before it touches the object.
 */
#include "Code/AdMediation.h"

#include <algorithm>
#include <cmath>

#include "Code/Extensions/Delay.h"
#include "engine/core/Log.h"

namespace Code {

using Engine::AdFormat;
using Engine::AdInfo;

namespace {
// Calls a bound callback through a copy: the callback may rebind it.
void Call(const std::function<void()>& f) {
    // Assigning to a std::function destroys its old target, so a handler that starts a new show
    // would otherwise free its own captures while running. An empty member, as before the first
    // show, is skipped.
    if (auto copy = f) copy();
}
}  // namespace

// Returned by reference so the HUD can assign it. It is shared by all instances and stays empty
// until set.
std::function<void()>& AdMediation::NoInternetWindow() {
    static std::function<void()> open;
    return open;
}

// Attempt 1 gives 2, attempt 3 gives 8, attempts 6 and above give 64. The load handlers raise the
// counter before asking, so their shortest wait is 2 seconds, not 1.
float AdMediation::RetryDelay(int attempt) { return std::pow(2.f, float(std::min(6, attempt))); }

AdMediation::AdMediation(std::shared_ptr<Engine::IAdMediation> service_, std::shared_ptr<Engine::IEventLog> eventLog_,
                         std::shared_ptr<Engine::IAdAttribution> attribution_, AdMediationSettings settings_)
    : service(std::move(service_)),
      eventLog(std::move(eventLog_)),
      attribution(std::move(attribution_)),
      settings(std::move(settings_)) {
    // The callbacks hold the token weakly, so they cannot keep it alive: once the destructor
    // resets it they do nothing, even if a copy of them is still called.
    std::weak_ptr<bool> live = alive;
    auto guard = [live](auto f) {
        return [live, f](auto&&... args) {
            if (live.lock()) f(args...);
        };
    };

    Engine::AdCallbacks inter;
    inter.onLoaded = guard([this](const std::string&, const AdInfo&) { interRetryAttempt = 0; });
    // Only load failures back off. The counter grows until a load succeeds, which sets it to 0 and
    // makes the next wait 2 seconds again.
    inter.onLoadFailed = guard([this](const std::string&, const Engine::AdError&) {
        ++interRetryAttempt;
        std::weak_ptr<bool> live2 = alive;
        // The object may be destroyed during the wait, so the token is tested again when the delay
        // ends.
        Engine::Detach(Delay::For(RetryDelay(interRetryAttempt), [this, live2] {
            if (live2.lock()) LoadInterstitial();
        }));
    });
    inter.onDisplayed = guard([this](const std::string&, const AdInfo&) { Call(onInterStart); });
    // A failed display requests the next load at once and leaves the retry counter alone.
    inter.onDisplayFailed = guard([this](const std::string&, const Engine::AdError&, const AdInfo&) {
        Call(onInterFailed);
        LoadInterstitial();
    });
    inter.onClicked = guard([this](const std::string&, const AdInfo&) { Call(onInterClicked); });
    inter.onHidden = guard([this](const std::string&, const AdInfo&) {
        Call(onInterClosed);
        LoadInterstitial();
    });
    inter.onRevenuePaid = guard([this](const std::string&, const AdInfo& info) { OnRevenuePaid(info); });

    Engine::AdCallbacks reward;
    // Each format has its own counter, so failures of one do not lengthen the waits of the other.
    reward.onLoaded = guard([this](const std::string&, const AdInfo&) { rewardRetryAttempt = 0; });
    reward.onLoadFailed = guard([this](const std::string&, const Engine::AdError&) {
        ++rewardRetryAttempt;
        std::weak_ptr<bool> live2 = alive;
        Engine::Detach(Delay::For(RetryDelay(rewardRetryAttempt), [this, live2] {
            if (live2.lock()) LoadRewarded();
        }));
    });
    reward.onDisplayed = guard([this](const std::string&, const AdInfo&) { Call(onRewardStart); });
    reward.onDisplayFailed = guard([this](const std::string&, const Engine::AdError&, const AdInfo&) {
        Call(onRewardFailed);
        LoadRewarded();
    });
    reward.onClicked = guard([this](const std::string&, const AdInfo&) { Call(onRewardClicked); });
    // onRewardCompleted is left in place here, so a reward reported after the ad closes still
    // reaches its caller, until another show replaces the handler.
    reward.onHidden = guard([this](const std::string&, const AdInfo&) {
        Call(onRewardClosed);
        LoadRewarded();
    });
    reward.onRewardReceived =
        guard([this](const std::string&, const Engine::AdReward&, const AdInfo&) { Call(onRewardCompleted); });
    reward.onRevenuePaid = guard([this](const std::string&, const AdInfo& info) { OnRevenuePaid(info); });

    // Registration comes before the first loads, so that a result reported quickly finds its
    // handler.
    service->SetCallbacks(AdFormat::Interstitial, std::move(inter));
    service->SetCallbacks(AdFormat::Rewarded, std::move(reward));
    LoadInterstitial();
    LoadRewarded();
}

AdMediation::~AdMediation() {
    // The token goes first, so a callback arriving while the sets are being replaced already finds
    // it expired.
    alive.reset();
    service->SetCallbacks(AdFormat::Interstitial, {});
    service->SetCallbacks(AdFormat::Rewarded, {});
}

void AdMediation::LoadInterstitial() { service->Load(AdFormat::Interstitial, settings.InterstitialUnitId); }
void AdMediation::LoadRewarded() { service->Load(AdFormat::Rewarded, settings.RewardedUnitId); }

bool AdMediation::IsInterReady() const { return service->IsReady(AdFormat::Interstitial, settings.InterstitialUnitId); }
bool AdMediation::IsRewardReady() const { return service->IsReady(AdFormat::Rewarded, settings.RewardedUnitId); }

// When no ad is ready the stored handlers stay untouched, so an ad already on screen keeps
// reporting to its own caller.
void AdMediation::ShowInter(AdEventHandler adEvent) {
    if (!IsInterReady()) {
        if (adEvent) adEvent(AdResult::not_available);
        return;
    }
    // Binds one result into a function without arguments. adEvent is captured by value because the
    // events can arrive after this method has returned; an empty adEvent is allowed.
    auto report = [adEvent](AdResult r) {
        return [adEvent, r] {
            if (adEvent) adEvent(r);
        };
    };
    // The handlers are replaced before Show, so an event raised during that call already goes to
    // the new caller.
    onInterStart = report(AdResult::started);
    onInterFailed = report(AdResult::failed);
    onInterClicked = report(AdResult::clicked);
    onInterClosed = report(AdResult::closed);
    service->Show(AdFormat::Interstitial, settings.InterstitialUnitId);
}

void AdMediation::ShowReward(AdEventHandler adEvent, std::function<void()> onCompleted) {
    if (!IsRewardReady()) {
        if (adEvent) adEvent(AdResult::not_available);
        // The network is looked at only when no ad is ready; a loaded ad is shown without this
        // test.
        if (!SDK::HasInternet()) {
            if (auto open = NoInternetWindow()) open();
        }
        return;
    }
    auto report = [adEvent](AdResult r) {
        return [adEvent, r] {
            if (adEvent) adEvent(r);
        };
    };
    onRewardStart = report(AdResult::started);
    onRewardFailed = report(AdResult::failed);
    onRewardClosed = report(AdResult::closed);
    onRewardClicked = report(AdResult::clicked);
    // One reward per show, even if the service reports the reward twice.
    auto granted = std::make_shared<bool>(false);
    // The flag is shared because Call runs a copy of this function: a bool stored by value would
    // change only in the copy, and a second report would pay again. It is set before the handlers
    // run, so a report nested inside them is ignored too.
    onRewardCompleted = [adEvent, onCompleted = std::move(onCompleted), granted] {
        if (*granted) return;
        *granted = true;
        if (adEvent) adEvent(AdResult::completed);
        if (onCompleted) onCompleted();
    };
    service->Show(AdFormat::Rewarded, settings.RewardedUnitId);
}

void AdMediation::ShowDebugger() { service->ShowDebugger(); }

// Both formats report here, and the same AdInfo feeds the attribution record and the analytics
// event, so their figures agree.
void AdMediation::OnRevenuePaid(const AdInfo& info) {
    Engine::AdRevenueRecord record;
    record.source = settings.RevenueSource;
    record.revenue = info.revenue;
    record.currency = "USD";
    record.network = info.networkName;
    record.adUnit = info.adUnitId;
    record.placement = info.placement;
    attribution->TrackAdRevenue(record);

    eventLog->LogEvent("ad_impression", {{"ad_platform", settings.RevenueSource},
                                         {"ad_source", info.networkName},
                                         {"ad_unit_name", info.adUnitId},
                                         {"ad_format", info.placement},
                                         {"currency", std::string("USD")},
                                         {"value", info.revenue}});
}

}  // namespace Code
