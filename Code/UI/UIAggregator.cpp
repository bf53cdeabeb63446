/*
 * Puts on screen what the scene controllers ask for. Init or Init_PvP stores the save and
 * subscribes the counter and the level label; later calls change the label, the popups and the
 * spawned windows. Presses arrive as action names at RunAction, which tries the HUD's own table,
 * then the controller's FlowActions, then a few built-in fallbacks. Subscriptions and delays
 * gather in subs, and the callbacks that touch the HUD check a Ref to it first. The skin shop and
 * coins window are spawned on first use and kept until PlayMode.
 */
#include "Code/UI/UIAggregator.h"

#include "Code/Adaptation/MobileAdaptation.h"
#include "Code/Data/Catalog.h"
#include "Code/Data/Skins.h"
#include "Code/Extensions/Delay.h"
#include "Code/Input/InputBase.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "Code/Texts.h"
#include "Code/UI/ShopInterfaces.h"
#include "Code/UI/Window.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Url.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Code::UI {

// The strings are the keys the members are visited under; a new reference needs its own line here
// before a FieldVisitor can see it.
void UIAggregator::VisitFields(Engine::FieldVisitor& v) {
    v("SettingButton", SettingButton);
    v("SkipLevelButton", SkipLevelButton);
    v("PrevLevelButton", PrevLevelButton);
    v("SkullsText", SkullsText);
    v("LevelText", LevelText);
    v("BossHealthWidget", BossHealthWidget);
    v("RightButtons", RightButtons);
    v("MenuButtons", MenuButtons);
    v("MenuObjects", MenuObjects);
    v("WeaponShop", WeaponShop);
    v("PopupAggregator", PopupAggregator);
    v("WindowsHolder", WindowsHolder);
    v("OffersHolder", OffersHolder);
    v("WindowTemplates", WindowTemplates);
    v("CameraHolder", CameraHolder);
    v("CanvasGroup", CanvasGroup);
    v("StorePageUrl", StorePageUrl);
    v("PrivacyPolicyUrl", PrivacyPolicyUrl);
    v("TermsOfUseUrl", TermsOfUseUrl);
}

// Ends the waits on the save, the language, the delays and the spawned windows together with the
// HUD, and stops the fade that writes to CanvasGroup.
void UIAggregator::OnDestroy() {
    subs.Dispose();
    fadeTween.Kill();
}

// ---- texts ----

std::string UIAggregator::LevelLabel(int userLevel) { return Texts::Get("level.label", userLevel); }

std::string UIAggregator::PvPScoreText(int p1, int p2) {
    return "<color=#67A5FF>" + std::to_string(p1) + "</color> : <color=#E55C5C>" + std::to_string(p2) + "</color>";
}

std::string UIAggregator::PvPWinText(bool isPlayer1Win) {
    return Texts::Get(isPlayer1Win ? "pvp.blue_wins" : "pvp.red_wins");
}

std::string UIAggregator::FinishMessage(bool success) {
    return Texts::Get(success ? "level.complete" : "level.failed");
}

// The wording is stored as a function, not as finished text, so FollowLanguage can run it again in
// the new language. Null empties the label and leaves a later language change nothing to write.
void UIAggregator::SetLevelText(std::function<std::string()> wording) {
    levelWording = std::move(wording);
    if (LevelText) LevelText->text = levelWording ? levelWording() : "";
}

void UIAggregator::FollowLanguage() {
    Engine::Ref<UIAggregator> self = this;
    subs.Add(Texts::LanguageChangedSubject().Subscribe([self](const Language&) {
        if (self && self->LevelText && self->levelWording) self->LevelText->text = self->levelWording();
    }));
}

// ---- set-up ----

void UIAggregator::InitCounter() {
    // Reads the member, so both Init methods store the save before calling this.
    if (!save) return;
    if (SkullsText) SkullsText->text = std::to_string(save->Skulls);
    Engine::Ref<UIAggregator> self = this;
    // CoinsChanged delivers the new total itself; the record is read directly just once, above,
    // for the first display.
    subs.Add(save->CoinsChanged.Subscribe([self](const int32_t& total) {
        if (self && self->SkullsText) self->SkullsText->text = std::to_string(total);
    }));
    subs.Add(save->NotEnoughCoinsSubject.Subscribe([self] {
        if (self) self->FlashSkulls();
    }));
}

void UIAggregator::FlashSkulls() {
    if (!SkullsText) return;
    SkullsText->color = SkullsFlash;
    Engine::Ref<UIAggregator> self = this;
    // Each flash brings its own timer. With flashes at 0 and 0.03 s, the first timer already
    // restores the normal colour at 0.05 s, and the second one at 0.08 s writes the same colour
    // again.
    subs.Add(Delay::For(0.05f, [self] {
        if (self && self->SkullsText) self->SkullsText->color = SkullsNormal;
    }));
}

// Sets up a level's HUD. The camera, weapon strip and popup layer are set up even without a save,
// so the strip may be handed null; the level label, counter, language updates and menu need the
// record and come after the check.
void UIAggregator::Init(Saving* save, const Skins* skins, InputBase* input, bool dontShowWeaponShop) {
    this->save = save;
    this->skins = skins;
    this->input = input;
    pvp = false;
    if (CameraHolder) CameraHolder->Init();
    if (SDK::IsMobile()) Adaptation::MobileAdaptationContainer::Adapt();
    if (IWeaponStrip* strip = FindInterface<IWeaponStrip>(WeaponShop.Get()))
        strip->Init(save, dontShowWeaponShop, Prefs::SelectedWeapon(), false);
    if (PopupAggregator) {
        // The result popup gets its skins before the popup layer's own Init runs. Only the skins
        // are passed on here; the other catalog is null.
        if (PopupAggregator->Finish) PopupAggregator->Finish->SetCatalogs(nullptr, skins);
        PopupAggregator->Init();
    }
    if (!save) {
        Engine::Log::Warning(
            "UIAggregator: Init without a save record; the counter and menu keep their authored state");
        return;
    }
    // Copied by value, so the label keeps the level it was opened with: if the record moves from 7
    // to 8 during play, a language change still writes 7.
    const int userLevel = save->UserLevel;
    SetLevelText([userLevel] { return LevelLabel(userLevel); });
    InitCounter();
    FollowLanguage();
    if (MenuButtons) MenuButtons->Init(save->UserLevel);
}

// A round's HUD gets no weapon strip, menu, skins or input, and the level label stays as it is
// until SetPvPScore writes the score.
void UIAggregator::Init_PvP(Saving* save) {
    this->save = save;
    pvp = true;
    // Arenas are framed for the screen as levels are.
    if (CameraHolder) CameraHolder->Init();
    if (PopupAggregator) PopupAggregator->Init();
    InitCounter();
    FollowLanguage();
}

void UIAggregator::SetPvPScore(int p1, int p2) {
    // Scores of 2 and 1 give a blue 2 and a red 1 with a colon between. The pair is captured, so a
    // language change rewrites the same score.
    SetLevelText([p1, p2] { return PvPScoreText(p1, p2); });
}

// Swaps the level label for the boss bar with the name as its text, and returns the bar for the
// caller to drive. The result is null when no bar is set, so the caller has to check it.
// ShowFinishMessage swaps the two back.
StatWidget* UIAggregator::InitBoss(const std::string& name) {
    if (LevelText) LevelText->gameObject()->SetActive(false);
    if (BossHealthWidget) {
        BossHealthWidget->gameObject()->SetActive(true);
        if (BossHealthWidget->Text) BossHealthWidget->Text->text = name;
    }
    if (CanvasGroup) {
        // An earlier fade is stopped first, so two tweens never write alpha at the same time.
        fadeTween.Kill();
        CanvasGroup->alpha = 0;
        fadeTween = Engine::Tweens::Fade(*CanvasGroup, 1, 2).SetEase(Engine::Ease::InSine).SetUpdate(true);
    }
    return BossHealthWidget.Get();
}

// Turns the menu screen into the play screen for good: the menu objects and any shop opened from
// them are destroyed, not hidden. The flag also decides which form of the settings RunAction opens
// from here on.
void UIAggregator::PlayMode() {
    playMode = true;
    for (auto& o : MenuObjects) Destroy(o.Get());
    MenuObjects.clear();
    if (SettingButton) SettingButton->DOChangeIcon();
    if (SkipLevelButton) SkipLevelButton->MoveIn();
    // The reference is tested here because it is followed to reach its object; the shops below may
    // simply be null, which Destroy accepts.
    if (MenuButtons) Destroy(MenuButtons->gameObject());
    Destroy(skinShop.Get());
    Destroy(coinsWindow.Get());
}

// ---- end of a level or round ----

void UIAggregator::PunchLevelText() {
    if (!LevelText) return;
    Engine::Transform& t = LevelText->transform();
    // A punch still running is ended first, so two tweens do not work on the same scale.
    Engine::Tweens::Kill(&t, true);
    Engine::Tweens::PunchScale(t, {0.6f, 0.6f, 0}, 0.3f, 10, 1);
}

void UIAggregator::ShowFinishMessage(bool success) {
    if (BossHealthWidget) BossHealthWidget->gameObject()->SetActive(false);
    if (!LevelText) return;
    // InitBoss may have switched the label's object off, and text written to it would then stay
    // unseen.
    LevelText->gameObject()->SetActive(true);
    SetLevelText([success] { return FinishMessage(success); });
    PunchLevelText();
}

void UIAggregator::ShowFinishMessage_PvP(bool isPlayer1Win) {
    if (LevelText) {
        LevelText->fontSize = 80;
        SetLevelText([isPlayer1Win] { return PvPWinText(isPlayer1Win); });
        PunchLevelText();
    }
    if (RightButtons) RightButtons->SetActive(false);
}

void UIAggregator::ShowFinishPopup(const LevelResult& result) {
    if (SDK::IsScreenRatioLess16x10()) {
        // The canvas on the CanvasGroup's object is preferred; without one, the search goes up
        // from the HUD's own object.
        Engine::Canvas* canvas = CanvasGroup ? CanvasGroup->GetComponent<Engine::Canvas>() : nullptr;
        if (!canvas) canvas = GetComponentInParent<Engine::Canvas>();
        if (canvas) canvas->matchWidthOrHeight = 0;
    }
    if (PopupAggregator) PopupAggregator->ShowLevelResultPopup(result);
    if (RightButtons) RightButtons->SetActive(false);
    // Drops the wording along with the text, so a language change behind the popup cannot bring
    // the finish message back.
    SetLevelText(nullptr);
}

void UIAggregator::ShowMatchResultPopup(int p1, int p2) {
    if (PopupAggregator) PopupAggregator->ShowMatchResultPopup(p1, p2);
    SetLevelText(nullptr);
}

void UIAggregator::ShowSettings(bool isPlayMode) {
    if (PopupAggregator) PopupAggregator->ShowSettings(isPlayMode);
    else Engine::Log::Info("UIAggregator: no popup layer; settings not shown");
}

void UIAggregator::HidePopup() {
    if (PopupAggregator) PopupAggregator->Hide();
}

// ---- windows ----

Engine::Transform* UIAggregator::Holder(const Engine::Ref<Engine::RectTransform>& holder) {
    return holder ? &holder->transform() : &transform();
}

// `what` only names the window in the log. Since `ref` is a member of WindowTemplates, callers
// must test that reference before they form the argument; the test inside comes too late for them.
Engine::GameObject* UIAggregator::Spawn(const Engine::TemplateRef& ref, Engine::Transform* parent, const char* what) {
    if (!WindowTemplates || ref.Empty()) {
        Engine::Log::Info(std::string("UIAggregator: no ") + what + " template in this build; skipped");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Templates::Instantiate(ref, {0, 0}, 0, parent ? parent : &transform());
    if (!go) return nullptr;
    // UI placement comes from the template's RectTransform; the transform adds nothing.
    go->transform.localPosition = {0, 0, 0};
    go->transform.localRotation = 0;
    return go;
}

// Null and objects already on their way out are ignored, so PlayMode and the tip's end can call it
// without checking first.
void UIAggregator::Destroy(Engine::GameObject* go) {
    if (go && !go->IsPendingDestroy()) GetScene()->Destroy(go);
}

// onClose runs on the window's first close, or at once when no usable window could be spawned, so
// a flow waiting on it is not held up by a missing template.
void UIAggregator::ShowRateUs(std::function<void()> onClose) {
    Engine::GameObject* go =
        WindowTemplates ? Spawn(WindowTemplates->RateUs, Holder(OffersHolder), "rate-us window") : nullptr;
    if (!WindowTemplates) Engine::Log::Info("UIAggregator: no window templates; rate-us skipped");
    Window* window = go ? go->GetComponent<Window>() : nullptr;
    if (!window) {
        if (go) {
            Engine::Log::Info("UIAggregator: the rate-us template has no Window; skipped");
            Destroy(go);
        }
        if (onClose) onClose();  // the flow goes on as if the window had been closed
        return;
    }
    // Only the first close counts: the window can be shown and closed again, but onClose must not
    // run twice.
    subs.Add(window->ObserveClose().SubscribeFirst([onClose](const Engine::Empty&) {
        if (onClose) onClose();
    }));
    // Reached only with a window on screen; the skipped cases above return without touching the
    // time scale.
    SDK::ZeroTimeScale();
}

// Shows the tip and, while it is up, marks the input as teaching and hides the right-hand buttons.
// Both are undone in `end`, so every way of finishing has to go through it.
void UIAggregator::ShowWeaponBuyingTutor() {
    if (!WindowTemplates) {
        Engine::Log::Info("UIAggregator: no window templates; weapon-buying tip skipped");
        return;
    }
    Engine::GameObject* go = Spawn(WindowTemplates->WeaponBuyingTutor, Holder(WindowsHolder), "weapon-buying tip");
    if (!go) return;
    if (input) input->IsShowingTutor = true;
    if (RightButtons) RightButtons->SetActive(false);

    // Ends on whichever comes first: the tip's close or a weapon picked in the strip.
    auto done = std::make_shared<bool>(false);
    // Shared because `end` is built before the subscriptions exist: it holds the list by pointer
    // and finds whatever has been added by the time it runs.
    auto waits = std::make_shared<std::vector<Engine::Subscription>>();
    Engine::Ref<UIAggregator> self = this;
    Engine::Ref<Engine::GameObject> tutor = go;
    auto end = [self, tutor, done, waits] {
        // The close and the weapon pick can both arrive; the second one finds the flag set and
        // changes nothing.
        if (*done) return;
        *done = true;
        // Dropped before the check on the HUD, so the waits end even when the HUD is already gone.
        for (auto& w : *waits) w.Dispose();
        if (!self) return;
        if (self->input) self->input->IsShowingTutor = false;
        if (self->RightButtons) self->RightButtons->SetActive(true);
        self->Destroy(tutor.Get());
    };
    if (auto* window = go->GetComponent<Window>()) {
        waits->push_back(window->ObserveClose().Subscribe([end] { end(); }));
    }
    if (save) waits->push_back(save->SelectWeaponSubject.Subscribe([end](const int32_t&) { end(); }));
    // With nothing to wait for, the tip would stay up with the buttons hidden, so it is ended
    // straight away.
    if (waits->empty()) {
        Engine::Log::Info("UIAggregator: the weapon-buying tip cannot close and no weapon pick is heard; removed");
        end();
        return;
    }
    // Also kept in subs, so destroying the HUD while the tip is up ends both waits.
    for (auto& w : *waits) subs.Add(w);
}

void UIAggregator::ShowErrorWindow(const std::string& error) {
    if (!WindowTemplates) {
        Engine::Log::Info("UIAggregator: no window templates; error report not shown");
        return;
    }
    // Parented to the HUD itself, not to a holder, and not remembered: another error spawns
    // another window.
    Engine::GameObject* go = Spawn(WindowTemplates->ErrorWindow, &transform(), "error window");
    if (auto* window = go ? go->GetComponent<Window>() : nullptr) window->SetText(error);
}

void UIAggregator::BadInternetConnectionError() {
    if (!WindowTemplates) return;
    Engine::GameObject* go = Spawn(WindowTemplates->ErrorWindow, &transform(), "error window");
    // Uses the same template as ShowErrorWindow, but the window supplies the message.
    // FindInterface returns null for a null object, so a failed spawn needs no check of its own.
    if (IErrorWindow* window = FindInterface<IErrorWindow>(go)) window->BadInternetConnection();
}

void UIAggregator::ShowNoInternetWindow() {
    if (!WindowTemplates) return;
    Spawn(WindowTemplates->NoInternetWindow, &transform(), "no-internet window");
}

void UIAggregator::ShowPrevLevelButton() {
    if (PrevLevelButton) PrevLevelButton->SetActive(true);
    if (SkipLevelButton) SkipLevelButton->MoveIn();
}

void UIAggregator::ShowLockMessage(int level) {
    if (MenuButtons) MenuButtons->ShowMessage(level);
}

// ---- shops ----

void UIAggregator::ShowSkinShop() {
    // Level 4 gets the message naming level 5, and level 5 gets the shop. Without a save record
    // there is no level to test and the shop opens.
    if (save && save->UserLevel < 5) {
        ShowLockMessage(5);
        return;
    }
    Statics::LevelsWithoutSkinButtonFlex = 0;  // the skins button's attention waits five levels again
    // The first opening spawns the shop and passes it the save and skins; later ones go straight
    // to Show on the same object.
    if (!skinShop) {
        if (!WindowTemplates) {
            Engine::Log::Info("UIAggregator: no window templates; skin shop skipped");
            return;
        }
        Engine::GameObject* go = Spawn(WindowTemplates->SkinShop, Holder(WindowsHolder), "skin shop");
        if (!go) return;
        skinShop = go;
        if (ISkinShop* shop = FindInterface<ISkinShop>(go)) shop->Init(save, skins);
        Prefs::SetIsSkinShopOpenedFirstTime(true);
    }
    // Looked up again because the shop may be from an earlier call. An object without the
    // interface is just made active.
    if (ISkinShop* shop = FindInterface<ISkinShop>(skinShop.Get())) shop->Show();
    else skinShop->SetActive(true);
}

void UIAggregator::ShowCoinsWindow() {
    if (save && save->UserLevel < 5) {
        ShowLockMessage(5);
        return;
    }
    // Closing a Window only deactivates its object, so activating it is enough to show it again;
    // Init ran when it was spawned.
    if (coinsWindow) {
        coinsWindow->SetActive(true);
        return;
    }
    if (!WindowTemplates) {
        Engine::Log::Info("UIAggregator: no window templates; coins window skipped");
        return;
    }
    Engine::GameObject* go = Spawn(WindowTemplates->CoinsWindow, Holder(WindowsHolder), "coins window");
    if (!go) return;
    coinsWindow = go;
    if (ICoinsWindow* window = FindInterface<ICoinsWindow>(go)) window->Init(save);
    MenuButtons::SetIsCoinsWindowOpenedFirstTime(true);
}

// ---- links and analytics ----

void UIAggregator::OpenUrl(const std::string& url, const char* what) {
    if (url.empty()) {
        Engine::Log::Info(std::string("UIAggregator: no ") + what + " address set");
        return;
    }
    Engine::OpenUrl(url);
}

void UIAggregator::OpenStorePage() { OpenUrl(StorePageUrl, "store page"); }
void UIAggregator::OpenPrivacyPolicy() { OpenUrl(PrivacyPolicyUrl, "privacy policy"); }
void UIAggregator::OpenTermsOfUse() { OpenUrl(TermsOfUseUrl, "terms of use"); }

// These six only report the press to analytics. Opening the shop, for instance, is the separate
// action ShowSkinShop.
void UIAggregator::ButtonEvent_SkinShop() { SDK::MainScreenEvent(MainButton::button_skin_shop); }
void UIAggregator::ButtonEvent_1PlayerMode() { SDK::MainScreenEvent(MainButton::button_1player_mode); }
void UIAggregator::ButtonEvent_2PlayersMode() { SDK::MainScreenEvent(MainButton::button_2players_mode); }
void UIAggregator::ButtonEvent_Roulette() { SDK::MainScreenEvent(MainButton::button_roulette); }
void UIAggregator::ButtonEvent_Reward100Coins() { SDK::MainScreenEvent(MainButton::button_100coins_reward); }
void UIAggregator::ButtonEvent_RewardSkip() { SDK::MainScreenEvent(MainButton::button_skip_reward); }

// ---- button actions ----

namespace {
using Own = void (UIAggregator::*)();
// The one list behind OwnActions, HandlesAction and RunAction: a new HUD action needs a row here
// to be reachable from a button. Names are matched exactly, including case.
const std::vector<std::pair<std::string, Own>>& OwnTable() {
    static const std::vector<std::pair<std::string, Own>> table = {
        {"ShowSkinShop", &UIAggregator::ShowSkinShop},
        {"ShowCoinsWindow", &UIAggregator::ShowCoinsWindow},
        {"OpenStorePage", &UIAggregator::OpenStorePage},
        {"OpenPrivacyPolicy", &UIAggregator::OpenPrivacyPolicy},
        {"OpenTermsOfUse", &UIAggregator::OpenTermsOfUse},
        {"HidePopup", &UIAggregator::HidePopup},
        {"ButtonEvent_SkinShop", &UIAggregator::ButtonEvent_SkinShop},
        {"ButtonEvent_1PlayerMode", &UIAggregator::ButtonEvent_1PlayerMode},
        {"ButtonEvent_2PlayersMode", &UIAggregator::ButtonEvent_2PlayersMode},
        {"ButtonEvent_Roulette", &UIAggregator::ButtonEvent_Roulette},
        {"ButtonEvent_Reward100Coins", &UIAggregator::ButtonEvent_Reward100Coins},
        {"ButtonEvent_RewardSkip", &UIAggregator::ButtonEvent_RewardSkip},
    };
    return table;
}
}  // namespace

const std::vector<std::string>& UIAggregator::OwnActions() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, f] : OwnTable()) n.push_back(name);
        return n;
    }();
    return names;
}

// True means the name is known, not that a press will do something: a FlowActions name counts even
// while the controller has left that action unset.
bool UIAggregator::HandlesAction(const std::string& name) const {
    if (FlowActions::Find(name)) return true;
    for (const auto& [n, f] : OwnTable())
        if (n == name) return true;
    return false;
}

// The HUD's own table is searched first, so a name present in both places would run the HUD's
// method. The result is false only for a name neither of them knows.
bool UIAggregator::RunAction(const std::string& name) {
    for (const auto& [n, f] : OwnTable()) {
        if (n == name) {
            (this->*f)();
            return true;
        }
    }
    auto member = FlowActions::Find(name);
    if (!member) return false;
    // Find gives a pointer to a member of FlowActions, and `flow.*member` picks that slot out of
    // the set this controller supplied.
    const FlowActions::Action& action = flow.*member;
    if (action) {
        const FlowActions::Action copy = action;  // the action may replace the scene and this HUD
        copy();
        return true;
    }
    // The HUD's own popup needs no controller to open and close.
    if (name == "ShowSettings") ShowSettings(playMode);
    else if (name == "HideSettings") HidePopup();
    else if (name == "Quit") SaveAndQuit();
    else if (name == "RestartWithEvent" && flow.Restart) flow.Restart();
    else Engine::Log::Info("UIAggregator: no controller action '" + name + "' set; the press does nothing");
    // Still true when the press was only logged, since the name was recognised. An unset
    // RestartWithEvent, for example, runs Restart if that is set and is logged otherwise.
    return true;
}

void UIAggregator::SaveAndQuit() {
    // Preferences are saved before the flush. A failed flush is logged and does not stop the quit.
    Prefs::Save();
    const bool saved = LocalStorage::Flush();
    Engine::Log::Info(saved ? "quit: progress saved" : "quit: the progress could not be saved");
    Engine::Runtime::Instance().Quit();
}

BRAWLICK_REGISTER_COMPONENT(UIAggregator, "UIAggregator");

}  // namespace Code::UI
