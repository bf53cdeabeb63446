// Machines that cut: the spinning saw hurts whoever it touches (a disc standing still does
// not), the sharp stamper's teeth hurt whoever stands under them (a blunt ram only knocks), and a
// saw copied mirrored, as the right half of an arena is, spins the other way round.
#include <gtest/gtest.h>

#include <string>

#include "Code/Machinery/Rotors.h"
#include "Code/Stickman.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/FighterWorld.h"

using namespace Engine;

namespace {

struct Cutter {
    const char* name;
    const char* machine;
    Vec2 at;       // the machine's root
    float botX;    // where the bot stands
    bool running;  // false: the disc is held still
    bool hurts;
};

class CuttingMachines : public TestSupport::FighterWorld, public ::testing::WithParamInterface<Cutter> {};

}  // namespace

TEST_P(CuttingMachines, HurtOnlyWithTheirEdgeMoving) {
    const Cutter c = GetParam();
    Random::Seed(3);
    Ground(0, 0, 30);
    ASSERT_NE(Templates::Instantiate(std::string("machinery/") + c.machine, c.at), nullptr) << c.machine;
    for (Code::RotationRigidbody* r : scene().FindAll<Code::RotationRigidbody>(true))
        if (!c.running) r->Speed = 0;
    Code::Stickman* bot = Spawn("fighters/bot", c.botX, 0, true);
    ASSERT_NE(bot, nullptr);
    const float before = bot->Health();
    Seconds(4);
    const float lost = before - bot->Health();
    if (c.hurts) EXPECT_GT(lost, 5.f) << c.name;
    else EXPECT_EQ(lost, 0.f) << c.name;
}

// The bot stands with its arms reaching the disc (on its post 1.5 above the floor, its rim 0.5
// round), or under the ram.
INSTANTIATE_TEST_SUITE_P(Machines, CuttingMachines,
                         ::testing::Values(Cutter{"SpinningSaw", "saw", {0, 0}, 0.9f, true, true},
                                           Cutter{"StillSaw", "saw", {0, 0}, 0.9f, false, false},
                                           Cutter{"SharpStamper", "stamper_sharp", {0, 3.6f}, 0.1f, true, true},
                                           Cutter{"BluntStamper", "stamper", {0, 3.6f}, 0.1f, true, false}),
                         [](const ::testing::TestParamInfo<Cutter>& info) { return std::string(info.param.name); });

namespace {

class MirroredSaw : public TestSupport::FighterWorld {};

}  // namespace

TEST_F(MirroredSaw, SpinsTheOtherWay) {
    GameObject* left = Templates::Instantiate("machinery/saw", {-3, 0});
    GameObject* right = Templates::Instantiate("machinery/saw", {3, 0});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    right->transform.localScale = {-1, 1, 1};
    Seconds(0.5);
    const float turnedLeft = left->transform.Find("Disc")->Owner()->GetComponent<Rigidbody2D>()->rotation();
    const float turnedRight = right->transform.Find("Disc")->Owner()->GetComponent<Rigidbody2D>()->rotation();
    EXPECT_LT(turnedLeft, -100.f) << "the saw turns clockwise";
    EXPECT_NEAR(turnedRight, -turnedLeft, 1.f) << "its mirror image turns anticlockwise as far";
}
