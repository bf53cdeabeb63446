// The pause controls of the scene controllers: Esc or a pad's Start toggles the settings popup,
// which is the pause menu during a fight; a window that loses focus pauses a running fight. The
// pad moves between the UI's buttons only while no fight is using it.
#include "Code/GameBase.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PadNavigation.h"

namespace Code {

void GameBase::Update() {
    if (!UI) return;
    using Engine::Input;
    Engine::PadNavigation::SetEnabled(!isPlaying || isFinished || UI->IsPopupShown());
    const bool toggle =
        Input::GetKeyDown(Engine::Key::Escape) || Input::GetPadButtonDown(Input::kAnyPad, Engine::PadButton::Start);
    // Another popup (the finish popup) or a window that stopped time (rate-us, an ad) keeps the
    // screen: the settings open only over a running game.
    const bool canOpen = !UI->IsPopupShown() && Engine::Time::TimeScale() > 0;
    if (toggle) {
        if (UI->IsSettingsShown()) HideSettings();
        else if (canOpen) ShowSettings();
        return;
    }
    if (Input::FocusLost() && isPlaying && !isFinished && canOpen) ShowSettings();
}

}  // namespace Code
