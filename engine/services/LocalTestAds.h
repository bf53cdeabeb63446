#pragma once
// Local test ads: an ad service that fills from nothing, for offline play and tests. Per format
// one can set the fill (always, never, or only after a number of failed loads), how long a load
// takes (real time; 0 = the next frame), whether shows fail, the countdown and the revenue per
// impression. A show hands an AdSession to the presenter; a rewarded ad pays its reward only
// when the session completes (the countdown ran out), never when it is closed early.
#include <array>
#include <memory>
#include <string>

#include "engine/services/AdPresenter.h"
#include "engine/services/AdService.h"

namespace Engine {

struct FillPolicy {
    enum class Kind { Always, Never, AfterFailures };
    Kind kind = Kind::Always;
    int failures = 0;  // AfterFailures: this many loads fail first

    static FillPolicy Always() { return {Kind::Always, 0}; }
    static FillPolicy Never() { return {Kind::Never, 0}; }
    static FillPolicy AfterFailures(int n) { return {Kind::AfterFailures, n}; }
};

class LocalTestAds : public IAdMediation {
public:
    static constexpr int kNoFillError = 204;
    static constexpr int kNotReadyError = -24;
    static constexpr int kDisplayError = -23;
    static constexpr const char* kNetworkName = "LocalTest";

    explicit LocalTestAds(std::shared_ptr<IAdPresenter> presenter);
    ~LocalTestAds() override;

    void SetInitializedCallback(std::function<void()> onInitialized) override;
    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;
    // Logs the state of both formats.
    void ShowDebugger() override;

    // Settings. A new fill policy restarts its count of loads.
    void SetFill(AdFormat format, FillPolicy fill);
    void SetLoadDelay(AdFormat format, double realSeconds);
    void SetDisplayFailure(AdFormat format, bool fails);
    void SetCountdown(AdFormat format, double seconds);
    void SetRevenue(AdFormat format, double usd);
    void SetPresenter(std::shared_ptr<IAdPresenter> presenter) { presenter_ = std::move(presenter); }
    void SetInitFrames(int frames) { initFrames_ = frames < 1 ? 1 : frames; }

    // What happened, for tests.
    int LoadRequests(AdFormat format) const { return unit(format).loadRequests; }
    int Shows(AdFormat format) const { return unit(format).shows; }
    bool IsLoading(AdFormat format) const { return unit(format).loading; }
    bool IsShowing() const { return showing_ != nullptr && !showing_->IsClosed(); }
    int DebuggerShown() const { return debuggerShown_; }

private:
    struct Unit {
        AdCallbacks callbacks;
        FillPolicy fill;
        int loadsSinceFill = 0;
        double loadDelay = 0;
        bool displayFails = false;
        double countdown = 5;
        double revenue = 0.001;
        bool loading = false;
        bool ready = false;
        std::string readyUnit;
        int loadRequests = 0, shows = 0;
    };
    Unit& unit(AdFormat f) { return units_[static_cast<size_t>(f)]; }
    const Unit& unit(AdFormat f) const { return units_[static_cast<size_t>(f)]; }
    AdInfo Info(AdFormat format, const std::string& unitId, double revenue = 0) const;
    void FinishLoad(AdFormat format, const std::string& unitId);

    std::shared_ptr<IAdPresenter> presenter_;
    std::array<Unit, 2> units_;
    std::function<void()> onInitialized_;
    bool initialized_ = false, initializing_ = false;
    int initFrames_ = 1;
    int debuggerShown_ = 0;
    std::shared_ptr<AdSession> showing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
