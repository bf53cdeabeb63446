#pragma once
// Presents local test ads as a full-screen overlay built with the UI toolkit: a dark panel that
// counts down on real time, a close button in the top-right corner, and the panel itself as the
// ad's clickable body. The overlay survives scene loads (an interstitial is often asked for in
// the frame that loads the next level) and goes away when closed. A rewarded ad pays only once
// its countdown has run out; closing earlier forfeits the reward.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Subscription.h"
#include "engine/services/AdPresenter.h"

namespace Engine {

class Button;
class Text;

// The component on the overlay's root object.
class AdOverlay : public Component {
public:
    void Bind(std::shared_ptr<AdSession> session, Text* countdown, Button* close, Button* body);
    void Update() override;
    void OnDestroy() override;

    double Remaining() const { return remaining_; }
    Button* CloseButton() const { return close_.Get(); }
    Button* Body() const { return body_.Get(); }
    Text* Countdown() const { return countdown_.Get(); }

private:
    void ShowRemaining();
    void CloseAd();

    std::shared_ptr<AdSession> session_;
    Ref<Text> countdown_;
    Ref<Button> close_, body_;
    SubscriptionBag subs_;
    double remaining_ = 0;
};

class OverlayAdPresenter : public IAdPresenter {
public:
    // Canvas sorting order of the overlay: above every game canvas.
    static constexpr int kSortingOrder = 30000;

    void Present(std::shared_ptr<AdSession> session) override;
    // The overlay on screen, or null.
    AdOverlay* Current() const { return current_.Get(); }

private:
    Ref<AdOverlay> current_;
};

}  // namespace Engine
