#pragma once
// Base of the scene controllers (the level and the two-player round): the scene transitions
// (next level, restart, rounds, prize wheel) with their interstitial and rate-us detours, the
// error report shown for error logs, and the hidden developer controls.
#include <string>
#include <vector>

#include "Code/Data/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"

namespace Code {

class Saving;
class Weapon;
class WeaponIgnorable;
class Piston;
class Stickman;
namespace UI {
class UIAggregator;
struct FlowActions;
}  // namespace UI

class GameBase : public Engine::Component {
public:
    Engine::Ref<UI::UIAggregator> UI;
    Engine::EventStream<Engine::Empty> PlaySubject;

    bool IsPlaying() const { return isPlaying; }
    bool IsFinished() const { return isFinished; }

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Transitions (HUD and popup controls).
    void NextLevel();
    void Restart();
    void Restart_PvP();
    void NextPvPRound();
    void Go1PlayerMode();
    void Go2PlayersMode();
    void GoRoulette();
    void AddSkulls_Reward();
    void ShowSettings();
    void HideSettings();
    void Colorize() { ApplyPalette(); }
    void EditorMode();
    void MediationDebugger();
    void ClearSaves();
    void Quit();
    // Esc or a pad's Start opens the settings popup (the pause menu during a fight) and closes it
    // again; a window losing focus pauses a running fight.
    void Update() override;

    // The text of the error report for one log message (exposed for tests).
    static std::string ErrorReportText(const std::string& message, const std::string& stackTrace, int sceneIndex,
                                       const std::string& sceneName);

    // The conditions of the transitions' detours.
    bool CanShowRateUs() const;
    bool CanShowInter() const;

protected:
    virtual void ApplyPalette() {}
    void UpdateWeapons();
    void LoadScene(int index);
    bool ColorizeBackground();
    int SceneIndex() const;
    void SetPlaying(bool v) { isPlaying = v; }
    void SetFinished(bool v) { isFinished = v; }
    // The transitions every controller offers to its HUD's buttons.
    void FillFlowActions(UI::FlowActions& actions);
    // A weapon selection: drops the player's previous copies, then copies catalog weapon `id`
    // into its hands (one per hand for a dual weapon); id 0 or less equips nothing.
    void EquipCatalogWeapon(int id, Stickman* player, Engine::Ref<Weapon>& prev1, Engine::Ref<Weapon>& prev2);
    // Instantiates a weapon template by catalog id; null (logged) when the id is unknown.
    Weapon* SpawnWeapon(int id);

    const Catalog& catalog() const;
    Engine::SubscriptionBag subs;
    Saving* save = nullptr;
    std::vector<Engine::Ref<Weapon>> weapons;
    std::vector<WeaponIgnorable*> grabbedWeaponIgnorable;
    std::vector<Piston*> pistons;
    // Finds every piston of the scene; then each fighter's forearms pass through their blocks.
    void CollectPistons();
    void KeepArmsOffPistons(Stickman* fighter) const;
    bool rewardShowed = false;

private:
    void OnLog(const Engine::LogMessage& m);
    Engine::Subscription logSubscription;
    int editorButtonClickCount = 0;
    int mediationButtonClickCount = 0;
    bool isPlaying = false;
    bool isFinished = false;
    bool reporting = false;
};

}  // namespace Code
