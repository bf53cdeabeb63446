/*
 * Brings the finish or settings popup up on a shared canvas group and takes it down again. The
 * Show... methods prepare their popup and then call Show, which fades the layer in and, for
 * settings, stops time at the end. Hide reverses this: pointers pass at once, the popups are
 * deactivated when the fade-out ends, and time runs again. Both directions share `tween`, so
 * starting one ends the other.
 */
#include "Code/UI/Popup/PopupAggregator.h"

#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void PopupAggregator::VisitFields(Engine::FieldVisitor& v) {
    v("CanvasGroup", CanvasGroup);
    v("Settings", Settings);
    v("Finish", Finish);
}

void PopupAggregator::Init() {
    if (Settings) Settings->Init();
    if (CanvasGroup) {
        CanvasGroup->alpha = 0;
        CanvasGroup->blocksRaycasts = false;
    }
    shown = false;
}

void PopupAggregator::Show(bool stopTime) {
    tween.Kill();
    shown = true;
    if (!CanvasGroup) {
        if (stopTime) SDK::ZeroTimeScale();
        return;
    }
    tween = Engine::Tweens::Fade(*CanvasGroup, 1, ShowDuration);
    // The fade runs on scaled time, so stopping the clock any earlier would freeze it half way.
    if (stopTime) tween.OnComplete([] { SDK::ZeroTimeScale(); });
    CanvasGroup->blocksRaycasts = true;
}

void PopupAggregator::ShowLevelResultPopup(const LevelResult& result) {
    // Without the popup the layer stays down, so an empty panel never blocks pointers.
    if (!Finish) return;
    Finish->gameObject()->SetActive(true);
    Finish->LevelResult(result);
    Show(false);
}

void PopupAggregator::ShowMatchResultPopup(int p1, int p2) {
    if (!Finish) return;
    Finish->gameObject()->SetActive(true);
    Finish->MatchResult(p1, p2);
    Show(false);
}

void PopupAggregator::ShowSettings(bool isPlayMode) {
    if (!Settings) return;
    Settings->Activate(isPlayMode);
    Show(true);
}

void PopupAggregator::Hide() {
    // The settings handlers only set preferences; closing the popup is where they are saved.
    Prefs::Save();
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
    tween.Kill();
    shown = false;
    // The fade can outlast this component, so the callback holds a Ref and checks it rather than
    // using `this`.
    Engine::Ref<PopupAggregator> self = this;
    auto deactivate = [self] {
        if (!self) return;
        if (self->Settings) self->Settings->gameObject()->SetActive(false);
        if (self->Finish) self->Finish->gameObject()->SetActive(false);
    };
    if (CanvasGroup) {
        CanvasGroup->blocksRaycasts = false;
        tween = Engine::Tweens::Fade(*CanvasGroup, 0, HideDuration);
        tween.OnComplete(deactivate);
    } else {
        deactivate();
    }
    // Needed for the fade-out as well: with time still at 0 it would not advance and the popups
    // would stay active.
    SDK::ResetTimeScale();
}

BRAWLICK_REGISTER_COMPONENT(PopupAggregator, "PopupAggregator");

}  // namespace Code::UI
