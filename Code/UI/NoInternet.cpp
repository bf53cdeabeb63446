/*
 * Waits for a connection in a popup and then unlocks its button. Start disables the button and
 * launches Poll, which checks at once and then every half second, stepping the dots until the
 * connection is there. From then on InitSDK can start the dependent services and close the popup.
 * The fade tween is shared by Poll, which ends it on success, and OnDestroy, which ends it if the
 * popup goes first.
 */
#include "Code/UI/NoInternet.h"

#include "Code/Data/Catalog.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void NoInternet::VisitFields(Engine::FieldVisitor& v) {
    v("Wifi", Wifi);
    v("Title", Title);
    v("Connecting", Connecting);
    v("TryAgainButton", TryAgainButton);
}

void NoInternet::Start() {
    if (TryAgainButton) TryAgainButton->interactable = false;
    StartRoutine(Poll());
}

Engine::Routine NoInternet::Poll() {
    // Loops without end, so it has to be killed by hand.
    if (Wifi) pulse = Engine::Tweens::Fade(*Wifi, 0.1f, 1.5f).SetLoops(-1, Engine::LoopType::Yoyo);
    static const char* const texts[] = {"CONNECTING.", "CONNECTING..", "CONNECTING..."};
    for (int i = 0;; ++i) {
        if (SDK::HasInternet()) {
            // Stopped before recolouring, so the fade no longer works against the new colour.
            pulse.Kill();
            const Catalog* catalog = Catalog::Shared();
            const Engine::Color green = catalog ? catalog->Colors.AccentGreen : Engine::Color{0.18f, 0.75f, 0.36f, 1};
            if (Wifi) Wifi->color = green;
            if (Title) {
                Title->color = green;
                Title->text = "CONNECTED";
            }
            if (Connecting) Connecting->gameObject()->SetActive(false);
            if (TryAgainButton) {
                TryAgainButton->interactable = true;
                TryAgainButton->transform().localScale = TryAgainButton->transform().localScale * 1.2f;
            }
            connected = true;
            co_return;
        }
        if (Connecting) Connecting->text = texts[i % 3];
        co_await Engine::Wait::Seconds(0.5f);
    }
}

void NoInternet::InitSDK() {
    SDK::InitInternetDependent();
    Close();
}

void NoInternet::Close() {
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    // A second close before the object is gone must not destroy it again.
    if (!gameObject()->IsPendingDestroy()) GetScene()->Destroy(gameObject());
}

void NoInternet::OnDestroy() { pulse.Kill(); }

bool NoInternet::RunAction(const std::string& name) {
    if (name == "InitSDK") InitSDK();
    else if (name == "Close") Close();
    else return false;
    return true;
}

BRAWLICK_REGISTER_COMPONENT(NoInternet, "NoInternet");

}  // namespace Code::UI
