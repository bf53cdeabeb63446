// How a fighter stands, walks, jumps, kicks and falls out of the world, on the real templates.
#include <gtest/gtest.h>

#include <cmath>

#include "Code/Grabbing.h"
#include "tests/support/FighterWorld.h"

using namespace Engine;
using Code::Stickman;

namespace {

// Steps a fighter built from the real templates on flat ground and judges it by what can be
// measured from outside: torso angle, foot height, position and death. SetUp slows time to the
// level's rate before laying the floor, and Run converts game seconds into frames at that rate,
// calling a probe after each one so that brief extremes are caught. Tests usually let the fighter
// settle first, take a baseline, give input, and then compare.
class FighterMovement : public TestSupport::FighterWorld {
protected:
    void SetUp() override {
        FighterWorld::SetUp();
        Time::SetTimeScale(0.8f);  // the level clock
        Ground(0, 0, 60);
    }
    // Runs `seconds` of game time, calling `each` after every frame.
    template <class F>
    void Run(double seconds, F&& each) {
        // At scale 0.8 a game second takes 75 frames, so 30 s is 30 x 60 / 0.8 = 2250 frames. The
        // added 0.5 rounds to the nearest frame, since the cast cuts off the fraction.
        const int frames = static_cast<int>(seconds * 60 / 0.8 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
            each();
        }
    }
};

}  // namespace

TEST_F(FighterMovement, LeftAloneStandsUprightForThirtySeconds) {
    Stickman* s = Spawn("fighters/player", 0, 0);
    // Starts far above any real head height, so the first frame replaces it.
    float worstTilt = 0, lowestHead = 10;
    Run(30, [&] {
        worstTilt = std::max(worstTilt, std::fabs(TorsoAngle(s)));
        lowestHead = std::min(lowestHead, s->Head()->Position().y);
    });
    EXPECT_LT(worstTilt, 5);
    EXPECT_GT(lowestHead, 1.45f) << "the head stays up";
    EXPECT_FALSE(s->IsFallen());
    EXPECT_NEAR(s->PhysicsPosition().x, 0, 0.3) << "and stays where it was";
}

TEST_F(FighterMovement, WeakBalanceFallsAndIsRightedAsSoonAsTheArmsTurn) {
    Stickman* s = Spawn("fighters/player", 0, 0, false, [](Stickman& m) { m.WeakBalance = true; });
    // A nudge: with nothing holding it up it goes over.
    s->Torso1()->Rigidbody->AddForce({15, 0}, ForceMode2D::Impulse);
    // The fall is given three seconds with no input, because turning the arms is what rights the
    // fighter.
    Run(3, [] {});
    const float fallen = std::fabs(TorsoAngle(s));
    EXPECT_GT(fallen, 30) << "a weakly balanced fighter falls";
    Input()->SetRotation(true, false);
    Run(1.0, [] {});
    const float righted = std::fabs(TorsoAngle(s));
    EXPECT_LT(righted, 30) << "turning the arms rights the pelvis";
    // Both limits are needed: after a fall to 40 degrees this one demands less than 20, while
    // after a fall to 90 the fixed 30 is the stricter.
    EXPECT_LT(righted, fallen / 2) << "from " << fallen;
}

TEST_F(FighterMovement, HoldingARotationWalksSteadilyAndTheOtherWalksBack) {
    Stickman* s = Spawn("fighters/player", -6, 0);
    // Lets the spawned fighter settle, so that its first movements are not counted as walking.
    Run(0.5, [] {});
    const float start = s->PhysicsPosition().x;
    Input()->SetRotation(true, false);  // clockwise: forward for a fighter facing right
    float worstTilt = 0;
    bool fell = false;
    Run(6, [&] {
        worstTilt = std::max(worstTilt, std::fabs(TorsoAngle(s)));
        fell |= s->IsFallen();
    });
    const float forward = s->PhysicsPosition().x - start;
    EXPECT_GT(forward, 3) << "about 0.5 to 1.5 units a second";
    EXPECT_LT(forward, 12);
    EXPECT_FALSE(fell);
    Input()->SetRotation(false, false);  // let go, then the other key
    Run(0.3, [] {});
    Input()->SetRotation(false, true);
    // Taken after the 0.3 s pause, so that drift left over from walking forward does not count
    // against the way back.
    const float turn = s->PhysicsPosition().x;
    Run(6, [&] { fell |= s->IsFallen(); });
    EXPECT_LT(s->PhysicsPosition().x, turn - 3) << "counter-clockwise walks back";
    EXPECT_FALSE(fell);
    std::printf("walk: forward %.2f u/s, back %.2f u/s, worst tilt %.1f deg\n", forward / 6,
                (turn - s->PhysicsPosition().x) / 6, worstTilt);
}

TEST_F(FighterMovement, JumpFromStandingClearsAStepAndInTheAirDoesNothing) {
    Stickman* s = Spawn("fighters/player", 0, 0);
    Run(0.5, [] {});
    // The jump is measured from the feet's own standing height, not from zero.
    const float standing = LowestFoot(s);
    s->Jump();
    float highest = standing;
    Run(1, [&] { highest = std::max(highest, LowestFoot(s)); });
    EXPECT_GT(highest - standing, 0.35f) << "clears a 0.3 step";
    // In the air, with no hand on a floor, a jump does nothing.
    Stickman* flyer = Spawn("fighters/player", 10, 4);
    Frame();
    const Vec2 before = flyer->Torso4()->Rigidbody->velocity();
    flyer->Jump();
    Frame();
    const Vec2 after = flyer->Torso4()->Rigidbody->velocity();
    // Gravity alone can only lower the upward speed over this frame, so the 0.1 is mere tolerance;
    // a real jump would exceed it.
    EXPECT_LT(after.y, before.y + 0.1f) << "no impulse without ground under a foot";
}

TEST_F(FighterMovement, AKickKnocksAnIdleBotBack) {
    Spawn("fighters/player", 0, 0);
    Stickman* bot = Spawn("fighters/bot", 0.55f, 0, true);
    Run(0.5, [] {});
    const float before = bot->PhysicsPosition().x;
    float tilt = 0;
    Input()->PressKick();
    // The largest tilt is kept, because the bot may have straightened up again by the end of the
    // run.
    Run(0.6, [&] { tilt = std::max(tilt, std::fabs(TorsoAngle(bot))); });
    // Either effect counts: a shove of more than 0.05 away from the player, or a lean of more than
    // 8 degrees with the feet staying put.
    EXPECT_TRUE(bot->PhysicsPosition().x - before > 0.05f || tilt > 8)
        << "moved " << bot->PhysicsPosition().x - before << ", tilted " << tilt;
}

TEST_F(FighterMovement, FallingOffTheWorldKillsWithinAFractionOfASecondAndPublishesOnce) {
    Stickman* s = Spawn("fighters/player", 40, 3);  // beyond the ground's end
    int deaths = 0;
    Engine::Detach(s->DeathSubject.Subscribe([&] { ++deaths; }));
    // Minus one means not seen yet, so each time is recorded once, at the first frame where its
    // condition holds.
    double passedAt = -1, diedAt = -1;
    Run(6, [&] {
        if (passedAt < 0 && s->PhysicsPosition().y < -7) passedAt = Time::GameTime();
        if (diedAt < 0 && s->IsDead()) diedAt = Time::GameTime();
    });
    ASSERT_GE(passedAt, 0);
    ASSERT_GE(diedAt, 0);
    EXPECT_LE(diedAt - passedAt, 0.3 + 1e-3);
    // The run goes on to its full six seconds after the death, so a repeated publication while the
    // body keeps falling would be counted.
    EXPECT_EQ(deaths, 1);
}
