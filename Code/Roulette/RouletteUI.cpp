/*
 * Switches the wheel screen between waiting, spinning and result states. Init and the ShowFinish
 * methods end up in CheckTimer, which either enables the spin button or starts the Timer routine
 * that counts down once a second. SpinMode hides the controls and stamps the time, and a
 * ShowFinish method must follow it to bring them back through FinishMode. The stored time and
 * timerRoutine tie these steps together.
 */
#include "Code/Roulette/RouletteUI.h"

#include "Code/Data/Item.h"
#include "Code/Extensions/TimeText.h"
#include "Code/Roulette/Roulette.h"
#include "Code/Saving.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/DateTime.h"
#include "engine/storage/KeyValueStore.h"

namespace Code {

namespace {
constexpr double kDay = 24.0 * 3600.0;

void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void ShowText(const Engine::Ref<Engine::Text>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}
}  // namespace

void RouletteUI::VisitFields(Engine::FieldVisitor& v) {
    v("Wheel", Wheel);
    v("FinishPopup", FinishPopup);
    v("SpinButton", SpinButton);
    v("RewardSpinButton", RewardSpinButton);
    v("CloseButton", CloseButton);
    v("Gradient", Gradient);
    v("Coins", Coins);
    v("CoinsText", CoinsText);
    v("TimerText", TimerText);
}

// Subtracts the time since the stored spin from 86400 seconds: a spin one hour ago leaves 82800,
// one 25 hours ago gives -3600.
double RouletteUI::RemainingSeconds() {
    auto& store = Engine::KeyValueStore::Shared();
    if (!store.HasKey(timer_key)) return 0;
    const std::string text = store.GetString(timer_key);
    const auto stored = Engine::DateTime::ParseRoundTrip(text);
    if (!stored) {
        // An unreadable entry must not lock the wheel for good: it counts as no spin.
        Engine::Log::Warning(std::string("RouletteUI: '") + timer_key + "' holds no round-trip time: '" + text + "'");
        return 0;
    }
    return kDay - Engine::DateTime::SecondsBetween(*stored, Engine::DateTime::UtcNow());
}

std::string RouletteUI::FormatRemaining(int64_t seconds) { return HoursMinutesSeconds(seconds); }

// The pointer is kept for ShowFinishCoins, so the record has to outlive its use here. A null one
// leaves the coin label alone.
void RouletteUI::Init(Saving* save) {
    this->save = save;
    if (CoinsText && save) CoinsText->text = std::to_string(save->Skulls);
    CheckTimer();
}

void RouletteUI::CheckTimer() {
    // A countdown may still be running from an earlier call; stopping it first keeps a second
    // routine from writing the same label.
    StopTimer();
    if (RemainingSeconds() <= 0) {
        ShowText(TimerText, false);
        HideRewardSpinButton();
        if (SpinButton) SpinButton->interactable = true;
        return;
    }
    if (SpinButton) SpinButton->interactable = false;
    timerRoutine = StartRoutine(Timer());
}

Engine::Routine RouletteUI::Timer() {
    for (;;) {
        // Worked out afresh from UTC on each pass, so the one-second wait sets only how often the
        // label refreshes and adds no drift.
        const double remaining = RemainingSeconds();
        if (remaining <= 0) {
            ShowText(TimerText, false);
            if (SpinButton) SpinButton->interactable = true;
            // Clears the handle before the routine ends, so IsTimerRunning turns false.
            timerRoutine = {};
            co_return;
        }
        if (TimerText) TimerText->text = FormatRemaining(static_cast<int64_t>(remaining));
        co_await Engine::Wait::Seconds(1.0f);
    }
}

void RouletteUI::StopTimer() {
    StopRoutine(timerRoutine);
    timerRoutine = {};
}

// Undoes FinishMode's layout: with the reward button gone, the spin button returns from x = 250 to
// 0.
void RouletteUI::HideRewardSpinButton() {
    Show(RewardSpinButton, false);
    ShowText(TimerText, false);
    if (SpinButton)
        if (auto* r = SpinButton->gameObject()->GetComponent<Engine::RectTransform>()) r->anchoredPosition.x = 0;
}

void RouletteUI::SpinMode() {
    Show(Coins, false);
    Show(CloseButton, false);
    if (SpinButton) SpinButton->gameObject()->SetActive(false);
    Show(RewardSpinButton, false);
    Show(Gradient, false);
    StopTimer();
    auto& store = Engine::KeyValueStore::Shared();
    // Stamped when the spin begins, so leaving in mid-spin still starts the 24 hours.
    store.SetString(timer_key, Engine::DateTime::FormatRoundTrip(Engine::DateTime::UtcNow()));
    (void)store.Save();
}

void RouletteUI::FinishMode() {
    Show(Coins, true);
    Show(CloseButton, true);
    if (SpinButton) {
        SpinButton->gameObject()->SetActive(true);
        if (auto* r = SpinButton->gameObject()->GetComponent<Engine::RectTransform>())
            r->anchoredPosition.x = SpinButtonFinishX;
    }
    Show(RewardSpinButton, true);
    Show(Gradient, true);
    ShowText(TimerText, true);
    if (FinishPopup) FinishPopup->gameObject()->SetActive(true);
    // Has to come last: if a free spin is due, CheckTimer hides the reward button and timer shown
    // above and moves the spin button back.
    CheckTimer();
}

void RouletteUI::ShowFinishCoins(int32_t coins) {
    FinishMode();
    if (FinishPopup) FinishPopup->ShowCoin(coins);
    // Reads the balance at this moment, so a prize shows in the label only if it was credited
    // before this call.
    if (CoinsText && save) CoinsText->text = std::to_string(save->Skulls);
}

void RouletteUI::ShowFinishSkin(const Item& skin) {
    FinishMode();
    if (FinishPopup) FinishPopup->ShowSkin(skin);
}

void RouletteUI::ShowFinishWeapon(const Item& weapon) {
    FinishMode();
    if (FinishPopup) FinishPopup->ShowWeapon(weapon);
}

void RouletteUI::ShowFinishSpin() {
    FinishMode();
    if (FinishPopup) FinishPopup->ShowSpin();
    // The next visit starts with a free spin; the timer on screen runs on until the scene goes.
    auto& store = Engine::KeyValueStore::Shared();
    // Deleted after FinishMode, whose CheckTimer reads the stamp; without one it would hide the
    // reward button at once.
    store.DeleteKey(timer_key);
    (void)store.Save();
}

bool RouletteUI::HandlesAction(const std::string& name) const { return Wheel && Wheel->HandlesAction(name); }

bool RouletteUI::RunAction(const std::string& name) { return Wheel && Wheel->RunAction(name); }

BRAWLICK_REGISTER_COMPONENT(RouletteUI, "RouletteUI");

}  // namespace Code
