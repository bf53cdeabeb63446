/*
 * Runs the review as two chained callbacks guarded by two flags: reviewing blocks a second request
 * while one is pending, and closed limits the close stream to one publication. A refused request
 * hides the window and publishes, while a failed launch leaves it open for another try. A
 * successful launch is recorded in the preferences and then closes the window.
 */
#include "Code/UI/RateUs.h"

#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Review.h"
#include "engine/services/Services.h"

namespace Code::UI {

void RateUs::Start() {
    // Recorded on showing, not on an answer, so closing the window without a review counts too.
    Prefs::SetRateUsShown(true);
    const std::string message = Prefs::RateUsMessage();
    if (!message.empty()) SetText(message);
}

void RateUs::RequestReview() {
    if (reviewing || closed) return;  // one review flow at a time
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    SDK::RateUsEvent(true);
    const std::shared_ptr<Engine::IReview> review = Engine::Services::Get().review;
    if (!review) {
        Engine::Log::Info("RateUs: no review service; the window closes");
        Close();
        return;
    }
    reviewing = true;
    Engine::Ref<RateUs> self = this;
    // The callbacks may come after the window is gone, hence the checked reference. Capturing the
    // service keeps it alive for the launch step.
    review->RequestReviewFlow([self, review](Engine::ReviewError error, Engine::ReviewFlow flow) {
        if (!self) return;
        if (error != Engine::ReviewError::None) {
            self->reviewing = false;
            // Hidden directly instead of through Close, which would add a click sound and a
            // declined event.
            self->gameObject()->SetActive(false);
            self->PublishCloseOnce();
            return;
        }
        review->LaunchReviewFlow(flow, [self](Engine::ReviewError launched) {
            if (!self) return;
            self->reviewing = false;
            if (launched != Engine::ReviewError::None) {
                Engine::Log::Error(std::string("Error launching review flow: ") + Engine::ReviewErrorName(launched));
                return;
            }
            Prefs::SetRateUsRequested(true);
            self->Close();
        });
    });
}

void RateUs::PublishCloseOnce() {
    if (closed) return;
    // Set before publishing, so a subscriber that calls back into Close cannot publish again.
    closed = true;
    closeSubject.Publish();
}

void RateUs::Close() {
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    SDK::RateUsEvent(false);
    Engine::Ref<RateUs> self = this;
    PublishCloseOnce();
    // A subscriber may already have destroyed the window during the publication, so both its
    // existence and a pending destruction are checked first.
    if (self && !gameObject()->IsPendingDestroy()) GetScene()->Destroy(gameObject());
}

bool RateUs::HandlesAction(const std::string& name) const { return name == "Close" || name == "RequestReview"; }

bool RateUs::RunAction(const std::string& name) {
    if (name == "RequestReview") RequestReview();
    else if (name == "Close") Close();
    else return false;
    return true;
}

BRAWLICK_REGISTER_COMPONENT(RateUs, "RateUs");

}  // namespace Code::UI
