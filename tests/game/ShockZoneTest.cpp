// The live rail: a fighter stepping on it is shaken, in bursts while it stays; loose objects
// and the dead set nothing off.
#include <gtest/gtest.h>

#include "Code/Env/ShockZone.h"
#include "Code/Misc/BodyPart.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/support/FighterWorld.h"

using namespace Engine;
using Code::ShockZone;
using Code::Stickman;

namespace {

class ShockRail : public TestSupport::FighterWorld {
protected:
    void SetUp() override {
        FighterWorld::SetUp();
        // A fixed seed makes random draws repeat from run to run, so a failure can be reproduced.
        Random::Seed(5);
        Ground(0, 0, 30);
        GameObject* rail = Templates::Instantiate("env/shock_rail", {0, 0});
        ASSERT_NE(rail, nullptr);
        zone = rail->GetComponent<ShockZone>();
        ASSERT_NE(zone, nullptr);
    }
    // Largest speed of any segment of the fighter.
    static float Fastest(Stickman* s) {
        float v = 0;
        // The maximum over the segments, since a jolt may show in one limb and barely in another.
        for (auto& p : s->BodyParts) v = std::max(v, p->Rigidbody->velocity().Magnitude());
        return v;
    }
    ShockZone* zone = nullptr;
};

}  // namespace

TEST_F(ShockRail, AFighterOnTheRailIsShakenInBurstsWhileItStays) {
    Stickman* bot = Spawn("fighters/bot", 0, 0);
    ASSERT_NE(bot, nullptr);
    Seconds(0.3);
    EXPECT_EQ(zone->ShockCount(), 1) << "one shock at the touch, not one per segment";
    EXPECT_GT(Fastest(bot), 1.f) << "the body jolts";
    // 0.3 s have gone by, so this wait ends 0.2 s short of a full Cooldown from the start. The
    // next one ends 0.8 s past it, which leaves room for the second shock but, with a Cooldown
    // above 0.8 s, not for a third.
    Seconds(zone->Cooldown - 0.5);
    EXPECT_EQ(zone->ShockCount(), 1) << "resting";
    Seconds(1.0);
    EXPECT_EQ(zone->ShockCount(), 2) << "still on the rail after the rest: shaken again";
}

TEST_F(ShockRail, LooseObjectsAndTheDeadAreNotShocked) {
    GameObject* ball = scene().CreateGameObject("Ball");
    ball->transform.localPosition = {0.3f, 0.3f, 0};
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    Stickman* corpse = Spawn("fighters/bot", 6, 0);
    ASSERT_NE(corpse, nullptr);
    // Killed six units from the rail's origin and only then moved onto it, so that no shock can
    // come from the moments when it was still alive.
    corpse->Head()->Damage(1e6f);
    ASSERT_TRUE(corpse->IsDead());
    Seconds(0.5);
    // One offset for all the segments keeps the pose, so the joints are not stretched by the move.
    for (auto& p : corpse->BodyParts) p->Rigidbody->SetPosition(p->Rigidbody->position() - Vec2{6, 0});
    Seconds(1.0);
    EXPECT_EQ(zone->ShockCount(), 0);
}
