#pragma once
// The controller of one single-player level: sets the level up, waits for the play control (or
// the first input in the first five levels), pays coins per bot, ends the level won or lost and
// offers the finish popup's operations.
#include <vector>

#include "Code/Data/LevelResult.h"
#include "Code/GameBase.h"
#include "engine/flow/Routine.h"

namespace Code {

class InputBase;
class InputDesktop;
class InputMobile;
class Stickman;

class Game : public GameBase {
public:
    Engine::Ref<InputBase> InputDesktopSource;  // authored as "InputDesktop"
    Engine::Ref<InputBase> InputMobileSource;   // authored as "InputMobile"
    bool BotCanDistanceGrab = false;
    bool EnableKeysTutor = false;
    bool EnableGrabTutor = false;
    bool DontShowWeaponShop = false;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void RestartWithEvent();
    void NextOrRestart();
    void SkinByCoins();
    void SkinByReward();
    void SkipLevel_Reward();
    void SkipLevel_Reward_Finish();
    void PreviousLevel();
    void ApplyEnemyHealthFactor();

    Stickman* Player() const { return player.Get(); }
    InputBase* Input() const { return input.Get(); }
    // The level's bots that still exist (a bot's object can be destroyed under the controller).
    std::vector<Stickman*> Bots() const;
    Stickman* Boss() const { return boss.Get(); }
    const LevelResult& Result() const { return result; }
    bool IsBossFight() const { return static_cast<bool>(boss); }

    // Result record of the running fight (also used for restart, skip and closing).
    LevelResult GetResult(FinishType finishType) const;
    int GetSkinOffer() const;
    static int StarsFor(float health);
    static int RoundHalfToEven(double seconds);

protected:
    // The palette's chosen colours: the default player fighter, the bots (not a boss) and the
    // background; colours never chosen keep the level's authored look.
    void ApplyPalette() override;

private:
    void CheckBoss();
    void EquipWeapon(int id);
    void ChangeSkin(int id);
    void InitTutor();
    void OnBotDead(Stickman* bot);
    void Finish(bool success);
    void SkipAdvance();
    void OnQuit();
    Engine::Routine CheckWeapons(Engine::Ref<Stickman> man);
    void StartCheckWeapons(Stickman* man);
    bool IsCanBeGrabbed(Weapon* weapon, Stickman* man) const;

    LevelResult result;
    Engine::Ref<Weapon> prevWeapon1, prevWeapon2;
    std::vector<Engine::Ref<Stickman>> bots;
    Engine::Ref<Stickman> boss;
    Engine::Ref<Stickman> player;
    Engine::Ref<InputBase> input;
    double levelStartTime = 0;
    Engine::Subscription quitSubscription;
    // Subscriptions held for the controller's whole life (the fight's own, in `subs`, end at the
    // finish).
    Engine::SubscriptionBag lifeSubs;
};

}  // namespace Code
