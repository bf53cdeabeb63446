/*
 * Checks how local position, rotation and scale combine through parents into a world pose, and how
 * world setters and reparenting convert back to local values. The tests build small hierarchies in
 * a fresh scene, write the local fields directly and read the computed world values. Rotation is
 * one angle in degrees, counter-clockwise, and a negative scale on one axis mirrors everything
 * below it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {
class TransformTest : public TestSupport::FreshRuntime {};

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
    // Without a mirror the angles simply add: 90 + 30.
    EXPECT_NEAR(c->transform.Rotation(), 120, 1e-4);
    ExpectNear(c->transform.LossyScale(), {2, 2});
}

TEST_F(TransformTest, MirroredParentReversesChildTurnsAndPositions) {
    GameObject* p = scene().CreateGameObject("fighter");
    p->transform.localScale = {-1, 1, 1};
    GameObject* c = scene().CreateGameObject("arm", &p->transform);
    c->transform.localPosition = {0.5f, 1, 0};
    c->transform.localRotation = 30;
    ExpectNear(c->transform.Position(), {-0.5f, 1});
    // The parent's flip reverses the sense of turning, so a local 30 is seen as -30 in the world.
    EXPECT_NEAR(c->transform.Rotation(), -30, 1e-4);
    EXPECT_TRUE(c->transform.IsMirrored());
    // The child's local +x points to the world's left and up, as drawn: the mirror image.
    Vec2 tip = c->transform.TransformPoint({1, 0});
    // The local point turns to (0.866, 0.5), moves to (1.366, 1.5) and is then flipped to (-1.366,
    // 1.5).
    ExpectNear(tip, {-0.5f - std::cos(30 * Deg2Rad), 1 + std::sin(30 * Deg2Rad)});
    // Setting a world rotation under a mirror round-trips.
    c->transform.SetRotation(-45);
    // Under the mirror the setter must store the negated angle, or reading it back would give 45.
    EXPECT_NEAR(c->transform.localRotation, 45, 1e-4);
    EXPECT_NEAR(c->transform.Rotation(), -45, 1e-4);
    // A mirrored grandparent twice over is not mirrored.
    GameObject* g = scene().CreateGameObject("g", &c->transform);
    g->transform.localScale = {-1, 1, 1};
    // The two negative x scales, on the fighter and on g, cancel out; what counts is whether their
    // number is odd.
    EXPECT_FALSE(g->transform.IsMirrored());
}

TEST_F(TransformTest, SetPositionAndReparentKeepTheWorldPose) {
    GameObject* p = scene().CreateGameObject("p");
    p->transform.localPosition = {3, 0, 0};
    p->transform.localRotation = 90;
    GameObject* c = scene().CreateGameObject("c");
    c->transform.SetPosition(Vec2{1, 1});
    c->transform.localRotation = 10;
    // Keeping the world pose means rewriting the local one: the position becomes (1, 2) and the
    // rotation 10 - 90 = -80.
    c->transform.SetParent(&p->transform);
    ExpectNear(c->transform.Position(), {1, 1});
    EXPECT_NEAR(c->transform.Rotation(), 10, 1e-4);
    c->transform.SetPosition(Vec2{3, 2});
    // The offset from the parent is (0, 2); undoing its 90 degree turn gives (2, 0).
    ExpectNear({c->transform.localPosition.x, c->transform.localPosition.y}, {2, 0});
    c->transform.SetParent(nullptr);
    ExpectNear(c->transform.Position(), {3, 2});
    // Detaching must also remove the child from the old parent's list.
    EXPECT_TRUE(p->transform.Children().empty());
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    GameObject* a = scene().CreateGameObject("a");
    GameObject* b = scene().CreateGameObject("b", &a->transform);
    // The request is ignored and both links stay as they were. Accepting it would form a loop, and
    // walking up the parents would never reach a root.
    a->transform.SetParent(&b->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
}
