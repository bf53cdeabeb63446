// The HUD of a level and of a two-player round: counter, labels, boss bar, menu locks and
// messages, play mode, finish messages, windows that may be missing, and buttons reaching the
// scene controller's actions through the pointer routing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Code/Input/InputBase.h"
#include "Code/Prefs.h"
#include "Code/Stickman.h"
#include "Code/UI/ButtonAction.h"
#include "Code/UI/StatWidget.h"
#include "Code/UI/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/services/DateTime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/HudFixture.h"

namespace {

using namespace Code::UI;
using Code::StatWidget;
using Engine::GameObject;

class UiAggregatorTest : public TestSupport::HudFixture {
protected:
    // Level and skulls have to be in the save before Init, because Init fills the labels and the
    // menu from it. When the HUD can't be loaded the result is null, so callers assert on it
    // before going on.
    UIAggregator* LevelHud(int userLevel, int skulls = 300) {
        save.UserLevel = userLevel;
        save.Skulls = skulls;
        UIAggregator* ui = Hud();
        if (ui) ui->Init(&save, nullptr, nullptr, false);
        return ui;
    }
};

// ---- the authored layouts ----

TEST_F(UiAggregatorTest, UiTemplatesLoadWithoutProblems) {
    for (const char* name : {"ui/hud", "ui/hud_pvp", "ui/weapon_buying_tutor", "ui/error_window", "ui/weapon_button",
                             "ui/skin_button", "ui/skin_shop"}) {
        const auto problems = Engine::Templates::Check(Engine::Paths::TemplateFile(name), false);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
    }
}

TEST_F(UiAggregatorTest, LevelHudWiresEveryPartAndLeavesOnlyTheScenesCameraOpen) {
    // Init is deliberately not called: the references checked below must come from the template
    // alone, so a part left unwired in the layout shows up here and not in a later test.
    UIAggregator* ui = Hud();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->SettingButton && ui->SettingButton->Button && ui->SettingButton->Icon1 && ui->SettingButton->Icon2);
    EXPECT_TRUE(ui->SkipLevelButton && ui->SkipLevelButton->Tip);
    EXPECT_TRUE(ui->PrevLevelButton && ui->SkullsText && ui->LevelText && ui->RightButtons);
    EXPECT_TRUE(ui->BossHealthWidget && ui->BossHealthWidget->Image && ui->BossHealthWidget->Text);
    EXPECT_TRUE(ui->MenuButtons && ui->MenuButtons->PlayButton && ui->MenuButtons->MessageRect);
    EXPECT_TRUE(ui->PopupAggregator && ui->PopupAggregator->Finish && ui->PopupAggregator->Settings);
    EXPECT_TRUE(ui->WindowsHolder && ui->OffersHolder && ui->WindowTemplates && ui->CanvasGroup);
    EXPECT_EQ(ui->MenuObjects.size(), 2u) << "the coins reward button and the weapon strip";
    EXPECT_FALSE(ui->CameraHolder) << "set by the scene that places the HUD";
    EXPECT_TRUE(ui->WeaponShop) << "the weapon strip is part of the level HUD";
    Finish* f = ui->PopupAggregator->Finish.Get();
    EXPECT_EQ(f->Stars.size(), 3u);
    EXPECT_TRUE(f->Crown && f->Title && f->Health && f->SkipButton && f->NextButton && f->NextButtonImage &&
                f->SkinOffer);
    Settings* s = ui->PopupAggregator->Settings.Get();
    EXPECT_TRUE(s->SoundToggle && s->ShakingToggle && s->CrossesToggle && s->BloodToggle && s->DecalsToggle &&
                s->BloodColorSettings && s->AgainButton && s->ContinueButton && s->CloseButton && s->ResetSaveButton);
}

// ---- bars and labels ----

TEST_F(UiAggregatorTest, StatWidgetLabelTakesTheTruncatedValueClampedToTheTable) {
    // The bar is built by hand, without a template. Its references are assigned after
    // AddComponent, so Awake is called explicitly to run with both of them in place.
    GameObject* bar = scene().CreateGameObject("Bar");
    auto* fill = scene().CreateGameObject("Fill", &bar->transform)->AddComponent<Engine::Image>();
    auto* label = scene().CreateGameObject("Label", &bar->transform)->AddComponent<Engine::Text>();
    auto* widget = bar->AddComponent<StatWidget>();
    widget->Image = fill;
    widget->Text = label;
    widget->Awake();
    struct Case {
        float value, ratio;
        const char* label;
    };
    // The label drops the fraction and does not round, so 12.9 gives "12" and 0.99 gives "0".
    // Values outside the table stop at its ends: 350 reads "300" and -5 reads "0". The fill takes
    // the ratio as given and is not worked out from the value, as the row with 12.9 and 0.5 shows.
    for (const Case& c : {Case{350, 1, "300"}, Case{-5, 0, "0"}, Case{12.9f, 0.5f, "12"}, Case{300, 1, "300"},
                          Case{0.99f, 0.1f, "0"}}) {
        widget->Set(c.value, c.ratio);
        EXPECT_EQ(label->text, c.label) << c.value;
        EXPECT_FLOAT_EQ(fill->fillAmount, c.ratio) << c.value;
    }
}

// In each row the expected fill scale has the same sign as the parent scale, so their product is
// positive. A parent of -1 needs a fill of -1, whichever way the fill was authored.
struct BarFacingCase {
    const char* name;
    float parentScaleX;  // the bar's parent
    float fillScaleX;    // the fill image as authored
    float fillScaleXAfter;
};

// Deriving from both bases gives the parameterised test the same HUD scene and helpers as the
// plain tests.
class StatWidgetFacing : public UiAggregatorTest, public ::testing::WithParamInterface<BarFacingCase> {};

TEST_P(StatWidgetFacing, AFillUnderAMirroredParentIsTurnedToFillInReadingDirection) {
    const BarFacingCase& c = GetParam();
    GameObject* holder = scene().CreateGameObject("Holder");
    holder->transform.localScale = {c.parentScaleX, 1, 1};
    GameObject* bar = scene().CreateGameObject("Bar", &holder->transform);
    auto* fill = scene().CreateGameObject("Fill", &bar->transform)->AddComponent<Engine::Image>();
    fill->transform().localScale = {c.fillScaleX, 1, 1};
    auto* widget = bar->AddComponent<StatWidget>();
    widget->Image = fill;
    // Awake is where the fill gets its sign. It runs here after the parent scale, the authored
    // fill scale and the Image reference are all in place, since it depends on each of them.
    widget->Awake();
    EXPECT_FLOAT_EQ(fill->transform().localScale.x, c.fillScaleXAfter);
    // LossyScale includes the parents, so this checks what is seen on screen, while the line above
    // checks the local value that gets it there.
    EXPECT_GT(fill->transform().LossyScale().x, 0) << "fills from the left on screen";
    widget->Set(0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
}

// The last argument names each case after its row. GoogleTest accepts only letters, digits and
// underscores in such names and needs them to be unique, so the row names have no spaces.
INSTANTIATE_TEST_SUITE_P(Parents, StatWidgetFacing,
                         ::testing::Values(BarFacingCase{"Plain", 1, 1, 1}, BarFacingCase{"MirroredParent", -1, 1, -1},
                                           BarFacingCase{"MirroredParentAndFill", -1, -1, -1},
                                           BarFacingCase{"MirroredFill", 1, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fighter's own bar floats over it in the world; a fighter authored facing left still shows
// it emptying from the right.
TEST_F(UiAggregatorTest, AFightersWorldBarEmptiesFromTheRightWhicheverWayItFaces) {
    for (float facing : {1.f, -1.f}) {
        SCOPED_TRACE(facing);
        GameObject* holder = scene().CreateGameObject("Facing");
        // The mirroring comes from a holder above the fighter, so the bar inherits a negative
        // scale without the fighter's own transform being touched.
        holder->transform.localScale = {facing, 1, 1};
        GameObject* go = Engine::Templates::Instantiate("fighters/bot", {0, 0}, 0, &holder->transform);
        ASSERT_NE(go, nullptr);
        StatWidget* bar = go->GetComponent<Code::Stickman>()->HealthWidget.Get();
        ASSERT_TRUE(bar && bar->WorldFill);
        bar->Set(0.5f);
        // The position is read after a frame, so the bar has had an update in which to place its
        // fill.
        Frames(1);
        const float barX = bar->transform().Position().x;
        const float fillX = bar->WorldFill->transform().Position().x;
        // Both positions are in world space. If the bar ignored a facing of -1, the remaining half
        // would end up right of the centre and this would fail on the second pass only.
        EXPECT_LT(fillX, barX - 0.1f) << "the half that is left sits on the left";
        scene().Destroy(holder);
        Frames(1);
    }
}

TEST_F(UiAggregatorTest, InitWritesTheCounterAndTheLevelLabelAndFollowsTheCoins) {
    UIAggregator* ui = LevelHud(12, 345);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->SkullsText->text, "345");
    EXPECT_EQ(ui->LevelText->text, "关卡 12");
    // Init is not called again, so 345 + 50 = 395 can reach the label only if the HUD listens to
    // the save.
    save.AddCoins(50, false);
    EXPECT_EQ(ui->SkullsText->text, "395");
}

TEST_F(UiAggregatorTest, RefusedPaymentFlashesTheCounterUntilGameTimeRuns) {
    UIAggregator* ui = LevelHud(12, 10);
    ASSERT_NE(ui, nullptr);
    // 500 skulls are asked of a save that holds 10. The refusal itself has to reach the HUD,
    // because the test calls nothing on the counter.
    EXPECT_FALSE(save.TryDebitCoins(500));
    EXPECT_EQ(ui->SkullsText->color, UIAggregator::SkullsFlash);
    Engine::Time::SetTimeScale(0);  // paused: the flash stays
    Frames(20);
    EXPECT_EQ(ui->SkullsText->color, UIAggregator::SkullsFlash);
    // GameSeconds counts game time, so the scale has to be back above 0 before the wait for the
    // flash to end.
    Engine::Time::SetTimeScale(Code::SDK::GameTimeScale);
    GameSeconds(0.1);
    EXPECT_EQ(ui->SkullsText->color, UIAggregator::SkullsNormal);
}

TEST_F(UiAggregatorTest, PvPScoreIsTwoColouredNumbers) {
    UIAggregator* ui = Hud("ui/hud_pvp");
    ASSERT_NE(ui, nullptr);
    ui->Init_PvP(&save);
    struct Case {
        int p1, p2;
        const char* text;
    };
    // The first player's number is always in the blue tag and the second's in the red one. The 0 :
    // 0 row checks that zeros are written out and not left blank.
    for (const Case& c : {Case{0, 0, "<color=#67A5FF>0</color> : <color=#E55C5C>0</color>"},
                          Case{4, 5, "<color=#67A5FF>4</color> : <color=#E55C5C>5</color>"}}) {
        ui->SetPvPScore(c.p1, c.p2);
        EXPECT_EQ(ui->LevelText->text, c.text);
    }
}

TEST_F(UiAggregatorTest, InitBossSwapsTheLabelForTheNamedBarAndFadesTheHudInOnRealTime) {
    UIAggregator* ui = Hud();
    ASSERT_NE(ui, nullptr);
    StatWidget* bar = ui->InitBoss("Big Bob");
    ASSERT_EQ(bar, ui->BossHealthWidget.Get());
    EXPECT_TRUE(bar->gameObject()->ActiveSelf());
    EXPECT_FALSE(ui->LevelText->gameObject()->ActiveSelf());
    EXPECT_EQ(bar->Text->text, "Big Bob");
    // Alpha is read before any frame has run: InitBoss itself must hide the HUD, or it would be
    // seen at full strength for a moment before the fade.
    EXPECT_EQ(ui->CanvasGroup->alpha, 0);
    // At a time scale of 0 a fade driven by game time would stay at 0, so reaching 1 can only come
    // from real time.
    Engine::Time::SetTimeScale(0);  // the fade runs on real time
    Frames(130);
    EXPECT_FLOAT_EQ(ui->CanvasGroup->alpha, 1);
}

// ---- finish messages ----

TEST_F(UiAggregatorTest, FinishMessagesOfALevel) {
    for (bool success : {true, false}) {
        UIAggregator* ui = LevelHud(12);
        ASSERT_NE(ui, nullptr);
        // InitBoss hides the level label and shows the bar. The finish message therefore has to
        // undo both, which would go untested on a HUD without a boss.
        ui->InitBoss("Boss");
        ui->ShowFinishMessage(success);
        EXPECT_EQ(ui->LevelText->text, success ? "关卡已完成" : "失败");
        EXPECT_TRUE(ui->LevelText->gameObject()->ActiveSelf());
        EXPECT_FALSE(ui->BossHealthWidget->gameObject()->ActiveSelf());
        // Each pass builds its own HUD. The frame after Destroy lets the old one go before the
        // next is created, so no two of them react to the same save.
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(UiAggregatorTest, FinishMessagesOfARound) {
    for (bool p1 : {true, false}) {
        UIAggregator* ui = Hud("ui/hud_pvp");
        ASSERT_NE(ui, nullptr);
        ui->Init_PvP(&save);
        ui->ShowFinishMessage_PvP(p1);
        // The winner's name uses the same colour tags as the score: blue for the first player, red
        // for the second.
        EXPECT_EQ(ui->LevelText->text, p1 ? "<color=#67A5FF>BLUE</color> WINS" : "<color=#E55C5C>RED</color> WINS");
        EXPECT_EQ(ui->LevelText->fontSize, 80);
        EXPECT_FALSE(ui->RightButtons->ActiveSelf());
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(UiAggregatorTest, FinishMessagePunchesTheLabelBackToItsScale) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    ui->ShowFinishMessage(true);
    // Two frames in, the punch must have moved the scale off 1. Without this check a label that
    // never moved would also pass the final one.
    Frames(2);
    EXPECT_NE(ui->LevelText->transform().localScale.x, 1.f);
    GameSeconds(0.4);
    EXPECT_NEAR(ui->LevelText->transform().localScale.x, 1.f, 1e-4f);
}

// ---- menu ----

TEST_F(UiAggregatorTest, MenuLocksAndDotsFollowTheLevel) {
    // ActiveSelf reads an object's own flag, which is why level 1 can expect the play button on
    // inside a hidden menu. From 3 to 5 the menu is drawn at 0.8 without the play button, and from
    // 6 it has the button and full size. Level 5 is the mixed row: skins are already open while
    // the small menu and the two-player lock remain.
    struct Case {
        int level;
        bool menuShown, playShown, pvpLocked, skinsLocked;
        float scale;
    };
    // A button is drawn locked exactly while its gate refuses it: the shops open at 5, the
    // two-player mode at 10.
    for (const Case& c : {Case{1, false, true, false, false, 1}, Case{3, true, false, true, true, 0.8f},
                          Case{4, true, false, true, true, 0.8f}, Case{5, true, false, true, false, 0.8f},
                          Case{6, true, true, true, false, 1}, Case{9, true, true, true, false, 1},
                          Case{10, true, true, false, false, 1}, Case{11, true, true, false, false, 1}}) {
        UIAggregator* ui = LevelHud(c.level);
        ASSERT_NE(ui, nullptr);
        MenuButtons* menu = ui->MenuButtons.Get();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gameObject()->ActiveSelf(), c.menuShown) << c.level;
        EXPECT_EQ(menu->PlayButton->ActiveSelf(), c.playShown) << c.level;
        EXPECT_EQ(menu->PvPButton->IsLocked(), c.pvpLocked) << c.level;
        // The lock state and the padlock picture are checked separately, since a button could
        // refuse a press without showing why.
        EXPECT_EQ(menu->PvPButton->Locker->ActiveSelf(), c.pvpLocked) << c.level;
        EXPECT_EQ(menu->SkinsButton->IsLocked(), c.skinsLocked) << c.level;
        EXPECT_FLOAT_EQ(menu->SkinsButton->CanvasGroup->alpha, c.skinsLocked ? 0.5f : 1.f) << c.level;
        EXPECT_FLOAT_EQ(menu->transform().localScale.x, c.scale) << c.level;
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(UiAggregatorTest, RedDotsFromLevelSixByTheFirstOpeningsAndTheWheelTimer) {
    const auto now = Engine::DateTime::UtcNow();
    // The clock is pinned so that the times stored below and the time the menu reads come from the
    // same instant. The 23 h and 25 h rows then stay exactly that far from it.
    Engine::DateTime::PinNowForTests(now);
    // Each row's prepare writes to an emptied store before the HUD is built, because the dots are
    // read as soon as LevelHud returns.
    struct Case {
        const char* label;
        std::function<void()> prepare;
        bool skinsDot, coinsDot, wheelDot;
    };
    // The two kinds of dot are independent. The opened flags clear only the shop dots, and the
    // spin time decides only the wheel's: no spin or one 25 h old shows it, one 23 h old does not.
    const std::vector<Case> cases = {
        {"nothing opened, never spun", [] {}, true, true, true},
        {"shops opened",
         [] {
             Code::Prefs::SetIsSkinShopOpenedFirstTime(true);
             MenuButtons::SetIsCoinsWindowOpenedFirstTime(true);
         },
         false, false, true},
        {"spun 23 h ago",
         [now] {
             Engine::KeyValueStore::Shared().SetString(MenuButtons::timer_key,
                                                       Engine::DateTime::FormatRoundTrip(now - std::chrono::hours(23)));
         },
         true, true, false},
        {"spun 25 h ago",
         [now] {
             Engine::KeyValueStore::Shared().SetString(MenuButtons::timer_key,
                                                       Engine::DateTime::FormatRoundTrip(now - std::chrono::hours(25)));
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        // Without clearing, the opened flags of the second row would carry over and hide the shop
        // dots that the two spin rows expect.
        Engine::KeyValueStore::Shared().DeleteAll();
        c.prepare();
        UIAggregator* ui = LevelHud(6);
        ASSERT_NE(ui, nullptr);
        MenuButtons* menu = ui->MenuButtons.Get();
        EXPECT_EQ(menu->SkinsButton->Dot->ActiveSelf(), c.skinsDot) << c.label;
        EXPECT_EQ(menu->CoinsButton->Dot->ActiveSelf(), c.coinsDot) << c.label;
        EXPECT_EQ(menu->RouletteButton->Dot->ActiveSelf(), c.wheelDot) << c.label;
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
    // The pinned time is shared by the whole process, so it has to be released for the tests that
    // follow.
    Engine::DateTime::UnpinNow();
}

TEST_F(UiAggregatorTest, LockedShopShowsTheUnlockMessageAndSlidesItAwayAgain) {
    UIAggregator* ui = LevelHud(3);
    ASSERT_NE(ui, nullptr);
    MenuButtons* menu = ui->MenuButtons.Get();
    // Level 3 is below the skin shop's gate at 5, so the press has to end in a message and not in
    // a spawned shop.
    Press(menu->SkinsButton->gameObject());
    EXPECT_EQ(menu->MessageText->text, "完成 <color=#CDFF66>关卡 5</color> 解锁");
    EXPECT_EQ(ui->SpawnedSkinShop(), nullptr);
    // The press is reported even though the shop stays shut, so the report must be made apart from
    // the gate's outcome.
    EXPECT_TRUE(Has("main_screen {\"button\":\"button_skin_shop\"}"));
    // The message slides in, waits and slides out. It is in place 0.35 s after the press and
    // hidden again by 3.75 s. Both checks expect the exact resting heights, so they are made once
    // each slide has ended.
    GameSeconds(0.35);
    EXPECT_FLOAT_EQ(menu->MessageRect->anchoredPosition.y, MenuButtons::MessageShownY);
    GameSeconds(3.4);
    EXPECT_FLOAT_EQ(menu->MessageRect->anchoredPosition.y, MenuButtons::MessageHiddenY);
}

TEST_F(UiAggregatorTest, PlayModeTearsTheMenuDownAndTurnsSettingsIntoPause) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards. A raw
    // pointer taken here would dangle by the time of the check.
    Engine::Ref<GameObject> menu = ui->MenuButtons->gameObject();
    ASSERT_FALSE(ui->MenuObjects.empty());
    Engine::Ref<GameObject> decoration = ui->MenuObjects.front();
    ui->PlayMode();
    EXPECT_TRUE(ui->IsPlayMode());
    // Destruction takes effect with the frame, so the references are tested after it.
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_FALSE(decoration);
    // The change from settings to pause is a cross-fade: Icon1 ends fully clear and Icon2 fully
    // opaque. The skip button's tip has slid in by the same moment.
    GameSeconds(0.2);
    EXPECT_FLOAT_EQ(ui->SettingButton->Icon1->color.a, 0);
    EXPECT_FLOAT_EQ(ui->SettingButton->Icon2->color.a, 1);
    EXPECT_FLOAT_EQ(ui->SkipLevelButton->Tip->anchoredPosition.y, ui->SkipLevelButton->InY);
}

// ---- buttons reach the controller ----

TEST_F(UiAggregatorTest, MenuButtonsReachTheControllerThroughThePointerRouting) {
    // bind fills exactly one slot of an otherwise empty FlowActions. A button wired to the wrong
    // action would then find nothing to call and leave the counter at 0.
    struct Case {
        const char* path;
        const char* analytics;  // the main-screen report, or null
        std::function<void(FlowActions&, int&)> bind;
    };
    const std::vector<Case> cases = {
        {"Menu/PlayButton", nullptr, [](FlowActions& f, int& n) { f.Play = [&n] { ++n; }; }},
        {"Menu/PvP", "button_2players_mode", [](FlowActions& f, int& n) { f.Go2PlayersMode = [&n] { ++n; }; }},
        {"Menu/Roulette", "button_roulette", [](FlowActions& f, int& n) { f.GoRoulette = [&n] { ++n; }; }},
        {"CoinsReward", "button_100coins_reward", [](FlowActions& f, int& n) { f.AddSkulls_Reward = [&n] { ++n; }; }},
    };
    // At level 7 the two-player button is still drawn locked, as its gate is at 10, yet the press
    // has to reach Go2PlayersMode all the same. Unlike the skins button, it leaves the decision to
    // the controller.
    for (const Case& c : cases) {
        // Clearing the events leaves only those of this pass, which the play row relies on when it
        // expects none at all.
        analytics->events.clear();
        UIAggregator* ui = LevelHud(7);
        ASSERT_NE(ui, nullptr);
        int calls = 0;
        FlowActions flow;
        c.bind(flow, calls);
        // The bound action holds calls by reference. The HUD is destroyed inside the same pass, so
        // the action is not kept beyond the life of the counter.
        ui->SetFlowActions(flow);
        Press(Find(ui, c.path));
        EXPECT_EQ(calls, 1) << c.path;
        if (c.analytics) EXPECT_TRUE(Has(std::string("\"button\":\"") + c.analytics + "\"")) << c.path;
        else EXPECT_TRUE(analytics->events.empty()) << c.path;
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(UiAggregatorTest, ButtonWithNoControllerActionDoesNothingButLog) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // The capture starts after the HUD is built, so that the count of one line covers the press
    // alone.
    TestSupport::LogCapture info(Engine::LogType::Info);
    Press(Find(ui, "Menu/PlayButton"));
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_NE(info.lines[0].find("'Play'"), std::string::npos);
}

TEST_F(UiAggregatorTest, SettingsButtonOpensThePopupWhichPausesAndItsContinueResumes) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // Play mode decides which buttons the popup offers: Continue and Again in place of Close. The
    // menu variant is the opposite and is checked in the next test.
    ui->PlayMode();
    Frames(1);
    Press(ui->SettingButton->gameObject());
    Settings* settings = ui->PopupAggregator->Settings.Get();
    ASSERT_TRUE(settings->gameObject()->ActiveSelf());
    EXPECT_TRUE(settings->ContinueButton->ActiveSelf());
    EXPECT_TRUE(settings->AgainButton->ActiveSelf());
    EXPECT_FALSE(settings->CloseButton->ActiveSelf());
    // The pause is not immediate, so the test first gives the popup a quarter of a second before
    // it expects a scale of exactly 0.
    GameSeconds(0.25);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    Press(settings->ContinueButton.Get());
    // Time has to run again before the popup is gone. The wait that follows counts game time and
    // would make no progress at a scale of 0.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Code::SDK::GameTimeScale);
    GameSeconds(0.15);
    EXPECT_FALSE(settings->gameObject()->ActiveSelf());
}

TEST_F(UiAggregatorTest, SettingsFromTheControllerWhenItOffersThem) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    int shown = 0;
    FlowActions flow;
    // The controller's action calls back into the HUD with false, which opens the menu variant:
    // Close is offered and Continue is not. A count of one shows that the button went through the
    // controller.
    flow.ShowSettings = [&] {
        ++shown;
        ui->ShowSettings(false);
    };
    ui->SetFlowActions(flow);
    Press(ui->SettingButton->gameObject());
    EXPECT_EQ(shown, 1);
    Settings* settings = ui->PopupAggregator->Settings.Get();
    EXPECT_TRUE(settings->CloseButton->ActiveSelf());
    EXPECT_FALSE(settings->ContinueButton->ActiveSelf());
}

// Every action a button of the authored layouts names has a handler above the button.
TEST_F(UiAggregatorTest, EveryAuthoredButtonActionHasAHandler) {
    for (const char* name : {"ui/hud", "ui/hud_pvp", "ui/weapon_buying_tutor", "ui/error_window", "ui/skin_shop"}) {
        GameObject* root = Engine::Templates::Instantiate(name, {0, 0});
        ASSERT_NE(root, nullptr) << name;
        // The tip is spawned under a HUD in a level; give it one to sit under.
        if (!root->GetComponent<UIAggregator>()) root->transform.SetParent(&Hud()->transform(), false);
        std::vector<ButtonAction*> actions;
        root->GetComponentsInChildren(actions);
        // An empty list would let the loop below pass without checking anything, so every layout
        // must have at least one button.
        ASSERT_FALSE(actions.empty()) << name;
        for (ButtonAction* a : actions) {
            ASSERT_FALSE(a->Actions.empty()) << name << ": " << a->gameObject()->name;
            for (const std::string& action : a->Actions)
                EXPECT_NE(ButtonAction::FindTarget(a->gameObject(), action), nullptr)
                    << name << ": " << a->gameObject()->name << " -> " << action;
        }
    }
}

// ---- windows that a build may not have ----

TEST_F(UiAggregatorTest, RateUsWithoutItsWindowGoesOnAtOnce) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // An empty template reference plays the part of a build without this window. The flow waiting
    // for it must still go on: the callback runs inside the call, one line is logged and time is
    // not paused.
    ui->WindowTemplates->RateUs = {};
    TestSupport::LogCapture info(Engine::LogType::Info);
    int closed = 0;
    ui->ShowRateUs([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(info.lines.size(), 1u);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Code::SDK::GameTimeScale);
}

TEST_F(UiAggregatorTest, RateUsWindowPausesAndItsFirstCloseGoesOnOnce) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    ui->WindowTemplates->RateUs = {"ui/weapon_buying_tutor"};  // any plain window will do
    int closed = 0;
    ui->ShowRateUs([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    // The window is looked up under OffersHolder, which also checks that it was spawned there and
    // not straight under the HUD.
    auto* window = ui->OffersHolder->GetComponentInChildren<Window>();
    ASSERT_NE(window, nullptr);
    Press(Find(window, "Close"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    // Closing only hides this window, so it can be shown and closed again. The callback must not
    // run a second time, or whatever waits for the window would go on twice.
    window->gameObject()->SetActive(true);
    window->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(UiAggregatorTest, TheErrorReportIsShownInAWindowThatCloses) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // The count before the call proves that exactly one child was added. The new window is then
    // taken from the end of the list.
    const size_t before = ui->transform().Children().size();
    ui->ShowErrorWindow("Catalog: colors.json: field 'White'");
    ASSERT_EQ(ui->transform().Children().size(), before + 1);
    auto* window = ui->transform().Children().back()->Owner()->GetComponent<Code::UI::Window>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Text);
    EXPECT_EQ(window->Text->text, "Catalog: colors.json: field 'White'");
    // The reference is taken before Close because window itself must not be touched once the
    // object has gone. Unlike the rate-us window, this one is destroyed and not just hidden.
    Engine::Ref<Engine::GameObject> shown = window->gameObject();
    window->Close();
    Frames(1);
    EXPECT_FALSE(shown) << "closing the report destroys it";
}

TEST_F(UiAggregatorTest, MissingShopsAndServiceWindowsAreSkipped) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    ui->WindowTemplates->WeaponBuyingTutor = {};
    ui->WindowTemplates->ErrorWindow = {};
    ui->WindowTemplates->SkinShop = {};
    ui->WindowTemplates->CoinsWindow = {};
    ui->WindowTemplates->NoInternetWindow = {};
    // The count is taken after Init, so it covers only what the six calls below might add.
    const size_t before = ui->transform().Children().size();
    ui->ShowSkinShop();
    ui->ShowCoinsWindow();
    ui->ShowWeaponBuyingTutor();
    ui->ShowErrorWindow("boom");
    ui->BadInternetConnectionError();
    ui->ShowNoInternetWindow();
    EXPECT_EQ(ui->SpawnedSkinShop(), nullptr);
    EXPECT_EQ(ui->SpawnedCoinsWindow(), nullptr);
    EXPECT_EQ(ui->transform().Children().size(), before);
    EXPECT_TRUE(ui->WindowsHolder->transform().Children().empty());
    // The tip hides the right-hand buttons while it is open. With no tip to close, nothing would
    // bring them back, so they must not be hidden in the first place.
    EXPECT_TRUE(ui->RightButtons->ActiveSelf());
    ui->PlayMode();  // nothing spawned to destroy
    Frames(1);
}

TEST_F(UiAggregatorTest, WeaponBuyingTipEndsWithTheFirstWeaponPicked) {
    UIAggregator* ui = Hud();
    ASSERT_NE(ui, nullptr);
    // LevelHud passes no input, so its steps are repeated here with a real one. The level again
    // goes into the save before Init.
    save.UserLevel = 12;
    auto* input = scene().CreateGameObject("Input")->AddComponent<Code::InputBase>();
    ui->Init(&save, nullptr, input, false);
    ui->ShowWeaponBuyingTutor();
    ASSERT_EQ(ui->WindowsHolder->transform().Children().size(), 1u);
    Engine::Ref<GameObject> tip = ui->WindowsHolder->transform().Children()[0]->Owner();
    EXPECT_TRUE(input->IsShowingTutor);
    EXPECT_FALSE(ui->RightButtons->ActiveSelf());
    // The tip is open but is not touched: picking a weapon in the save has to be enough to end it.
    // The input flag and the buttons come back inside the call, and the tip itself is gone a frame
    // later.
    save.SelectWeapon(3);
    EXPECT_FALSE(input->IsShowingTutor);
    EXPECT_TRUE(ui->RightButtons->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(tip);
    // The tip no longer exists by now, so a second pick would show up a handler that is still tied
    // to it.
    save.SelectWeapon(4);  // later picks change nothing
    EXPECT_TRUE(ui->RightButtons->ActiveSelf());
}

TEST_F(UiAggregatorTest, WeaponBuyingTipEndsWithItsClose) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    // This HUD was initialised with a null input, so the tip must also open and close when there
    // is no input to flag.
    ui->ShowWeaponBuyingTutor();
    ASSERT_EQ(ui->WindowsHolder->transform().Children().size(), 1u);
    GameObject* tip = ui->WindowsHolder->transform().Children()[0]->Owner();
    Press(Find(tip->GetComponent<Window>(), "Close"));
    EXPECT_TRUE(ui->RightButtons->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(ui->WindowsHolder->transform().Children().empty());
}

TEST_F(UiAggregatorTest, PrevLevelButtonShowsOnlyWhenAsked) {
    UIAggregator* ui = LevelHud(12);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->PrevLevelButton->ActiveSelf());
    // Besides the button itself, this call brings in the skip button's tip, which ends at the same
    // height as in play mode.
    ui->ShowPrevLevelButton();
    EXPECT_TRUE(ui->PrevLevelButton->ActiveSelf());
    GameSeconds(0.2);
    EXPECT_FLOAT_EQ(ui->SkipLevelButton->Tip->anchoredPosition.y, ui->SkipLevelButton->InY);
}

TEST_F(UiAggregatorTest, FinishPopupOnANarrowScreenScalesTheCanvasByWidth) {
    struct Case {
        Engine::Vec2 screen;
        float match;
    };
    // 1920 x 1080 is about 1.78 wide per unit of height and scales by height (1). 1024 x 768 is
    // about 1.33 and scales by width (0), so the switch lies somewhere between these two shapes.
    for (const Case& c : {Case{{1920, 1080}, 1}, Case{{1024, 768}, 0}}) {
        // The screen size is set before the HUD is created, so the canvas and the popup both see
        // the case's shape from the start.
        Engine::Canvas::SetScreenSize(c.screen);
        UIAggregator* ui = LevelHud(12);
        ASSERT_NE(ui, nullptr);
        Code::LevelResult r;
        r.Level = 12;
        r.IsSuccess = true;
        r.Stars = 3;
        r.HealthRatio = 1;
        ui->ShowFinishPopup(r);
        EXPECT_FLOAT_EQ(ui->GetComponent<Engine::Canvas>()->matchWidthOrHeight, c.match) << c.screen.x;
        EXPECT_FALSE(ui->RightButtons->ActiveSelf());
        // The level label is emptied, not hidden, so its old text can't show next to the popup.
        EXPECT_EQ(ui->LevelText->text, "");
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

}  // namespace
