/*
 * Checks how position, rotation and scale combine along a chain of parents, and that world poses
 * stay right while the chain changes. The tests build a small hierarchy in a scene, write local
 * values or change parents, and compare the outcome with figures worked out by hand. The later
 * ones aim at the kept world pose, which must follow direct writes to local fields, new parents
 * and destroyed ones. While a PoseFreeze lives, poses already checked are reused, so a write made
 * then must be followed by NoteMoved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {
class TransformTest : public TestSupport::FreshRuntime {};

// Failures are reported at these lines, not at the caller's, so in a loop the message does not
// tell which round failed.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST_F(TransformTest, WorldPoseComposesTranslationRotationAndScale) {
    GameObject* p = scene().CreateGameObject("p");
    p->transform.localPosition = {1, 2, 0};
    p->transform.localRotation = 90;
    p->transform.localScale = {2, 2, 1};
    GameObject* c = scene().CreateGameObject("c", &p->transform);
    c->transform.localPosition = {1, 0, 0};
    c->transform.localRotation = 30;
    ExpectNear(c->transform.Position(), {1, 4});  // (1,0) scaled by 2, turned 90°, moved by (1,2)
    // Without a mirror, angles simply add: 90 + 30.
    EXPECT_NEAR(c->transform.Rotation(), 120, 1e-4);
    ExpectNear(c->transform.LossyScale(), {2, 2});
}

// A negative x scale on the parent flips the sign of the child's x and of its turn: (0.5, 1)
// becomes (-0.5, 1), and 30 degrees becomes -30.
TEST_F(TransformTest, MirroredParentReversesChildTurnsAndPositions) {
    GameObject* p = scene().CreateGameObject("fighter");
    p->transform.localScale = {-1, 1, 1};
    GameObject* c = scene().CreateGameObject("arm", &p->transform);
    c->transform.localPosition = {0.5f, 1, 0};
    c->transform.localRotation = 30;
    ExpectNear(c->transform.Position(), {-0.5f, 1});
    EXPECT_NEAR(c->transform.Rotation(), -30, 1e-4);
    EXPECT_TRUE(c->transform.IsMirrored());
    // The child's local +x points to the world's left and up, as drawn: the mirror image.
    Vec2 tip = c->transform.TransformPoint({1, 0});
    // Worked through: (1, 0) turned by 30 degrees is (0.866, 0.5), plus the arm's (0.5, 1) is
    // (1.366, 1.5), and the parent's mirror makes it (-1.366, 1.5).
    ExpectNear(tip, {-0.5f - std::cos(30 * Deg2Rad), 1 + std::sin(30 * Deg2Rad)});
    // Setting a world rotation under a mirror round-trips.
    c->transform.SetRotation(-45);
    // The mirror flips the sign on the way in as well, so a world angle of -45 is stored as a
    // local 45.
    EXPECT_NEAR(c->transform.localRotation, 45, 1e-4);
    EXPECT_NEAR(c->transform.Rotation(), -45, 1e-4);
    // A mirrored grandparent twice over is not mirrored.
    GameObject* g = scene().CreateGameObject("g", &c->transform);
    g->transform.localScale = {-1, 1, 1};
    // Two negative scales on the way up cancel out, so mirroring goes by their parity, not by
    // whether one exists.
    EXPECT_FALSE(g->transform.IsMirrored());
}

TEST_F(TransformTest, SetPositionAndReparentKeepTheWorldPose) {
    GameObject* p = scene().CreateGameObject("p");
    p->transform.localPosition = {3, 0, 0};
    p->transform.localRotation = 90;
    GameObject* c = scene().CreateGameObject("c");
    c->transform.SetPosition(Vec2{1, 1});
    c->transform.localRotation = 10;
    // Called without a second argument, SetParent keeps the world pose and rewrites the local one.
    // Passing false, as later tests do, keeps the local values and lets the object move in the
    // world.
    c->transform.SetParent(&p->transform);
    ExpectNear(c->transform.Position(), {1, 1});
    EXPECT_NEAR(c->transform.Rotation(), 10, 1e-4);
    c->transform.SetPosition(Vec2{3, 2});
    // From p at (3, 0) the point (3, 2) is offset by (0, 2); undoing p's turn of 90 degrees gives
    // the local (2, 0).
    ExpectNear({c->transform.localPosition.x, c->transform.localPosition.y}, {2, 0});
    c->transform.SetParent(nullptr);
    ExpectNear(c->transform.Position(), {3, 2});
    EXPECT_TRUE(p->transform.Children().empty());
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    GameObject* a = scene().CreateGameObject("a");
    GameObject* b = scene().CreateGameObject("b", &a->transform);
    // b already hangs under a, so this would close a loop in which a walk up the parents never
    // ends. The call has to leave both links as they were.
    a->transform.SetParent(&b->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
}

// The world pose is kept between calls; every way a pose can change must show at once.
TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeUpAndDownTheChain) {
    GameObject* root = scene().CreateGameObject("root");
    std::vector<GameObject*> chain{root};
    for (int i = 1; i < 7; ++i) {
        // The argument is evaluated before push_back runs, so back() is still the previous link
        // and each object hangs under the one before it.
        chain.push_back(scene().CreateGameObject("link", &chain.back()->transform));
        chain.back()->transform.localPosition = {1, 0, 0.5f};
    }
    Transform& tip = chain.back()->transform;
    // Six links of (1, 0, 0.5) lie below the root, hence x = 6 and z = 3.
    ExpectNear(tip.Position(), {6, 0});
    EXPECT_NEAR(tip.Position3().z, 3, 1e-5f);

    // One edit and the tip's pose after it. The edits build on each other, so reordering or
    // removing an entry changes the expected values of those that follow.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec2 tip;
        float rotation;
        bool mirrored;
    };
    Transform& r = root->transform;
    // Three links lie above the middle, counting its own offset, and three below. With the root at
    // (0, 2) turned by 90 degrees, the middle is at (0, 5). Turning it back by 90 sends the last
    // three links along +x, to (3, 5), and mirroring it sends them to (-3, 5). Cut off with its
    // local values kept, it sits at (1, 0) facing -90, so the tip is at (1, -3).
    Transform& mid = chain[3]->transform;
    const std::vector<Change> changes = {
        {"root moved",
         [&] {
             r.localPosition = {0, 2, 0};
         },
         {6, 2},
         0,
         false},
        {"root turned", [&] { r.localRotation = 90; }, {0, 8}, 90, false},
        {"middle turned back", [&] { mid.localRotation = -90; }, {3, 5}, 0, false},
        {"middle mirrored",
         [&] {
             mid.localScale = {-1, 1, 1};
         },
         {-3, 5},
         0,
         true},
        {"middle unmirrored",
         [&] {
             mid.localScale = {1, 1, 1};
         },
         {3, 5},
         0,
         false},
        {"middle cut off as a root of its own", [&] { mid.SetParent(nullptr, false); }, {1, -3}, -90, false},
        {"root moved again, the cut-off part stays",
         [&] {
             r.localPosition = {5, 5, 0};
         },
         {1, -3},
         -90,
         false},
    };
    // The reads in each round leave a pose kept at the tip, so the next edit always has an
    // outdated one to replace.
    for (const Change& c : changes) {
        c.apply();
        ExpectNear(tip.Position(), c.tip);
        EXPECT_NEAR(DeltaAngle(c.rotation, tip.Rotation()), 0, 1e-3f) << c.what;
        EXPECT_EQ(tip.IsMirrored(), c.mirrored) << c.what;
        // The inverse is kept with the pose and must move with it.
        ExpectNear(tip.InverseTransformPoint(tip.Position()), {0, 0});
    }
}

TEST_F(TransformTest, AFreshObjectInAFreedParentsPlaceGetsItsOwnPose) {
    GameObject* a = scene().CreateGameObject("a");
    a->transform.localPosition = {3, 0, 0};
    GameObject* child = scene().CreateGameObject("child");
    child->transform.SetParent(&a->transform, false);
    // This read matters: it makes the child keep a pose worked out from a, which must not be taken
    // for b's later.
    ExpectNear(child->transform.Position(), {3, 0});
    // Detached first, so that the child outlives a.
    child->transform.SetParent(nullptr, false);
    scene().DestroyImmediate(a);
    GameObject* b = scene().CreateGameObject("b");  // may well reuse a's memory
    b->transform.localPosition = {-2, 0, 0};
    child->transform.SetParent(&b->transform, false);
    // If the kept pose were matched by the parent's address alone, b in a's old place could pass
    // for a and give 3 here.
    ExpectNear(child->transform.Position(), {-2, 0});
}

TEST_F(TransformTest, PosesCheckedDuringAFreezeAreCheckedAgainOnceItEnds) {
    GameObject* root = scene().CreateGameObject("root");
    GameObject* mid = scene().CreateGameObject("mid", &root->transform);
    GameObject* tip = scene().CreateGameObject("tip", &mid->transform);
    mid->transform.localPosition = {1, 0, 0};
    tip->transform.localPosition = {1, 0, 0};
    // Round 0 expects the tip at 2 and the middle at 1. The root then moves by 100, so round 1
    // must find 102 and 101 instead of the answers from the first freeze.
    for (int round = 0; round < 2; ++round) {
        {
            const Transform::PoseFreeze freeze;  // a later freeze does not reuse an earlier one's checks
            ExpectNear(tip->transform.PoseFromRoot().Apply({0, 0}), {2.f + 100 * round, 0});
            ExpectNear(mid->transform.PoseFromRoot().Apply({0, 0}), {1.f + 100 * round, 0});
        }
        // Written outside a freeze, so no NoteMoved is needed.
        root->transform.localPosition.x += 100;  // moved between freezes, asked by nobody
    }
    // After two moves the root is at 200. The ordinary read and PoseFromRoot must agree once no
    // freeze is active.
    ExpectNear(tip->transform.Position(), {202, 0});
    ExpectNear(tip->transform.PoseFromRoot().Apply({0, 0}), {202, 0});
}

TEST_F(TransformTest, AMoveNotedDuringAFreezeIsSeenBelowItWhetherItWasCheckedOrNot) {
    GameObject* root = scene().CreateGameObject("root");
    GameObject* mid = scene().CreateGameObject("mid", &root->transform);
    GameObject* tip = scene().CreateGameObject("tip", &mid->transform);
    mid->transform.localPosition = {1, 0, 0};
    tip->transform.localPosition = {1, 0, 0};
    // Lives to the end of the test, so every write below happens inside the freeze and is
    // announced with NoteMoved after the new value is in place.
    const Transform::PoseFreeze freeze;
    // Unchecked when moved (as a parent written before its children).
    mid->transform.localPosition.x = 2;
    mid->transform.NoteMoved();
    // Middle at 2 plus the tip's 1. This read also checks both objects, which sets up the harder
    // case that follows.
    ExpectNear(tip->transform.PoseFromRoot().Apply({0, 0}), {3, 0});
    // Checked, with the tip below it, when moved (written out of order).
    mid->transform.localPosition.x = 5;
    mid->transform.NoteMoved();
    ExpectNear(tip->transform.PoseFromRoot().Apply({0, 0}), {6, 0});
    root->transform.localPosition.x = 10;
    root->transform.NoteMoved();
    // A move two levels up has to reach poses that were already checked: 10 + 5 + 1 for the tip
    // and 10 + 5 for the middle.
    ExpectNear(tip->transform.PoseFromRoot().Apply({0, 0}), {16, 0});
    ExpectNear(mid->transform.PoseFromRoot().Apply({0, 0}), {15, 0});
}
