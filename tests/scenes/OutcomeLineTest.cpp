// What the outcome line says about the player on real scenes: the templates in its hands, its
// lowest torso segment's tilt and x (P1's in a two-player round), and the fastest fighter
// segment the tracker saw.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Code/Game.h"
#include "Code/Game_PvP.h"
#include "Code/Launch/FighterSpeedTracker.h"
#include "Code/Launch/FirstRoundTracker.h"
#include "Code/Launch/GameSetup.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/LevelScene.h"

namespace {

using nlohmann::json;

class OutcomeLine : public TestSupport::LevelScene {
protected:
    void LoadIndex(int index) {
        LevelScene::LoadIndex(index);
        for (int i = 0; i < 10; ++i) Frame();
    }
    static float Tilt(const Code::Stickman& s) {
        // Independently of the line's own sum: the body's angle folded into 0..180.
        float a = std::fmod(std::fabs(s.Torso4()->Rigidbody->rotation()), 360.f);
        return a > 180 ? 360 - a : a;
    }
};

}  // namespace

TEST_F(OutcomeLine, ALevelReportsTheWeaponTemplateInThePlayersHandsAndWhereItStands) {
    LoadIndex(1);
    Code::Stickman* player = scene().Find<Code::Game>()->Player();
    ASSERT_NE(player, nullptr);
    json j = json::parse(Code::Launch::OutcomeLine(2.5f));
    EXPECT_EQ(j["held"], json::array());
    EXPECT_FLOAT_EQ(j["max_body_speed"].get<float>(), 2.5f);

    Engine::GameObject* bokken =
        Engine::Templates::Instantiate("weapons/bokken", player->Torso1()->transform().Position());
    ASSERT_NE(bokken, nullptr);
    bokken->name = "Renamed in the level";  // the template is what counts, not the object's name
    player->EquipWeapon(bokken->GetComponent<Code::Weapon>());
    for (int i = 0; i < 3; ++i) Frame();
    j = json::parse(Code::Launch::OutcomeLine());
    EXPECT_EQ(j["held"], json::array({"weapons/bokken"})) << "both hands hold it: listed once";
    EXPECT_NEAR(j["player_x"].get<float>(), player->Torso4()->transform().Position().x, 1e-4);
    EXPECT_NEAR(j["player_tilt"].get<float>(), Tilt(*player), 0.01);
    EXPECT_LT(j["player_tilt"].get<float>(), 20) << "standing";
    for (const char* kept : {"scene", "level", "result", "time", "health", "coins"})
        EXPECT_TRUE(j.contains(kept)) << kept;

    // Knocked over: the tilt follows the segment, upside down is 180.
    player->Torso4()->transform().SetRotation(-135);
    j = json::parse(Code::Launch::OutcomeLine());
    EXPECT_NEAR(j["player_tilt"].get<float>(), 135, 0.01);
    player->Torso4()->transform().SetRotation(180);
    j = json::parse(Code::Launch::OutcomeLine());
    EXPECT_NEAR(j["player_tilt"].get<float>(), 180, 0.01);
}

TEST_F(OutcomeLine, ATwoPlayerRoundReportsP1) {
    LoadIndex(121);
    const auto* round = scene().Find<Code::Game_PvP>();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->P1 && round->P2);
    const float x1 = round->P1->Torso4()->transform().Position().x;
    const float x2 = round->P2->Torso4()->transform().Position().x;
    ASSERT_GT(std::fabs(x1 - x2), 1) << "the players stand apart";
    const json j = json::parse(Code::Launch::OutcomeLine());
    EXPECT_NEAR(j["player_x"].get<float>(), x1, 1e-4);
    EXPECT_TRUE(j["held"].is_array());
    EXPECT_EQ(j["result"], "none") << "before the round is decided";
    EXPECT_FLOAT_EQ(j["health"].get<float>(), round->P1->Health());
}

// A decided round is P1's win or loss, as the player fields speak of P1.
TEST_F(OutcomeLine, ADecidedTwoPlayerRoundIsP1sWinOrLoss) {
    for (const bool p1Falls : {false, true}) {
        Engine::Runtime::Reset();
        LoadIndex(121);
        auto* round = scene().Find<Code::Game_PvP>();
        ASSERT_NE(round, nullptr);
        round->Play();
        (p1Falls ? round->P1 : round->P2)->Die();
        Frame();
        ASSERT_TRUE(round->IsFinished());
        EXPECT_EQ(json::parse(Code::Launch::OutcomeLine())["result"], p1Falls ? "lose" : "win");
    }
}

TEST_F(OutcomeLine, WithoutAPlayerThePlayerFieldsAreNull) {
    Engine::Runtime::Instance().CurrentScene().CreateGameObject("nothing");
    const json j = json::parse(Code::Launch::OutcomeLine());
    EXPECT_EQ(j["held"], json::array());
    EXPECT_TRUE(j["player_x"].is_null());
    EXPECT_TRUE(j["player_tilt"].is_null());
}

TEST_F(OutcomeLine, TheTrackerKeepsTheFastestSegmentOfAnyFighter) {
    LoadIndex(1);
    Code::Launch::FighterSpeedTracker tracker;
    tracker.Sample(scene());
    const float resting = tracker.MaxSpeed();
    EXPECT_LT(resting, 3) << "fighters at rest";
    // A bot flung upwards: seen after the next step, and kept after it slows down.
    const Code::Game* game = scene().Find<Code::Game>();
    ASSERT_FALSE(game->Bots().empty());
    for (const auto& part : game->Bots().front()->BodyParts) part->Rigidbody->SetVelocity({0, 30});
    tracker.Sample(scene());
    EXPECT_FLOAT_EQ(tracker.MaxSpeed(), resting) << "no step since the last sample";
    Engine::Runtime::Instance().StepPhysics();
    tracker.Sample(scene());
    const float flung = tracker.MaxSpeed();
    EXPECT_GT(flung, 25);
    EXPECT_LE(flung, 31);
    for (int i = 0; i < 120; ++i) {
        Frame();
        tracker.Sample(scene());
    }
    EXPECT_FLOAT_EQ(tracker.MaxSpeed(), flung) << "the highest stays";
    tracker.Reset();
    EXPECT_EQ(tracker.MaxSpeed(), 0);
}

// A run goes on into later rounds on other arenas; the first decided round is kept as it was.
TEST_F(OutcomeLine, TheFirstDecidedRoundIsKeptThroughLaterRounds) {
    Code::Launch::FirstRoundTracker first;
    LoadIndex(123);
    auto* round = scene().Find<Code::Game_PvP>();
    ASSERT_NE(round, nullptr);
    first.Sample(scene());
    EXPECT_TRUE(first.Json().is_null()) << "nothing decided yet";
    EXPECT_TRUE(json::parse(Code::Launch::OutcomeLine(0, &first.Json()))["first_round"].is_null());
    round->Play();
    round->P2->Die();
    Frame();
    first.Sample(scene());
    const json won = first.Json();
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["scene"], 123);
    EXPECT_EQ(won["result"], "win");
    EXPECT_GT(won["time"].get<double>(), 0);

    Engine::Runtime::Reset();
    LoadIndex(125);
    round = scene().Find<Code::Game_PvP>();
    ASSERT_NE(round, nullptr);
    round->Play();
    round->P1->Die();
    Frame();
    first.Sample(scene());
    const json line = json::parse(Code::Launch::OutcomeLine(0, &first.Json()));
    EXPECT_EQ(line["result"], "lose") << "the line's own result speaks of the scene it ends in";
    EXPECT_EQ(line["first_round"], won);
}
