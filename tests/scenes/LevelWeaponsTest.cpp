// The special weapons as they lie in the real levels: level 10's firework launcher waits for the
// fight, fires once it is on and goes out when it falls out of the level; level 9's grappling
// gun follows the pointer only in the player's hand.
#include <gtest/gtest.h>

#include "Code/Game.h"
#include "Code/Stickman.h"
#include "Code/Weapon/FireworkLauncher.h"
#include "Code/Weapon/GrapplingGun.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/support/LevelScene.h"

using namespace Engine;

namespace {

class LevelWeapons : public TestSupport::LevelScene {
protected:
    template <class T>
    T* Named(const char* name) {
        GameObject* go = scene().FindObject(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace

TEST_F(LevelWeapons, LauncherFiresOnlyOnceTheFightIsOnAndStopsWhenItFalls) {
    LoadIndex(10);
    auto* launcher = Named<Code::FireworkLauncher>("FireworkLauncher");
    auto* game = scene().Find<Code::Game>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(game, nullptr);
    for (auto* s : scene().FindAll<Code::Stickman>()) s->CantBeDamaged();
    Seconds(5);
    EXPECT_EQ(launcher->Launched(), 0) << "before the fight";
    game->Play();
    Seconds(4.5);
    const int fired = launcher->Launched();
    EXPECT_GE(fired, 1);
    // Dropped out of the world, it goes out within a second of its next look.
    Code::Weapon* w = launcher->OwnerWeapon.Get();
    ASSERT_NE(w, nullptr);
    w->Rigidbody->SetPosition({0, -9});
    w->Rigidbody->SetGravityScale(0);
    w->Rigidbody->SetVelocity({0, 0});
    Seconds(1.2);
    EXPECT_FALSE(launcher->gameObject()->ActiveSelf());
    const int atFall = launcher->Launched();
    Seconds(5);
    EXPECT_EQ(launcher->Launched(), atFall) << "a fallen launcher fires no more";
}

TEST_F(LevelWeapons, GrapplingGunFollowsThePointerOnlyInThePlayersHand) {
    LoadIndex(9);
    auto* gun = Named<Code::GrapplingGun>("GrapplingGun");
    ASSERT_NE(gun, nullptr);
    Frame();
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    // A click at the floor ahead: a gun lying about does not fire.
    const Vec2 floorPoint{gun->FirePosition().x + 3, -0.2f};
    Input::SimulateMouse(cam->WorldToScreenPoint(floorPoint), Input::kMouseLeft, true);
    Frame();
    Input::SimulateMouse(cam->WorldToScreenPoint(floorPoint), Input::kMouseLeft, false);
    Frame();
    EXPECT_FALSE(gun->IsHooked());

    GameObject* playerObject = scene().FindObject("Player");
    ASSERT_NE(playerObject, nullptr);
    auto* player = playerObject->GetComponent<Code::Stickman>();
    player->EquipWeapon(gun->OwnerWeapon.Get());
    Frame();
    ASSERT_TRUE(gun->IsInPlayersHand());
    const Vec2 target{gun->FirePosition().x + 2, -0.2f};
    Input::SimulateMouse(cam->WorldToScreenPoint(target), Input::kMouseLeft, true);
    Frame();
    EXPECT_TRUE(gun->IsHooked()) << "hooked to the floor within reach";
    EXPECT_TRUE(gun->Joint->enabled());
    Input::SimulateMouse(cam->WorldToScreenPoint(target), Input::kMouseLeft, false);
    Frame();
    EXPECT_FALSE(gun->IsHooked()) << "let go with the button";
    EXPECT_FALSE(gun->Joint->enabled());
}
