// The fighters whose bodies differ (the rolling ball, the four-legged figure, the four-armed
// figure), selected as the player's skin and played from key scripts on a real level: each walks
// both ways and jumps, and the four-armed one picks up the weapon lying on the floor of level 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "Code/Game.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputBase.h"
#include "Code/Prefs.h"
#include "Code/Skins/Kolobok.h"
#include "Code/Skins/Spikus.h"
#include "Code/Skins/Squid.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "tests/support/LevelScene.h"

namespace {

using Code::Stickman;

struct BodyCase {
    const char* name;
    int skin;
};

class SkinFight : public TestSupport::LevelScene {
protected:
    virtual int Skin() const = 0;
    Code::Game* game() { return scene().Find<Code::Game>(); }
    Stickman* player() { return game()->Player(); }
    Engine::Vec2 At() { return player()->PhysicsPosition(); }
    // A level with the skin as the player and the bots taken away (level 2: a bokken on the floor
    // ahead; level 3: an axe on a block).
    void Level2WithSkin() { Level(2); }
    void Level(int index) {
        Code::Prefs::SetSelectedSkin(Skin());
        LoadIndex(index);
        Frame();
        for (Stickman* bot : game()->Bots()) scene().Destroy(bot->gameObject());
        Frame();
        if (index == 2) KickToStart();
    }
    // Level 2 teaches the kick: nothing but the kick key works until the first kick.
    void KickToStart() {
        Tap(Engine::Key::S);
        for (int i = 0; i < 90; ++i) Frame();  // and the kick's swing settles
    }
    bool Holds(const Code::Weapon* w) {
        for (auto& hand : player()->GrabbingHands)
            if (hand && hand->HeldWeapon() == w) return true;
        return false;
    }
    Code::Weapon* WeaponNamed(const std::string& name) {
        for (Code::Weapon* w : scene().FindAll<Code::Weapon>())
            if (w->gameObject()->name == name) return w;
        return nullptr;
    }
};

class SkinBody : public SkinFight, public ::testing::WithParamInterface<BodyCase> {
protected:
    int Skin() const override { return GetParam().skin; }
};

class TouchGrab : public SkinFight {
protected:
    int Skin() const override { return 34; }
};

struct GrabCase {
    const char* name;
    int skin;
    float stopShort;  // how far before the weapon the walk key is let go
};

class Grabbers : public SkinFight, public ::testing::WithParamInterface<GrabCase> {
protected:
    int Skin() const override { return GetParam().skin; }
};

}  // namespace

TEST_P(SkinBody, IsThePlayersFighterAndWalksBothWays) {
    Level2WithSkin();
    ASSERT_EQ(player()->ID, GetParam().skin) << "the selected skin plays the level";
    const float x0 = At().x;
    PlayScript("0 down D\n2 up D\n", 2.2);
    const float right = At().x - x0;
    EXPECT_GT(right, 0.5f) << GetParam().name << " walks right";
    const float x1 = At().x;
    PlayScript("0 down A\n2 up A\n", 2.2);
    EXPECT_GT(x1 - At().x, 0.5f) << GetParam().name << " walks left";
    EXPECT_FALSE(player()->IsDead());
}

TEST_P(SkinBody, Jumps) {
    Level2WithSkin();
    PlayScript("", 1);  // settle on the floor
    const float y0 = At().y;
    float top = y0;
    PlayScript("0 down W\n0.05 up W\n", 0.6, [&](int) { top = std::max(top, At().y); });
    EXPECT_GT(top - y0, 0.15f) << GetParam().name << " leaves the floor";
}

// The four-armed figure and the ball walk (roll) up to the bokken on the floor of level 2, stop
// there and hold the grab key: the bokken is in one of their hands.
TEST_P(Grabbers, WalksUpToAWeaponAndGrabsIt) {
    Level(2);
    Code::Weapon* target = WeaponNamed("Bokken");
    ASSERT_NE(target, nullptr);
    bool stopped = false;
    PlayScript("0 down D\n", 5, [&](int) {
        if (!stopped && At().x > target->Position().x - GetParam().stopShort) {
            Engine::Input::SimulateKey(Engine::Key::D, false);
            stopped = true;
        }
    });
    ASSERT_TRUE(stopped) << GetParam().name << " never reached the weapon";
    PlayScript("", 1);  // come to rest
    bool held = false;
    PlayScript("0 down Space\n", 2, [&](int) { held = held || Holds(target); });
    EXPECT_TRUE(held) << GetParam().name << ": holding grab beside the weapon takes it";
}

// The four-legged figure never grabs from a distance: it walks up to the bokken of level 2, stops
// and holds grab with its arms swinging, and takes the bokken its hands touch.
TEST_F(TouchGrab, TheFourLeggedFigureTakesTheWeaponItsHandsTouch) {
    Level(2);
    Code::Weapon* axe = WeaponNamed("Bokken");
    ASSERT_NE(axe, nullptr);
    bool stopped = false;
    PlayScript("0 down D\n", 5, [&](int) {
        if (!stopped && At().x > axe->Position().x - 1.2f) {
            Engine::Input::SimulateKey(Engine::Key::D, false);
            stopped = true;
        }
    });
    ASSERT_TRUE(stopped);
    bool held = false;
    PlayScript("0 down Space\n0 down D\n", 3, [&](int) {
        held = held || Holds(axe);
        EXPECT_FALSE(game()->Input()->HasWeaponCanBeGrabbed() && player()->CanGrab());
    });
    EXPECT_TRUE(held) << "the bokken is in a hand";
}

INSTANTIATE_TEST_SUITE_P(Variants, Grabbers,
                         ::testing::Values(GrabCase{"Squid", 46, 0.5f}, GrabCase{"Kolobok", 17, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Variants, SkinBody,
                         ::testing::Values(BodyCase{"Kolobok", 17}, BodyCase{"Spikus", 34}, BodyCase{"Squid", 46}),
                         [](const auto& info) { return std::string(info.param.name); });
