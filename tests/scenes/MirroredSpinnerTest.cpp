// A spinning machine copied mirrored (as the right-hand half of an arena is) turns the other way
// round, as its mirror image would.
#include <gtest/gtest.h>

#include "Code/Machinery/Rotors.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/FighterWorld.h"

using namespace Engine;

namespace {

class MirroredSpinner : public TestSupport::FighterWorld {};

}  // namespace

TEST_F(MirroredSpinner, AMirroredSawSpinsTheOtherWay) {
    float spin[2] = {0, 0};  // the disc's angle after half a second, in degrees
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        Engine::Runtime::Reset();
        GameObject* root = Templates::Instantiate("machinery/saw", {0, 0});
        ASSERT_NE(root, nullptr);
        if (mirrored) root->transform.localScale = {-1, 1, 1};
        for (Code::RotationRigidbody* r : scene().FindAll<Code::RotationRigidbody>(true)) r->SetEnabled(true);
        Seconds(0.5);
        spin[mirrored] = root->transform.Find("Disc")->Owner()->GetComponent<Rigidbody2D>()->rotation();
    }
    EXPECT_LT(spin[0], -100.f) << "the saw turns clockwise";
    EXPECT_NEAR(spin[1], -spin[0], 1.f) << "its mirror image turns anticlockwise as far";
}
