#pragma once
// What puts a local test ad on screen. The ad service hands a presenter one AdSession per show;
// the presenter runs the countdown and the close button and reports back through the session.
// A session reports completion and closing at most once each, and nothing after closing.
#include <functional>
#include <memory>

#include "engine/services/AdService.h"

namespace Engine {

class AdSession {
public:
    struct Hooks {
        std::function<void()> onClicked;
        std::function<void()> onCompleted;  // the countdown ran out: the ad was watched
        std::function<void()> onClosed;
    };
    AdSession(AdFormat format, double countdownSeconds, Hooks hooks)
        : format_(format), countdown_(countdownSeconds), hooks_(std::move(hooks)) {}

    AdFormat Format() const { return format_; }
    double CountdownSeconds() const { return countdown_; }
    bool IsCompleted() const { return completed_; }
    bool IsClosed() const { return closed_; }

    void Click() {
        if (!closed_ && hooks_.onClicked) hooks_.onClicked();
    }
    void Complete() {
        if (closed_ || completed_) return;
        completed_ = true;
        if (hooks_.onCompleted) hooks_.onCompleted();
    }
    void Close() {
        if (closed_) return;
        closed_ = true;
        auto f = std::move(hooks_.onClosed);
        hooks_ = {};
        if (f) f();
    }

private:
    AdFormat format_;
    double countdown_;
    Hooks hooks_;
    bool completed_ = false, closed_ = false;
};

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Present(std::shared_ptr<AdSession> session) = 0;
};

}  // namespace Engine
