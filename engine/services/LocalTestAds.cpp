/*
 * Simulates an ad network with one Unit of state per format. Load schedules FinishLoad, which
 * applies the fill policy and marks the unit ready; Show uses up that ready ad, wraps the game's
 * callbacks in session hooks and hands the session to the presenter. Deferred work and hooks hold
 * a weak copy of alive_ and do nothing once the service is destroyed. Both formats share showing_,
 * so one ad can be on screen at a time.
 */
#include "engine/services/LocalTestAds.h"

#include "engine/core/Log.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

const char* AdFormatName(AdFormat f) { return f == AdFormat::Interstitial ? "INTER" : "REWARDED"; }

LocalTestAds::LocalTestAds(std::shared_ptr<IAdPresenter> presenter) : presenter_(std::move(presenter)) {
    // Rewarded ads count down from 15 seconds; interstitials keep the Unit default of 5.
    unit(AdFormat::Rewarded).countdown = 15;
}

LocalTestAds::~LocalTestAds() {
    // Expired before Close, so a hook run by closing returns at once instead of touching members
    // under destruction.
    alive_.reset();
    // An ad still on screen must not call back into a service that is gone.
    if (showing_) showing_->Close();
}

void LocalTestAds::SetInitializedCallback(std::function<void()> onInitialized) {
    onInitialized_ = std::move(onInitialized);
}

void LocalTestAds::Initialize(const std::string& /*sdkKey: no account behind local ads*/) {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    std::weak_ptr<bool> alive = alive_;
    Detach(Scheduler::Instance().AfterFrames(initFrames_, [this, alive] {
        if (!alive.lock()) return;
        // Set before the callback, so a handler that asks IsInitialized or starts a load already
        // sees the service as started.
        initialized_ = true;
        initializing_ = false;
        // Callbacks are copied before being called, here and below, so a handler may replace the
        // stored one without destroying the function that is running.
        if (auto f = onInitialized_) f();
    }));
}

void LocalTestAds::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    unit(format).callbacks = std::move(callbacks);
}

void LocalTestAds::SetFill(AdFormat format, FillPolicy fill) {
    unit(format).fill = fill;
    unit(format).loadsSinceFill = 0;
}
void LocalTestAds::SetLoadDelay(AdFormat format, double realSeconds) { unit(format).loadDelay = realSeconds; }
void LocalTestAds::SetDisplayFailure(AdFormat format, bool fails) { unit(format).displayFails = fails; }
void LocalTestAds::SetCountdown(AdFormat format, double seconds) { unit(format).countdown = seconds; }
void LocalTestAds::SetRevenue(AdFormat format, double usd) { unit(format).revenue = usd; }

// The revenue is 0 except in the call for onRevenuePaid, which passes the unit's setting.
AdInfo LocalTestAds::Info(AdFormat format, const std::string& unitId, double revenue) const {
    return AdInfo{unitId, AdFormatName(format), kNetworkName, "", revenue};
}

void LocalTestAds::Load(AdFormat format, const std::string& unitId) {
    Unit& u = unit(format);
    // Counted before the early return, so ignored requests show up in LoadRequests too.
    ++u.loadRequests;
    // An ignored request gets no callback of its own. With an ad ready for another unit id the
    // load goes ahead, and that ad stays available until a fill replaces it.
    if (u.loading || (u.ready && u.readyUnit == unitId)) return;  // one load at a time per format
    u.loading = true;
    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, alive, format, unitId] {
        if (alive.lock()) FinishLoad(format, unitId);
    };
    if (u.loadDelay > 0) Detach(Scheduler::Instance().After(u.loadDelay, finish, /*realtime=*/true));
    else Detach(Scheduler::Instance().AfterFrames(1, finish));
}

void LocalTestAds::FinishLoad(AdFormat format, const std::string& unitId) {
    Unit& u = unit(format);
    // Cleared before the callbacks, so onLoadFailed can call Load again straight away.
    u.loading = false;
    ++u.loadsSinceFill;
    bool fills = initialized_;
    switch (u.fill.kind) {
        case FillPolicy::Kind::Always: break;
        case FillPolicy::Kind::Never: fills = false; break;
        // With AfterFailures(2) the counter reads 1 and 2 for the failing loads, and the third, 3
        // > 2, fills. Loads that end before initialisation are counted as well.
        case FillPolicy::Kind::AfterFailures: fills = fills && u.loadsSinceFill > u.fill.failures; break;
    }
    if (fills) {
        u.ready = true;
        u.readyUnit = unitId;
        if (auto f = u.callbacks.onLoaded) f(unitId, Info(format, unitId));
    } else {
        AdError e{kNoFillError, initialized_ ? "No fill" : "Ad service not initialised"};
        if (auto f = u.callbacks.onLoadFailed) f(unitId, e);
    }
}

bool LocalTestAds::IsReady(AdFormat format, const std::string& unitId) const {
    const Unit& u = unit(format);
    return u.ready && u.readyUnit == unitId;
}

void LocalTestAds::Show(AdFormat format, const std::string& unitId) {
    Unit& u = unit(format);
    std::string why;
    if (!IsReady(format, unitId)) why = "no ad is loaded for this unit";
    else if (IsShowing()) why = "another ad is on screen";
    else if (!presenter_) why = "nothing can present ads";
    else if (u.displayFails) why = "display failure (test setting)";
    if (!why.empty()) {
        // Chosen before the next line can clear ready; in the other order a display failure would
        // be reported as kNotReadyError.
        const int code = IsReady(format, unitId) ? kDisplayError : kNotReadyError;
        if (IsReady(format, unitId) && u.displayFails) u.ready = false;  // a failed show uses the ad up
        std::weak_ptr<bool> alive = alive_;
        // The failure is reported a frame later, so onDisplayFailed never runs inside the caller's
        // Show.
        Detach(Scheduler::Instance().AfterFrames(1, [this, alive, format, unitId, code, why] {
            if (!alive.lock()) return;
            if (auto f = unit(format).callbacks.onDisplayFailed) f(unitId, AdError{code, why}, Info(format, unitId));
        }));
        return;
    }
    // Used up before the callbacks run, so a handler can load the next ad for the same unit while
    // this one is showing.
    u.ready = false;
    ++u.shows;
    std::weak_ptr<bool> alive = alive_;
    AdSession::Hooks hooks;
    hooks.onClicked = [this, alive, format, unitId] {
        if (!alive.lock()) return;
        if (auto f = unit(format).callbacks.onClicked) f(unitId, Info(format, unitId));
    };
    hooks.onCompleted = [this, alive, format, unitId] {
        // The hook is installed for both formats, but completing an interstitial pays nothing.
        if (!alive.lock() || format != AdFormat::Rewarded) return;
        if (auto f = unit(format).callbacks.onRewardReceived) f(unitId, AdReward{"reward", 1}, Info(format, unitId));
    };
    hooks.onClosed = [this, alive, format, unitId] {
        if (!alive.lock()) return;
        // Reset before onHidden: a handler may show another ad, and a later reset would drop that
        // new session.
        showing_.reset();
        if (auto f = unit(format).callbacks.onHidden) f(unitId, Info(format, unitId));
    };
    showing_ = std::make_shared<AdSession>(format, u.countdown, std::move(hooks));
    // Keeps the session alive through the two callbacks even if onClosed resets showing_.
    auto session = showing_;
    if (auto f = u.callbacks.onDisplayed) f(unitId, Info(format, unitId));
    if (auto f = unit(format).callbacks.onRevenuePaid) f(unitId, Info(format, unitId, unit(format).revenue));
    if (!session->IsClosed()) presenter_->Present(session);
}

void LocalTestAds::ShowDebugger() {
    ++debuggerShown_;
    auto describe = [this](AdFormat f) {
        const Unit& u = unit(f);
        std::string s = std::string(AdFormatName(f)) + ": ";
        // Ready wins over loading: a unit holding one ad while loading for another id is described
        // as ready.
        s += u.ready ? "ready" : u.loading ? "loading" : "empty";
        s += ", " + std::to_string(u.loadRequests) + " load requests, " + std::to_string(u.shows) + " shows";
        return s;
    };
    Log::Info(std::string("Ad debugger (local test ads, ") + (initialized_ ? "started" : "not started") +
              "): " + describe(AdFormat::Interstitial) + "; " + describe(AdFormat::Rewarded));
}

}  // namespace Engine
