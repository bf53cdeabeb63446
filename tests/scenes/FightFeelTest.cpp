// How the fight feels to a player, on the real levels and arenas played from key scripts: the
// walk starts at once and is as fast both ways, a fighter stands back up by itself, walks over a
// weapon on the floor, picks one up with the grab key, and no body flies off.
#include <gtest/gtest.h>

#include <cmath>

#include "Code/Game.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputBase.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/LevelScene.h"

namespace {

using Code::Stickman;

class FightFeel : public TestSupport::LevelScene {
protected:
    Code::Game* game() { return scene().Find<Code::Game>(); }
    Stickman* player() { return game()->Player(); }
    float X() { return player()->Torso4()->Rigidbody->position().x; }
    float Tilt() {
        const float a = std::fmod(std::fabs(player()->Torso4()->Rigidbody->rotation()), 360.f);
        return a > 180 ? 360 - a : a;
    }
    // Level 1 with its bot taken away: an empty floor to walk on.
    void EmptyLevel() {
        LoadIndex(1);
        Frame();
        for (Stickman* bot : game()->Bots()) scene().Destroy(bot->gameObject());
        Frame();
    }
    Code::Weapon* WeaponNamed(const std::string& name) {
        for (Code::Weapon* w : scene().FindAll<Code::Weapon>())
            if (w->gameObject()->name == name) return w;
        return nullptr;
    }
    // Seconds (of the frame clock) until the player is within 10 degrees of upright and stays so
    // for half a second; 99 when that does not happen within 4 s.
    double SecondsToUpright() {
        int uprightSince = -1, result = -1;
        PlayScript("", 4, [&](int f) {
            if (result >= 0) return;
            if (Tilt() >= 10) uprightSince = -1;
            else if (uprightSince < 0) uprightSince = f;
            else if (f - uprightSince >= 30) result = uprightSince;
        });
        return result < 0 ? 99 : (result + 1) / 60.0;
    }
};

struct WalkCase {
    const char* name;
    const char* key;
    float direction;
};

class Walking : public FightFeel, public ::testing::WithParamInterface<WalkCase> {};

}  // namespace

// The player is walking within half a second of the key going down, and walks as fast to the
// right as to the left.
TEST_F(FightFeel, WalkingStartsAtOnceAndIsAsFastBothWays) {
    float steady[2] = {0, 0};
    int side = 0;
    for (const char* key : {"D", "A"}) {
        EmptyLevel();
        const float direction = side == 0 ? 1.f : -1.f;
        const float x0 = X();
        const std::string press = std::string("0 down ") + key + "\n";
        PlayScript(press, 0.5);
        const float after = (X() - x0) * direction;
        EXPECT_GT(after, 0.12f) << key << ": walking within 0.5 s";
        PlayScript("", 0.7);
        const float from = X();
        PlayScript("", 1.5);
        steady[side] = (X() - from) * direction / (1.5f * 0.8f);  // units per game second
        EXPECT_GT(steady[side], 0.6f) << key;
        ++side;
        Engine::Runtime::Reset();
    }
    EXPECT_LT(std::fabs(steady[0] - steady[1]) / std::max(steady[0], steady[1]), 0.15f)
        << "right " << steady[0] << " left " << steady[1];
}

struct RecoveryCase {
    const char* name;
    const char* script;
    double ends;  // the time of the script's last key event
};

class Recovery : public FightFeel, public ::testing::WithParamInterface<RecoveryCase> {};

// After any of these sequences, an idle player is back within 10 degrees of upright within 2 s,
// with no jump to help it.
TEST_P(Recovery, AnIdleFighterStandsBackUpWithinTwoSeconds) {
    EmptyLevel();
    // Measured from the frame after the last key event, with the body still moving.
    PlayScript(GetParam().script, GetParam().ends + 1.0 / 60);
    EXPECT_LE(SecondsToUpright(), 2.0) << GetParam().name;
    // And it can still walk away.
    const float x = X();
    PlayScript("0 down D\n2 up D\n", 2);
    EXPECT_GT(X() - x, 0.8f) << GetParam().name << ": not locked in a lean";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Recovery,
    ::testing::Values(RecoveryCase{"Alternating",
                                   "0 down D\n0.6 up D\n0.6 down A\n1.1 up A\n1.1 down D\n1.8 up D\n1.8 down A\n"
                                   "2.3 up A\n2.3 down D\n2.7 up D\n2.7 down A\n3.4 up A\n3.4 down D\n4 up D\n",
                                   4},
                      RecoveryCase{"Kicks",
                                   "0 down D\n0.5 down S\n0.55 up S\n1 down S\n1.05 up S\n1.6 up D\n1.6 down A\n"
                                   "2.2 down S\n2.25 up S\n3 up A\n3.2 down S\n3.25 up S\n",
                                   3.25},
                      RecoveryCase{"Jumps",
                                   "0 down D\n0.4 down W\n0.45 up W\n1.5 down W\n1.55 up W\n2 up D\n2 down A\n"
                                   "2.5 down W\n2.55 up W\n3.5 up A\n",
                                   3.5},
                      RecoveryCase{"GrabbingAndLettingGo",
                                   "0 down D\n0.3 down Space\n1.5 up Space\n1.5 up D\n1.5 down A\n"
                                   "1.8 down Space\n3 up Space\n3 up A\n3.2 down Space\n4 up Space\n",
                                   4}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 2 teaches the kick: nothing but the kick key works until the first kick.
const char* const kKickToStart = "0 down S\n0.1 up S\n";

// A weapon lying flat on the floor does not stop a walking fighter: it walks over it (and may
// nudge it along a little).
TEST_F(FightFeel, AWeaponLyingOnTheFloorIsWalkedOver) {
    LoadIndex(2);
    Frame();
    for (Stickman* bot : game()->Bots()) scene().Destroy(bot->gameObject());
    Code::Weapon* stick = WeaponNamed("Bokken");
    ASSERT_NE(stick, nullptr);
    const float stickX = stick->Position().x;
    PlayScript(kKickToStart, 0.5);
    PlayScript("0 down D\n", 5);
    EXPECT_GT(X(), stickX + 1.0f) << "the fighter got past the weapon";
    EXPECT_LT(std::fabs(stick->Position().x - stickX), 1.5f) << "not pushed along like a wall";
}

// On level 2 the player walks to the stick, stands beside it, sees the grab tip on it and holds
// the grab key: the stick is in its hand.
TEST_F(FightFeel, HoldingGrabBesideTheFloorWeaponOfLevelTwoPicksItUp) {
    LoadIndex(2);
    Code::Weapon* stick = WeaponNamed("Bokken");
    ASSERT_NE(stick, nullptr);
    PlayScript(kKickToStart, 0.5);
    // Walk until the hands are over the stick, then stop.
    bool stopped = false;
    PlayScript("0 down D\n", 4, [&](int) {
        if (!stopped && X() > stick->Position().x - 0.3f) {
            Engine::Input::SimulateKey(Engine::Key::D, false);
            stopped = true;
        }
    });
    ASSERT_TRUE(stopped) << "never reached the stick";
    Code::InputBase* input = game()->Input();
    ASSERT_TRUE(input->GrabTip);
    bool marked = false, tipShown = false;
    PlayScript("", 2, [&](int) {  // the arms settle
        marked |= input->HasWeaponCanBeGrabbed() && input->WeaponCanBeGrabbed() == stick;
        tipShown |= input->GrabTip->ActiveInHierarchy();
    });
    EXPECT_TRUE(marked) << "the stick is marked for a grab";
    EXPECT_TRUE(tipShown) << "and its tip shows";
    PlayScript("0 down Space\n", 1);  // the grab key is held: the hands keep what they take
    const bool held = player()->Grabbing1()->HeldWeapon() == stick || player()->Grabbing2()->HeldWeapon() == stick;
    EXPECT_TRUE(held) << "holding grab beside the stick puts it in a hand";
    EXPECT_FALSE(input->GrabTip->ActiveInHierarchy()) << "the tip goes once it is held";
}
