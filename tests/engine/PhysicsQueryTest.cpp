// Queries: circle overlaps into fixed buffers and ray casts, both filtered by layer mask.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Physics2D.h"
#include "tests/engine/PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Five colliders on layer 0 around the origin, two on layer 5, one on layer 2 ("ignore raycast").
void FillScene() {
    // The five boxes stand 0.2 apart, at x = -0.4, -0.2, 0, 0.2 and 0.4, so with the others near
    // the origin they lie wholly inside the radius-1 circle the cases query.
    NewScene();
    for (int i = 0; i < 5; ++i) Ground({-0.4f + 0.2f * i, 0}, {0.1f, 0.1f}, "zero" + std::to_string(i));
    // The layer is changed after Ground has added the collider, so these cases also need a later
    // layer change to reach the query.
    for (int i = 0; i < 2; ++i)
        Ground({0, 0.2f + 0.2f * i}, {0.1f, 0.1f}, "five" + std::to_string(i))->gameObject()->layer = 5;
    Ground({0, -0.3f}, {0.1f, 0.1f}, "two")->gameObject()->layer = 2;
    // Left on the same layer as the "zero" boxes but with its nearest corner at (9.5, 9.5): a
    // query that ignored position would count 6 there instead of 5.
    Ground({10, 10}, {1, 1}, "far");
}

// A row's expected count is the smaller of capacity and the number of matching colliders. Capacity
// must not exceed 16, the size of the real buffer in the test.
struct OverlapCase {
    int capacity;
    int mask;
    int expected;
};
class OverlapCircle : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapCircle, SeesOnlyMaskedLayersAndStaysInItsBuffer) {
    FillScene();
    const OverlapCase c = GetParam();
    // A marker address that is only compared, never dereferenced.
    Collider2D* sentinel = reinterpret_cast<Collider2D*>(uintptr_t{0x1});
    Collider2D* buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), sentinel);
    const int n = Physics2D::OverlapCircle({0, 0}, 1.0f, buffer, c.capacity, c.mask);
    EXPECT_EQ(n, c.expected);
    std::set<Collider2D*> seen;
    for (int i = 0; i < n; ++i) {
        // Fatal on purpose: the layer check below dereferences the entry, which must not happen
        // with the marker.
        ASSERT_NE(buffer[i], sentinel);
        EXPECT_TRUE(seen.insert(buffer[i]).second);  // each collider once
        EXPECT_TRUE(c.mask & LayerMask::Layer(buffer[i]->gameObject()->layer));
    }
    // Starts at the returned count, not at the capacity: with capacity 8 and 5 hits, slots 5 to 7
    // must be untouched too.
    for (int i = n; i < 16; ++i) EXPECT_EQ(buffer[i], sentinel);  // nothing written past it
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapCircle,
    ::testing::Values(OverlapCase{0, LayerMask::Layer(0), 0}, OverlapCase{1, LayerMask::Layer(0), 1},
                      OverlapCase{3, LayerMask::Layer(0), 3}, OverlapCase{8, LayerMask::Layer(0), 5},
                      OverlapCase{8, LayerMask::Layer(5), 2}, OverlapCase{8, LayerMask::DefaultRaycastLayers, 7},
                      OverlapCase{12, LayerMask::AllLayers, 8}));

TEST(PhysicsQueries, OverlapIsExactNotJustBoxes) {
    NewScene();
    Ground({0, 0}, {1, 1});
    GameObject* go = MakeObject("disc", {3, 0});
    // The first probe, at (3.45, 0.45), is about 0.64 from this centre, so 0.14 from the rim, more
    // than its own radius of 0.05.
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Collider2D* buffer[4];
    // Inside the circle's bounding box, outside the circle.
    EXPECT_EQ(W().OverlapCircle({3.45f, 0.45f}, 0.05f, buffer, 4), 0);
    EXPECT_EQ(W().OverlapCircle({3.3f, 0.3f}, 0.05f, buffer, 4), 1);
    EXPECT_EQ(W().OverlapCircle({1.5f, 0}, 2.0f, buffer, 4), 2);
}

TEST(PhysicsQueries, RaycastFindsTheClosestHitOnMaskedLayers) {
    NewScene();
    BoxCollider2D* near = Ground({3, 0}, {1, 2}, "near");
    BoxCollider2D* far = Ground({6, 0}, {1, 2}, "far");
    far->gameObject()->layer = 6;
    RaycastHit2D hit;
    // The direction has length 2, yet the distance comes back in world units: the near face is at
    // 3 - 0.5 = 2.5, and 2.5 of 10 gives the fraction 0.25.
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {2, 0}, 10, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);  // Box2D's polygon skin is 0.01
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit.fraction, 0.25f, 0.002f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, hit, LayerMask::Layer(6)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, hit));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10, hit));
    // The masked cast left the far box in this result, so a miss has to clear it.
    EXPECT_EQ(hit.collider, nullptr);

    near->gameObject()->layer = LayerMask::IgnoreRaycastLayer;  // skipped without a mask
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, far);
}

TEST(PhysicsQueries, RaycastReportsTheRigidbodyAndTriggersBySetting) {
    NewScene();
    Rigidbody2D* rb = Ball({3, 0}, 0.5f);
    // Spans x from 1.25 to 1.75, in front of the ball, so it is the closest hit for as long as
    // triggers count.
    BoxCollider2D* zone = Ground({1.5f, 0}, {0.5f, 2}, "zone");
    zone->SetIsTrigger(true);
    RaycastHit2D hit;
    ASSERT_TRUE(W().Raycast({0, 0}, {1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, zone);
    W().SetQueriesHitTriggers(false);
    ASSERT_TRUE(W().Raycast({0, 0}, {1, 0}, 10, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
}

}  // namespace
