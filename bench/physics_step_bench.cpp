// One physics step of eight standing ragdolls (13 bodies and 12 limited hinges each, on a ground
// box), driven as fighters are: each step the lowest torso segment is move-rotated back to its
// start angle and both lower legs get an impulse. On the engine side each segment's object hangs
// under the segment its hinge connects it to, as in the fighter template (fighter root, torso
// chain, shoulder, arm: seven levels), so transform sync and write-back walk the same chains a
// fighter has. The same bodies are stepped through the engine (components, transform sync and
// write-back, contact dispatch) and in bare Box2D doing the same work by hand, interleaved in one
// run. Both sides collide the same pairs (a fighter's segments ignore each other in the engine;
// the bare fighter has a group of its own). Counters: us_per_step (engine), bare_us_per_step,
// ratio = engine / bare, same_pairs_ratio (the same figure: here the bare side already collides
// exactly the engine's pairs), contacts and bare_contacts (touching Box2D contacts per step), and
// depth (the deepest segment's level below the scene root).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Engine;

namespace {

constexpr int kFighters = 8;
constexpr float kSpacing = 1.5f;
constexpr float kDt = 0.02f;
constexpr int kStepsPerScene = 1000;  // then both scenes are built afresh

struct Segment {
    Vec2 center;
    Vec2 size;  // size.y < 0: a circle of radius size.x
    float angle = 0;
    float density = 1;
};
struct Hinge {
    int child, parent;
    Vec2 anchor;
    float lower, upper;
};

// Shaped as the fighters' balance needs (see the design notes): a wide, dense lowest torso
// segment, legs spread like a stool with tight knees, stiff torso and neck.
// Order: 0 lowest torso … 3 top torso, 4 head, 5-6 back leg, 7-8 front leg, 9-10 arm, 11-12 arm.
const Segment kSegments[13] = {
    {{0, 1.00f}, {0.50f, 0.25f}, 0, 6},
    {{0, 1.22f}, {0.28f, 0.2f}},
    {{0, 1.42f}, {0.26f, 0.2f}},
    {{0, 1.62f}, {0.24f, 0.2f}},
    {{0, 1.88f}, {0.15f, -1}},
    {{-0.13f, 0.70f}, {0.1f, 0.41f}, -8.5f},
    {{-0.19f, 0.26f}, {0.1f, 0.47f}, -7},
    {{0.13f, 0.70f}, {0.1f, 0.41f}, 8.5f},
    {{0.19f, 0.26f}, {0.1f, 0.47f}, 7},
    {{0, 1.45f}, {0.08f, 0.4f}},
    {{0, 1.05f}, {0.08f, 0.4f}},
    {{0, 1.45f}, {0.08f, 0.4f}},
    {{0, 1.05f}, {0.08f, 0.4f}},
};
const Hinge kHinges[12] = {
    {1, 0, {0, 1.12f}, -3, 3},      {2, 1, {0, 1.32f}, -3, 3},       {3, 2, {0, 1.52f}, -3, 3},
    {4, 3, {0, 1.72f}, -3, 3},      {5, 0, {-0.10f, 0.9f}, -10, 10}, {6, 5, {-0.16f, 0.49f}, -5, 5},
    {7, 0, {0.10f, 0.9f}, -10, 10}, {8, 7, {0.16f, 0.49f}, -5, 5},   {9, 3, {0, 1.65f}, -170, 170},
    {10, 9, {0, 1.25f}, -60, 60},   {11, 3, {0, 1.65f}, -170, 170},  {12, 11, {0, 1.25f}, -60, 60},
};
constexpr int kTorso = 0, kLegBack = 6, kLegFront = 8;
// The segment each one hangs under (its hinge's other body); the lowest torso segment hangs
// under the fighter's root.
constexpr int kParentOf[13] = {-1, 0, 1, 2, 3, 0, 5, 0, 7, 3, 9, 3, 11};

float ImpulseAt(int64_t step) { return ((step / 50) % 2 == 0 ? 0.02f : -0.02f); }

// ---- the engine side ------------------------------------------------------------------------

// What a fighter's balance does each physics step, as a component.
class RagdollDriver : public Component {
public:
    Rigidbody2D* torso = nullptr;
    Rigidbody2D* legs[2] = {};
    int64_t step = 0;
    void FixedUpdate() override {
        torso->MoveRotation(0);
        const float i = ImpulseAt(step++);
        for (Rigidbody2D* leg : legs) leg->AddForce({i, 0}, ForceMode2D::Impulse);
    }
};

void BuildEngineScene() {
    Runtime::Reset();
    Time::SetFixedDeltaTime(kDt);
    Scene& scene = Runtime::Instance().CurrentScene();
    // As a scene load does: objects and fields first, then Awake/OnEnable for all of them.
    scene.BeginBatch();
    GameObject* ground = scene.CreateGameObject("ground");
    ground->transform.localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
    for (int f = 0; f < kFighters; ++f) {
        GameObject* root = scene.CreateGameObject("fighter");
        root->transform.localPosition = {(f - kFighters / 2) * kSpacing, 0, 0};
        Rigidbody2D* bodies[13];
        std::vector<Collider2D*> colliders;
        for (int s = 0; s < 13; ++s) {
            Transform* parent = kParentOf[s] < 0 ? &root->transform : &bodies[kParentOf[s]]->transform();
            GameObject* go = scene.CreateGameObject("segment", parent);
            go->transform.SetPosition(root->transform.TransformPoint(kSegments[s].center));
            go->transform.SetRotation(kSegments[s].angle);
            bodies[s] = go->AddComponent<Rigidbody2D>();
            bodies[s]->SetUseAutoMass(true);
            Collider2D* c;
            if (kSegments[s].size.y < 0) {
                auto* circle = go->AddComponent<CircleCollider2D>();
                circle->SetRadius(kSegments[s].size.x);
                c = circle;
            } else {
                auto* box = go->AddComponent<BoxCollider2D>();
                box->SetSize(kSegments[s].size);
                c = box;
            }
            c->SetDensity(kSegments[s].density);
            colliders.push_back(c);
        }
        for (const Hinge& h : kHinges) {
            auto* joint = bodies[h.child]->gameObject()->AddComponent<HingeJoint2D>();
            joint->SetAnchor(
                bodies[h.child]->transform().InverseTransformPoint(root->transform.TransformPoint(h.anchor)));
            joint->SetConnectedBody(bodies[h.parent]);
            joint->SetLimits(h.lower, h.upper);
            joint->SetUseLimits(true);
        }
        // A fighter's own segments do not collide with each other.
        for (size_t a = 0; a < colliders.size(); ++a)
            for (size_t b = a + 1; b < colliders.size(); ++b)
                scene.Physics().IgnoreCollision(colliders[a], colliders[b]);
        auto* driver = root->AddComponent<RagdollDriver>();
        driver->torso = bodies[kTorso];
        driver->legs[0] = bodies[kLegBack];
        driver->legs[1] = bodies[kLegFront];
    }
    scene.EndBatch();
    Runtime::Instance().StepPhysics();  // Start runs; warm-up
}

// ---- the bare Box2D side --------------------------------------------------------------------

struct BareScene {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> torsos, legs;
    int64_t step = 0;

    void Build() {
        world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        world->SetContinuousPhysics(false);
        torsos.clear();
        legs.clear();
        step = 0;
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(30, 0.5f);
        world->CreateBody(&gd)->CreateFixture(&groundBox, 0);
        for (int f = 0; f < kFighters; ++f) {
            const float x0 = (f - kFighters / 2) * kSpacing;
            b2Body* bodies[13];
            for (int s = 0; s < 13; ++s) {
                b2BodyDef d;
                d.type = b2_dynamicBody;
                d.position.Set(x0 + kSegments[s].center.x, kSegments[s].center.y);
                d.angle = kSegments[s].angle * Deg2Rad;
                d.angularDamping = 0.05f;
                bodies[s] = world->CreateBody(&d);
                b2FixtureDef fd;
                fd.density = kSegments[s].density;
                fd.friction = 0.4f;
                fd.filter.groupIndex = static_cast<int16>(-(f + 1));  // no self-collision
                b2CircleShape circle;
                b2PolygonShape box;
                if (kSegments[s].size.y < 0) {
                    circle.m_radius = kSegments[s].size.x;
                    fd.shape = &circle;
                } else {
                    box.SetAsBox(kSegments[s].size.x / 2, kSegments[s].size.y / 2);
                    fd.shape = &box;
                }
                bodies[s]->CreateFixture(&fd);
            }
            for (const Hinge& h : kHinges) {
                b2RevoluteJointDef jd;
                jd.Initialize(bodies[h.parent], bodies[h.child], b2Vec2(x0 + h.anchor.x, h.anchor.y));
                jd.enableLimit = true;
                jd.lowerAngle = h.lower * Deg2Rad;
                jd.upperAngle = h.upper * Deg2Rad;
                world->CreateJoint(&jd);
            }
            torsos.push_back(bodies[kTorso]);
            legs.push_back(bodies[kLegBack]);
            legs.push_back(bodies[kLegFront]);
        }
        Step();  // warm-up, as on the engine side
    }

    // The same work as the engine's move-rotation rule and the driver, by hand.
    void Step() {
        const float i = ImpulseAt(step++);
        for (b2Body* t : torsos) {
            float d = DeltaAngle(t->GetAngle() * Rad2Deg, 0) * Deg2Rad;
            t->SetAngularDamping(0);
            t->SetAngularVelocity(d / kDt);
            t->SetAwake(true);
        }
        for (b2Body* l : legs) l->ApplyLinearImpulseToCenter(b2Vec2(i, 0), true);
        world->Step(kDt, 8, 3);
        for (b2Body* t : torsos) t->SetAngularDamping(0.05f);
    }
};

using Clock = std::chrono::steady_clock;

int TouchingContacts(b2World& world) {
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

int DeepestSegment() {
    int deepest = 0;
    for (const auto& o : Runtime::Instance().CurrentScene().Objects()) {
        int d = 0;
        for (const Transform* p = o->transform.Parent(); p; p = p->Parent()) ++d;
        deepest = std::max(deepest, d);
    }
    return deepest;
}

void BM_RagdollStep(benchmark::State& state) {
    BareScene bare;
    double engineNs = 0, bareNs = 0, engineContacts = 0, bareContacts = 0;
    int64_t steps = 0, sinceBuild = kStepsPerScene;
    for (auto _ : state) {
        if (sinceBuild == kStepsPerScene) {
            state.PauseTiming();
            BuildEngineScene();
            bare.Build();
            sinceBuild = 0;
            state.ResumeTiming();
        }
        // Alternate which side goes first, so neither always finds the caches warm.
        const bool engineFirst = (steps & 1) == 0;
        for (int k = 0; k < 2; ++k) {
            const bool engine = (k == 0) == engineFirst;
            auto t0 = Clock::now();
            if (engine) Runtime::Instance().StepPhysics();
            else bare.Step();
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            (engine ? engineNs : bareNs) += ns;
        }
        engineContacts += TouchingContacts(Runtime::Instance().CurrentScene().Physics().World());
        bareContacts += TouchingContacts(*bare.world);
        ++steps;
        ++sinceBuild;
    }
    state.counters["us_per_step"] = engineNs / 1000.0 / static_cast<double>(steps);
    state.counters["bare_us_per_step"] = bareNs / 1000.0 / static_cast<double>(steps);
    state.counters["ratio"] = engineNs / bareNs;
    state.counters["same_pairs_ratio"] = engineNs / bareNs;
    state.counters["contacts"] = engineContacts / static_cast<double>(steps);
    state.counters["bare_contacts"] = bareContacts / static_cast<double>(steps);
    state.counters["depth"] = DeepestSegment();
    Runtime::Reset();
}

BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
