// The two-player arenas as players meet them: the round's result on the HUD, the fighters'
// colours, the built-in players on both sides, and fighters tangled in each other's grip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/Game_PvP.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Misc/Explosion.h"
#include "Code/Prefs.h"
#include "Code/Skins/SkinColor.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "tests/support/LevelScene.h"

using Engine::Key;

namespace {

constexpr int kFirstArena = 121, kLastArena = 129;

// What a watch saw; kept by the test, since the round's end may replace the scene the watch is in.
struct Watched {
    float maxSegmentSpeed = 0;
    float maxDistanceX = 0;  // of a fighter's centre, while it is at the arena's height or above
    float maxHeight = 0;
};

// Watches every fighter segment after the frame's physics steps (as the outcome line's tracker
// does: before a step, a fresh jump impulse sits on a light arm that the step then shares out):
// the highest speed outside blasts, and how far a fighter's body got from the arena while the
// round was on.
class ArenaWatch : public Engine::Component {
public:
    Engine::Ref<Code::Game_PvP> round;
    Watched* seen = nullptr;

    void Update() override {
        if (!round || !seen || round->IsFinished()) return;
        const double now = Engine::Time::GameTime();
        for (auto* blast : GetScene()->FindAll<Code::Explosion>())
            if (blast->IsActiveAndEnabled()) blastUntil = now + 1;  // a blast's push is allowed
        for (Code::Stickman* s : {round->P1.Get(), round->P2.Get()}) {
            if (!s) continue;
            if (now > blastUntil)
                for (auto& part : s->BodyParts)
                    if (part && part->Rigidbody)
                        seen->maxSegmentSpeed =
                            std::max(seen->maxSegmentSpeed, part->Rigidbody->velocity().Magnitude());
            const Engine::Vec2 p = s->PhysicsPosition();
            seen->maxHeight = std::max(seen->maxHeight, p.y);
            if (p.y > -1) seen->maxDistanceX = std::max(seen->maxDistanceX, std::fabs(p.x));
        }
    }

private:
    double blastUntil = -1;
};

class TwoPlayerArena : public TestSupport::LevelScene {
protected:
    std::vector<int> loads;

    void TearDown() override {
        Code::InputAutoplay::Enabled = false;
        LevelScene::TearDown();
    }
    // Loads arena `index`; later scene changes are recorded and loaded only when `follow`.
    Code::Game_PvP* Arena(int index, uint64_t seed = 1, bool follow = false) {
        Engine::Runtime::Reset();
        Engine::Random::Seed(seed);
        loads.clear();
        Engine::Runtime::Instance().SetSceneLoader([this, follow](Engine::Scene& s, int i) {
            loads.push_back(i);
            return loads.size() == 1 || follow ? Engine::Templates::LoadScene(s, i) : true;
        });
        EXPECT_TRUE(Engine::Runtime::Instance().LoadSceneNow(index)) << index;
        Frame();  // Start
        return scene().Find<Code::Game_PvP>();
    }
    static const std::string& Label(Code::Game_PvP* round) { return round->UI->LevelText->text; }
    static Engine::Color BodyColour(Code::Stickman* s) {
        auto* skin = s->GetComponent<Code::SkinColor>();
        EXPECT_FALSE(skin->Color_Main.empty());
        return skin->Color_Main.front()->color;
    }
};

bool Same(Engine::Color a, Engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

}  // namespace

TEST_F(TwoPlayerArena, TheWinnerStaysOnTheLabelUntilTheNextRoundOpensOnTheNewScore) {
    Code::Statics::ScoreP1 = 2;
    Code::Statics::ScoreP2 = 1;
    Code::Game_PvP* round = Arena(kFirstArena, 1, true);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(Label(round), Code::UI::UIAggregator::PvPScoreText(2, 1));
    Tap(Key::W);
    ASSERT_TRUE(round->IsPlaying());
    round->P2->Die();
    EXPECT_EQ(Code::Statics::ScoreP1, 3);
    const std::string won = Code::UI::UIAggregator::PvPWinText(true);
    EXPECT_EQ(Label(round), won);
    Seconds(2.9);
    ASSERT_TRUE(loads.size() == 1) << "still the finished round";
    EXPECT_EQ(Label(round), won) << "readable through the wait";
    Seconds(0.3);
    ASSERT_EQ(loads.size(), 2u) << "the next round";
    Frame();
    auto* next = scene().Find<Code::Game_PvP>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Label(next), Code::UI::UIAggregator::PvPScoreText(3, 1));
}

TEST_F(TwoPlayerArena, EachFighterWearsTheColourTheMatchCallsIt) {
    const Code::Colors& colours = Code::Catalog::Shared()->Colors;
    for (int playerColour : {0, 1, 3}) {  // red, yellow, blue chosen for the one-player levels
        Code::Prefs::SetPlayerColor(playerColour);
        Code::Game_PvP* round = Arena(kFirstArena + playerColour);
        ASSERT_NE(round, nullptr);
        const Engine::Color left = BodyColour(round->P1.Get()), right = BodyColour(round->P2.Get());
        EXPECT_TRUE(Same(left, colours.Blue)) << "player 1 is BLUE on the HUD; preference " << playerColour;
        EXPECT_TRUE(Same(right, colours.Red)) << "player 2 is RED on the HUD; preference " << playerColour;
        EXPECT_GT(left.b, left.r);
        EXPECT_GT(right.r, right.b);
    }
}

TEST_F(TwoPlayerArena, BuiltInPlayersFightEachOtherToAWinnerInEveryArena) {
    Code::InputAutoplay::Enabled = true;
    for (int index = kFirstArena; index <= kLastArena; ++index) {
        int decided = 0;
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            Code::Game_PvP* round = Arena(index, seed);
            ASSERT_NE(round, nullptr);
            ASSERT_NE(dynamic_cast<Code::InputAutoplay*>(round->Input1()), nullptr);
            ASSERT_NE(dynamic_cast<Code::InputAutoplay*>(round->Input2()), nullptr);
            Watched seen;
            auto* watch = scene().CreateGameObject("Watch")->AddComponent<ArenaWatch>();
            watch->round = round;
            watch->seen = &seen;
            const float x1 = round->P1->PhysicsPosition().x, x2 = round->P2->PhysicsPosition().x;
            Seconds(2);
            EXPECT_TRUE(round->IsPlaying() || round->IsFinished()) << "the built-in players start the round";
            if (!round->IsFinished()) {
                EXPECT_GT(round->P1->PhysicsPosition().x, x1 + 0.3f) << "left walks right, arena " << index;
                EXPECT_LT(round->P2->PhysicsPosition().x, x2 - 0.3f) << "right walks left, arena " << index;
            }
            while (!round->IsFinished() && Engine::Time::GameTime() < 60) Frame();
            decided += round->IsFinished();
            EXPECT_LT(seen.maxSegmentSpeed, 40) << "arena " << index << " seed " << seed;
        }
        EXPECT_GE(decided, 2) << "arena " << index;
    }
}

// Both players hold grab and walk into each other; once they hold on, the right-hand player
// turns the other way, so both turn their arms alike. Hands gripping the other fighter used to
// turn the pair into a rocket that left the arena at 35 units a second.
TEST_F(TwoPlayerArena, TangledFightersStayInTheArena) {
    struct Script {
        const char* name;
        std::vector<Key> hold, release, thenHold;
    };
    const Script scripts[] = {
        {"both grab, right turns round",
         {Key::D, Key::Left, Key::LeftShift, Key::RightShift},
         {Key::Left},
         {Key::Right}},
        {"both grab, left turns round", {Key::D, Key::Left, Key::LeftShift, Key::RightShift}, {Key::D}, {Key::A}},
        {"left grabs, right turns round", {Key::D, Key::Left, Key::LeftShift}, {Key::Left}, {Key::Right}},
    };
    for (const Script& script : scripts)
        for (int index = kFirstArena; index <= kLastArena; ++index) {
            Code::Game_PvP* round = Arena(index);
            ASSERT_NE(round, nullptr);
            Watched seen;
            auto* watch = scene().CreateGameObject("Watch")->AddComponent<ArenaWatch>();
            watch->round = round;
            watch->seen = &seen;
            for (Key k : script.hold) Hold(k);
            Seconds(4);
            for (Key k : script.release) Release(k);
            for (Key k : script.thenHold) Hold(k);
            Seconds(16);
            for (Key k : script.hold) Release(k);
            for (Key k : script.thenHold) Release(k);
            Frame();
            EXPECT_LT(seen.maxSegmentSpeed, 40) << script.name << ", arena " << index;
            EXPECT_LT(seen.maxDistanceX, 12) << script.name << ", arena " << index;
            EXPECT_LT(seen.maxHeight, 4) << script.name << ", arena " << index;
        }
}
