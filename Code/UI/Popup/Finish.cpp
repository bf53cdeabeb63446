/*
 * Fills the popup in one call, LevelResult or MatchResult, and leaves the star colouring to a
 * timed routine. LevelResult settles the skin offer first, then the health line and the success or
 * failure look, and starts Colorize last. Colorize checks the offer again after its first wait, so
 * it copes with a panel removed in between. Colours and skins come from the catalogs set on the
 * popup, or else from the shared one.
 */
#include "Code/UI/Popup/Finish.h"

#include <cmath>

#include "Code/Data/Catalog.h"
#include "Code/Data/Skins.h"
#include "Code/SDK.h"
#include "Code/Texts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void Finish::VisitFields(Engine::FieldVisitor& v) {
    v("Crown", Crown);
    v("Title", Title);
    v("Health", Health);
    v("Stars", Stars);
    v("SkipButton", SkipButton);
    v("NextButton", NextButton);
    v("NextButtonImage", NextButtonImage);
    v("SkinOffer", SkinOffer);
    v("Panel", Panel);
    v("CompactHeight", CompactHeight);
}

// The fallback is static so that the returned reference stays valid when there is neither a set
// palette nor a shared catalog.
const Colors& Finish::Palette() const {
    static const Colors fallback{};
    if (colors) return *colors;
    const Catalog* c = Catalog::Shared();
    return c ? c->Colors : fallback;
}

// Null when no catalog is available, so the caller must check before looking up a skin.
const Skins* Finish::SkinCatalog() const {
    if (skins) return skins;
    const Catalog* c = Catalog::Shared();
    return c ? &c->Skins : nullptr;
}

// A NaN or infinite ratio shows 0, because converting it to an integer would be undefined. A ratio
// of 1.2 shows 120.
std::string Finish::HealthText(float healthRatio) {
    // nearbyint rounds half to even under the default rounding mode: 37.5 -> 38, 12.5 -> 12.
    const double percent = std::isfinite(healthRatio) ? std::nearbyint(double(healthRatio) * 100.0) : 0.0;
    return Texts::Get("finish.health", static_cast<long long>(percent));
}

void Finish::RemoveSkinOffer() {
    // A missing offer, or one already marked for destruction, ends here, so a repeated call
    // neither destroys it twice nor resizes the card again.
    if (!HasSkinOffer()) return;
    GetScene()->Destroy(SkinOffer->gameObject());
    if (Panel && CompactHeight > 0) Panel->SetSize({Panel->Width(), CompactHeight});
}

void Finish::SlideCrown() {
    // Only the target is given: the crown travels from wherever the layout puts it to anchored x
    // 0.
    if (Crown) Engine::Tweens::AnchorPosX(*Crown, 0, 1.3f).SetEase(Engine::Ease::OutElastic);
}

void Finish::LevelResult(const Code::LevelResult& result) {
    const Colors& palette = Palette();
    // Levels 1 to 5 drop the offer even when the result carries one.
    if (result.Level < 6) {
        RemoveSkinOffer();
        if (NextButtonImage) NextButtonImage->color = palette.AccentGreen;
        // Multiplies the current scale rather than setting it, so an authored 0.8 becomes 1.04.
        transform().localScale = transform().localScale * 1.3f;
    } else if (!result.HasSkinOffer()) {
        RemoveSkinOffer();
    } else {
        const Skins* catalog = SkinCatalog();
        const SkinEntry* skin = catalog ? catalog->Find(result.SkinOffer) : nullptr;
        // Covers both a missing catalog and an unknown skin id; the rest of the popup is still
        // filled in.
        if (!skin) {
            Engine::Log::Warning("Finish: offered skin " + std::to_string(result.SkinOffer) + " is not in the catalog");
            RemoveSkinOffer();
        } else if (SkinOffer) {
            SkinOffer->Init(*skin, &palette);
        }
    }
    if (Health) Health->text = HealthText(result.HealthRatio);
    // Success leaves the title and buttons as authored; only failure swaps them.
    if (result.IsSuccess) {
        if (Health) Health->color = palette.Yellow;
        SlideCrown();
    } else {
        if (Title) Title->SetTextKey("level.failed");
        if (Crown) Crown->gameObject()->SetActive(false);
        if (NextButton) NextButton->SetActive(false);
        if (SkipButton) SkipButton->SetActive(true);
    }
    StartRoutine(Colorize(result.Stars));
}

void Finish::MatchResult(int p1, int p2) {
    if (Health) Health->text = std::to_string(p1) + "  " + std::to_string(p2);
    SlideCrown();
}

Engine::Routine Finish::Colorize(int count) {
    co_await Engine::Wait::Seconds(0.2f);
    if (HasSkinOffer()) SkinOffer->Punch();
    // Taken by value, so the routine holds no reference to a palette across its waits.
    const Engine::Color yellow = Palette().Yellow;
    // Bounded by both numbers: a count of 5 with three stars colours three, and 0 colours none.
    for (int i = 0; i < count && i < int(Stars.size()); ++i) {
        if (Engine::Graphic* star = Stars[i].Get()) {
            star->color = yellow;
            // Completes a punch still running, so the next one starts from the star's resting
            // scale.
            Engine::Tweens::Kill(&star->transform(), true);
            Engine::Tweens::PunchScale(star->transform(), {0.3f, 0.3f, 0}, 0.2f, 10, 1);
        }
        // Outside the null check, so an empty slot still takes its turn. Three stars light up
        // about 0.2, 0.3 and 0.4 s after the start.
        co_await Engine::Wait::Seconds(0.1f);
    }
}

void Finish::ButtonEvent_Skip() { SDK::FinishScreenEvent(FinishButton::button_skip); }
void Finish::ButtonEvent_GetHeroCoins() { SDK::FinishScreenEvent(FinishButton::button_get_hero_coins); }
void Finish::ButtonEvent_GetHeroReward() { SDK::FinishScreenEvent(FinishButton::button_get_hero_reward); }

// These names must match the ones RunAction dispatches on.
bool Finish::HandlesAction(const std::string& name) const {
    return name == "ButtonEvent_Skip" || name == "ButtonEvent_GetHeroCoins" || name == "ButtonEvent_GetHeroReward";
}

bool Finish::RunAction(const std::string& name) {
    if (name == "ButtonEvent_Skip") ButtonEvent_Skip();
    else if (name == "ButtonEvent_GetHeroCoins") ButtonEvent_GetHeroCoins();
    else if (name == "ButtonEvent_GetHeroReward") ButtonEvent_GetHeroReward();
    else return false;
    return true;
}

BRAWLICK_REGISTER_COMPONENT(Finish, "Finish");

}  // namespace Code::UI
