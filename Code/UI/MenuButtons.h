#pragma once
// The main menu shown before play: the play button, the prize-wheel, skins, coins and
// two-player buttons with their locks and red dots by the player's level, and the panel that
// slides up from the bottom edge to name the level that unlocks a locked mode.
#include <string>

#include "Code/UI/MenuButton.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class MenuButtons : public Engine::Component {
public:
    static constexpr const char* timer_key = "roulette_time";
    // Anchored Y of the message panel when shown and when hidden below the screen.
    static constexpr float MessageShownY = -17;
    static constexpr float MessageHiddenY = -350;

    Engine::Ref<Engine::GameObject> PlayButton;
    Engine::Ref<MenuButton> RouletteButton;
    Engine::Ref<MenuButton> SkinsButton;
    Engine::Ref<MenuButton> CoinsButton;
    Engine::Ref<MenuButton> PvPButton;
    Engine::Ref<Engine::RectTransform> MessageRect;
    Engine::Ref<Engine::Text> MessageText;
    Engine::Ref<Engine::GameObject> Unicorn;

    void VisitFields(Engine::FieldVisitor& v) override;

    // Locks, dots and scale for the player's level (1 or more).
    void Init(int level);
    // "Complete level N to unlock", slid in for 3 s.
    void ShowMessage(int level);

    // The message for a level, as ShowMessage writes it.
    static std::string MessageFor(int level);
    // The prize wheel can be spun: never spun, or 24 hours since the last spin.
    static bool RouletteIsReady();
    // Seconds until the wheel is ready again: 24 h minus the time since the stored spin; 0 when
    // there is no stored spin (or it cannot be read). May be negative.
    static double GetRemainingTime();
    // Where the coins-window flag is kept (the store's boolean form, 1 or 0).
    static constexpr const char* CoinsWindowOpenedKey = "IsCoinsWindowOpenedFirstTime";
    static bool IsCoinsWindowOpenedFirstTime();
    static void SetIsCoinsWindowOpenedFirstTime(bool value);

private:
    void HideMessage();
    Engine::Tween messageTween;
};

}  // namespace Code::UI
