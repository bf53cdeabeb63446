// Components are called only for the hooks their class overrides, in creation order, and
// contacts nobody listens to are not recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/PhysicsTestSupport.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

class Stepper : public Component {
public:
    std::string label;
    void FixedUpdate() override { g_calls.push_back(label + ".fixed"); }
};
class Framer : public Component {
public:
    std::string label;
    void Update() override { g_calls.push_back(label + ".update"); }
    void LateUpdate() override { g_calls.push_back(label + ".late"); }
};
// Overrides a hook its base leaves alone.
class LateFramer : public Stepper {
public:
    void LateUpdate() override { g_calls.push_back(label + ".late"); }
};
class Quiet : public Component {};

class HookListTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        g_calls.clear();
    }
    template <class T>
    T* Add(const std::string& label) {
        T* c = scene().CreateGameObject(label)->AddComponent<T>();
        c->label = label;
        return c;
    }
};

TEST_F(HookListTest, OnlyOverriddenHooksRunAndInCreationOrder) {
    auto* quiet = scene().CreateGameObject("quiet")->AddComponent<Quiet>();
    Add<Framer>("a");
    auto* b = Add<Stepper>("b");
    auto* c = Add<LateFramer>("c");
    Add<Framer>("d");
    for (int i = 0; i < 3; ++i) {
        g_calls.clear();
        runtime().StepPhysics();
        runtime().Tick(0);  // a frame without a step
        EXPECT_EQ(g_calls, (std::vector<std::string>{"b.fixed", "c.fixed", "a.update", "d.update", "a.late", "c.late",
                                                     "d.late"}))
            << "pass " << i;
    }
    EXPECT_EQ(quiet->Listening() & (Component::HookFixedUpdate | Component::HookUpdate | Component::HookLateUpdate), 0);
    EXPECT_TRUE(b->Listens(Component::HookFixedUpdate));
    EXPECT_FALSE(b->Listens(Component::HookUpdate));
    EXPECT_TRUE(c->Listens(Component::HookLateUpdate));
}

TEST_F(HookListTest, DisabledAddedAndDestroyedComponentsKeepTheirPlace) {
    auto* a = Add<Stepper>("a");
    auto* b = Add<Stepper>("b");
    runtime().StepPhysics();
    g_calls.clear();
    a->SetEnabled(false);
    Add<Stepper>("c");
    runtime().StepPhysics();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.fixed", "c.fixed"}));
    g_calls.clear();
    a->SetEnabled(true);
    scene().Destroy(b->gameObject());
    runtime().StepPhysics();
    runtime().StepPhysics();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.fixed", "c.fixed", "a.fixed", "c.fixed"}));
}

// Hears the stays of its object's contacts.
class StayCounter : public Component {
public:
    int stays = 0;
    void OnCollisionStay(const Collision2D&) override { ++stays; }
};

TEST(HookListContacts, PairsNobodyListensToAreNotRecorded) {
    using namespace PhysicsTest;
    NewScene();
    BoxCollider2D* ground = Ground({0, -0.5f}, {20, 1});
    Rigidbody2D* ball = Ball({0, 0.3f}, 0.25f);
    // A child collider of the ball's body: its contacts reach the body's object too.
    GameObject* nose = MakeObject("nose", {0.2f, 0}, 0, &ball->transform());
    nose->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    Steps(60);  // resting: the first records teach the world that nobody listens
    EXPECT_EQ(W().RecordedContacts(), 0);

    auto* counter = ball->gameObject()->AddComponent<StayCounter>();
    Steps(5);
    EXPECT_GT(W().RecordedContacts(), 0);
    EXPECT_GT(counter->stays, 0);

    // The listener leaving ends the records again.
    S().Destroy(counter);
    Steps(30);
    EXPECT_EQ(W().RecordedContacts(), 0);
    EXPECT_FALSE(ball->gameObject()->ListeningHooks() & Component::HookCollisionStay);
    EXPECT_FALSE(ground->gameObject()->ListeningHooks() & Component::HookCollisionStay);
}

}  // namespace
