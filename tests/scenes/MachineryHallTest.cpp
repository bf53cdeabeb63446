// The machinery hall and the levels with machines, run headless: the hall's document, nothing a
// machine makes outliving its scene across reloads, fighters and weapons pushed but never passed
// through by the fastest machines, and the level controller keeping fighters' arms off pistons.
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Game.h"
#include "Code/Machinery/BallCannon.h"
#include "Code/Machinery/Piston.h"
#include "Code/Machinery/PistonRandom.h"
#include "Code/Machinery/PunchingBag.h"
#include "Code/Machinery/Rotors.h"
#include "Code/Machinery/Spawner.h"
#include "Code/Machinery/Track.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Stickman.h"
#include "engine/core/Random.h"
#include "engine/flow/Scheduler.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "tests/support/FighterWorld.h"
#include "tests/support/LevelScene.h"

using namespace Engine;
using namespace Code;

namespace {

class MachineryHall : public TestSupport::SceneDriver {
protected:
    void SetUp() override {
        SceneDriver::SetUp();
        Random::Seed(9);
    }
};

struct Census {
    size_t objects = 0;
    int bodies = 0;
    size_t routines = 0;
    int tweens = 0;
    bool operator==(const Census&) const = default;
};

Census Count(Scene& s) {
    return {s.Objects().size(), Physics2D::World().World().GetBodyCount(), Scheduler::Instance().RoutineCount(),
            Tweens::ActiveCount()};
}

}  // namespace

TEST_F(MachineryHall, TheDocumentIsSound) {
    const auto problems = Templates::Check(Paths::AssetDir() / "scenes" / "machinery.json", true);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(MachineryHall, EveryMachineRunsInIt) {
    Load("machinery");
    Seconds(4);
    EXPECT_GE(scene().FindAll<Piston>().size(), 1u);
    EXPECT_GE(scene().FindAll<PistonRandom>().size(), 2u);
    EXPECT_GE(scene().FindAll<Track>().size(), 1u);
    EXPECT_GE(scene().FindAll<PunchingBag>().size(), 1u);
    ASSERT_EQ(scene().FindAll<BallCannon>().size(), 1u);
    EXPECT_GE(scene().FindAll<BallCannon>()[0]->Shots(), 1) << "a hall without a controller fights at once";
    ASSERT_EQ(scene().FindAll<Spawner>().size(), 1u);
    EXPECT_GE(scene().FindAll<Spawner>()[0]->Dropped(), 1);
    for (RotationRigidbody* r : scene().FindAll<RotationRigidbody>(true)) EXPECT_TRUE(r->enabled());
}

TEST_F(MachineryHall, NothingAMachineMakesOutlivesTheScene) {
    Census loaded;
    for (int load = 0; load < 20; ++load) {
        Load("machinery");
        const Census now = Count(scene());
        if (load == 0) loaded = now;
        EXPECT_EQ(now, loaded) << "load " << load << ": objects " << now.objects << ", bodies " << now.bodies
                               << ", routines " << now.routines << ", tweens " << now.tweens;
        // The cannon and the spawner add balls and crates while it runs: all of them top-level
        // copies that the next load must take away.
        Seconds(4);
        int made = 0;
        for (const auto& go : scene().Objects())
            if (go->templateName == "machinery/cannon_ball" || go->templateName == "machinery/crate") ++made;
        const int expected = scene().Find<BallCannon>()->Shots() + scene().Find<Spawner>()->Dropped();
        EXPECT_GT(made, 0) << "load " << load;
        EXPECT_EQ(made, expected) << "load " << load;
    }
}

namespace {

struct Pusher {
    const char* machine;
    float x;
    const char* blade;  // the moving part, by its path in the template
    float fighterX;
};

class NoTunnelling : public TestSupport::FighterWorld, public ::testing::WithParamInterface<Pusher> {
protected:
    // True while any segment's centre of mass, or the weapon's, lies inside `blade`.
    static bool Inside(const Collider2D* blade, const Stickman* fighter, const Rigidbody2D* weapon) {
        for (const auto& part : fighter->BodyParts)
            if (part && blade->OverlapPoint(part->Rigidbody->worldCenterOfMass())) return true;
        return weapon && blade->OverlapPoint(weapon->worldCenterOfMass());
    }
};

}  // namespace

// The saw (the fastest spinner), the rotor (freed at once: no controller here) and the press,
// each set against a standing bot with a weapon falling beside it.
TEST_P(NoTunnelling, MachinePushesFighterAndWeaponWithoutPassingThrough) {
    const Pusher c = GetParam();
    Random::Seed(4);
    Ground(0, 0, 30);
    GameObject* root = Templates::Instantiate(std::string("machinery/") + c.machine, {c.x, 0});
    ASSERT_NE(root, nullptr) << c.machine;
    Transform* bladeT = root->transform.Find(c.blade);
    ASSERT_NE(bladeT, nullptr) << c.machine;
    const Collider2D* blade = bladeT->Owner()->GetComponent<Collider2D>();
    ASSERT_NE(blade, nullptr);
    for (RotationRigidbody* r : scene().FindAll<RotationRigidbody>(true)) r->SetEnabled(true);
    Stickman* bot = Spawn("fighters/bot", c.fighterX, 0, true);
    ASSERT_NE(bot, nullptr);
    GameObject* bokken = Templates::Instantiate("weapons/bokken", {c.fighterX - 0.2f, 1.6f}, 90);
    ASSERT_NE(bokken, nullptr);
    const Rigidbody2D* weapon = bokken->GetComponent<Rigidbody2D>();
    int inside = 0;
    float farthest = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        Frame();
        inside += Inside(blade, bot, weapon);
        farthest = std::max(farthest, std::abs(bot->Torso4()->Rigidbody->position().x - c.fighterX));
    }
    EXPECT_EQ(inside, 0) << c.machine << ": frames with a body inside the blade";
    EXPECT_GT(farthest, 0.05f) << c.machine << ": the fighter was pushed";
}

INSTANTIATE_TEST_SUITE_P(Machines, NoTunnelling,
                         ::testing::Values(Pusher{"saw", 0, "Disc", 0.62f}, Pusher{"rotor", 0, "Blades", 1.0f},
                                           Pusher{"press", -1.2f, "Ram", -0.6f}),
                         [](const ::testing::TestParamInfo<Pusher>& info) { return std::string(info.param.machine); });

namespace {

class MachineLevels : public TestSupport::LevelScene {};

}  // namespace

TEST_F(MachineLevels, TheLevelControllerKeepsFightersArmsOffPistons) {
    LoadLevelAsPlayed(6);
    Frame();
    Frame();
    const std::vector<Piston*> pistons = scene().FindAll<Piston>();
    ASSERT_EQ(pistons.size(), 1u);
    Collider2D* block = pistons[0]->Collider.Get();
    ASSERT_NE(block, nullptr);
    const std::vector<Stickman*> fighters = scene().FindAll<Stickman>();
    ASSERT_GE(fighters.size(), 3u);
    for (Stickman* s : fighters) {
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(block, s->Arm1()->Collider()));
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(block, s->Arm2()->Collider()));
        EXPECT_FALSE(Physics2D::GetIgnoreCollision(block, s->Torso4()->Collider())) << "the body is still punched";
    }
}

TEST_F(MachineLevels, CannonInALevelWaitsForThePlayControl) {
    LoadLevelAsPlayed(8);  // past level 5 the fight waits for the play button
    Seconds(6);
    const std::vector<BallCannon*> cannons = scene().FindAll<BallCannon>();
    ASSERT_EQ(cannons.size(), 1u);
    EXPECT_EQ(cannons[0]->Shots(), 0);
    scene().Find<Game>()->Play();
    // Its clock ran on while it waited, so the first shot may come at once.
    Seconds(cannons[0]->Interval * 2 + 0.2);
    EXPECT_GE(cannons[0]->Shots(), 2);
    EXPECT_LE(cannons[0]->Shots(), 3);
}
