/*
 * Runs one level from set-up to the load of the next scene. Start picks the input source,
 * initialises the fighters and binds the menu actions. Play then listens for deaths, and these
 * lead to Finish, which stores the result that the later skin and next-level actions read.
 * Subscriptions lie in two groups: subs is emptied when play begins and again when it ends, while
 * lifeSubs is kept until the object is destroyed.
 */
#include "Code/Game.h"

#include <cmath>

#include "Code/Env/WeaponIgnorable.h"
#include "Code/Extensions/Delay.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Input/InputBase.h"
#include "Code/LocalStorage.h"
#include "Code/Misc/CameraHolder.h"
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
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/ClosestPoint.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Game::VisitFields(Engine::FieldVisitor& v) {
    GameBase::VisitFields(v);
    v("InputDesktop", InputDesktopSource);
    v("InputMobile", InputMobileSource);
    v("BotCanDistanceGrab", BotCanDistanceGrab);
    v("EnableKeysTutor", EnableKeysTutor);
    v("EnableGrabTutor", EnableGrabTutor);
    v("DontShowWeaponShop", DontShowWeaponShop);
}

void Game::Start() {
    save = &LocalStorage::GetSave(catalog().Skins);
    SDK::Init();
    Statics::Init();
    Statics::ResetMatchData();
    // Input choice: the phone build uses the touch controls; the other source goes.
    if (SDK::IsMobile() && InputMobileSource) {
        if (InputDesktopSource) GetScene()->Destroy(InputDesktopSource->gameObject());
        input = InputMobileSource;
    } else {
        if (InputMobileSource) GetScene()->Destroy(InputMobileSource->gameObject());
        input = InputDesktopSource;
    }
    // The swap comes before the fighters' Init below, so they are handed the replacement and not
    // the source it replaces.
    if (InputAutoplay::Enabled && input) input = InputAutoplay::Replace(input.Get());
    if (!input) {
        Engine::Log::Error("Game: the level has no input source");
        return;
    }
    // Up to level 5 any input starts the fight, so the input object must be active already. On
    // later levels it stays off until Play turns it on.
    if (save->UserLevel <= 5) {
        input->gameObject()->SetActive(true);
        subs.Add(input->AnySubject.SubscribeFirst([this](const Engine::Empty&) { Play(); }));
        input->Init(save->UserLevel);
        // The first key is what starts these fights, so their key hints show before it.
        if (EnableKeysTutor) input->ActivateKeysTutor();
    } else {
        input->gameObject()->SetActive(false);
    }
    grabbedWeaponIgnorable = GetScene()->FindAll<WeaponIgnorable>();
    std::vector<Stickman*> fighters = GetScene()->FindAll<Stickman>();
    for (Stickman* s : fighters) s->Init(input.Get(), grabbedWeaponIgnorable, false);
    CollectPistons();
    for (Stickman* s : fighters) KeepArmsOffPistons(s);
    bots.clear();
    for (Stickman* s : fighters) {
        // The first player fighter found is kept; further ones are not used as the player.
        if (s->IsPlayer() && !player) player = s;
        if (s->IsBot()) bots.push_back(s);
    }
    if (!player || bots.empty()) {
        Engine::Log::Error("Game: a level needs exactly one player and at least one bot (scene " +
                           std::to_string(SceneIndex()) + ")");
        return;
    }
    if (auto* autoplay = dynamic_cast<InputAutoplay*>(input.Get())) autoplay->SetFighter(player.Get());
    CheckBoss();
    subs.Add(save->SelectSkinSubject.Subscribe([this](const int32_t& id) { ChangeSkin(id); }));
    subs.Add(save->SelectWeaponSubject.Subscribe([this](const int32_t& id) { EquipWeapon(id); }));
    if (UI) {
        UI::FlowActions actions;
        FillFlowActions(actions);
        // The menu actions hold a reference that empties when this object is destroyed, so a late
        // button press does nothing instead of calling into a dead level.
        Engine::Ref<Game> self = this;
        auto bind = [self](void (Game::*op)()) {
            return [self, op] {
                if (Game* g = self.Get()) (g->*op)();
            };
        };
        actions.Play = bind(&Game::Play);
        actions.NextOrRestart = bind(&Game::NextOrRestart);
        actions.RestartWithEvent = bind(&Game::RestartWithEvent);
        actions.SkinByCoins = bind(&Game::SkinByCoins);
        actions.SkinByReward = bind(&Game::SkinByReward);
        actions.SkipLevel_Reward = bind(&Game::SkipLevel_Reward);
        actions.SkipLevel_Reward_Finish = bind(&Game::SkipLevel_Reward_Finish);
        actions.PreviousLevel = bind(&Game::PreviousLevel);
        UI->SetFlowActions(std::move(actions));
        UI->Init(save, &catalog().Skins, input.Get(), DontShowWeaponShop);
    }
    // Must come before the scans below start: CheckWeapons ends for good if it finds the weapon
    // list empty on its first step.
    UpdateWeapons();
    for (Stickman* s : fighters) {
        if (s->IsPlayer() || (s->IsBot() && BotCanDistanceGrab)) StartCheckWeapons(s);
    }
    // The swap precedes ApplyPalette, which looks at the current player's ID to decide whether the
    // chosen colour applies.
    if (Prefs::SelectedSkin() > 0) ChangeSkin(Prefs::SelectedSkin());
    ApplyPalette();
    // The weapon-buy tip, once per installation.
    if (save->NoBoughtWeapons() && save->Skulls >= 100 && save->UserLevel > 8 && !DontShowWeaponShop &&
        !Prefs::IsWeaponBuyTutorShowed() && UI) {
        UI->ShowWeaponBuyingTutor();
        Prefs::SetIsWeaponBuyTutorShowed(true);
    }
    // The built-in player presses the play control itself.
    if (InputAutoplay::Enabled) subs.Add(Delay::For(0.5f, [this] { Play(); }));
    quitSubscription = Engine::Runtime::Instance().Quitting().Subscribe([this] { OnQuit(); });
}

void Game::OnDestroy() {
    // The quit callback captures this object as a raw pointer, so it has to be dropped before the
    // object goes.
    quitSubscription.Dispose();
    lifeSubs.Dispose();
    GameBase::OnDestroy();
}

void Game::OnQuit() {
    if (IsPlaying()) SDK::LevelFinishEvent(GetResult(FinishType::game_closed));
}

// Returns a fresh list without destroyed bots. The raw pointers are for immediate use; dead bots
// whose objects still exist are included, so callers check IsDead themselves.
std::vector<Stickman*> Game::Bots() const {
    std::vector<Stickman*> live;
    live.reserve(bots.size());
    for (const Engine::Ref<Stickman>& b : bots)
        if (Stickman* s = b.Get()) live.push_back(s);
    return live;
}

// Only the first bot in the list can make this a boss fight.
void Game::CheckBoss() {
    Stickman* first = bots.empty() ? nullptr : bots.front().Get();
    if (!first || !first->IsBoss) return;
    boss = first;
    if (UI) {
        if (StatWidget* w = UI->InitBoss(first->Name)) first->HealthWidget = w;
        if (UI->CameraHolder) UI->CameraHolder->BossFightMode(first, player.Get());
    }
}

void Game::Play() {
    if (IsPlaying() || IsFinished() || !player || !input) return;
    // Set before anything else because Finish, which may be called further down, returns at once
    // unless a fight is running.
    SetPlaying(true);
    ++Statics::LevelsWithoutSkinButtonFlex;
    input->gameObject()->SetActive(true);
    PlaySubject.Publish();
    // This drops what Start subscribed, including the skin and weapon selections, so a choice made
    // there reaches the fighter only before the fight. The death subscriptions below go into the
    // emptied group.
    subs.Clear();
    if (UI) UI->PlayMode();
    levelStartTime = Engine::Time::GameTime();
    SDK::LevelStartEvent(save->UserLevel);
    // Someone may have died before play began, when nobody was listening for it. Such deaths are
    // settled from the fighters' state here, the player's first, so a level where both sides are
    // already dead is lost.
    if (player->IsDead()) {
        Finish(false);
        return;
    }
    bool allDead = true;
    for (Stickman* b : Bots()) allDead &= b->IsDead();
    if (allDead) {
        Finish(true);
        return;
    }
    subs.Add(player->DeathSubject.SubscribeFirst([this](const Engine::Empty&) { Finish(false); }));
    player->WakeUp();
    for (Stickman* b : Bots()) {
        if (b->IsDead()) continue;
        subs.Add(b->DeathSubject.SubscribeFirst([this, b](const Engine::Empty&) { OnBotDead(b); }));
        b->WakeUp();
    }
    InitTutor();
    // Kept in lifeSubs so that restarting still works after Finish has cleared subs.
    lifeSubs.Add(input->RestartSubject.SubscribeFirst([this](const Engine::Empty&) { Restart(); }));
}

void Game::InitTutor() {
    if (EnableKeysTutor) input->ActivateKeysTutor();
    if (EnableGrabTutor) {
        // Start calls Init only up to level 5, so a later level with the grab tutorial gets it
        // here.
        input->Init(save->UserLevel);
        input->ActivateGrabTutor();
        lifeSubs.Add(input->GrabSubject.Subscribe([this] {
            if (player) player->ShowGrabCircles(true);
        }));
        lifeSubs.Add(input->UngrabSubject.Subscribe([this] {
            if (player) player->ShowGrabCircles(false);
        }));
    }
}

void Game::OnBotDead(Stickman* bot) {
    const bool skin55 = player && player->ID == 55;
    // A player with ID 55 earns a fifth more: 60 instead of 50 for a plain bot, 240 instead of 200
    // for a boss.
    const int coins = bot->IsBoss ? (skin55 ? 240 : 200) : (skin55 ? 60 : 50);
    save->AddCoins(coins, false);
    // The bot that just died is in this list too, so it must already report itself dead when its
    // event arrives, or the win would not be seen.
    for (Stickman* b : Bots())
        if (!b->IsDead()) return;
    Finish(true);
}

void Game::Finish(bool success) {
    // The first outcome stands: if the last bot and the player die in close succession, the second
    // call ends here.
    if (!IsPlaying()) return;
    SetPlaying(false);
    SetFinished(true);
    // Taken now rather than after the delay, so the health and time shown are those of the
    // deciding moment.
    result = GetResult(success ? FinishType::win : FinishType::lose);
    Engine::Log::Info(std::string("level ") + std::to_string(result.Level) + (success ? " won" : " lost") + " in " +
                      std::to_string(result.Time) + " s");
    if (player) player->CantBeDamaged();
    if (UI) UI->ShowFinishMessage(success);
    if (input) input->DeactivateTips();
    // The order matters: the delay is stored in the same group, so clearing after adding it would
    // drop the popup and the finish event along with the death subscriptions.
    subs.Clear();
    subs.Add(Delay::For(3.f, [this] {
        if (input) input->DeactivateKeysTutor();
        if (UI) UI->ShowFinishPopup(result);
        SDK::LevelFinishEvent(result);
    }));
}

int Game::StarsFor(float health) {
    const int h = static_cast<int>(health);  // truncated, as the record has it
    // Whole division by 300, held within 1 to 3: health 899.9 becomes 899 and gives 2 stars, 120
    // gives 0 and is raised to 1, 1500 gives 5 and is cut to 3.
    return std::clamp(h / 300, 1, 3);
}

int Game::RoundHalfToEven(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

LevelResult Game::GetResult(FinishType finishType) const {
    LevelResult r;
    r.Level = save ? save->UserLevel : 0;
    r.IsSuccess = finishType == FinishType::win;
    // A result that is not a win carries -1 stars.
    r.Stars = r.IsSuccess && player ? StarsFor(player->Health()) : -1;
    r.HealthRatio = player ? player->HealthRatio() : 0;
    r.Time = RoundHalfToEven(Engine::Time::GameTime() - levelStartTime);
    r.FinishType = finishType;
    // Only a fight that was won or lost makes an offer; quitting, restarting or skipping leaves
    // -1.
    r.SkinOffer = (finishType == FinishType::win || finishType == FinishType::lose) ? GetSkinOffer() : -1;
    return r;
}

int Game::GetSkinOffer() const {
    if (!save || save->UserLevel <= 5) return -1;
    const Skins& skins = catalog().Skins;
    if (save->BoughtSkinsCount() >= skins.Count()) return -1;
    // The preferred kind follows a cycle of six levels. Level 6 gives k = 4, legendary first;
    // level 7 gives 5, other first; 8 and 9 give 0 and 1, legendary; 10 and 11 give 2 and 3,
    // other; level 12 starts again at 4. The added 6 keeps k from being negative.
    const int k = ((save->UserLevel - 2) % 6 + 6) % 6;
    const bool legendaryFirst = k == 0 || k == 1 || k == 4;
    auto legendary = [&]() -> const SkinEntry* {
        return save->HasLegendaryToBuy(skins) ? save->GetNotBoughtLegendarySkin(skins) : nullptr;
    };
    auto other = [&]() -> const SkinEntry* {
        return save->HasOtherToBuy(skins) ? save->GetNotBoughtOtherSkin(skins) : nullptr;
    };
    const SkinEntry* pick = legendaryFirst ? legendary() : other();
    // When the preferred kind has nothing left to buy, the other kind is offered instead.
    if (!pick) pick = legendaryFirst ? other() : legendary();
    return pick ? pick->ID : -1;
}

void Game::NextOrRestart() {
    if (result.IsSuccess) NextLevel();
    else Restart();
}

void Game::SkinByCoins() {
    const SkinEntry* skin = catalog().Skins.Find(result.SkinOffer);
    // The debit is the last test, so coins are taken only when the offered skin exists.
    if (!skin || !save->TryDebitCoins(skin->Price)) return;
    save->OnGetSkin(*skin, UnlockType::coins, false, true);
    NextOrRestart();
}

void Game::SkinByReward() {
    const SkinEntry* skin = catalog().Skins.Find(result.SkinOffer);
    if (!skin) return;
    // The reward callback can run after this level is gone, so it holds a checked reference and
    // the skin's id, and looks the entry up again instead of keeping a pointer.
    Engine::Ref<Game> self = this;
    const int id = skin->ID;
    SDK::ShowReward(AdPlacement::reward_get_skin, [self, id] {
        if (!self) return;
        const SkinEntry* s = self->catalog().Skins.Find(id);
        if (!s) return;
        self->rewardShowed = true;
        self->save->OnGetSkin(*s, UnlockType::reward, false, true);
        self->NextOrRestart();
    });
}

void Game::RestartWithEvent() {
    if (IsPlaying()) SDK::LevelFinishEvent(GetResult(FinishType::restart));
    Restart();
}

void Game::SkipAdvance() {
    // Level names the scene and wraps, so after the level equal to Statics::_120 comes 1.
    // UserLevel counts the player's progress and keeps growing.
    save->Level = save->Level % Statics::_120 + 1;
    save->UserLevel += 1;
    LocalStorage::Save();
    LoadScene(save->Level);
}

void Game::SkipLevel_Reward() {
    Engine::Ref<Game> self = this;
    SDK::ShowReward(AdPlacement::reward_skip_level_gameplay, [self] {
        if (!self) return;
        // Reported before SkipAdvance, which raises UserLevel; afterwards the event would carry
        // the wrong level.
        if (self->IsPlaying()) SDK::LevelFinishEvent(self->GetResult(FinishType::skip));
        self->SkipAdvance();
    });
}

// Sends no finish event of its own, unlike SkipLevel_Reward, because Finish schedules one for a
// fight that was decided.
void Game::SkipLevel_Reward_Finish() {
    Engine::Ref<Game> self = this;
    SDK::ShowReward(AdPlacement::reward_skip_level_finish, [self] {
        if (self) self->SkipAdvance();
    });
}

void Game::PreviousLevel() {
    // Stops at level 1. Both counters get the same number, so a UserLevel that had run on past a
    // wrap drops back to the scene number.
    const int n = std::max(save->Level - 1, 1);
    save->Level = n;
    save->UserLevel = n;
    LoadScene(n);
}

void Game::ApplyEnemyHealthFactor() {
    const float f = Prefs::EnemyHealthFactor();
    for (Stickman* b : Bots()) b->MultiplyHealth(f);
}

void Game::EquipWeapon(int id) {
    if (input) input->NullParentGrabTip();
    // The two previous-weapon references are passed along here; ChangeSkin reads them to arm the
    // replacement fighter.
    EquipCatalogWeapon(id, player.Get(), prevWeapon1, prevWeapon2);
}

void Game::ChangeSkin(int id) {
    const SkinEntry* skin = catalog().Skins.Find(id);
    Stickman* old = player.Get();
    if (!skin || !old) return;
    Engine::GameObject* go = Engine::Templates::Instantiate(skin->Template, old->transform().Position(),
                                                            old->transform().Rotation(), old->transform().Parent());
    Stickman* fresh = go ? go->GetComponent<Stickman>() : nullptr;
    // The old fighter is untouched up to here, so a template that fails to load or has no fighter
    // on it leaves the player as before.
    if (!fresh) return;
    go->transform.localScale = old->transform().localScale;
    // These level settings are copied before Init runs, so the new fighter starts with them and
    // not with its template's values.
    fresh->FixLegsOnStart = old->FixLegsOnStart;
    fresh->InitHealth = old->InitHealth;
    fresh->GrabOnStart = old->GrabOnStart;
    if (fresh->GrabOnStart) {
        // A fighter that grabs at the start must have its arms turned as the old one's were, or
        // its hands would be elsewhere. The sync then brings physics up to the new pose before
        // Init.
        for (auto [a, b] : {std::pair{fresh->Arm1(), old->Arm1()}, std::pair{fresh->Arm2(), old->Arm2()}})
            if (a && b && a->transform().Parent() && b->transform().Parent())
                a->transform().Parent()->SetRotation(b->transform().Parent()->Rotation());
        Engine::Physics2D::SyncTransforms();
    }
    // The old fighter lets go before it is destroyed, so its weapons can be handed to the new one
    // below.
    old->Ungrab();
    GetScene()->Destroy(old->gameObject());
    player = fresh;
    fresh->Init(input.Get(), grabbedWeaponIgnorable, false);
    // The built-in player steers the fighter it was given: hand it the new one.
    if (auto* autoplay = dynamic_cast<InputAutoplay*>(input.Get())) autoplay->SetFighter(fresh);
    KeepArmsOffPistons(fresh);
    if (Weapon* w1 = prevWeapon1.Get()) {
        if (w1->IsDual && prevWeapon2) fresh->EquipDualWeapon(w1, prevWeapon2.Get());
        else fresh->EquipWeapon(w1);
    }
    if (IsBossFight() && UI && UI->CameraHolder) UI->CameraHolder->SetPlayer(fresh);
    // The old fighter's scan ends by itself once its reference is empty, so the new one needs its
    // own.
    StartCheckWeapons(fresh);
}

void Game::ApplyPalette() {
    // Without a chosen background the outline is on; otherwise ColorizeBackground decides it.
    const bool outline = Prefs::IsBackgroundColorChosen() ? ColorizeBackground() : true;
    const Colors& colors = catalog().Colors;
    auto paint = [&](Stickman* s, int index) {
        if (auto* skin = s ? s->GetComponent<SkinColor>() : nullptr)
            skin->Colorize(colors.StickmanColor(index), outline);
    };
    // A skin keeps its own colours; the chosen colour dresses the default fighter.
    if (Prefs::IsPlayerColorChosen() && player && player->ID == 0) paint(player.Get(), Prefs::PlayerColor());
    if (Prefs::IsBotColorChosen())
        for (Stickman* b : Bots())
            if (!b->IsBoss) paint(b, Prefs::BotColor());
}

void Game::StartCheckWeapons(Stickman* man) { man->StartRoutine(CheckWeapons(man)); }

bool Game::IsCanBeGrabbed(Weapon* w, Stickman* man) const {
    if (!w || w->IsGrabbed() || w->IsStuck() || !w->Rigidbody) return false;
    // Reach is measured from each hand's grip point: a forearm's own origin is its elbow, which
    // on a standing fighter is too high above the floor for any weapon lying there.
    for (Grabbing* hand : {man->Grabbing1(), man->Grabbing2()}) {
        if (!hand) continue;
        const Engine::Vec2 a = hand->Position();
        // A cheap test on the weapon's position, within 2 units, comes before the costlier
        // closest-point query. A weapon 1.5 units away passes (2.25 < 4), and if its nearest point
        // is 0.8 from the hand it can be grabbed (0.64 < 0.7).
        if ((w->Position() - a).SqrMagnitude() >= 4.0f) continue;
        const Engine::Vec2 closest = Engine::ClosestPoint(*w->Rigidbody, a);
        if ((a - closest).SqrMagnitude() < 0.7f) return true;
    }
    return false;
}

// The fighter is taken as a reference, not a pointer, because it may be destroyed while the
// routine waits; each round checks it again.
Engine::Routine Game::CheckWeapons(Engine::Ref<Stickman> man) {
    if (weapons.empty() || !man) co_return;
    const bool isBot = man->IsBot();
    const float period = isBot ? 1.0f : 0.1f;
    for (;;) {
        if (!man || man->IsDead()) co_return;
        // A bot goes on with about one pass in five, so at one pass a second it looks for a weapon
        // roughly every five seconds. The player's scan runs each tenth of a second without this
        // chance.
        const bool pass = !isBot || Engine::Random::Value() >= 0.8f;
        if (pass && man->CanGrab() && input) {
            Weapon* found = nullptr;
            // The first weapon in list order that is within reach is taken, not the nearest.
            for (auto& ref : weapons)
                if (IsCanBeGrabbed(ref.Get(), man.Get())) {
                    found = ref.Get();
                    break;
                }
            // A squared speed of 16 means 4 units per second: a weapon flying that fast or faster
            // is not offered.
            if (!found || found->SqrVelocity() >= 16 || found->CantDistanceGrab) {
                input->ClearWeaponCanBeGrabbed();
            } else if (isBot && !found->IsComposit && !found->IsHammer()) {
                man->TryDistanceGrab(found);
            } else {
                input->SetWeaponCanBeGrabbed(found);
            }
        }
        co_await Engine::Wait::Seconds(period);
    }
}

BRAWLICK_REGISTER_COMPONENT(Game, "Game");

}  // namespace Code
