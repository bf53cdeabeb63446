// Contact and trigger events: what they carry, their order, and that hooks run after the step.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "tests/engine/PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class DropHeight : public ::testing::TestWithParam<float> {};

TEST_P(DropHeight, FirstContactCarriesTheImpactSpeed) {
    NewScene();
    const float h = GetParam(), r = 0.25f;
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    auto* groundLog = ground->gameObject()->AddComponent<Recorder>();
    Rigidbody2D* ball = Ball({0, h + r}, r);
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();

    for (int i = 0; i < 500 && !ballLog->First("enter"); ++i) Steps(1);
    const Recorder::Event* e = ballLog->First("enter");
    ASSERT_NE(e, nullptr);
    const float g = 9.81f;
    EXPECT_NEAR(e->collision.relativeVelocity.SqrMagnitude() / (2 * g * h), 1.0f, 0.05f);
    // Seen from the ball, the ground comes up at it and its normal points up at the ball.
    EXPECT_GT(e->collision.relativeVelocity.y, 0);
    ASSERT_GE(e->collision.contactCount, 1);
    EXPECT_NEAR(e->collision.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(e->collision.collider, ground);
    EXPECT_EQ(e->collision.rigidbody, nullptr);
    EXPECT_EQ(e->collision.otherRigidbody, ball);

    // The ground hears the same contact with the roles swapped.
    const Recorder::Event* g2 = groundLog->First("enter");
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->collision.otherCollider, ground);
    EXPECT_EQ(g2->collision.rigidbody, ball);
    EXPECT_NEAR(g2->collision.relativeVelocity.y, -e->collision.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(g2->collision.contacts[0].normal.y, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Heights, DropHeight, ::testing::Values(1.5f, 3.0f, 6.0f));

TEST(PhysicsContacts, EnterThenStaysThenExitOnBothSides) {
    NewScene();
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    auto* groundLog = ground->gameObject()->AddComponent<Recorder>();
    Rigidbody2D* ball = Ball({0, 0.6f}, 0.25f);
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();

    Steps(40);  // lands and rests
    ball->SetPosition({0, 5});
    Steps(3);

    for (Recorder* log : {ballLog, groundLog}) {
        ASSERT_GE(log->events.size(), 3u);
        EXPECT_EQ(log->events.front().kind, "enter");
        EXPECT_EQ(log->events.back().kind, "exit");
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_EQ(log->Count("exit"), 1);
        EXPECT_GE(log->Count("stay"), 5);
        const int64_t enterStep = log->events.front().step;
        for (size_t i = 1; i + 1 < log->events.size(); ++i) {
            EXPECT_EQ(log->events[i].kind, "stay");
            EXPECT_GT(log->events[i].step, enterStep);  // no stay in the step that began it
            EXPECT_EQ(log->events[i].collision.contactCount >= 1, true);
        }
        EXPECT_EQ(log->events.back().collision.contactCount, 0);
    }
    // Resting: the stays carry next to no relative speed.
    EXPECT_LT(ballLog->events[ballLog->events.size() - 2].collision.relativeVelocity.SqrMagnitude(), 0.01f);
}

TEST(PhysicsContacts, TriggerEnterAndExitOnceEachSide) {
    NewScene();
    BoxCollider2D* zone = Ground({0, 2}, {4, 1}, "zone");
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    Rigidbody2D* ball = Ball({0, 5}, 0.2f);
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    auto* ballCollider = ball->GetComponent<CircleCollider2D>();

    Steps(80);  // falls through the zone and on

    EXPECT_LT(ball->position().y, 0.0f);  // a trigger stops nothing
    for (Recorder* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->Count("triggerEnter"), 1);
        EXPECT_EQ(log->Count("triggerExit"), 1);
        EXPECT_GE(log->Count("triggerStay"), 1);
        EXPECT_EQ(log->Count("enter"), 0);
        EXPECT_EQ(log->events.front().kind, "triggerEnter");
        EXPECT_EQ(log->events.back().kind, "triggerExit");
    }
    EXPECT_EQ(zoneLog->First("triggerEnter")->other, ballCollider);
    EXPECT_EQ(ballLog->First("triggerEnter")->other, zone);
}

// Hooks that change the world while contacts are being dispatched. What they saw outlives
// them, since they destroy their own object.
struct MeddlerReport {
    int enters = 0;
    bool sawLockedWorld = false;
};

class Meddler : public Component {
public:
    MeddlerReport* report = nullptr;
    void OnCollisionEnter(const Collision2D& c) override {
        ++report->enters;
        report->sawLockedWorld = report->sawLockedWorld || GetScene()->Physics().World().IsLocked();
        // Make a body, disable our own collider (its contacts end at once), destroy ourselves.
        Ball({5, 5}, 0.3f, "spawned");
        c.otherCollider->SetEnabled(false);
        GetScene()->Destroy(gameObject());
    }
};

TEST(PhysicsContacts, HooksRunAfterTheStepAndMayChangeTheWorld) {
    NewScene();
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    auto* groundLog = ground->gameObject()->AddComponent<Recorder>();
    Rigidbody2D* ball = Ball({0, 0.5f}, 0.25f);
    MeddlerReport report;
    ball->gameObject()->AddComponent<Meddler>()->report = &report;
    ball->gameObject()->AddComponent<Recorder>();  // after the meddler: skipped once it is destroyed

    for (int i = 0; i < 100 && report.enters == 0; ++i) Steps(1);
    EXPECT_EQ(report.enters, 1);
    EXPECT_FALSE(report.sawLockedWorld);
    // The step that dispatched the enter also destroyed the ball at its end.
    EXPECT_EQ(S().FindObject("ball"), nullptr);
    ASSERT_NE(S().FindObject("spawned"), nullptr);
    EXPECT_NE(S().FindObject("spawned")->GetComponent<Rigidbody2D>()->BodyIfCreated(), nullptr);

    // The ground heard the enter, then the exit caused by the disabled collider.
    ASSERT_EQ(groundLog->events.size(), 2u);
    EXPECT_EQ(groundLog->events[0].kind, "enter");
    EXPECT_EQ(groundLog->events[1].kind, "exit");
    Steps(5);  // nothing dangles
    EXPECT_EQ(groundLog->Count("enter"), 1);
    EXPECT_EQ(W().World().GetBodyCount(), 2);  // the ground's own body and the spawned ball
}

class LockProbe : public Component {
public:
    std::vector<bool> locked;
    void OnCollisionEnter(const Collision2D&) override { locked.push_back(GetScene()->Physics().World().IsLocked()); }
    void OnCollisionStay(const Collision2D&) override { locked.push_back(GetScene()->Physics().World().IsLocked()); }
};

TEST(PhysicsContacts, WorldIsUnlockedInEveryHook) {
    NewScene();
    Ground({0, -0.5f}, {20, 1});
    auto* probe = Ball({0, 0.5f}, 0.25f)->gameObject()->AddComponent<LockProbe>();
    Steps(30);
    ASSERT_FALSE(probe->locked.empty());
    for (bool l : probe->locked) EXPECT_FALSE(l);
}

TEST(PhysicsContacts, RigidbodyObjectHearsItsChildColliders) {
    NewScene();
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    GameObject* root = MakeObject("root", {0, 1});
    auto* rb = root->AddComponent<Rigidbody2D>();
    auto* rootLog = root->AddComponent<Recorder>();
    GameObject* foot = MakeObject("foot", {0.5f, -0.5f}, 0, &root->transform);
    auto* footCollider = foot->AddComponent<CircleCollider2D>();
    footCollider->SetRadius(0.2f);
    auto* footLog = foot->AddComponent<Recorder>();

    for (int i = 0; i < 100 && !footLog->First("enter"); ++i) Steps(1);
    ASSERT_NE(footLog->First("enter"), nullptr);
    ASSERT_NE(rootLog->First("enter"), nullptr);
    EXPECT_EQ(rootLog->First("enter")->step, footLog->First("enter")->step);
    EXPECT_EQ(rootLog->First("enter")->collision.otherCollider, footCollider);
    EXPECT_EQ(rootLog->First("enter")->collision.otherRigidbody, rb);
    EXPECT_EQ(rootLog->First("enter")->collision.collider, ground);
    EXPECT_EQ(footCollider->attachedRigidbody(), rb);
}

TEST(PhysicsContacts, DisabledColliderStopsCollidingAndComesBack) {
    NewScene();
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    Rigidbody2D* ball = Ball({0, 0.3f}, 0.25f);
    Steps(30);
    EXPECT_NEAR(ball->position().y, 0.25f, 0.03f);
    ground->SetEnabled(false);  // the resting ball, asleep by now, is woken
    EXPECT_FALSE(ground->HasShapes());
    Steps(20);
    EXPECT_LT(ball->position().y, 0.0f);
    // Back on: the ball, dropped again from above, lands on it.
    ball->SetPosition({0, 1});
    ball->SetVelocity({0, 0});
    ground->SetEnabled(true);
    Steps(60);
    EXPECT_NEAR(ball->position().y, 0.25f, 0.03f);
}

}  // namespace
