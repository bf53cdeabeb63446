// The lessons of levels 1-5 as a new player meets them: each hint shows, teaches and goes once
// the player has done the thing; the scripted bots climb, hold up and drop their weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Code/Game.h"
#include "Code/Grabbing.h"
#include "Code/SDK.h"
#include "Code/Stickman.h"
#include "Code/Tutor/KeyHints.h"
#include "Code/Tutor/SpacePress.h"
#include "Code/Tutor/TutorBots.h"
#include "Code/Weapon/Weapon.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/LevelScene.h"

using namespace Engine;
using Code::Stickman;

namespace {

// The cap of a key once it has been pressed (the lessons' authored "learned" colour).
const Color kLearned{0x7E / 255.f, 0xD8 / 255.f, 0x7E / 255.f, 1};

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

class TutorialLevels : public TestSupport::LevelScene {
protected:
    void TearDown() override {
        Code::SDK::SetMobile(false);
        LevelScene::TearDown();
    }
    void Play(int level) {
        LoadLevelAsPlayed(level);
        Frame();
    }
    GameObject* Object(const std::string& path) {
        GameObject* go = scene().FindObject(path.substr(0, path.find('/')));
        for (size_t at = path.find('/'); go && at != std::string::npos;) {
            const size_t next = path.find('/', at + 1);
            const std::string name = path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            GameObject* child = nullptr;
            for (Transform* t : go->transform.Children())
                if (t->Owner()->name == name) child = t->Owner();
            go = child;
            at = next;
        }
        return go;
    }
    bool Shown(const std::string& path) {
        GameObject* go = Object(path);
        return go && go->ActiveInHierarchy();
    }
    Color CapColor(const std::string& key) {
        return Object("Tutor/Keys/" + key + "/Cap")->GetComponent<Image>()->color;
    }
    Code::Game* game() { return scene().Find<Code::Game>(); }
    Stickman* Fighter(const std::string& name) {
        GameObject* go = scene().FindObject(name);
        return go ? go->GetComponent<Stickman>() : nullptr;
    }
    // Moves a whole fighter sideways by `dx` (every segment, so its joints stay as they are).
    static void Shift(Stickman* s, float dx) {
        std::vector<Rigidbody2D*> bodies;
        s->gameObject()->GetComponentsInChildren(bodies);
        for (Rigidbody2D* body : bodies) body->SetPosition(body->position() + Vec2{dx, 0});
    }
    static bool Holds(Stickman* s) {
        return (s->Grabbing1() && s->Grabbing1()->IsGrabbed()) || (s->Grabbing2() && s->Grabbing2()->IsGrabbed());
    }
};

}  // namespace

// Level 1: before any key the hint names D (the bot is to the right); once the bot is behind
// the player it names A; a pressed key's cap turns green; the hint goes when the level is won.
TEST_F(TutorialLevels, LevelOneKeyHintShowsFromTheStartFollowsTheBotAndGoesAtTheEnd) {
    Play(1);
    EXPECT_TRUE(Shown("Tutor/Keys")) << "shown on the first frame, before any key";
    EXPECT_TRUE(Shown("Tutor/Keys/D"));
    EXPECT_FALSE(Shown("Tutor/Keys/A"));
    EXPECT_FALSE(game()->IsPlaying());

    PlayScript("0 down D\n0.2 up D\n", 0.6);
    ASSERT_TRUE(game()->IsPlaying()) << "the first key starts the fight";
    EXPECT_TRUE(Near(CapColor("D"), kLearned)) << "the pressed key is marked learned";

    Stickman* bot = Fighter("Bot");
    Shift(bot, game()->Player()->PhysicsPosition().x - bot->PhysicsPosition().x - 3.f);
    PlayScript("", 0.6);
    EXPECT_TRUE(Shown("Tutor/Keys/A")) << "the bot is now to the left: the hint names A";
    EXPECT_FALSE(Shown("Tutor/Keys/D"));

    bot->Die();
    PlayScript("", 4);
    EXPECT_FALSE(Shown("Tutor/Keys")) << "the level is over: the hint has gone";
}

// The key caps flip between the arrow and the letter every two seconds of game time.
TEST_F(TutorialLevels, KeyIconsAlternateBetweenArrowAndLetter) {
    Play(1);
    const bool arrowFirst = Shown("Tutor/Keys/D/Arrow");
    EXPECT_NE(arrowFirst, Shown("Tutor/Keys/D/Letter"));
    PlayScript("", 2.7);
    EXPECT_NE(arrowFirst, Shown("Tutor/Keys/D/Arrow"));
    EXPECT_NE(Shown("Tutor/Keys/D/Arrow"), Shown("Tutor/Keys/D/Letter"));
}

// Level 2 teaches the kick: D does nothing until S kicks; then the fight runs, the S cap is
// green, and the hold-Space hint appears; holding Space over three seconds clears it.
TEST_F(TutorialLevels, LevelTwoOnlyKicksUntilTheFirstKickThenTeachesHoldingSpace) {
    Play(2);
    Stickman* player = game()->Player();
    const float x0 = player->PhysicsPosition().x;
    PlayScript("0 down D\n1 up D\n", 1.2);
    EXPECT_FALSE(game()->IsPlaying());
    EXPECT_NEAR(player->PhysicsPosition().x, x0, 0.1f) << "walking does nothing before the kick";
    EXPECT_FALSE(Shown("Tutor/GrabHint"));

    PlayScript("0 down S\n0.1 up S\n", 0.5);
    ASSERT_TRUE(game()->IsPlaying()) << "the kick starts the fight";
    EXPECT_TRUE(Near(CapColor("S"), kLearned));
    EXPECT_TRUE(Shown("Tutor/GrabHint")) << "the grab lesson follows";

    // (Script times are the frame clock; the hint counts the game's, 0.8 times as fast.)
    // Held 2.9 game seconds and let go: the count starts again from zero.
    PlayScript("0 down Space\n3.6 up Space\n", 3.7);
    EXPECT_TRUE(Shown("Tutor/GrabHint"));
    EXPECT_FLOAT_EQ(Object("Tutor/GrabHint")->GetComponent<Code::SpacePress>()->HoldTime(), 0.f);
    PlayScript("0 down Space\n4.2 up Space\n", 4.3);
    EXPECT_FALSE(Shown("Tutor/GrabHint")) << "held long enough: learned";
}

// The star over the stick marks where to go; weapons pass it, the player reaching it clears it.
TEST_F(TutorialLevels, LevelTwoStarOverTheStickGoesWhenThePlayerGetsThere) {
    Play(2);
    for (Stickman* bot : game()->Bots()) scene().Destroy(bot->gameObject());
    ASSERT_TRUE(Shown("TutorShuriken"));
    PlayScript("0 down S\n0.1 up S\n0.5 down D\n", 4);
    EXPECT_FALSE(Shown("TutorShuriken")) << "the player walked through it";
}

// Level 3: the W cap lights up once pressed, and a wave of colour runs along the chain's links
// and leaves them as they were.
TEST_F(TutorialLevels, LevelThreeHighlightsTheChainAndMarksTheJumpKey) {
    Play(3);
    SpriteRenderer* link = Object("Chain/Link1/Link2/Link3/Ring")->GetComponent<SpriteRenderer>();
    const Color rest = link->color;
    bool lit = false;
    PlayScript("", 2.5, [&](int) { lit |= !Near(link->color, rest); });
    EXPECT_TRUE(lit) << "the wave reached the third link";
    EXPECT_TRUE(Near(link->color, rest)) << "and left it as it was";

    EXPECT_TRUE(Shown("Tutor/Keys/W"));
    PlayScript("0 down W\n0.1 up W\n", 0.3);
    EXPECT_TRUE(Near(CapColor("W"), kLearned));
}

// Level 3's climber holds on to the chain and climbs until the trigger at its top removes the
// script; it lets go and is an ordinary bot again.
TEST_F(TutorialLevels, LevelThreeClimberClimbsTheChainAndLetsGoAtTheTop) {
    Play(3);
    Stickman* climber = Fighter("Climber");
    ASSERT_NE(climber, nullptr);
    ASSERT_NE(climber->GetComponent<Code::BotClimbing>(), nullptr);
    const float y0 = climber->PhysicsPosition().y;
    float top = y0;
    bool held = false;
    PlayScript("0 down D\n0.1 up D\n", 8, [&](int) {
        top = std::max(top, climber->PhysicsPosition().y);
        held |= Holds(climber);
    });
    EXPECT_TRUE(held) << "its hands caught the chain";
    EXPECT_GT(top, y0 + 0.25f) << "it pulled itself up";
    EXPECT_EQ(climber->GetComponent<Code::BotClimbing>(), nullptr) << "the top of the chain ended the climb";
}

// Level 4's walker takes the stick beside it and keeps holding it once the fight is on.
TEST_F(TutorialLevels, LevelFourWalkerTakesTheStickBesideIt) {
    Play(4);
    Stickman* walker = Fighter("Walker");
    ASSERT_NE(walker, nullptr);
    PlayScript("0 down A\n0.2 up A\n", 3);
    EXPECT_TRUE(Holds(walker)) << "it picked up the stick";
}

// Level 5's bot holds a stick from the start and drops it three seconds into the fight.
TEST_F(TutorialLevels, LevelFiveBotDropsItsStickThreeSecondsIntoTheFight) {
    Play(5);
    Stickman* bot = Fighter("Bot");
    ASSERT_NE(bot, nullptr);
    PlayScript("", 1);
    EXPECT_TRUE(Holds(bot)) << "holding it before the fight";
    PlayScript("0 down D\n0.1 up D\n", 2.5);
    ASSERT_TRUE(game()->IsPlaying());
    EXPECT_TRUE(Holds(bot)) << "still holding it early in the fight";
    PlayScript("", 2.5);
    EXPECT_FALSE(Holds(bot)) << "dropped after three seconds";
    EXPECT_TRUE(Shown("Tutor/GrabHint")) << "and the hint says how to take it";
}

// On a phone the first level's touch lesson runs: its text shows and the arrows blink.
TEST_F(TutorialLevels, OnAPhoneLevelOneShowsTheTouchLesson) {
    Code::SDK::SetMobile(true);
    Play(1);
    EXPECT_TRUE(Shown("Level/Touch/RotateText"));
    EXPECT_FALSE(Shown("Level/Touch/GrabButton")) << "no grab button in the first lesson";
    EXPECT_EQ(scene().FindObject("Keyboard"), nullptr) << "the keyboard and its hints are gone on a phone";
}
