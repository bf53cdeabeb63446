/*
 * Sets up the main menu for the player's level and runs its message panel. Init picks one of three
 * layouts: hidden, small, or full with red dots. The dots depend on flags and the spin time kept
 * in the key-value store. Showing and hiding the message share one tween handle, so a new message
 * can cancel either phase.
 */
#include "Code/UI/MenuButtons.h"

#include "Code/Prefs.h"
#include "Code/Roulette/RouletteUI.h"
#include "Code/Texts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void MenuButtons::VisitFields(Engine::FieldVisitor& v) {
    v("PlayButton", PlayButton);
    v("RouletteButton", RouletteButton);
    v("SkinsButton", SkinsButton);
    v("CoinsButton", CoinsButton);
    v("PvPButton", PvPButton);
    v("MessageRect", MessageRect);
    v("MessageText", MessageText);
    v("Unicorn", Unicorn);
}

void MenuButtons::Init(int level) {
    if (level <= 1) {
        gameObject()->SetActive(false);
        return;
    }
    auto lock = [](const Engine::Ref<MenuButton>& b) {
        if (b) b->Lock();
    };
    if (level <= 5) {
        // Multiplies the current scale, so Init must run once per object: a second call would
        // shrink the menu to 0.64. Level 5 still gets this layout, but with only the two-player
        // button locked.
        transform().localScale = transform().localScale * 0.8f;
        if (PlayButton) PlayButton->SetActive(false);
        if (Unicorn) Unicorn->SetActive(false);
        // Drawn locked exactly while their gates refuse them (the shops and the wheel open at 5).
        if (level < 5) {
            lock(RouletteButton);
            lock(SkinsButton);
            lock(CoinsButton);
        }
        lock(PvPButton);
        return;
    }
    if (!Prefs::IsSkinShopOpenedFirstTime() && SkinsButton) SkinsButton->ShowRedDot();
    if (!IsCoinsWindowOpenedFirstTime() && CoinsButton) CoinsButton->ShowRedDot();
    if (RouletteIsReady() && RouletteButton) RouletteButton->ShowRedDot();
    // The two-player mode opens at level 10.
    if (level < 10) lock(PvPButton);
}

std::string MenuButtons::MessageFor(int level) { return Texts::Get("menu.unlock", level); }

void MenuButtons::ShowMessage(int level) {
    // Also cancels a hide still waiting out its delay, which would otherwise pull the new message
    // down early.
    messageTween.Kill();
    if (MessageText) MessageText->text = MessageFor(level);
    if (!MessageRect) return;
    Engine::Ref<MenuButtons> self = this;
    messageTween = Engine::Tweens::AnchorPosY(*MessageRect, MessageShownY, 0.3f);
    messageTween.OnComplete([self] {
        if (self) self->HideMessage();
    });
}

void MenuButtons::HideMessage() {
    if (!MessageRect) return;
    messageTween = Engine::Tweens::AnchorPosY(*MessageRect, MessageHiddenY, 0.3f).SetDelay(3);
}

double MenuButtons::GetRemainingTime() { return RouletteUI::RemainingSeconds(); }

bool MenuButtons::RouletteIsReady() {
    // With no stored spin the wheel is ready at once; otherwise zero or negative seconds count as
    // ready.
    if (!Engine::KeyValueStore::Shared().HasKey(timer_key)) return true;
    return GetRemainingTime() <= 0;
}

bool MenuButtons::IsCoinsWindowOpenedFirstTime() {
    // A missing key reads as 0, so a new player sees the coins dot.
    return Engine::KeyValueStore::Shared().GetInt(CoinsWindowOpenedKey, 0) == 1;
}

void MenuButtons::SetIsCoinsWindowOpenedFirstTime(bool value) {
    Engine::KeyValueStore::Shared().SetInt(CoinsWindowOpenedKey, value ? 1 : 0);
}

BRAWLICK_REGISTER_COMPONENT(MenuButtons, "MenuButtons");

}  // namespace Code::UI
