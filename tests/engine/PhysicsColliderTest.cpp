// Collider shapes (capsule, polygon, edge) and collision filtering (pairs and layers).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Mass and inertia about the centre of a capsule, by summing a fine grid over its area.
void IntegrateCapsule(float w, float h, float& mass, float& inertia) {
    // For an upright capsule, half is the distance from the centre to each cap centre: w = 1 and h
    // = 3 give r = 0.5 and half = 1. It needs h >= w, or half turns negative.
    const double r = w / 2.0, half = h / 2.0 - r, step = 0.001;
    const int nx = static_cast<int>(w / step), ny = static_cast<int>(h / step);
    double m = 0, i = 0;
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) {
            // Samples sit at cell centres, with the capsule centred on the origin, so the sums are
            // about its centre of mass.
            const double x = -r + (ix + 0.5) * step, y = -h / 2.0 + (iy + 0.5) * step;
            // Along the straight part dy is 0 and only x limits the shape. Beyond it, dy is the
            // height above the cap centre: at y = 1.3, dy = 0.3, so x may reach 0.4.
            const double dy = std::fabs(y) > half ? std::fabs(y) - half : 0;
            if (x * x + dy * dy > r * r) continue;
            // Density is taken as 1, so mass equals area.
            m += step * step;
            i += step * step * (x * x + y * y);
        }
    mass = static_cast<float>(m);
    inertia = static_cast<float>(i);
}

TEST(PhysicsCapsule, MassesLikeACapsule) {
    NewScene();
    GameObject* go = MakeObject("capsule", {0, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    rb->SetUseAutoMass(true);
    float m, i;
    IntegrateCapsule(1, 3, m, i);
    // A 1 x 2 rectangle plus two half discs of radius 0.5, about 2.785. The exact value allows a
    // tighter tolerance than the grid sum.
    EXPECT_NEAR(rb->mass(), 1 * 2 + Pi * 0.25f, 1e-3f);
    EXPECT_NEAR(rb->mass(), m, 0.01f);
    EXPECT_NEAR(rb->inertia(), i, 0.01f);
    // Lying down, it is the same capsule turned.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    // Size is given in world axes, not as length and width, so turning the capsule also means
    // swapping the two numbers. Mass data must follow without a step being run.
    capsule->SetSize({3, 1});
    EXPECT_NEAR(rb->inertia(), i, 0.01f);
}

TEST(PhysicsCapsule, RoundedEndsForRaysAndOverlaps) {
    NewScene();
    GameObject* go = MakeObject("capsule", {0, 0});
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});  // cap centres at y = ±1, radius 0.5
    RaycastHit2D hit;
    // No step has run since SetSize, so queries must already see the new shape.
    ASSERT_TRUE(Physics2D::Raycast({0.3f, 5}, {0, -1}, 10, hit));
    // At x = 0.3 the cap is sqrt(0.25 - 0.09) = 0.4 above its centre, so the ray hits at y = 1.4.
    // A box would be hit at 1.5.
    EXPECT_NEAR(hit.point.y, 1 + std::sqrt(0.25f - 0.09f), 1e-3f);
    EXPECT_NEAR(hit.normal.x, 0.3f / 0.5f, 1e-3f);
    ASSERT_TRUE(Physics2D::Raycast({-3, 0.2f}, {1, 0}, 10, hit));  // the flat side
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // From the cap centre (0, 1) this point is (0.48, 0.48) away, about 0.68, which is past the
    // radius of 0.5.
    EXPECT_FALSE(capsule->OverlapPoint({0.48f, 1.48f}));  // a corner of its box, outside
    EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
    EXPECT_TRUE(capsule->OverlapPoint({0.45f, 0}));
}

struct TopCase {
    bool capsule;
    bool rollsOff;
};
class DropOnTop : public ::testing::TestWithParam<TopCase> {};

// A ball dropped off-centre on a standing shape: a capsule's round top sheds it, a box's flat
// top keeps it.
TEST_P(DropOnTop, CollidesLikeItsShape) {
    NewScene();
    GameObject* post = MakeObject("post", {0, 1.5f});
    // Both shapes get the same size and span y = 0 to 3, so only the form of the top can change
    // the outcome.
    if (GetParam().capsule) post->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
    else post->AddComponent<BoxCollider2D>()->SetSize({1, 3});
    Rigidbody2D* ball = Ball({0.25f, 5}, 0.2f);
    Steps(200);
    if (GetParam().rollsOff) {
        // Touching the post's side puts the ball's centre at 0.5 + 0.2 = 0.7. The bound leaves a
        // little slack, and the height check shows that it has dropped below the top.
        EXPECT_GT(ball->position().x, 0.65f);
        EXPECT_LT(ball->position().y, 2.0f);
    } else {
        EXPECT_NEAR(ball->position().x, 0.25f, 0.02f);
        // Top of the box at 3 plus the ball's radius of 0.2.
        EXPECT_NEAR(ball->position().y, 3.2f, 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropOnTop, ::testing::Values(TopCase{true, true}, TopCase{false, false}));

TEST(PhysicsCapsule, LiesOnTheGroundAtItsRadius) {
    NewScene();
    Ground({0, -0.5f}, {20, 1});
    // Starts tilted by 5 degrees, so it has to settle flat rather than merely stay flat.
    GameObject* go = MakeObject("log", {0, 2}, 5);
    go->AddComponent<Rigidbody2D>();
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 0.6f});
    Steps(150);
    // The ground's top is at y = 0, and a lying capsule 0.6 thick rests with its centre one
    // radius, 0.3, above it.
    EXPECT_NEAR(go->transform.Position().y, 0.3f, 0.02f);
    EXPECT_NEAR(DeltaAngle(go->transform.Rotation(), 0), 0.0f, 1.0f);
}

TEST(PhysicsPolygon, ConcaveOutlineIsSplitAndReported) {
    NewScene();
    std::vector<LogMessage> errors;
    // Subscribed before the collider exists, because the error is raised while the points are
    // being set.
    auto sub = Log::Messages().Subscribe([&](const LogMessage& m) {
        if (m.type == LogType::Error) errors.push_back(m);
    });
    GameObject* go = MakeObject("ell", {0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L
    sub.Dispose();
    // Must be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().text.find("not convex"), std::string::npos);
    EXPECT_GT(poly->Fixtures().size(), 1u);
    // One point in each arm of the L, so losing either part of the split fails the test.
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));  // the notch
}

TEST(PhysicsPolygon, TooManyVerticesAreSplitAndReported) {
    NewScene();
    int errors = 0;
    auto sub = Log::Messages().Subscribe([&](const LogMessage& m) { errors += m.type == LogType::Error; });
    std::vector<Vec2> ring;
    // Twelve points 30 degrees apart on the unit circle, convex but more than the eight vertices a
    // Box2D polygon holds by default.
    for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 2 * Pi / 12), std::sin(i * 2 * Pi / 12)});
    GameObject* go = MakeObject("dodecagon", {0, 0});
    go->AddComponent<PolygonCollider2D>()->SetPoints(ring);
    sub.Dispose();
    auto* poly = go->GetComponent<PolygonCollider2D>();
    EXPECT_GE(errors, 1);
    EXPECT_GT(poly->Fixtures().size(), 1u);
    // Each corner pulled in by 5% must still be covered, which shows that the split dropped no
    // vertex.
    for (Vec2 p : ring) EXPECT_TRUE(poly->OverlapPoint(p * 0.95f));
    EXPECT_FALSE(poly->OverlapPoint({1.05f, 0}));
}

TEST(PhysicsPolygon, ConvexOutlineIsOneShapeEitherWinding) {
    NewScene();
    GameObject* go = MakeObject("quad", {0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {0, 1}, {1, 1}, {1, 0}});  // clockwise
    EXPECT_EQ(poly->Fixtures().size(), 1u);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
}

TEST(PhysicsEdge, TwoSidedPolylineHoldsFromAboveAndBelow) {
    NewScene();
    GameObject* go = MakeObject("terrain", {0, 0});
    auto* edge = go->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 0}, {0, 0}, {5, 0}});
    // Three points make two segments, with one fixture each.
    EXPECT_EQ(edge->Fixtures().size(), 2u);
    Rigidbody2D* above = Ball({0, 1}, 0.25f, "above");  // lands on the joint of both edges
    Rigidbody2D* below = Ball({2, -1}, 0.25f, "below");
    below->SetGravityScale(-1);  // falls upwards into the edge
    auto* log = above->gameObject()->AddComponent<Recorder>();
    Steps(100);
    EXPECT_NEAR(above->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below->position().y, -0.25f, 0.03f);
    EXPECT_EQ(log->Count("enter"), 1);  // one collider, however many edges it touches
    // Counting starts after the enter step, since that step sends no stay.
    for (int64_t step = log->First("enter")->step + 1; step <= W().StepCount(); ++step) {
        int stays = 0;
        for (auto& e : log->events) stays += e.kind == "stay" && e.step == step;
        // Zero is allowed; the rule is only that two edges never give two stays in one step.
        EXPECT_LE(stays, 1) << "step " << step;  // and one stay per step
    }
}

struct IgnoreCase {
    bool byLayer;
    int switchBackAfter;  // steps; -1: never
    bool landsOnBox;
};
class IgnoreCollision : public ::testing::TestWithParam<IgnoreCase> {};

TEST_P(IgnoreCollision, IgnoredPassesThroughAndCollidesAgainWhenSwitchedBack) {
    NewScene();
    const IgnoreCase c = GetParam();
    BoxCollider2D* box = Ground({0, 0}, {4, 0.5f}, "platform");
    Rigidbody2D* ball = Ball({0, 2}, 0.2f);
    auto* ballCollider = ball->GetComponent<CircleCollider2D>();
    if (c.byLayer) {
        box->gameObject()->layer = 9;
        ball->gameObject()->layer = 8;
        W().IgnoreLayerCollision(8, 9);
        // Asked with the layers swapped, since an ignored pair has no order.
        EXPECT_TRUE(W().GetIgnoreLayerCollision(9, 8));
    } else {
        W().IgnoreCollision(ballCollider, box);
        EXPECT_TRUE(W().GetIgnoreCollision(box, ballCollider));
    }
    for (int i = 0; i < 120; ++i) {
        // i starts at 0, so -1 never matches. With 5, five steps run ignored while the ball is
        // still above the platform, then it can land.
        if (i == c.switchBackAfter) {
            if (c.byLayer) W().IgnoreLayerCollision(8, 9, false);
            else W().IgnoreCollision(ballCollider, box, false);
        }
        Steps(1);
    }
    if (c.landsOnBox) EXPECT_NEAR(ball->position().y, 0.25f + 0.2f, 0.03f);
    else EXPECT_LT(ball->position().y, -1.0f);
}

// Each way of ignoring runs twice: left on, the ball falls through; switched back in time, it
// lands.
INSTANTIATE_TEST_SUITE_P(Cases, IgnoreCollision,
                         ::testing::Values(IgnoreCase{false, -1, false}, IgnoreCase{false, 5, true},
                                           IgnoreCase{true, -1, false}, IgnoreCase{true, 5, true}));

TEST(PhysicsFilter, IgnoringATouchingPairEndsItsContact) {
    NewScene();
    BoxCollider2D* box = Ground({0, 0}, {4, 0.5f}, "platform");
    Rigidbody2D* ball = Ball({0, 0.5f}, 0.2f);
    auto* log = ball->gameObject()->AddComponent<Recorder>();
    Steps(30);
    EXPECT_NEAR(ball->position().y, 0.45f, 0.03f);
    // The ball is at rest by now, so the call must both end the live contact and let gravity move
    // the ball again.
    Physics2D::IgnoreCollision(ball->GetComponent<CircleCollider2D>(), box);
    Steps(40);
    EXPECT_LT(ball->position().y, -0.5f);
    // Ending a contact by filtering reports an exit just as separation does, and only once.
    EXPECT_EQ(log->Count("exit"), 1);
}

TEST(PhysicsFilter, DestroyedColliderLeavesNoIgnoredPair) {
    NewScene();
    BoxCollider2D* box = Ground({0, 0}, {4, 0.5f}, "platform");
    Rigidbody2D* ball = Ball({0, 2}, 0.2f);
    W().IgnoreCollision(ball->GetComponent<CircleCollider2D>(), box);
    S().Destroy(ball->gameObject());
    // Destroy takes effect at the end of a step, so one must run before the pair can be gone.
    Steps(1);
    Rigidbody2D* next = Ball({0, 2}, 0.2f, "next");
    // A new collider may reuse the old one's memory, so a pair left behind could match it by
    // address and let this ball fall through.
    EXPECT_FALSE(W().GetIgnoreCollision(next->GetComponent<CircleCollider2D>(), box));
    Steps(80);
    EXPECT_NEAR(next->position().y, 0.45f, 0.03f);
}

}  // namespace
