// Rigid bodies: move requests, mass, transform synchronisation, activation and mirroring.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

struct RotationCase {
    RigidbodyType2D type;
    float from, to;
};
class MoveRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(MoveRotation, ReachesTheAngleInOneStepAndRestoresDamping) {
    NewScene();
    const RotationCase c = GetParam();
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 0.5f}, c.from);
    rb->SetBodyType(c.type);
    rb->SetAngularDrag(5);
    rb->MoveRotation(c.to);
    Steps(1);
    // DeltaAngle takes the short way round, so 170 to -170 is a turn of 20 degrees, and an angle
    // kept as 190 still matches -170.
    EXPECT_NEAR(DeltaAngle(rb->rotation(), c.to), 0.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(rb->transform().Rotation(), c.to), 0.0f, 1e-3f);  // written back
    // Both the component's value and the one in the Box2D body are read, since a step that
    // suspends damping could restore one and forget the other.
    EXPECT_FLOAT_EQ(rb->angularDrag(), 5.0f);
    EXPECT_FLOAT_EQ(rb->Body()->GetAngularDamping(), 5.0f);
    if (c.type == RigidbodyType2D::Kinematic) {
        // Speed left over from the request would carry the body on: 60 degrees after the first
        // step would become 120 after this one.
        Steps(1);  // a kinematic body stops there
        EXPECT_NEAR(DeltaAngle(rb->rotation(), c.to), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRotation,
                         ::testing::Values(RotationCase{RigidbodyType2D::Dynamic, 0, 40},
                                           RotationCase{RigidbodyType2D::Dynamic, 170, -170},  // across ±180
                                           RotationCase{RigidbodyType2D::Dynamic, -30, -85},
                                           RotationCase{RigidbodyType2D::Kinematic, 0, 60}));

struct PositionCase {
    RigidbodyType2D type;
    Vec2 to;
};
class MovePosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MovePosition, ReachesThePositionInOneStepAndRestoresDamping) {
    NewScene();
    const PositionCase c = GetParam();
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 0.5f}, 25);
    // Box2D moves the centre of mass while the request names the origin. With the box off centre
    // and the body at 25 degrees the two differ, so a mix-up would miss the target.
    rb->GetComponent<BoxCollider2D>()->SetOffset({0.3f, 0.1f});  // centre of mass off the origin
    rb->SetBodyType(c.type);
    rb->SetDrag(3);
    rb->MovePosition(c.to);
    Steps(1);
    EXPECT_NEAR((rb->position() - c.to).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((rb->transform().Position() - c.to).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->Body()->GetLinearDamping(), 3.0f);
    if (c.type == RigidbodyType2D::Kinematic) {
        Steps(1);
        EXPECT_NEAR((rb->position() - c.to).Magnitude(), 0.0f, 1e-4f);
    }
}

// The long case is sqrt(1 + 1.44), about 1.56 m, which stays under that cap and so can still be
// done in one step.
INSTANTIATE_TEST_SUITE_P(Cases, MovePosition,
                         ::testing::Values(PositionCase{RigidbodyType2D::Dynamic, {0.5f, 0.3f}},
                                           PositionCase{RigidbodyType2D::Dynamic,
                                                        {-1.0f, 1.2f}},  // Box2D caps a step at 2 m
                                           PositionCase{RigidbodyType2D::Kinematic, {0.4f, -0.2f}}));

TEST(PhysicsBodies, MoveRotationTurnsAboutTheOriginKeepingItsVelocity) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 0.5f});
    rb->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});  // centre of mass 0.5 m out
    rb->SetVelocity({1, 0});
    // The spin is given along the turn's tangent, so the origin holds still up to the gap between
    // tangent and chord: tiny for a small turn (the fighters' joints take up the rest).
    rb->MoveRotation(5);
    Steps(1);
    EXPECT_NEAR(rb->rotation(), 5.0f, 1e-3f);
    // The 5 degree turn is 0.0873 rad. Going along the tangent leaves the origin about 0.5 × (1 −
    // cos 5°) = 0.0019 m off, inside the 3e-3 allowed.
    EXPECT_NEAR((rb->position() - Vec2{0.02f, 0}).Magnitude(), 0.0f, 3e-3f);  // 1 m/s for 0.02 s
    EXPECT_NEAR((rb->worldCenterOfMass() - rb->position() - rb->transform().TransformDirection({0.5f, 0})).Magnitude(),
                0.0f, 1e-4f);
    // About the centre of mass the origin would have swung by r·θ ≈ 0.044 m.
    EXPECT_GT((rb->position() - Vec2{0.0219f, -0.0436f}).Magnitude(), 0.03f);
}

TEST(PhysicsBodies, AHeldBodyTurnsAboutItsCentreOfMassKeepingItsMomentum) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 0.5f});
    rb->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});  // centre of mass 0.5 m out
    rb->SetVelocity({1, 0});
    // Holds are counted: two taken and one released leaves one, so the body still turns about its
    // centre.
    rb->HoldTurnAboutCentre(true);
    rb->HoldTurnAboutCentre(true);
    rb->HoldTurnAboutCentre(false);  // one hold is still on
    EXPECT_FALSE(rb->TurnsAboutOrigin());
    rb->MoveRotation(5);
    Steps(1);
    EXPECT_NEAR(rb->rotation(), 5.0f, 1e-3f);
    EXPECT_NEAR((rb->velocity() - Vec2{1, 0}).Magnitude(), 0.0f, 1e-4f) << "no momentum lent";
    // 1 m/s for 0.02 s takes the centre from 0.5 to 0.52. The origin lies 0.5 m behind it at 5
    // degrees: x = 0.52 − 0.4981 = 0.0219 and y = −0.5 × sin 5° = −0.0436.
    EXPECT_NEAR((rb->worldCenterOfMass() - Vec2{0.52f, 0}).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((rb->position() - Vec2{0.0219f, -0.0436f}).Magnitude(), 0.0f, 3e-3f) << "the origin swings round";
    // One hold is left, so the second release goes past zero and the count has to stop there. At
    // −1 the next hold would bring it to 0 and the body would still turn about its origin.
    rb->HoldTurnAboutCentre(false);
    rb->HoldTurnAboutCentre(false);  // an extra release changes nothing
    EXPECT_TRUE(rb->TurnsAboutOrigin());
    rb->HoldTurnAboutCentre(true);
    EXPECT_FALSE(rb->TurnsAboutOrigin()) << "a release beyond the holds does not bank one";
}

TEST(PhysicsBodies, LastMoveRequestOfAStepWins) {
    NewScene();
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 1});
    rb->MoveRotation(10);
    rb->MoveRotation(30);
    rb->MovePosition({1, 0});
    rb->MovePosition({0.2f, 0.1f});
    // Requests are targets, not amounts to add: the result is 30 and not 40 degrees, and (0.2,
    // 0.1) and not (1.2, 0.1).
    Steps(1);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR((rb->position() - Vec2{0.2f, 0.1f}).Magnitude(), 0.0f, 1e-4f);
}

// A body with a top speed never leaves a step faster than it, whatever hit it; one without
// keeps all the speed it was given.
TEST(PhysicsBodies, ATopSpeedCapsTheVelocityAfterEachStep) {
    NewScene();
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* capped = BoxBody({0, 0}, {1, 1});
    Rigidbody2D* free = BoxBody({0, 5}, {1, 1}, 0, "free");
    capped->SetMaxSpeed(10);
    for (Rigidbody2D* rb : {capped, free}) rb->AddForce({60, 80}, ForceMode2D::Impulse);  // mass 1: 100 u/s
    Steps(1);
    // The impulse gives (60, 80). Scaling to length 10 leaves (6, 8), whose ratio is still 0.75;
    // clamping x and y separately would give 1.
    EXPECT_NEAR(capped->velocity().Magnitude(), 10.0f, 1e-3f);
    EXPECT_NEAR(capped->velocity().x / capped->velocity().y, 0.75f, 1e-3f) << "the direction is kept";
    EXPECT_NEAR(free->velocity().Magnitude(), 100.0f, 0.5f);
    capped->SetMaxSpeed(-3);
    EXPECT_EQ(capped->maxSpeed(), 0.f) << "a negative top speed means none";
    capped->AddForce({60, 80}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_GT(capped->velocity().Magnitude(), 100.0f) << "the cap is lifted at once";
    capped->SetMaxSpeed(20);
    Steps(1);
    EXPECT_NEAR(capped->velocity().Magnitude(), 20.0f, 1e-3f) << "and set again at once";
}

TEST(PhysicsBodies, ExplicitMassScalesInertiaAndKeepsTheShapeCentre) {
    NewScene();
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 2});
    rb->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-4f);                    // 1 × 2 m at density 1
    // A box has inertia m(w² + h²) / 12 about its centre: 2 × 5 / 12 = 0.833 here, and 6 × 5 / 12
    // = 2.5 once the mass is set to 6. Mass and inertia grow by the same factor of 3.
    EXPECT_NEAR(rb->inertia(), 2.0f * (1 + 4) / 12, 1e-4f);  // about its centre
    EXPECT_NEAR((rb->centerOfMass() - Vec2{0.5f, 0}).Magnitude(), 0.0f, 1e-5f);
    rb->SetUseAutoMass(false);
    rb->SetMass(6);
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    EXPECT_NEAR(rb->inertia(), 6.0f * (1 + 4) / 12, 1e-4f);
    EXPECT_NEAR((rb->centerOfMass() - Vec2{0.5f, 0}).Magnitude(), 0.0f, 1e-5f);
    rb->SetCenterOfMass({0, -0.1f});
    EXPECT_NEAR((rb->worldCenterOfMass() - Vec2{0, -0.1f}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), 6.0f * (1 + 4) / 12, 1e-4f);
    rb->ResetCenterOfMass();
    EXPECT_NEAR((rb->centerOfMass() - Vec2{0.5f, 0}).Magnitude(), 0.0f, 1e-5f);
    // Densities still weigh the shapes against each other under an explicit mass.
    auto* heavy = rb->gameObject()->AddComponent<BoxCollider2D>();
    heavy->SetOffset({-0.5f, 0});
    heavy->SetSize({1, 2});
    heavy->SetDensity(3);
    // Both boxes have 2 m² of area, with densities 1 and 3. The centre is (0.5 − 1.5) / 4 = −0.25,
    // while the total stays at the 6 that was set.
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, (0.5f * 1 - 0.5f * 3) / 4, 1e-4f);
}

TEST(PhysicsBodies, TriggersCarryNoMass) {
    NewScene();
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 1});
    rb->SetUseAutoMass(true);
    auto* zone = rb->gameObject()->AddComponent<CircleCollider2D>();
    zone->SetRadius(2);
    zone->SetOffset({3, 0});
    // As a solid the circle adds π × 2² ≈ 12.6 to the box's 1. Making it a trigger must bring the
    // mass back down at once, with no step in between.
    EXPECT_GT(rb->mass(), 5.0f);
    zone->SetIsTrigger(true);
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-5f);
}

TEST(PhysicsBodies, TransformMovedByCodeReachesTheBody) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 1});
    rb->transform().SetPosition(Vec2{3, 1});
    rb->transform().SetRotation(45);
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);  // not yet
    Steps(1);
    EXPECT_NEAR((rb->position() - Vec2{3, 1}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-6f);  // a teleport, not a push

    rb->transform().SetPosition(Vec2{-2, 4});
    Physics2D::SyncTransforms();
    EXPECT_NEAR((rb->position() - Vec2{-2, 4}).Magnitude(), 0.0f, 1e-5f);  // at once
    rb->transform().SetRotation(-30);                                      // a turn alone is a move too
    Physics2D::SyncTransforms();
    EXPECT_NEAR(rb->rotation(), -30.0f, 1e-3f);
    // A turn given a whole turn away keeps the body's winding (joint angles rely on it).
    rb->transform().SetRotation(340);
    // The body is at -30, and 340 is the same direction as -20. It has to turn by 10 degrees to
    // -20, not by 370.
    Physics2D::SyncTransforms();
    EXPECT_NEAR(rb->rotation(), -20.0f, 1e-3f);
}

TEST(PhysicsBodies, MovingAPlainParentMovesTheBodiesBelow) {
    NewScene();
    W().SetGravity({0, 0});
    GameObject* root = MakeObject("fighter", {0, 0});
    Rigidbody2D* a = BoxBody({1, 0}, {0.5f, 0.5f}, 0, "a");
    Rigidbody2D* b = BoxBody({0, 1}, {0.5f, 0.5f}, 0, "b");
    a->transform().SetParent(&root->transform);
    b->transform().SetParent(&root->transform);
    // The parent has no body of its own. Turned by 90 degrees and moved by 5, it takes a from (1,
    // 0) to (0, 1) + (5, 0) = (5, 1) and b from (0, 1) to (−1, 0) + (5, 0) = (4, 0).
    root->transform.localRotation = 90;
    root->transform.localPosition = {5, 0, 0};
    Physics2D::SyncTransforms();
    EXPECT_NEAR((a->position() - Vec2{5, 1}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((b->position() - Vec2{4, 0}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(a->rotation(), 90.0f, 1e-3f);
    // Untouched transforms are not pushed: the bodies keep the velocity they are given.
    a->SetVelocity({1, 0});
    // Ten steps of 0.02 s at 1 m/s add 0.2. Positions the step writes back to the transforms must
    // not count as moves by code, or they would be pushed to the bodies again.
    Steps(10);
    EXPECT_NEAR(a->position().x, 5.2f, 1e-3f);
    EXPECT_NEAR(a->transform().Position().x, 5.2f, 1e-3f);
}

TEST(PhysicsBodies, WriteBackKeepsParentsBeforeChildren) {
    NewScene();
    W().SetGravity({0, 0});
    // The child's body is made first, so only the write-back order keeps it off its parent.
    Rigidbody2D* child = BoxBody({2, 0}, {0.5f, 0.5f}, 0, "child");
    Rigidbody2D* parent = BoxBody({0, 0}, {1, 1}, 0, "parent");
    child->transform().SetParent(&parent->transform());
    parent->SetVelocity({1, 0});
    child->SetVelocity({0, 1});
    // The child goes straight up while its parent goes right. Writing the child's transform first
    // and the parent's after would drag the child's along by the parent's 0.02 m.
    Steps(10);
    EXPECT_NEAR((parent->position() - Vec2{0.2f, 0}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((child->position() - Vec2{2, 0.2f}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((parent->transform().Position() - parent->position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((child->transform().Position() - child->position()).Magnitude(), 0.0f, 1e-4f);
}

TEST(PhysicsBodies, MirroredParentMirrorsGeometryAndKeepsTheDrawnAngle) {
    NewScene();
    W().SetGravity({0, 0});
    GameObject* root = MakeObject("fighter", {0, 0}, 10);
    root->transform.localScale = {-1, 1, 1};
    GameObject* part = MakeObject("part", {0, 0}, 30, &root->transform);
    auto* rb = part->AddComponent<Rigidbody2D>();
    auto* box = part->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetOffset({1, 0});

    // The mirror on the root flips the part's own 30 degrees: 10 − 30 = −20.
    EXPECT_NEAR(part->transform.Rotation(), -20.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), part->transform.Rotation(), 1e-3f);
    const Vec2 mirroredOffset = part->transform.TransformPoint({1, 0});
    EXPECT_LT(mirroredOffset.x, 0.0f);  // the offset box sits on the −x side
    EXPECT_TRUE(box->OverlapPoint(mirroredOffset));
    // The offset ends up at 160 degrees, about (−0.94, 0.34). The body's angle of −20 without the
    // mirror would put the box at the opposite point, the one tested here.
    EXPECT_FALSE(box->OverlapPoint(-mirroredOffset));
    Collider2D* found[2] = {};
    EXPECT_EQ(W().OverlapCircle(mirroredOffset, 0.05f, found, 2), 1);
    EXPECT_EQ(W().OverlapCircle({1, 0}, 0.05f, found, 2), 0);

    // A polygon under the mirror keeps a valid winding (positive mass, point inside).
    auto* tri = part->AddComponent<PolygonCollider2D>();
    // These points run counterclockwise, and the mirror makes them clockwise; the built shape must
    // be counterclockwise again, as Box2D polygons are.
    tri->SetPoints({{2, 0}, {3, 0}, {2, 1}});
    ASSERT_TRUE(tri->HasShapes());
    EXPECT_TRUE(tri->OverlapPoint(part->transform.TransformPoint({2.3f, 0.3f})));
    EXPECT_GT(rb->inertia(), 0.0f);
    Steps(5);
    EXPECT_NEAR(rb->rotation(), -20.0f, 1e-3f);
}

TEST(PhysicsBodies, CircleRadiusFollowsScale) {
    NewScene();
    GameObject* root = MakeObject("scaled", {0, 0});
    root->transform.localScale = {-2, 2, 1};
    GameObject* go = MakeObject("ball", {0, 0}, 0, &root->transform);
    auto* circle = go->AddComponent<CircleCollider2D>();
    // The scale of 2 makes the radius 1, and the sign of the mirrored x scale must not reach it.
    circle->SetRadius(0.5f);
    EXPECT_TRUE(circle->OverlapPoint({0.95f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({1.05f, 0}));
}

// A collider below its rigidbody's object that code moves gets new shapes where it now is at the
// next step, and only then: its contacts restart once.
TEST(PhysicsBodies, AChildColliderMovedByCodeIsRebuiltOnce) {
    NewScene();
    W().SetGravity({0, 0});
    // The zone spans 5 to each side, so the child is inside it at x = 1 and at x = 2. The exit and
    // second enter counted below therefore come from the rebuild and not from leaving.
    Ground({0, 0}, {10, 10}, "zone")->SetIsTrigger(true);
    GameObject* root = MakeObject("root", {0, 0});
    root->AddComponent<Rigidbody2D>();
    GameObject* child = MakeObject("child", {1, 0}, 0, &root->transform);
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.25f);
    auto* log = child->AddComponent<Recorder>();
    Steps(2);
    ASSERT_EQ(log->Count("triggerEnter"), 1);
    child->transform.localPosition = {2, 0, 0};
    Steps(1);
    EXPECT_TRUE(circle->OverlapPoint({2, 0}));
    EXPECT_FALSE(circle->OverlapPoint({1, 0}));
    // Five more steps with nothing moved: a collider rebuilt at each of them would add to both
    // counts.
    Steps(5);
    EXPECT_EQ(log->Count("triggerExit"), 1);
    EXPECT_EQ(log->Count("triggerEnter"), 2);
}

TEST(PhysicsBodies, InactiveObjectLeavesTheSimulation) {
    NewScene();
    Rigidbody2D* rb = Ball({0, 0}, 0.5f);
    auto* collider = rb->GetComponent<CircleCollider2D>();
    Steps(5);
    const float y = rb->position().y;
    // Deactivating disables the body and removes the shapes, but Body() still answers and the
    // position holds its last value; activating again brings the shapes back.
    rb->gameObject()->SetActive(false);
    EXPECT_FALSE(rb->Body()->IsEnabled());
    EXPECT_FALSE(collider->HasShapes());
    Steps(20);
    EXPECT_FLOAT_EQ(rb->position().y, y);
    rb->gameObject()->SetActive(true);
    EXPECT_TRUE(rb->Body()->IsEnabled());
    EXPECT_TRUE(collider->HasShapes());
    Steps(5);
    EXPECT_LT(rb->position().y, y);
    rb->SetSimulated(false);
    EXPECT_FALSE(rb->Body()->IsEnabled());
}

TEST(PhysicsBodies, DestroyedBodiesLeaveTheWorld) {
    NewScene();
    Rigidbody2D* a = Ball({0, 0}, 0.5f, "a");
    Ball({3, 0}, 0.5f, "b");
    Ground({0, -5}, {10, 1});
    EXPECT_EQ(W().World().GetBodyCount(), 3);
    S().Destroy(a->gameObject());
    Steps(1);
    EXPECT_EQ(W().World().GetBodyCount(), 2);
    S().Destroy(S().FindObject("ground"));
    Steps(1);
    EXPECT_EQ(W().World().GetBodyCount(), 1);
}

TEST(PhysicsBodies, CollidersFollowTheNearestRigidbody) {
    NewScene();
    GameObject* root = MakeObject("root", {0, 0});
    auto* outer = root->AddComponent<Rigidbody2D>();
    GameObject* child = MakeObject("child", {1, 0}, 0, &root->transform);
    auto* circle = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), outer);
    EXPECT_EQ(circle->Body(), outer->Body());
    auto* inner = child->AddComponent<Rigidbody2D>();  // a nearer body takes the collider over
    EXPECT_EQ(circle->attachedRigidbody(), inner);
    EXPECT_EQ(circle->Body(), inner->Body());
    EXPECT_EQ(outer->AttachedColliders().size(), 0u);
    // Destroying the nearer body hands the collider back up the parent chain; once no rigidbody is
    // left there, the collider must still end up with shapes.
    S().Destroy(inner);
    Steps(1);
    EXPECT_EQ(circle->attachedRigidbody(), outer);
    EXPECT_TRUE(circle->HasShapes());
    EXPECT_EQ(circle->Body(), outer->Body());
    S().Destroy(outer);
    Steps(1);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    ASSERT_TRUE(circle->HasShapes());
    EXPECT_EQ(circle->Body()->GetType(), b2_staticBody);  // a static body of its own
}

TEST(PhysicsBodies, BodiesMovedToTheNextSceneOutliveTheirWorld) {
    NewScene();
    Rigidbody2D* rb = Ball({0, 0}, 0.5f, "survivor");
    auto* hinge = rb->gameObject()->AddComponent<HingeJoint2D>();
    auto* collider = rb->GetComponent<CircleCollider2D>();
    // The ignored pair joins the survivor to ground that goes away with the old scene, so the pair
    // has to go without touching a dead collider.
    W().IgnoreCollision(collider, Ground({0, -3}, {4, 1})->GetComponent<BoxCollider2D>());
    S().DontDestroyOnLoad(rb->gameObject());
    // The loader builds nothing, so the new scene holds just the carried object. The Runtime is
    // shared, hence the reset to nullptr afterwards.
    Runtime::Instance().SetSceneLoader([](Scene&, int) { return true; });
    ASSERT_TRUE(Runtime::Instance().LoadSceneNow(5));
    Runtime::Instance().SetSceneLoader(nullptr);
    // The old world is gone with its scene; nothing points into it.
    EXPECT_EQ(rb->BodyIfCreated(), nullptr);
    EXPECT_FALSE(collider->HasShapes());
    EXPECT_FALSE(hinge->IsCreated());
    // Used again, the body is made in the new scene's world, with its collider.
    rb->WakeUp();
    // A call that needs the body makes it on demand; the count of 1 shows that the old scene's
    // ground did not come along.
    ASSERT_NE(rb->BodyIfCreated(), nullptr);
    EXPECT_TRUE(collider->HasShapes());
    EXPECT_EQ(W().World().GetBodyCount(), 1);
    Steps(5);
    EXPECT_LT(rb->position().y, 0.0f);
    S().Destroy(rb->gameObject());
    Steps(1);
    EXPECT_EQ(W().World().GetBodyCount(), 0);
}

TEST(PhysicsBodies, ForcesImpulsesAndTorque) {
    NewScene();
    W().SetGravity({0, 0});
    Rigidbody2D* rb = BoxBody({0, 0}, {1, 1});
    rb->SetMass(2);
    // An impulse acts at once, 4 / 2 = 2 m/s. A plain force waits for the step: 20 / 2 × 0.02 =
    // 0.2 on top.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddForce({20, 0});  // 20 N on 2 kg for one 0.02 s step
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.2f, 1e-4f);
    // Angular impulse is inertia times rad/s, so 90 is converted, while angularVelocity() answers
    // in degrees per second.
    rb->AddTorque(rb->inertia() * 90 * Deg2Rad, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-2f);
}

TEST(PhysicsBodies, ComponentsAreRegistered) {
    for (const char* name :
         {"Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "CapsuleCollider2D", "PolygonCollider2D",
          "EdgeCollider2D", "HingeJoint2D", "FixedJoint2D", "TargetJoint2D", "SpringJoint2D", "DistanceJoint2D"}) {
        // A component built by name has to report that same name, so a type registered under
        // another's name fails here.
        auto c = ComponentRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
