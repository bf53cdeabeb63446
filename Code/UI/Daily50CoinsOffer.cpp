#include "Code/UI/Daily50CoinsOffer.h"

#include "Code/Extensions/TimeText.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Texts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/DateTime.h"
#include "engine/storage/KeyValueStore.h"

namespace Code::UI {

void Daily50CoinsOffer::VisitFields(Engine::FieldVisitor& v) {
    v("TimerText", TimerText);
    v("Button", Button);
    v("ButtonText", ButtonText);
}

int64_t Daily50CoinsOffer::SecondsToWait() {
    const std::string stored = Prefs::Daily50CoinsLastTime();
    if (stored.empty()) return 0;
    const auto taken = Engine::DateTime::ParseLocal(stored);
    if (!taken) {
        // Unreadable text must not lock the offer for good; it counts as never taken.
        Engine::Log::Warning("Daily50CoinsOffer: 'daily_50_coins_last_time' holds no local time: '" + stored + "'");
        return 0;
    }
    const double elapsed = Engine::DateTime::SecondsBetween(*taken, Engine::DateTime::UtcNow());
    if (elapsed >= static_cast<double>(SecondsInDay)) return 0;
    // Whole seconds elapsed, cut towards zero (a clock set back gives a negative elapsed time).
    return SecondsInDay - static_cast<int64_t>(elapsed);
}

std::string Daily50CoinsOffer::FormatCountdown(int64_t t) { return HoursMinutesSeconds(t); }

void Daily50CoinsOffer::OnEnable() { Refresh(); }

void Daily50CoinsOffer::OnDisable() {
    StopRoutine(countdown);
    countdown = {};
}

void Daily50CoinsOffer::Refresh() {
    const int64_t wait = SecondsToWait();
    if (wait > 0) StartCountdown(wait);
    else SetTakeable();
}

void Daily50CoinsOffer::SetTakeable() {
    if (Button) Button->interactable = true;
    if (ButtonText) ButtonText->text = Texts::Get("coins.daily_take");
    if (TimerText) TimerText->text = Texts::Get("coins.daily_ready");
}

void Daily50CoinsOffer::Get50Coins() {
    if (!CanTake() || SecondsToWait() > 0) return;  // one take per day, however fast the taps
    // The time goes in first: the coins' write then carries both to the disk together, so a
    // crash cannot leave the coins paid and the offer open again.
    Prefs::SetDaily50CoinsLastTime(Engine::DateTime::FormatLocal(Engine::DateTime::UtcNow()));
    if (save) save->AddCoins(Coins, true);
    else (void)Engine::KeyValueStore::Shared().Save();
    SDK::GetDaily50CoinsEvent();
    Engine::Log::Info("daily coins taken: +" + std::to_string(Coins));
    StartCountdown(SecondsInDay);
}

void Daily50CoinsOffer::StartCountdown(int64_t seconds) {
    StopRoutine(countdown);
    if (Button) Button->interactable = false;
    if (ButtonText) ButtonText->text = Texts::Get("coins.daily_wait");
    countdown = StartRoutine(Countdown(seconds));
}

Engine::Routine Daily50CoinsOffer::Countdown(int64_t t) {
    for (;;) {
        if (t <= 0) {
            SetTakeable();
            countdown = {};
            co_return;
        }
        --t;
        if (TimerText) TimerText->text = FormatCountdown(t);
        co_await Engine::Wait::Seconds(1.0f);
    }
}

bool Daily50CoinsOffer::RunAction(const std::string& name) {
    if (!HandlesAction(name)) return false;
    Get50Coins();
    return true;
}

BRAWLICK_REGISTER_COMPONENT(Daily50CoinsOffer, "Daily50CoinsOffer");

}  // namespace Code::UI
