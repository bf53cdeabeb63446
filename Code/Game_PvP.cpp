/*
 * Runs a two-player round as a chain of subscriptions. Start picks one input source per player,
 * wires the fighters, the UI and the weapon strips, and waits for the first input signal; Play
 * then listens for deaths, and Finish scores and sets a timer that opens the next round or shows
 * the match result. The subs bag holds the listeners of the current phase, so Play and Finish each
 * clear it before adding their own. The playing and finished flags guard the transitions, and the
 * scores live in Statics, outside this object.
 */
#include "Code/Game_PvP.h"

#include <tuple>

#include "Code/Env/WeaponIgnorable.h"
#include "Code/Extensions/Delay.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Input/InputBase.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Skins/SkinColor.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/UI/FlowActions.h"
#include "Code/UI/UIAggregator.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"

namespace Code {

void Game_PvP::VisitFields(Engine::FieldVisitor& v) {
    GameBase::VisitFields(v);
    v("InputDesktop1", InputDesktop1);
    v("InputDesktop2", InputDesktop2);
    v("InputMobile1", InputMobile1);
    v("InputMobile2", InputMobile2);
    v("P1", P1);
    v("P2", P2);
    v("WeaponShop1", WeaponShop1);
    v("WeaponShop2", WeaponShop2);
}

void Game_PvP::Start() {
    SDK::Init();
    save = &LocalStorage::GetSave(catalog().Skins);
    Engine::Scene* s = GetScene();
    // Destroys the whole object of a source that is not used, and accepts an empty reference.
    auto drop = [s](Engine::Ref<InputBase>& r) {
        if (r) s->Destroy(r->gameObject());
    };
    // The mobile pair is taken only when both are set; with one missing, even a mobile device
    // falls back to the desktop pair.
    if (SDK::IsMobile() && InputMobile1 && InputMobile2) {
        drop(InputDesktop1);
        drop(InputDesktop2);
        input1 = InputMobile1;
        input2 = InputMobile2;
    } else {
        drop(InputMobile1);
        drop(InputMobile2);
        input1 = InputDesktop1;
        input2 = InputDesktop2;
    }
    // This runs before the null check below because Replace returns null for a missing device, so
    // a single check covers both kinds of source.
    if (InputAutoplay::Enabled) {
        // Built-in players on both sides; each starts the round on its first step.
        input1 = InputAutoplay::Replace(input1.Get());
        input2 = InputAutoplay::Replace(input2.Get());
    }
    if (!input1 || !input2 || !P1 || !P2) {
        Engine::Log::Error("Game_PvP: an arena needs P1, P2 and an input source for each (scene " +
                           std::to_string(SceneIndex()) + ")");
        return;
    }
    // Whichever source signals first starts the round for both players. The later signal does no
    // harm: Play returns at once when a round is already running.
    for (InputBase* in : {input1.Get(), input2.Get()}) {
        in->gameObject()->SetActive(true);
        subs.Add(in->AnySubject.SubscribeFirst([this](const Engine::Empty&) { Play(); }));
    }
    // One list serves both fighters, so it is looked up once and before either Init.
    grabbedWeaponIgnorable = s->FindAll<WeaponIgnorable>();
    P1->Init(input1.Get(), grabbedWeaponIgnorable, true);
    P2->Init(input2.Get(), grabbedWeaponIgnorable, true);
    CollectPistons();
    KeepArmsOffPistons(P1.Get());
    KeepArmsOffPistons(P2.Get());
    // Only built-in players pass the cast. Giving them an opponent makes them chase the other
    // fighter instead of searching the scene for bots.
    for (auto [in, me, other] :
         {std::tuple{input1.Get(), P1.Get(), P2.Get()}, std::tuple{input2.Get(), P2.Get(), P1.Get()}})
        if (auto* autoplay = dynamic_cast<InputAutoplay*>(in)) {
            autoplay->SetFighter(me);
            autoplay->SetOpponent(other);
        }
    if (UI) {
        UI::FlowActions actions;
        FillFlowActions(actions);
        UI->SetFlowActions(std::move(actions));
        UI->Init_PvP(save);
        UI->SetPvPScore(Statics::ScoreP1, Statics::ScoreP2);
    }
    // Each player keeps the weapon it chose last; the weapon strips re-select through here.
    if (WeaponShop1 && WeaponShop2) {
        InitWeaponShops();
    } else {
        // A stored id of 0 or less, or one the save does not list as bought, equips nothing.
        if (Prefs::SelectedWeaponP1() > 0 && save->IsWeaponBought(Prefs::SelectedWeaponP1()))
            SelectWeaponP1(Prefs::SelectedWeaponP1());
        if (Prefs::SelectedWeaponP2() > 0 && save->IsWeaponBought(Prefs::SelectedWeaponP2()))
            SelectWeaponP2(Prefs::SelectedWeaponP2());
    }
    UpdateWeapons();
    ApplyPalette();
}

void Game_PvP::InitWeaponShops() {
    // Each strip equips and stores its player's pick and marks a weapon owned on the other.
    Engine::Ref<Game_PvP> self = this;
    // The handlers are added before the strips' Init calls below, so a selection published from
    // inside Init would already be heard. Play clears subs, which also cuts the strips off once
    // the round begins.
    subs.Add(WeaponShop1->SelectWeaponSubject.Subscribe([self](const int32_t& id) {
        if (!self) return;
        self->SelectWeaponP1(id);
        if (self->WeaponShop2) self->WeaponShop2->SetBought(id);
    }));
    subs.Add(WeaponShop2->SelectWeaponSubject.Subscribe([self](const int32_t& id) {
        if (!self) return;
        self->SelectWeaponP2(id);
        if (self->WeaponShop1) self->WeaponShop1->SetBought(id);
    }));
    WeaponShop1->Init(save, false, Prefs::SelectedWeaponP1(), true);
    WeaponShop2->Init(save, false, Prefs::SelectedWeaponP2(), true);
}

// The pick is stored first, so it is kept even when EquipWeapon turns it down during a round. Each
// player has its own pair of previous-weapon references, passed by reference, so one player's swap
// leaves the other's weapons alone.
void Game_PvP::SelectWeaponP1(int id) {
    Prefs::SetSelectedWeaponP1(id);
    EquipWeapon(id, P1.Get(), prevP1Weapon1, prevP1Weapon2);
}

void Game_PvP::SelectWeaponP2(int id) {
    Prefs::SetSelectedWeaponP2(id);
    EquipWeapon(id, P2.Get(), prevP2Weapon1, prevP2Weapon2);
}

void Game_PvP::EquipWeapon(int id, Stickman* player, Engine::Ref<Weapon>& prev1, Engine::Ref<Weapon>& prev2) {
    if (IsPlaying()) return;  // the weapon strips only work before the round
    EquipCatalogWeapon(id, player, prev1, prev2);
}

void Game_PvP::Play() {
    if (IsPlaying() || IsFinished()) return;
    SetPlaying(true);
    // A round that would open with a dead fighter is restarted instead. This has to come before
    // the death listeners are added and the fighters are woken.
    if (P1->IsDead() || P2->IsDead()) {
        Restart_PvP();
        return;
    }
    PlaySubject.Publish();
    // Drops the start signals and the weapon strip handlers. The death listeners must be added
    // after this line, or they would be cleared too.
    subs.Clear();
    if (UI) UI->PlayMode();
    subs.Add(P1->DeathSubject.SubscribeFirst([this](const Engine::Empty&) { Finish(false); }));
    subs.Add(P2->DeathSubject.SubscribeFirst([this](const Engine::Empty&) { Finish(true); }));
    // Waking comes last, so a death from here on already has its listener.
    P1->WakeUp();
    P2->WakeUp();
}

void Game_PvP::Finish(bool isP1Win) {
    // If both fighters die in the same step, the first death to be published decides: it lowers
    // the playing flag, and a second call ends here.
    if (!IsPlaying()) return;
    SetPlaying(false);
    SetFinished(true);
    subs.Clear();
    p1Won = isP1Win;
    if (UI) UI->ShowFinishMessage_PvP(isP1Win);
    P1->CantBeDamaged();
    P2->CantBeDamaged();
    // The winner's name stays on the label until the next round, which opens on the new score.
    if (isP1Win) ++Statics::ScoreP1;
    else ++Statics::ScoreP2;
    // The winner's point is already counted when this fires. From 4:3 a win by P1 gives 5:3, so
    // the popup shows and the scores are then reset; from 3:3 it gives 4:3 and the next round
    // opens. The reset must follow the popup, which is handed the scores.
    subs.Add(Delay::For(3.f, [this] {
        if (Statics::ScoreP1 != WinsToMatch && Statics::ScoreP2 != WinsToMatch) {
            NextPvPRound();
            return;
        }
        if (UI) UI->ShowMatchResultPopup(Statics::ScoreP1, Statics::ScoreP2);
        Statics::ResetMatchData();
    }));
}

void Game_PvP::ApplyPalette() {
    // Each fighter wears the colour the match calls it by; the stored player colour is for the
    // one-player levels (one shared colour would leave the two players looking alike).
    const bool outline = ColorizeBackground();
    // Fighters that are not set or have no SkinColor are skipped. The comparison with P1 passes
    // true for the first player and false for the second.
    for (Stickman* p : {P1.Get(), P2.Get()})
        if (p)
            if (auto* skin = p->GetComponent<SkinColor>())
                skin->Colorize(catalog().Colors.PvPColor(p == P1.Get()), outline);
}

BRAWLICK_REGISTER_COMPONENT(Game_PvP, "Game_PvP");

}  // namespace Code
