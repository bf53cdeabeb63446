#pragma once
// The settings popup, which is also the pause menu during play: switches for sound, screen
// shaking, hit crosses, blood and blood decals, the blood-colour chooser, and the again /
// continue buttons (play) or the close button (menu), and on desktop the quit button. Each switch writes its preference
// and the running game's copy in Statics.
#include "Code/UI/Popup/BloodColorSettings.h"
#include "Code/UI/Popup/ToggleSwitch.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"

namespace Code::UI {

class Settings : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> AgainButton;
    Engine::Ref<Engine::GameObject> ContinueButton;
    Engine::Ref<Engine::GameObject> CloseButton;
    Engine::Ref<Engine::GameObject> ResetSaveButton;
    // Saves and ends the game; desktop only (a phone app is left with the system's controls).
    Engine::Ref<Engine::GameObject> QuitButton;
    Engine::Ref<ToggleSwitch> SoundToggle;
    Engine::Ref<ToggleSwitch> ShakingToggle;
    Engine::Ref<ToggleSwitch> CrossesToggle;
    Engine::Ref<ToggleSwitch> BloodToggle;
    Engine::Ref<ToggleSwitch> DecalsToggle;
    Engine::Ref<Code::UI::BloodColorSettings> BloodColorSettings;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Once per scene: the switches from the running settings, and their handlers.
    void Init();
    // Shows the popup with the buttons of play or menu mode.
    void Activate(bool isPlayMode);

private:
    Engine::SubscriptionBag subs;
    bool inited = false;
};

}  // namespace Code::UI
