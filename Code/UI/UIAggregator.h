#pragma once
// The one entry point through which the scene controllers drive the screen of a level or a
// two-player round: the HUD (coin counter, level label, boss bar, settings / pause and skip
// buttons), the main menu shown before play, the popup layer and the windows spawned from
// WindowTemplates. It decides no game flow: it shows, hides, animates, and hands button presses
// to the controller's FlowActions or to analytics.
//
// Shops and service windows are optional: every reference may be absent (or a template name
// empty) and each call on a missing one is skipped.
#include <functional>
#include <string>
#include <vector>

#include "Code/Data/LevelResult.h"
#include "Code/Misc/CameraHolder.h"
#include "Code/UI/ButtonAction.h"
#include "Code/UI/ButtonWithIcons.h"
#include "Code/UI/ButtonWithPrompt.h"
#include "Code/UI/FlowActions.h"
#include "Code/UI/MenuButtons.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/StatWidget.h"
#include "Code/UI/WindowTemplates.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code {
class Saving;
class Skins;
class InputBase;
}  // namespace Code

namespace Code::UI {

class UIAggregator : public Engine::Component, public ActionTarget {
public:
    // Coin counter colours: normal and the not-enough-coins flash.
    static constexpr Engine::Color SkullsNormal{0.9f, 0.9f, 0.9f, 1};
    static constexpr Engine::Color SkullsFlash{1, 0.3f, 0.3f, 1};

    Engine::Ref<ButtonWithIcons> SettingButton;
    Engine::Ref<ButtonWithPrompt> SkipLevelButton;
    Engine::Ref<Engine::GameObject> PrevLevelButton;
    Engine::Ref<Engine::Text> SkullsText;
    Engine::Ref<Engine::Text> LevelText;
    Engine::Ref<StatWidget> BossHealthWidget;
    Engine::Ref<Engine::GameObject> RightButtons;
    Engine::Ref<Code::UI::MenuButtons> MenuButtons;
    std::vector<Engine::Ref<Engine::GameObject>> MenuObjects;
    Engine::Ref<Engine::GameObject> WeaponShop;  // carries an IWeaponStrip
    Engine::Ref<Code::UI::PopupAggregator> PopupAggregator;
    Engine::Ref<Engine::RectTransform> WindowsHolder;
    Engine::Ref<Engine::RectTransform> OffersHolder;
    Engine::Ref<Code::UI::WindowTemplates> WindowTemplates;
    Engine::Ref<Code::CameraHolder> CameraHolder;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    // Pages the link buttons open (build settings; empty ones are logged, nothing opens).
    std::string StorePageUrl;
    std::string PrivacyPolicyUrl;
    std::string TermsOfUseUrl;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // The controller's operations the buttons call.
    void SetFlowActions(FlowActions actions) { flow = std::move(actions); }
    const FlowActions& Flow() const { return flow; }

    // Called by the scene controllers.
    void Init(Saving* save, const Skins* skins, InputBase* input, bool dontShowWeaponShop);
    void Init_PvP(Saving* save);
    void SetPvPScore(int p1, int p2);
    StatWidget* InitBoss(const std::string& name);
    void PlayMode();
    void ShowFinishMessage(bool success);
    void ShowFinishMessage_PvP(bool isPlayer1Win);
    void ShowFinishPopup(const LevelResult& result);
    void ShowMatchResultPopup(int p1, int p2);
    void ShowSettings(bool isPlayMode);
    void HidePopup();
    void ShowRateUs(std::function<void()> onClose);
    void ShowWeaponBuyingTutor();
    void ShowErrorWindow(const std::string& error);
    void BadInternetConnectionError();
    void ShowNoInternetWindow();
    void ShowPrevLevelButton();
    // The settings popup's quit button: the save and the preferences written, then the game ends.
    static void SaveAndQuit();
    // The menu's unlock message naming `level` (the scene flow's locked-mode answer).
    void ShowLockMessage(int level);

    // Bound to buttons.
    void ShowSkinShop();
    void ShowCoinsWindow();
    void OpenStorePage();
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void ButtonEvent_SkinShop();
    void ButtonEvent_1PlayerMode();
    void ButtonEvent_2PlayersMode();
    void ButtonEvent_Roulette();
    void ButtonEvent_Reward100Coins();
    void ButtonEvent_RewardSkip();

    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;
    // The names handled here besides the FlowActions ones.
    static const std::vector<std::string>& OwnActions();

    // The texts the HUD writes (exposed for tests and the preview tool).
    static std::string LevelLabel(int userLevel);
    static std::string PvPScoreText(int p1, int p2);
    static std::string PvPWinText(bool isPlayer1Win);
    static std::string FinishMessage(bool success);

    bool IsPlayMode() const { return playMode; }
    bool IsPopupShown() const { return PopupAggregator && PopupAggregator->IsShown(); }
    bool IsSettingsShown() const { return PopupAggregator && PopupAggregator->IsSettingsShown(); }
    bool IsPvP() const { return pvp; }
    Engine::GameObject* SpawnedSkinShop() const { return skinShop.Get(); }
    Engine::GameObject* SpawnedCoinsWindow() const { return coinsWindow.Get(); }

private:
    void InitCounter();
    // Writes the level label from `wording`, and again from it after a change of language.
    void SetLevelText(std::function<std::string()> wording);
    void FollowLanguage();
    void FlashSkulls();
    void PunchLevelText();
    // Copies a window template under `parent` (the aggregator's own object when null); null,
    // with one info line, when the template is not set or fails.
    Engine::GameObject* Spawn(const Engine::TemplateRef& ref, Engine::Transform* parent, const char* what);
    Engine::Transform* Holder(const Engine::Ref<Engine::RectTransform>& holder);
    void Destroy(Engine::GameObject* go);
    void OpenUrl(const std::string& url, const char* what);

    FlowActions flow;
    Engine::SubscriptionBag subs;
    std::function<std::string()> levelWording;
    Saving* save = nullptr;
    const Skins* skins = nullptr;
    Engine::Ref<InputBase> input;
    Engine::Ref<Engine::GameObject> skinShop;
    Engine::Ref<Engine::GameObject> coinsWindow;
    Engine::Tween fadeTween;
    bool playMode = false;
    bool pvp = false;
};

}  // namespace Code::UI
