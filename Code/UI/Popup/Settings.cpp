/*
 * Connects each switch to two copies of its setting: the stored preference and the running value
 * in Statics, from which the switch also takes its first state. Init has to run before the
 * switches have any effect, and a flag turns later calls into no-ops so that handlers are not
 * added twice. Activate can be called for each showing, as it only sets which buttons are visible.
 */
#include "Code/UI/Popup/Settings.h"

#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void Settings::VisitFields(Engine::FieldVisitor& v) {
    v("AgainButton", AgainButton);
    v("ContinueButton", ContinueButton);
    v("CloseButton", CloseButton);
    v("ResetSaveButton", ResetSaveButton);
    v("QuitButton", QuitButton);
    v("SoundToggle", SoundToggle);
    v("ShakingToggle", ShakingToggle);
    v("CrossesToggle", CrossesToggle);
    v("BloodToggle", BloodToggle);
    v("DecalsToggle", DecalsToggle);
    v("BloodColorSettings", BloodColorSettings);
}

void Settings::OnDestroy() { subs.Dispose(); }

void Settings::Init() {
    if (inited) return;
    inited = true;
    // Applied here directly because setting up a switch publishes nothing, so the sound handler
    // below would not run until the first press.
    if (auto* sound = SoundPlayer::Instance()) sound->EnableSound(Statics::IsSoundEnabled);

    // Skips a switch the layout lacks. The handler parameter is generic because each lambda has
    // its own type.
    auto bind = [this](Engine::Ref<ToggleSwitch>& sw, bool value, auto onSwitch) {
        if (!sw) return;
        sw->Init(value);
        subs.Add(sw->ObserveSwitch().Subscribe(onSwitch));
    };
    bind(SoundToggle, Statics::IsSoundEnabled, [](const bool& on) {
        Prefs::SetIsSoundEnabled(on);
        Statics::IsSoundEnabled = on;
        if (auto* sound = SoundPlayer::Instance()) sound->EnableSound(on);
    });
    bind(ShakingToggle, Statics::IsShakingEnabled, [](const bool& on) {
        Prefs::SetIsShakingEnabled(on);
        Statics::IsShakingEnabled = on;
    });
    bind(CrossesToggle, Statics::IsCrossesEnabled, [](const bool& on) {
        Prefs::SetIsCrossesEnabled(on);
        Statics::IsCrossesEnabled = on;
    });
    // The blood handler holds a checked reference instead of a bare this, so it does nothing once
    // the popup is gone.
    Engine::Ref<Settings> self = this;
    bind(BloodToggle, Statics::IsBloodEnabled, [self](const bool& on) {
        Prefs::SetIsBloodEnabled(on);
        Statics::IsBloodEnabled = on;
        if (self && self->BloodColorSettings) self->BloodColorSettings->Available(on);
    });
    // The chooser puts its subscriptions into this popup's bag, so they end together with those of
    // the switches.
    if (BloodColorSettings) BloodColorSettings->Init(subs, Statics::IsBloodEnabled);
    bind(DecalsToggle, Statics::IsDecalsEnabled, [](const bool& on) {
        Prefs::SetIsDecalsEnabled(on);
        Statics::IsDecalsEnabled = on;
    });
}

void Settings::Activate(bool isPlayMode) {
    gameObject()->SetActive(true);
    if (AgainButton) AgainButton->SetActive(isPlayMode);
    if (ContinueButton) ContinueButton->SetActive(isPlayMode);
    if (CloseButton) CloseButton->SetActive(!isPlayMode);
    // Only ever switched on here; outside editor mode the button keeps its authored state.
    if (SDK::IsEditorMode && ResetSaveButton) ResetSaveButton->SetActive(true);
    if (QuitButton) QuitButton->SetActive(!SDK::IsMobile());
}

BRAWLICK_REGISTER_COMPONENT(Settings, "Settings");

}  // namespace Code::UI
