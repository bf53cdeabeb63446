/*
 * Lets the player pick a blood colour from five toggles and passes it to the blood pools. Init
 * subscribes to the toggles, then switches on the stored choice, so a restored colour and a
 * clicked one both go through SetBloodColor. Toggles, stored preference and palette are tied
 * together by an index from 1 to 5.
 */
#include "Code/UI/Popup/BloodColorSettings.h"

#include "Code/Data/Catalog.h"
#include "Code/Pooling/BloodDecalsPool.h"
#include "Code/Pooling/BloodFountainPool.h"
#include "Code/Pooling/BloodPool.h"
#include "Code/Pooling/BloodSprayPool.h"
#include "Code/Prefs.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void BloodColorSettings::VisitFields(Engine::FieldVisitor& v) {
    v("CanvasGroup", CanvasGroup);
    v("RedToggle", RedToggle);
    v("YellowToggle", YellowToggle);
    v("GreenToggle", GreenToggle);
    v("BlueToggle", BlueToggle);
    v("WhiteToggle", WhiteToggle);
    v("Color", Color);
}

// Prefers the colors member, then the shared catalog, then defaults. The defaults are static
// because a reference is returned.
const Colors& BloodColorSettings::Palette() const {
    static const Colors fallback{};
    if (colors) return *colors;
    const Catalog* c = Catalog::Shared();
    return c ? c->Colors : fallback;
}

// For an index outside 1 to 5 it returns false and leaves out untouched.
bool BloodColorSettings::ColorOf(int index, Engine::Color& out) const {
    const Colors& p = Palette();
    switch (index) {
        case 1: out = p.Red; return true;
        case 2: out = p.YellowBody; return true;
        case 3: out = p.Green; return true;
        case 4: out = p.Blue; return true;
        case 5: out = p.White; return true;
        default: return false;
    }
}

void BloodColorSettings::Init(Engine::SubscriptionBag& subs, bool enabled) {
    if (CanvasGroup) {
        CanvasGroup->interactable = enabled;
        CanvasGroup->alpha = enabled ? 1.f : 0.5f;
    }
    const Engine::Ref<Engine::Toggle>* toggles[5] = {&RedToggle, &YellowToggle, &GreenToggle, &BlueToggle,
                                                     &WhiteToggle};
    for (int k = 1; k <= 5; ++k) {
        Engine::Toggle* t = toggles[k - 1]->Get();
        if (!t) continue;
        // A toggle going off also reports a change, so the handler acts on the one going on. It
        // captures this, so subs must not outlive the component.
        subs.Add(t->onValueChanged.Subscribe([this, k](const bool& on) {
            Engine::Color c;
            if (on && ColorOf(k, c)) SetBloodColor(k, c);
        }));
    }
    const int stored = Prefs::BloodColor();
    if (stored < 1 || stored > 5) return;
    Engine::Toggle* t = toggles[stored - 1]->Get();
    if (!t) return;
    // The chooser may still be inactive (its toggles not yet in their group): clear the others
    // by hand so exactly the stored one is on when it first shows.
    for (int k = 1; k <= 5; ++k)
        if (Engine::Toggle* other = toggles[k - 1]->Get(); other && other != t) other->SetIsOnWithoutNotify(false);
    if (t->IsOn()) {
        // Already on as authored: switching it on again would publish nothing.
        Engine::Color c;
        if (ColorOf(stored, c)) SetBloodColor(stored, c);
    } else {
        // Publishes the change, and the handler subscribed above applies the colour; the
        // subscriptions must therefore come first.
        t->SetIsOn(true);
    }
}

void BloodColorSettings::SetBloodColor(int index, Engine::Color color) {
    Color = color;
    Prefs::SetBloodColor(index);
    if (auto* p = BloodPool::Instance()) p->SetColor(color);
    if (auto* p = BloodSprayPool::Instance()) p->SetColor(color);
    if (auto* p = BloodFountainPool::Instance()) p->SetColor(color);
    if (auto* p = BloodDecalsPool::Instance()) p->SetColor(color);
    // Silent while the chooser is hidden, so restoring the colour then makes no click.
    if (gameObject()->ActiveInHierarchy())
        if (auto* sound = SoundPlayer::Instance()) sound->Play(sound->ClickClip());
}

void BloodColorSettings::Available(bool enabled) {
    if (!CanvasGroup) return;
    CanvasGroup->interactable = enabled;
    // Ends a fade still running from an earlier call, so two do not pull the alpha in opposite
    // directions.
    Engine::Tweens::Kill(CanvasGroup.Get());
    Engine::Tweens::Fade(*CanvasGroup, enabled ? 1.f : 0.5f, 0.2f).SetUpdate(true);
}

BRAWLICK_REGISTER_COMPONENT(BloodColorSettings, "BloodColorSettings");

}  // namespace Code::UI
