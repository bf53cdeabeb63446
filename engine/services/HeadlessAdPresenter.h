#pragma once
// Presents test ads with no screen. Manual: the ad stays up until the owner completes, clicks
// or closes it (tests). Auto: the countdown runs on real time, then the ad completes and closes
// on the next frame, like a patient viewer (headless game runs).
#include <memory>

#include "engine/flow/Subscription.h"
#include "engine/services/AdPresenter.h"

namespace Engine {

class HeadlessAdPresenter : public IAdPresenter {
public:
    enum class Mode { Manual, Auto };
    explicit HeadlessAdPresenter(Mode mode = Mode::Manual) : mode_(mode) {}
    ~HeadlessAdPresenter() override;

    void Present(std::shared_ptr<AdSession> session) override;

    bool IsShowing() const { return session_ && !session_->IsClosed(); }
    std::shared_ptr<AdSession> Current() const { return session_; }
    int PresentedCount() const { return presented_; }

    // Drive the ad on screen; nothing happens when none is showing.
    void Complete();
    void Click();
    void Close();
    void WatchToEnd() {
        Complete();
        Close();
    }

private:
    Mode mode_;
    std::shared_ptr<AdSession> session_;
    Subscription autoRun_;
    int presented_ = 0;
};

}  // namespace Engine
