// Headgear and the small fighter add-ons: a helmet worn, knocked loose and lost; the body
// shock and its restart; waving fists and what is left when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/FighterAddOns.h"
#include "Code/Misc/Helmet.h"
#include "Code/Stickman.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Code;
using Engine::Runtime;
using Engine::Vec2;

// Builds small scenes by hand around the headgear, shock, fist, solver and rotation components and
// checks what they do to tags, bodies, joints and physics settings. In the fixtures, SetUp creates
// the objects and assigns the component references inside one scene batch. A test then calls the
// component or lets it run, advances time in seconds, frames or physics steps, and reads the
// outcome. Tests that loop over cases call SetUp again, so the fixture pointers belong to the
// newest scene and must not be kept across cases.
class HelmetTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        // A fixed seed makes any random draws repeat from run to run, and from case to case where
        // a test calls SetUp again.
        Engine::Random::Seed(3);
        // A head held in place and a helmet floating free beside it (no gravity): the distances
        // between them are what the test sets.
        Engine::GameObject* h = Object("Head", {0, 5});
        // The tag has to start as something other than "Armor": HeadArmoured reads only the tag,
        // and the lost-helmet test expects this exact value back.
        h->tag = "Bot";
        headBody = h->AddComponent<Engine::Rigidbody2D>();
        // A kinematic body ignores forces and contacts, so a pull between head and helmet can move
        // only the helmet.
        headBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        auto* headCollider = h->AddComponent<Engine::CircleCollider2D>();
        headCollider->SetRadius(0.2f);
        head = h->AddComponent<BodyPart>();

        scene().BeginBatch();
        Engine::GameObject* g = Object("Helmet", {0, 5});
        helmetBody = g->AddComponent<Engine::Rigidbody2D>();
        // Without gravity the helmet cannot sink away from the head, so D2 changes only through
        // Place or through a pull.
        helmetBody->SetGravityScale(0);
        helmetBody->SetMass(10);
        helmetBody->SetDrag(20);
        armor = g->AddComponent<Engine::BoxCollider2D>();
        armor->SetSize({0.5f, 0.3f});
        Engine::GameObject* hat = Object("Hat", {0, 0}, &g->transform);
        hatCollider = hat->AddComponent<Engine::CircleCollider2D>();
        hatCollider->SetRadius(0.22f);
        helmet = g->AddComponent<Helmet>();
        helmet->Rigidbody = helmetBody;
        helmet->ArmorCollider = armor;
        helmet->HatCollider = hatCollider;
        scene().EndBatch();
        // On a fighter its own bookkeeping keeps the hat off the head.
        Engine::Physics2D::IgnoreCollision(hatCollider, headCollider, true);
    }

    Engine::GameObject* Object(const std::string& name, Vec2 at, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = scene().CreateGameObject(name, parent);
        go->transform.localPosition = {at.x, at.y, 0};
        return go;
    }
    // Puts the helmet at a squared distance d2 beside the head, at rest.
    void Place(float d2) {
        // The offset runs along x by the square root: Place(0.25) puts the helmet 0.5 units away,
        // and D2 then gives 0.25 back.
        helmetBody->SetPosition(headBody->position() + Vec2{std::sqrt(d2), 0});
        // Speed left over from an earlier pull would carry the helmet past the distance just set.
        helmetBody->SetVelocity({0, 0});
    }
    // Stays squared so that it compares directly with the 0.2 and 0.3 limits these tests probe.
    float D2() const { return (headBody->position() - helmetBody->position()).SqrMagnitude(); }
    bool HeadArmoured() const { return head->gameObject()->tag == "Armor"; }
    static void Seconds(double s) { Runtime::Instance().RunSeconds(s); }

    Engine::Rigidbody2D *headBody = nullptr, *helmetBody = nullptr;
    BodyPart* head = nullptr;
    Engine::BoxCollider2D* armor = nullptr;
    Engine::CircleCollider2D* hatCollider = nullptr;
    Helmet* helmet = nullptr;
};

TEST_F(HelmetTest, PuttingItOnArmoursTheHead) {
    struct Case {
        bool isPlayer;
        int hatLayer;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "bot");
        // The framework has already run SetUp once before the body. Running it again gives each
        // case an unworn helmet and a head with its own tag.
        SetUp();
        helmet->SetHead(head, c.isPlayer);
        EXPECT_TRUE(HeadArmoured());
        EXPECT_TRUE(helmet->IsWore());
        EXPECT_FALSE(armor->enabled()) << "the loose helmet's collider waits";
        EXPECT_TRUE(hatCollider->enabled());
        EXPECT_EQ(hatCollider->gameObject()->layer, c.hatLayer) << "bots look for the player's layer";
        // Wearing the helmet moves its centre of mass 0.1 below its origin. Losing it must bring
        // this back to 0, which the lost-helmet test checks.
        EXPECT_NEAR(helmetBody->centerOfMass().y, -0.1f, 1e-6f);
        // The pair must be ignored even while the armour collider is off, because that collider is
        // switched on again beside the head when the helmet is lost.
        EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(armor, head->Collider()));
        Seconds(1);
        EXPECT_TRUE(HeadArmoured()) << "still worn";
        EXPECT_FALSE(helmet->IsLost());
    }
}

TEST_F(HelmetTest, KnockedLooseButNearItIsPulledBackOn) {
    helmet->SetHead(head, false);
    Seconds(0.25);
    // 0.25 lies between the two limits: too far to count as worn (0.2), too near to be lost (0.3).
    // The head is bare, yet the helmet is still being pulled.
    Place(0.25f);
    Seconds(0.1);
    EXPECT_FALSE(HeadArmoured()) << "at a squared distance of 0.25 the head is bare";
    EXPECT_FALSE(helmet->IsWore());
    EXPECT_FALSE(helmet->IsLost());
    // Pulled back, it is worn again once under 0.2.
    bool armouredAgain = false;
    // Polls for at most 20 x 0.1 = 2 seconds and stops at the first armoured reading, so the
    // distance checked below is taken close to the moment the helmet was put back on.
    for (int i = 0; i < 20 && !armouredAgain; ++i) {
        Seconds(0.1);
        armouredAgain = HeadArmoured();
    }
    EXPECT_TRUE(armouredAgain);
    EXPECT_LT(D2(), 0.2f);
    EXPECT_TRUE(helmet->IsWore());
    EXPECT_FALSE(helmet->IsLost());
    EXPECT_FALSE(armor->enabled());
}

TEST_F(HelmetTest, KnockedFarItIsLostForGood) {
    struct Case {
        float d2;
        bool lost;
    };
    // 0.29 and 0.31 sit on either side of the 0.3 limit, and 2.0 stands for a helmet knocked well
    // clear.
    for (const Case& c : {Case{0.29f, false}, Case{0.31f, true}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.d2);
        SetUp();
        helmet->SetHead(head, false);
        Seconds(0.25);
        Place(c.d2);
        Seconds(0.1);
        EXPECT_EQ(helmet->IsLost(), c.lost);
        EXPECT_FALSE(HeadArmoured());
        // A helmet that is not lost is still on its way back, so the checks of the lost state do
        // not apply to it.
        if (!c.lost) continue;
        EXPECT_EQ(head->gameObject()->tag, "Bot") << "the head's own tag comes back";
        // Losing the helmet undoes what SetHead did: the centre of mass returns to the origin, the
        // hat collider goes off and the armour collider comes on.
        EXPECT_NEAR(helmetBody->centerOfMass().y, 0, 1e-6f);
        EXPECT_FALSE(hatCollider->enabled());
        EXPECT_TRUE(armor->enabled());
        // Put back on the head, it stays a loose helmet.
        Place(0);
        Seconds(1);
        EXPECT_FALSE(HeadArmoured());
        EXPECT_FALSE(helmet->IsWore());
        // The enabled armour box now overlaps the head, so staying at distance 0 also depends on
        // the two colliders still ignoring each other. A contact would push the helmet out.
        EXPECT_NEAR(D2(), 0, 1e-6f) << "and nothing pulls it any more";
    }
}

TEST_F(HelmetTest, DroppingPublishesOnce) {
    int drops = 0;
    auto sub = helmet->ObserveDrop().Subscribe([&] { ++drops; });
    // SetHead is never called here: switching the object off is enough to publish the drop, and a
    // second switch-off must stay silent.
    helmet->gameObject()->SetActive(false);
    EXPECT_EQ(drops, 1);
    helmet->gameObject()->SetActive(true);
    helmet->gameObject()->SetActive(false);
    EXPECT_EQ(drops, 1);
    // The callback refers to the local counter, so the subscription has to end before that counter
    // goes out of scope.
    sub.Dispose();
}

// ---------------------------------------------------------------------------------------------
// Shock

class ShockTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        Engine::Random::Seed(11);
        // A bare figure of free bodies: no gravity, nothing touching, so only kicks move them.
        scene().BeginBatch();
        Engine::GameObject* root = scene().CreateGameObject("Figure");
        figure = root->AddComponent<Stickman>();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* go = scene().CreateGameObject("Part" + std::to_string(i), &root->transform);
            // Parts stand 3 units apart with boxes 0.2 wide, so they start well clear of each
            // other and contacts do not disturb the kick count.
            go->transform.localPosition = {3.f * i, 10, 0};
            auto* rb = go->AddComponent<Engine::Rigidbody2D>();
            rb->SetGravityScale(0);
            go->AddComponent<Engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
            auto* part = go->AddComponent<BodyPart>();
            part->Rigidbody = rb;
            // The order of insertion is what Body(i) relies on: index i is the i-th part made
            // here.
            figure->BodyParts.push_back(part);
        }
        shock = scene().CreateGameObject("Shock")->AddComponent<Shock>();
        scene().EndBatch();
    }
    Engine::Rigidbody2D* Body(int i) const { return figure->BodyParts[static_cast<size_t>(i)]->Rigidbody.Get(); }
    // Frames in which the bodies were kicked, over `seconds`.
    int KicksOver(double seconds) {
        int kicks = 0;
        // Adding 0.5 rounds to the nearest whole frame, so 3 seconds gives 180 frames even if the
        // product lands just below it.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int f = 0; f < frames; ++f) {
            const Vec2 before = Body(0)->velocity();
            Runtime::Instance().Tick(1.0 / 60.0);
            // A kick is recognised by any change of velocity across one frame. Two kicks in the
            // same frame would count once, so the frequencies tested must stay below 60 per
            // second.
            if (Body(0)->velocity() != before) ++kicks;
        }
        return kicks;
    }

    Stickman* figure = nullptr;
    Shock* shock = nullptr;
};

TEST_F(ShockTest, ShakesEveryBodyForItsDuration) {
    struct Case {
        float duration, frequency;
        int kicks;
    };
    // A kick falls at time 0 and at each 1/frequency after it, as long as that is before the end.
    // For 1.5 s at 7 the last is at 10/7 = 1.43 s, which makes 11; for 1.5 s at 30 the moment 1.5
    // s itself is left out, which makes 45.
    const Case cases[] = {{1.5f, 30, 45}, {1, 20, 20}, {0.5f, 10, 5}, {1.5f, 7, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.frequency));
        SetUp();
        shock->Duration = c.duration;
        shock->Frequency = c.frequency;
        std::vector<Vec2> rest;
        for (int i = 0; i < 3; ++i) rest.push_back(Body(i)->velocity());
        shock->StartShake(figure);
        // StartShake kicks before any frame has run, where KicksOver cannot see it, so that kick
        // is added by hand.
        int kicks = 1;  // the first at once
        for (int i = 0; i < 3; ++i) EXPECT_NE(Body(i)->velocity(), rest[static_cast<size_t>(i)]) << "every body";
        // Watching 1.5 s past the end also catches kicks that come too late.
        kicks += KicksOver(c.duration + 1.5);
        EXPECT_EQ(kicks, c.kicks);
        // Each kick is at most Intensity: after n kicks the momentum is at most n x Intensity.
        EXPECT_LE(Body(0)->velocity().Magnitude() * Body(0)->mass(), c.kicks * shock->Intensity + 1e-3f);
    }
}

TEST_F(ShockTest, RestartShakesTheFullDurationAgain) {
    shock->StartShake(figure);
    const int early = 1 + KicksOver(0.5);
    // The restart must interrupt a shake that is under way: these bounds show that some kicks have
    // happened and some are still due.
    ASSERT_GT(early, 5);
    ASSERT_LT(early, 45);
    const Vec2 before = Body(0)->velocity();
    shock->Restart();
    EXPECT_NE(Body(0)->velocity(), before) << "the new shake kicks at once";
    // An old shake still running beside the new one, or a new one that only finished the
    // remainder, would give a different total from 45.
    const int after = 1 + KicksOver(3);
    EXPECT_EQ(after, 45) << "all 45 kicks of a fresh shake, not what was left of the old one";
}

// ---------------------------------------------------------------------------------------------
// Waving fists

class WavingFistsTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        scene().BeginBatch();
        // The turning node with a target on its rim, and a fist pulled towards it.
        Engine::GameObject* node = scene().CreateGameObject("Waver");
        node->transform.localPosition = {0, 5, 0};
        Engine::GameObject* target = scene().CreateGameObject("Target", &node->transform);
        // The rim is 0.4 from the centre, and the fist starts exactly at the target's world
        // position (0.4, 5), so the joint begins unstretched.
        target->transform.localPosition = {0.4f, 0, 0};
        Engine::GameObject* f = scene().CreateGameObject("Fist");
        f->transform.localPosition = {0.4f, 5, 0};
        fist = f->AddComponent<Engine::Rigidbody2D>();
        fist->SetMass(0.3f);
        f->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.06f);
        joint = f->AddComponent<Engine::TargetJoint2D>();
        joint->SetMaxForce(200);
        waving = node->AddComponent<WavingFists>();
        waving->Joint1 = joint;
        waving->Target1 = target;
        waving->Speed = 5;
        scene().EndBatch();
        targetNode = target;
    }
    // Counts physics steps rather than frames, because the turn is expected to advance by Speed
    // once per step.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
    }

    Engine::Rigidbody2D* fist = nullptr;
    Engine::TargetJoint2D* joint = nullptr;
    WavingFists* waving = nullptr;
    Engine::GameObject* targetNode = nullptr;
};

TEST_F(WavingFistsTest, TheFistCirclesWithTheTurningNode) {
    Steps(10);
    EXPECT_FLOAT_EQ(waving->transform().localRotation, 50) << "Speed degrees per step";
    // The joint has to aim at the target's place after this step's turn, not the one before it.
    EXPECT_EQ(joint->target(), targetNode->transform.Position());
    float lowest = 10, highest = 0;
    // 72 steps of 5 degrees make 360.
    for (int i = 0; i < 72; ++i) {  // a full turn
        Steps(1);
        lowest = std::min(lowest, fist->position().y);
        highest = std::max(highest, fist->position().y);
    }
    EXPECT_GT(highest - lowest, 0.4f) << "held up by its joint, it goes round";
    // The target's lowest point is 5 - 0.4 = 4.6, which leaves the fist 0.3 units of sag.
    EXPECT_GT(lowest, 4.3f);
}

TEST_F(WavingFistsTest, DestroyedTheyLeaveTheFistsLimp) {
    Steps(20);
    scene().Destroy(waving);
    // A frame of zero length gives the runtime a chance to carry out the destroy without moving
    // any body.
    Runtime::Instance().Tick(0);
    EXPECT_EQ(fist->GetComponent<Engine::TargetJoint2D>(), nullptr) << "the pull is gone";
    const float from = fist->position().y;
    Steps(25);
    // At 0.02 s per step, 25 steps are half a second: about 1.2 units of fall from rest under
    // normal gravity, well beyond the 0.5 asked for.
    EXPECT_LT(fist->position().y, from - 0.5f) << "it hangs free and falls, not frozen in place";
}

// ---------------------------------------------------------------------------------------------
// Solver accuracy and a node kept level

TEST(FighterAddOnsTest, HighPhysicsRaisesThePositionIterationsWhileItLives) {
    Engine::Runtime::Reset();
    Engine::Scene& scene = Engine::Runtime::Instance().CurrentScene();
    // The iteration count is a global setting. Starting from a known value other than 10 shows
    // both the rise and the return to the earlier value.
    Engine::Physics2D::SetPositionIterations(3);
    auto* high = scene.CreateGameObject("High")->AddComponent<HighPhysics>();
    Engine::Runtime::Instance().Tick(0);
    EXPECT_EQ(Engine::Physics2D::positionIterations(), 10);
    scene.Destroy(high);
    Engine::Runtime::Instance().Tick(0);
    EXPECT_EQ(Engine::Physics2D::positionIterations(), 3);
    Engine::Runtime::Reset();
}

TEST(FighterAddOnsTest, IdentityRotationKeepsTheNodeLevelUnderATurningParent) {
    Engine::Runtime::Reset();
    Engine::Scene& scene = Engine::Runtime::Instance().CurrentScene();
    Engine::GameObject* parent = scene.CreateGameObject("Parent");
    Engine::GameObject* child = scene.CreateGameObject("Child", &parent->transform);
    child->AddComponent<IdentityRotation>();
    for (float angle : {30.f, -75.f, 180.f}) {
        parent->transform.localRotation = angle;
        // The correction is expected in the physics step, so no frame is run. With the parent at
        // 30 the child's local rotation must become -30 for its world rotation to read 0.
        Engine::Runtime::Instance().StepPhysics();
        EXPECT_NEAR(child->transform.Rotation(), 0, 1e-4f) << angle;
    }
    Engine::Runtime::Reset();
}

}  // namespace
