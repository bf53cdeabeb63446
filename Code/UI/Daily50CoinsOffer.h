#pragma once
// Fifty free coins once a day. Taking them stores the local time ("daily_50_coins_last_time")
// and disables the button behind a countdown of the 24 hours left; every time the panel shows,
// its state is worked out afresh from the stored time, so a restart or a reopened window picks
// the countdown up where the clock says it is.
#include <cstdint>
#include <string>

#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Code {
class Saving;
}

namespace Code::UI {

class Daily50CoinsOffer : public Engine::Component, public ActionTarget {
public:
    static constexpr int64_t SecondsInDay = 86400;
    static constexpr int32_t Coins = 50;

    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> ButtonText;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(Saving* save) { this->save = save; }
    void Get50Coins();

    // Seconds left to wait from the stored time; 0 or less when the coins can be taken.
    static int64_t SecondsToWait();
    // "hh:mm:ss", hours not wrapped (a clock set back shows more than 24).
    static std::string FormatCountdown(int64_t seconds);
    bool CanTake() const { return Button && Button->interactable; }

    bool HandlesAction(const std::string& name) const override { return name == "Get50Coins"; }
    bool RunAction(const std::string& name) override;

private:
    void Refresh();
    void SetTakeable();
    void StartCountdown(int64_t seconds);
    Engine::Routine Countdown(int64_t seconds);

    Saving* save = nullptr;
    Engine::RoutineHandle countdown;
};

}  // namespace Code::UI
