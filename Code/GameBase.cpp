/*
 * Runs what the level and two-player controllers share: scene changes, weapon equipping, error
 * reports and the settings popup. Buttons reach the transitions through the callbacks set by
 * FillFlowActions, and each scene change ends in LoadScene, which only schedules the load, so code
 * after it still runs on this controller. Derived classes share the state here: progress is read
 * from save, which may be null, and the weapons list is kept in step with the scene as copies are
 * equipped or dropped. Error logs arrive through a subscription made in Awake and released in
 * OnDestroy.
 */
#include "Code/GameBase.h"

#include <algorithm>
#include <regex>

#include "Code/Data/Colors.h"
#include "Code/Extensions/Delay.h"
#include "Code/LocalStorage.h"
#include "Code/Machinery/Piston.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/UI/FlowActions.h"
#include "Code/UI/UIAggregator.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"

namespace Code {

namespace {
// The search resumes at the erase position, so back-to-back matches all go. The pattern must not
// be empty: find would match it at the same place forever.
void RemoveAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

void GameBase::VisitFields(Engine::FieldVisitor& v) { v("UI", UI); }

void GameBase::Awake() {
    // A catalog that does not load is reported when first read, often before any scene could
    // show it: read it first, then show its problem once the interface is awake, rather than
    // run on as if nothing were wrong.
    const bool catalogLoaded = Catalog::Shared() != nullptr;
    logSubscription = Engine::Log::Messages().Subscribe([this](const Engine::LogMessage& m) { OnLog(m); });
    if (!catalogLoaded)
        subs.Add(Delay::For(1, [this] { OnLog({Engine::LogType::Error, "Catalog: " + Catalog::LoadError(), ""}); }));
}

void GameBase::OnDestroy() {
    // The log handler and the delayed catalog report both capture a raw this, so they have to end
    // before the object does.
    logSubscription.Dispose();
    subs.Dispose();
    PlaySubject.Dispose();
}

// Falls back to an empty catalog that lives as long as the program, so callers can hold the
// reference and look things up without a null check.
const Catalog& GameBase::catalog() const {
    static const Catalog empty;
    const Catalog* c = Catalog::Shared();
    return c ? *c : empty;
}

int GameBase::SceneIndex() const { return GetScene()->BuildIndex(); }

void GameBase::OnLog(const Engine::LogMessage& m) {
    // Warnings and plain messages stop here; the delayed catalog report passes because it is built
    // with type Error.
    if (m.type != Engine::LogType::Error && m.type != Engine::LogType::Exception) return;
    if (reporting || !UI) return;  // a failing report must not report itself
    reporting = true;
    UI->ShowErrorWindow(ErrorReportText(m.text, m.stackTrace, SceneIndex(), GetScene()->Name()));
    reporting = false;
}

std::string GameBase::ErrorReportText(const std::string& message, const std::string& stackTrace, int sceneIndex,
                                      const std::string& sceneName) {
    std::string msg = message, trace = stackTrace;
    // Shortens both texts in place: "Code.Game.Start" becomes "Game.Start".
    for (std::string* s : {&msg, &trace}) {
        RemoveAll(*s, "Code.");
        RemoveAll(*s, "Assets/Code/");
    }
    // Matches from "(at" to the next closing parenthesis, so "Start () (at Game.cs:12)" keeps its
    // "()" and loses the location. Being static, the pattern is compiled once.
    static const std::regex location(R"(\(at[^)]*\))");
    trace = std::regex_replace(trace, location, "");
    std::string text = msg + "\n\n" + trace;
    text += std::string("\nVersion: ") + Engine::Platform::Version() + " " + (Engine::Platform::IsIOS() ? "I" : "A") +
            " " + (SDK::HasInternet() ? "1" : "0");
    // The suffix starts above 120: index 120 has none, 121 gets "_pvp".
    text += "\nScene: " + sceneName + (sceneIndex > 120 ? "_pvp" : "");
    const Catalog* c = Catalog::Shared();
    const SkinEntry* skin = c ? c->Skins.Find(Prefs::SelectedSkin()) : nullptr;
    text += "\nSkin: " + (skin ? skin->ID_Name() : std::to_string(Prefs::SelectedSkin()));
    const int weaponId = Prefs::SelectedWeapon();
    const WeaponEntry* weapon = (c && weaponId > 0) ? c->Weapons.Find(weaponId) : nullptr;
    // Three outcomes: "-" for an id of 0 or less, the catalog name when the entry is found,
    // otherwise the bare number, which also covers a catalog that failed to load.
    text += "\nWeapon: " + (weaponId <= 0 ? std::string("-") : weapon ? weapon->ID_Name() : std::to_string(weaponId));
    return text;
}

void GameBase::FillFlowActions(UI::FlowActions& a) {
    Engine::Ref<GameBase> self = this;
    // Each callback holds a Ref instead of a raw pointer, so a button pressed when the controller
    // is gone does nothing.
    auto bind = [self](void (GameBase::*op)()) {
        return [self, op] {
            if (GameBase* g = self.Get()) (g->*op)();
        };
    };
    a.Restart = bind(&GameBase::Restart);
    // The controller knows whether the fight still runs: settings opened after it ended (the
    // finish message, the popup) are the menu's, without again and continue.
    a.ShowSettings = bind(&GameBase::ShowSettings);
    a.HideSettings = bind(&GameBase::HideSettings);
    a.AddSkulls_Reward = bind(&GameBase::AddSkulls_Reward);
    a.Go2PlayersMode = bind(&GameBase::Go2PlayersMode);
    a.GoRoulette = bind(&GameBase::GoRoulette);
    a.EditorMode = bind(&GameBase::EditorMode);
    a.MediationDebugger = bind(&GameBase::MediationDebugger);
    a.ClearSaves = bind(&GameBase::ClearSaves);
    a.Quit = bind(&GameBase::Quit);
    a.NextPvPRound = bind(&GameBase::NextPvPRound);
    a.Restart_PvP = bind(&GameBase::Restart_PvP);
    a.Go1PlayerMode = bind(&GameBase::Go1PlayerMode);
}

void GameBase::UpdateWeapons() {
    weapons.clear();
    std::vector<Weapon*> found;
    for (Weapon* w : GetScene()->FindAll<Weapon>())
        if (w->IsGrabbable()) found.push_back(w);
    // Highest weapon first; the stable sort leaves weapons at equal height in the order the scene
    // returned them.
    std::stable_sort(found.begin(), found.end(),
                     [](Weapon* a, Weapon* b) { return a->Position().y > b->Position().y; });
    for (Weapon* w : found) weapons.push_back(w);
}

void GameBase::LoadScene(int index) {
    Engine::Tweens::KillAll();
    // Deferred: the caller is this scene's controller, which the load destroys.
    Engine::Runtime::Instance().LoadSceneDeferred(index);
}

bool GameBase::ColorizeBackground() {
    const int index = Prefs::BackgroundColor();
    if (Engine::Camera* cam = Engine::Camera::Main()) cam->backgroundColor = catalog().Colors.BackgroundColor(index);
    // The result depends on the index alone, even without a camera: 0 and 1 give true, 2 and up
    // give false.
    return index < 2;
}

void GameBase::EquipCatalogWeapon(int id, Stickman* player, Engine::Ref<Weapon>& prev1, Engine::Ref<Weapon>& prev2) {
    // The hands are emptied before the old copies are destroyed. This clean-up also runs for id 0
    // or a null player, so a call with id 0 simply disarms.
    if (player) player->Ungrab();
    for (Engine::Ref<Weapon>* prev : {&prev1, &prev2}) {
        if (Weapon* w = prev->Get()) {
            // Taken off the list while the pointer is still valid, so that weapons keeps no entry
            // for a destroyed copy.
            std::erase_if(weapons, [w](const Engine::Ref<Weapon>& r) { return r.Get() == w; });
            GetScene()->Destroy(w->gameObject());
        }
        prev->Reset();
    }
    if (id <= 0 || !player) return;
    Weapon* first = SpawnWeapon(id);
    if (!first) return;
    prev1 = first;
    // If the second copy can't be spawned, control falls through and the first is equipped as a
    // single weapon.
    if (first->IsDual) {
        if (Weapon* second = SpawnWeapon(id)) {
            prev2 = second;
            first->IgnoreCollision(second);
            player->EquipDualWeapon(first, second);
            weapons.push_back(first);
            weapons.push_back(second);
            return;
        }
    }
    player->EquipWeapon(first);
    weapons.push_back(first);
}

Weapon* GameBase::SpawnWeapon(int id) {
    const WeaponEntry* entry = catalog().Weapons.Find(id);
    if (!entry) {
        // Only a warning, so no report window opens; the missing component below logs an error,
        // which OnLog does show.
        Engine::Log::Warning("no weapon with id " + std::to_string(id) + " in the catalog");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Templates::Instantiate(entry->Template, {0, 0});
    Weapon* w = go ? go->GetComponent<Weapon>() : nullptr;
    if (go && !w) Engine::Log::Error("weapon template '" + entry->Template + "' has no Weapon component");
    return w;
}

bool GameBase::CanShowRateUs() const {
    if (!save || !SDK::HasInternet()) return false;
    const int first = Prefs::RateUsFirstLevel();
    // With a first level of 15 this holds at 15, 20, 30 and so on.
    const bool atLevel = save->Level == first || (save->Level >= first && save->Level % 10 == 0);
    return atLevel && !Prefs::RateUsShown() && !Prefs::RateUsRequested();
}

// The comparison is strict: with a first level of 3, UserLevel must be at least 5, as 3 < 5 - 1. A
// null save or a set rewardShowed rules the ad out.
bool GameBase::CanShowInter() const { return save && !rewardShowed && Prefs::InterFirstLevel() < save->UserLevel - 1; }

void GameBase::NextLevel() {
    if (!save) return;
    // Advances before the checks below, which read the updated progress. The wheel comes first,
    // then rate-us, then the plain load, the only path here that asks for an interstitial.
    save->IncreaseLevel();
    if (save->UserLevel > 5 && Prefs::Spins() == 0) {
        GoRoulette();
        return;
    }
    if (CanShowRateUs() && UI) {
        const int level = save->Level;
        Engine::Ref<GameBase> self = this;
        // The load waits for the popup's callback, so the level is captured by value and the
        // controller is checked again when it runs.
        UI->ShowRateUs([self, level] {
            if (self) self->LoadScene(level);
        });
        return;
    }
    LoadScene(save->Level);
    if (CanShowInter()) SDK::ShowInterstitial(AdPlacement::inter_level);
}

void GameBase::Restart() {
    LoadScene(SceneIndex());
    if (CanShowInter()) SDK::ShowInterstitial(AdPlacement::inter_level);
}

void GameBase::Restart_PvP() {
    LoadScene(SceneIndex());
    // Rounds skip CanShowInter, so the first-level threshold doesn't apply to them; only
    // rewardShowed holds the ad back.
    if (!rewardShowed) SDK::ShowInterstitial(AdPlacement::inter_pvp);
}

void GameBase::NextPvPRound() {
    LoadScene(Statics::RandomPvPLevel());
    if (!rewardShowed) SDK::ShowInterstitial(AdPlacement::inter_pvp);
}

void GameBase::Go1PlayerMode() {
    if (save) LoadScene(save->Level);
}

void GameBase::Go2PlayersMode() {
    if (!save) return;
    // UserLevel 9 gets the lock message, 10 enters a round.
    if (save->UserLevel < 10) {
        if (UI) UI->ShowLockMessage(10);
        return;
    }
    NextPvPRound();
}

void GameBase::GoRoulette() {
    if (!save) return;
    if (save->UserLevel < 5) {
        if (UI) UI->ShowLockMessage(5);
        return;
    }
    LoadScene(Statics::RouletteScene);
}

void GameBase::AddSkulls_Reward() {
    Engine::Ref<GameBase> self = this;
    // Coins are added inside the reward callback, and only if the controller and its save still
    // exist by then.
    SDK::ShowReward(AdPlacement::reward_get_100coins, [self] {
        if (self && self->save) self->save->AddCoins(100, false);
    });
}

void GameBase::ShowSettings() {
    if (!UI) return;
    UI->ShowSettings(isPlaying);
    if (isPlaying && !isFinished) Engine::Log::Info("game paused");
}

void GameBase::HideSettings() {
    if (!UI) return;
    // Read before HidePopup, since afterwards the settings no longer count as shown.
    const bool wasPaused = UI->IsSettingsShown() && isPlaying && !isFinished;
    UI->HidePopup();
    if (wasPaused) Engine::Log::Info("game resumed");
}

void GameBase::Quit() { UI::UIAggregator::SaveAndQuit(); }

void GameBase::EditorMode() {
    // The first four clicks only count; the fifth resets the counter and acts. The count belongs
    // to this controller, so a new one starts from zero.
    if (++editorButtonClickCount < 5) return;
    editorButtonClickCount = 0;
    if (save) save->AddCoins(100000, false);
    if (UI) UI->ShowPrevLevelButton();
    if (auto* sp = SoundPlayer::Instance()) sp->PlayCoins();
    SDK::EditorMode();
}

void GameBase::MediationDebugger() {
    if (++mediationButtonClickCount < 5) return;
    mediationButtonClickCount = 0;
    SDK::ShowMediationDebugger();
}

void GameBase::ClearSaves() {
    Engine::KeyValueStore::Shared().DeleteAll();
    // Saving after the deletion writes out the emptied store. Objects already in memory, such as
    // save, aren't reset here; quitting ends their use.
    Engine::KeyValueStore::Shared().Save();
    Engine::Runtime::Instance().Quit();
}

void GameBase::CollectPistons() { pistons = GetScene()->FindAll<Piston>(); }

// Works from the list CollectPistons filled, so that has to run first; with no pistons the call
// changes nothing. The list holds raw pointers, valid only while those pistons exist.
void GameBase::KeepArmsOffPistons(Stickman* fighter) const {
    if (!fighter) return;
    std::vector<Engine::Collider2D*> blocks;
    for (const Piston* p : pistons)
        if (p && p->Collider) blocks.push_back(p->Collider.Get());
    if (!blocks.empty()) fighter->IgnoreCollisionArms(blocks);
}

}  // namespace Code
