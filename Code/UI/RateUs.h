#pragma once
// Asks the player to rate the game and, on consent, runs the platform's in-app review: request
// a flow, then launch it. Shown once per install ("RateUsShown"); the HUD pauses the game while
// it shows. Every way out (close, a launched review, a refused request) publishes the close
// stream exactly once, which lets the waiting scene flow go on to the next level.
#include "Code/UI/Window.h"

namespace Code::UI {

class RateUs : public Window {
public:
    void Start() override;
    void RequestReview();
    void Close() override;

    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

private:
    void PublishCloseOnce();
    bool closed = false;
    bool reviewing = false;
};

}  // namespace Code::UI
