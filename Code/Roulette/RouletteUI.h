#pragma once
// The wheel screen's buttons, coin display and the 24-hour timer of the free spin. The last
// spin's UTC time lives under "roulette_time" in the key-value store (round-trip text); every
// spin, free or for an ad, restarts the 24 hours. The main menu reads the same key.
#include <cstdint>

#include "Code/Roulette/RouletteFinish.h"
#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code {

class Item;
class Roulette;
class Saving;

// Its buttons' actions (spin, spin for an ad, back to the game, again) go to the wheel.
class RouletteUI : public Engine::Component, public UI::ActionTarget {
public:
    static constexpr const char* timer_key = "roulette_time";
    static constexpr float SpinButtonFinishX = 250.0f;

    Engine::Ref<Roulette> Wheel;
    Engine::Ref<UI::RouletteFinish> FinishPopup;
    Engine::Ref<Engine::Button> SpinButton;
    Engine::Ref<Engine::GameObject> RewardSpinButton;
    Engine::Ref<Engine::GameObject> CloseButton;
    Engine::Ref<Engine::GameObject> Gradient;
    Engine::Ref<Engine::GameObject> Coins;  // coin display shown after a spin
    Engine::Ref<Engine::Text> CoinsText;
    Engine::Ref<Engine::Text> TimerText;

    void VisitFields(Engine::FieldVisitor& v) override;

    void Init(Saving* save);
    void HideRewardSpinButton();
    void SpinMode();
    void ShowFinishCoins(int32_t coins);
    void ShowFinishSkin(const Item& skin);
    void ShowFinishWeapon(const Item& weapon);
    void ShowFinishSpin();

    // Seconds until the next free spin: 0 or less when one is available (no stored spin, or
    // 24 hours have passed). A stored time in the future (clock set back) makes the wait longer.
    static double RemainingSeconds();
    // "hh:mm:ss" of whole seconds; hours count past 24 so a longer wait still reads right.
    static std::string FormatRemaining(int64_t seconds);
    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

    bool IsTimerRunning() const { return !timerRoutine.IsEmpty(); }

private:
    void CheckTimer();
    void FinishMode();
    void StopTimer();
    Engine::Routine Timer();

    Saving* save = nullptr;
    Engine::RoutineHandle timerRoutine;
};

}  // namespace Code
