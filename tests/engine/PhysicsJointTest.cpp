// Joints: hinge limits and angles, breaking, and the constraints the other joints keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "tests/engine/PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// A 2 m bar hinged to the world at its left end, with a heavy load: gravity swings it down.
HingeJoint2D* HingedBar(float lower, float upper) {
    // The bar is centred at x = 1 and is 2 long, so the local anchor (-1, 0) below falls on the
    // world origin. No connected body is set, which leaves the hinge attached to the world.
    Rigidbody2D* bar = BoxBody({1, 0}, {2, 0.2f}, 0, "bar");
    bar->SetMass(5);
    auto* hinge = bar->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetLimits(lower, upper);
    hinge->SetUseLimits(true);
    return hinge;
}

TEST(PhysicsHinge, LimitsHoldUnderLoadAndCanBeSwitchedOff) {
    NewScene();
    HingeJoint2D* hinge = HingedBar(-30, 30);
    ASSERT_TRUE(hinge->IsCreated());
    // Both extremes are tracked over the whole run, so a limit overshot for a single step is
    // caught as well. Gravity turns the bar clockwise, which counts as negative.
    float lo = 0, hi = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lo = std::min(lo, hinge->jointAngle());
        hi = std::max(hi, hinge->jointAngle());
    }
    // The 2 degrees beyond the limit are the angular slop that Box2D allows.
    EXPECT_GE(lo, -32.0f);
    EXPECT_LE(hi, 32.0f);
    EXPECT_LT(lo, -25.0f);  // it did swing onto the lower limit
    hinge->SetUseLimits(false);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The minimum carries on from the first phase without a reset. It was at least -32 there,
        // so only a swing after the limits went off can take it below -60.
        lo = std::min(lo, hinge->jointAngle());
    }
    EXPECT_LT(lo, -60.0f);
}

TEST(PhysicsHinge, LimitsChangedAtRunTimeApply) {
    NewScene();
    HingeJoint2D* hinge = HingedBar(-30, 30);
    Steps(60);
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 2.0f);
    // The bar rests near -30, outside the new range, so the joint has to lift it back to -10
    // against its weight rather than just stop it from going further.
    hinge->SetLimits(-10, 10);
    Steps(100);
    // Under load a limit gives by Box2D's angular slop (2°), as the first one did.
    EXPECT_GE(hinge->jointAngle(), -12.5f);
    // The upper bound shows that the bar still leans on the new limit and was not thrown past it.
    EXPECT_LE(hinge->jointAngle(), -9.5f);
}

TEST(PhysicsHinge, AngleIsOwnMinusConnectedMinusReference) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* a = BoxBody({0, 0}, {1, 0.2f}, 20, "a");
    Rigidbody2D* b = BoxBody({1, 0}, {1, 0.2f}, 50, "b");
    auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
    // Both bodies already have their rotation when they are connected, so the reference becomes 50
    // - 20 = 30 and the joint angle starts at zero.
    hinge->SetConnectedBody(a);
    ASSERT_TRUE(hinge->IsCreated());
    EXPECT_NEAR(hinge->referenceAngle(), 30.0f, 1e-3f);
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1e-3f);
    b->AddTorque(0.05f, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_GT(std::fabs(hinge->jointAngle()), 1.0f);
    // Both bodies are free to turn, so the angle is checked against their difference. With b at 56
    // and a at 20, for example, it would be 56 - 20 - 30 = 6.
    EXPECT_NEAR(hinge->jointAngle(), b->rotation() - a->rotation() - 30.0f, 1e-2f);
}

TEST(PhysicsHinge, MotorTurnsAtItsSpeed) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* wheel = Ball({0, 0}, 0.5f, "wheel");
    auto* hinge = wheel->gameObject()->AddComponent<HingeJoint2D>();
    // With gravity off and this much torque to spare, the motor can bring the wheel to its set
    // speed well within the 50 steps.
    hinge->SetMaxMotorTorque(1000);
    hinge->SetMotorSpeed(90);
    hinge->SetUseMotor(true);
    Steps(50);
    EXPECT_NEAR(wheel->angularVelocity(), 90.0f, 1.0f);
    EXPECT_NEAR(wheel->position().x, 0.0f, 1e-3f);
}

struct BreakCase {
    float breakForce;
    bool breaks;
};
class JointBreak : public ::testing::TestWithParam<BreakCase> {};

// A 1 kg body hangs from a world-anchored weld: the weld carries its 9.81 N weight.
TEST_P(JointBreak, BreaksOnceWhenPulledPastItsForce) {
    NewScene();
    Rigidbody2D* body = BoxBody({0, 0}, {0.5f, 0.5f}, 0, "hanging");
    auto* log = body->gameObject()->AddComponent<Recorder>();
    auto* weld = body->gameObject()->AddComponent<FixedJoint2D>();
    // The two cases lie on either side of the weight: 5 is less than 9.81, so the weld gives way,
    // while 50 holds.
    weld->SetBreakForce(GetParam().breakForce);
    ASSERT_TRUE(weld->IsCreated());
    Steps(60);
    if (GetParam().breaks) {
        // The event must come exactly once, although the steps go on after the break.
        EXPECT_EQ(log->Count("jointBreak"), 1);
        EXPECT_EQ(body->GetComponent<FixedJoint2D>(), nullptr);  // the joint component is gone
        EXPECT_LT(body->position().y, -1.0f);                    // and the body falls
    } else {
        EXPECT_EQ(log->Count("jointBreak"), 0);
        // This has to be an ASSERT: had the joint broken, its component would be gone and the use
        // of weld below would be invalid.
        ASSERT_NE(body->GetComponent<FixedJoint2D>(), nullptr);
        // With the body at rest, the weld's force balances gravity alone: 1 kg times 9.81.
        EXPECT_NEAR(weld->reactionForce().Magnitude(), 9.81f, 0.2f);
        EXPECT_NEAR(body->position().y, 0.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Forces, JointBreak, ::testing::Values(BreakCase{5, true}, BreakCase{50, false}));

TEST(PhysicsJoints, TorqueBreaksAHinge) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* a = BoxBody({0, 0}, {1, 0.2f}, 0, "a");
    a->SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D* b = BoxBody({1, 0}, {1, 0.2f}, 0, "b");
    auto* log = b->gameObject()->AddComponent<Recorder>();
    auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(a);
    hinge->SetAnchor({-0.5f, 0});
    // Equal limits lock the hinge. A freely turning hinge passes on no torque, so there would be
    // nothing to compare with the break torque.
    hinge->SetLimits(0, 0);
    hinge->SetUseLimits(true);
    hinge->SetBreakTorque(2);
    b->AddTorque(1.0f);  // 1 N·m: held
    Steps(1);
    EXPECT_EQ(log->Count("jointBreak"), 0);
    for (int i = 0; i < 5; ++i) {
        // Box2D clears applied torques after a step, so the torque is added again before each one.
        // Once the hinge is gone it only spins b, and the count must stay at one.
        b->AddTorque(20.0f);  // far past it
        Steps(1);
    }
    EXPECT_EQ(log->Count("jointBreak"), 1);
    EXPECT_EQ(b->GetComponent<HingeJoint2D>(), nullptr);
}

// A light body pinned to the world is welded to a carriage that drives away: the two joints
// cannot both hold, so the weld stretches. A breakable weld tears once stretched past the limit,
// even while its reaction force stays under its break force; an unbreakable one holds on.
TEST(PhysicsJoints, ABreakableJointPulledApartTears) {
    for (const bool breakable : {true, false}) {
        SCOPED_TRACE(breakable ? "breakable" : "unbreakable");
        NewScene();
        W().SetGravity({0, 0});
        Rigidbody2D* light = BoxBody({0, 0}, {0.1f, 0.1f}, 0, "light");
        light->gameObject()->AddComponent<HingeJoint2D>();  // pinned where it is
        Rigidbody2D* carriage = BoxBody({0.3f, 0}, {0.3f, 0.3f}, 0, "carriage");
        carriage->SetBodyType(RigidbodyType2D::Kinematic);
        auto* log = light->gameObject()->AddComponent<Recorder>();
        auto* weld = light->gameObject()->AddComponent<FixedJoint2D>();
        weld->SetConnectedBody(carriage);
        if (breakable) weld->SetBreakForce(1e9f);
        Steps(2);
        ASSERT_EQ(log->Count("jointBreak"), 0);
        carriage->SetVelocity({2, 0});
        Steps(60);
        EXPECT_EQ(log->Count("jointBreak"), breakable ? 1 : 0);
    }
}

// A joint made unbreakable leaves the world's list of breakable joints from its middle (the
// last one takes its place): the others still break.
TEST(PhysicsJoints, AJointMadeUnbreakableLeavesTheOthersBreakable) {
    NewScene();
    std::vector<Recorder*> logs;
    std::vector<FixedJoint2D*> welds;
    for (int i = 0; i < 3; ++i) {
        Rigidbody2D* body = BoxBody({3.f * i, 0}, {0.5f, 0.5f}, 0, "hanging" + std::to_string(i));
        logs.push_back(body->gameObject()->AddComponent<Recorder>());
        welds.push_back(body->gameObject()->AddComponent<FixedJoint2D>());
        welds.back()->SetBreakForce(5);  // under the 9.81 N weight it carries
    }
    welds[0]->SetBreakForce(std::numeric_limits<float>::infinity());
    Steps(10);
    EXPECT_EQ(logs[0]->Count("jointBreak"), 0);
    EXPECT_NEAR(welds[0]->reactionForce().Magnitude(), 9.81f, 0.2f);  // still holding
    EXPECT_EQ(logs[1]->Count("jointBreak"), 1);
    EXPECT_EQ(logs[2]->Count("jointBreak"), 1);
}

TEST(PhysicsJoints, DistanceAndRopeKeepTheirLength) {
    NewScene();
    Rigidbody2D* fixed = Ball({2, 0}, 0.1f, "fixed");  // 2 m to the right of the world anchor
    auto* rod = fixed->gameObject()->AddComponent<DistanceJoint2D>();
    ASSERT_TRUE(rod->IsCreated());
    // No distance was set, so the rod took its length from where the ball stood when the joint was
    // made.
    EXPECT_NEAR(rod->distance(), 2.0f, 1e-4f);
    Rigidbody2D* roped = Ball({-5, 1}, 0.1f, "roped");  // 1 m above its anchor, on a 2 m rope
    auto* rope = roped->gameObject()->AddComponent<DistanceJoint2D>();
    rope->SetConnectedAnchor({-5, 0});
    rope->SetDistance(2);
    // The distance is now only an upper bound. The ball starts 1 m from its anchor, inside the
    // limit of 2, and may fall past the anchor until it hangs at about (-5, -2).
    rope->SetMaxDistanceOnly(true);
    float maxRope = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_NEAR(fixed->position().Magnitude(), 2.0f, 0.03f);
        // The longest stretch is kept over the whole run, because the end position alone would
        // hide an overshoot at the moment the rope goes taut.
        maxRope = std::max(maxRope, (roped->position() - Vec2{-5, 0}).Magnitude());
    }
    EXPECT_LE(maxRope, 2.05f);
    EXPECT_NEAR((roped->position() - Vec2{-5, 0}).Magnitude(), 2.0f, 0.05f);  // fell until taut
}

TEST(PhysicsJoints, SpringSettlesWhereItsStiffnessCarriesTheWeight) {
    NewScene();
    Rigidbody2D* body = Ball({0, -1}, 0.1f, "weight");
    auto* spring = body->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedAnchor({0, 0});
    spring->SetDistance(1);
    spring->SetFrequency(2);
    // A damping ratio of 1 is critical damping, so the weight settles without swinging about its
    // rest position.
    spring->SetDampingRatio(1);
    Steps(200);
    // Stiffness is mass times omega squared, so the mass cancels out and the sag is g / omega². At
    // 2 Hz omega is 12.57, the sag 0.062 and the rest length about 1.062.
    const float omega = 2 * Pi * 2;
    EXPECT_NEAR(-body->position().y, 1.0f + 9.81f / (omega * omega), 0.02f);
}

TEST(PhysicsJoints, TargetJointPullsTowardsItsTarget) {
    NewScene();
    Rigidbody2D* body = Ball({0, 0}, 0.2f, "pulled");
    // Without weight there is no steady load to hold the body off its target, so it can be
    // expected to arrive there.
    body->SetGravityScale(0);
    auto* target = body->gameObject()->AddComponent<TargetJoint2D>();
    target->SetTarget({3, 2});
    Steps(150);
    EXPECT_NEAR((body->position() - Vec2{3, 2}).Magnitude(), 0.0f, 0.05f);
}

TEST(PhysicsJoints, WeldKeepsTheRelativePose) {
    NewScene();
    Rigidbody2D* a = BoxBody({0, 0}, {1, 0.2f}, 10, "a");
    Rigidbody2D* b = BoxBody({1, 0.3f}, {0.4f, 0.4f}, 40, "b");
    // The bodies are welded as they stand, so the relative rotation to keep is 40 - 10 = 30.
    b->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(a);
    const Vec2 offset = b->position() - a->position();
    Steps(60);  // falls together
    EXPECT_LT(a->position().y, -1.0f);
    EXPECT_NEAR(b->rotation() - a->rotation(), 30.0f, 0.5f);
    // Only the length of the offset is compared, so a turn of the pair as a whole would not fail
    // the test.
    EXPECT_NEAR((b->position() - a->position()).Magnitude(), offset.Magnitude(), 0.02f);
}

TEST(PhysicsJoints, DestroyingTheConnectedBodyRemovesTheJoint) {
    NewScene();
    Rigidbody2D* a = BoxBody({0, 0}, {1, 0.2f}, 0, "a");
    Rigidbody2D* b = BoxBody({1, 0}, {1, 0.2f}, 0, "b");
    auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(a);
    ASSERT_TRUE(hinge->IsCreated());
    EXPECT_EQ(W().World().GetJointCount(), 1);
    S().Destroy(a->gameObject());
    // The step carries out the destruction. Box2D removes a body's joints together with the body,
    // so the hinge, which lives on b, must stop reporting a joint that no longer exists.
    Steps(1);
    EXPECT_FALSE(hinge->IsCreated());
    EXPECT_EQ(W().World().GetJointCount(), 0);
    Steps(5);
    // Nothing holds b any more, so it falls.
    EXPECT_LT(b->position().y, 0.0f);
}

TEST(PhysicsJoints, JointWithoutRigidbodyIsRefused) {
    NewScene();
    GameObject* go = MakeObject("plain", {0, 0});
    auto* hinge = go->AddComponent<HingeJoint2D>();
    // The component itself is still added; what is refused is the Box2D joint, which needs a body
    // on its own side.
    EXPECT_FALSE(hinge->IsCreated());
    EXPECT_EQ(W().World().GetJointCount(), 0);
}

}  // namespace
