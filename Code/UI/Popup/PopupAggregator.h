#pragma once
// The popup layer: a full-screen panel that shows one popup at a time, the finish popup or the
// settings popup, fading in and out. While the settings popup is up the game is paused (time
// scale 0 once the fade-in completes); hiding restores normal time at once.
#include "Code/Data/LevelResult.h"
#include "Code/UI/Popup/Finish.h"
#include "Code/UI/Popup/Settings.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Code::UI {

class PopupAggregator : public Engine::Component {
public:
    static constexpr float ShowDuration = 0.2f;
    static constexpr float HideDuration = 0.1f;

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Code::UI::Settings> Settings;
    Engine::Ref<Code::UI::Finish> Finish;

    void VisitFields(Engine::FieldVisitor& v) override;

    // Once per scene: the settings switches; the layer hidden and letting pointers through.
    void Init();
    void ShowLevelResultPopup(const LevelResult& result);
    void ShowMatchResultPopup(int p1, int p2);
    void ShowSettings(bool isPlayMode);
    void Hide();

    // Shown (or fading in) and taking pointers.
    bool IsShown() const { return shown; }
    // The settings popup (the pause menu) is the one shown.
    bool IsSettingsShown() const { return shown && Settings && Settings->gameObject()->ActiveSelf(); }

private:
    void Show(bool stopTime);
    Engine::Tween tween;
    bool shown = false;
};

}  // namespace Code::UI
