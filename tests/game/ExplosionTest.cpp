// Blasts that grow, push and hurt by closeness and set off other bombs; the critical-hit label;
// sparks on armour. Physics steps are taken one at a time so each step of a blast can be seen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/CameraShake.h"
#include "Code/Misc/Crit.h"
#include "Code/Misc/Explosion.h"
#include "Code/Misc/Sparks.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

using namespace Code;
using Engine::GameObject;
using Engine::Rigidbody2D;
using Engine::RigidbodyType2D;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Nothing here plays on awake, so a system found playing was started by the blast. Smoke sits
// below Fire to show that starting the named Particle also starts its children.
constexpr const char* kBlast = R"({
  "name": "Blast",
  "components": [ { "type": "Explosion", "Particle": "Fire" } ],
  "children": [ { "name": "Fire",
                  "components": [ { "type": "ParticleSystem", "playOnAwake": false, "looping": false,
                                    "duration": 0.3, "emissionRate": 0, "bursts": [[0, 10]] } ],
                  "children": [ { "name": "Smoke", "components": [ { "type": "ParticleSystem",
                                  "playOnAwake": false, "looping": false, "duration": 0.3, "bursts": [[0, 5]] } ] } ] } ]
})";
constexpr const char* kSparks = R"({ "name": "Sparks",
  "components": [ { "type": "ParticleSystem", "playOnAwake": false, "looping": false, "bursts": [[0, 6]] } ] })";

// Blasts are driven one physics step at a time, and each segment's damage is noted with the step
// it fell in. That lets a test check when a blast reached something as well as how hard it hit.
class ExplosionTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        TestSupport::FreshRuntime::SetUp();
        assets.Template("fx/blast", kBlast);
        assets.Template("fx/sparks", kSparks);
        // These switches are static and outlive the runtime, so they are saved here and put back
        // in TearDown; otherwise later tests would inherit them.
        savedShaking = Statics::IsShakingEnabled;
        savedSound = Statics::IsSoundEnabled;
        Statics::IsShakingEnabled = true;
        Statics::IsSoundEnabled = true;
        Engine::Random::Seed(11);
    }
    void TearDown() override {
        TestSupport::FreshRuntime::TearDown();
        Statics::IsShakingEnabled = savedShaking;
        Statics::IsSoundEnabled = savedSound;
    }

    // A rigid body with a small round collider at `at`; kinematic bodies stay put when pushed.
    GameObject* Body(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Kinematic,
                     float radius = 0.1f, int layer = 0) {
        GameObject* go = scene().CreateGameObject(name);
        go->layer = layer;
        go->transform.SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        // Without gravity, a body's velocity after a step comes from the blast's push alone.
        body->SetGravityScale(0);
        body->SetAngularDrag(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(radius);
        return go;
    }

    // A fighter's segment whose damage is written down per physics step.
    BodyPart* Segment(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Kinematic,
                      int layer = 0) {
        GameObject* go = Body(name, at, type, 0.1f, layer);
        auto* part = go->AddComponent<BodyPart>();
        // `steps` is read when the damage arrives, not when the subscription is made, so each
        // entry carries the number of the step that caused it.
        subs.Add(part->ObserveDamage().Subscribe([this, part](const float& d) { damage[part].push_back({steps, d}); }));
        return part;
    }

    GameObject* Bomb(const std::string& name, Vec2 at) {
        // Dynamic, with a radius of 0.3: a blast touches the bomb 0.3 before it reaches the bomb's
        // centre.
        GameObject* go = Body(name, at, RigidbodyType2D::Dynamic, 0.3f);
        go->tag = "Bomb";
        return go;
    }

    // A bare blast without pool, visual or sounds, for tests that look only at growth, push and
    // damage.
    Explosion* Blast(Vec2 at) {
        GameObject* go = scene().CreateGameObject("blast");
        go->transform.SetPosition(at);
        return go->AddComponent<Explosion>();
    }

    // The pool is a ring whose index moves on before an element is handed out: with the default
    // length of 3, blasts use elements 1, 2 and then 0.
    ExplosionPool* Pool(int length = 3) {
        scene().BeginBatch();
        auto* pool = scene().CreateGameObject("explosions")->AddComponent<ExplosionPool>();
        // Length and template are set inside the batch, so the pool has both by the time the batch
        // ends.
        pool->InitLength = length;
        pool->Template = {"fx/blast"};
        scene().EndBatch();
        return pool;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step runs, so damage from the first step is noted as step 1.
            ++steps;
            runtime().StepPhysics();
        }
    }

    struct Hit {
        int step;
        float amount;
    };
    // Looking up a part that was never hit adds an empty list, so tests can ask for the size or
    // emptiness of any part's hits.
    std::map<BodyPart*, std::vector<Hit>> damage;
    Engine::SubscriptionBag subs;
    // Goes on counting through a Runtime::Reset, so step numbers match a blast's own steps only in
    // tests that use a single runtime.
    int steps = 0;
    TestSupport::TempAssets assets;
    bool savedShaking = true, savedSound = true;
};

// ---------------------------------------------------------------------------------------------
// Growth

TEST_F(ExplosionTest, ARadiusFourBlastGrowsForEightStepsWithADecayingPush) {
    Explosion* blast = Blast({0, 0});
    blast->Explode(4);
    EXPECT_EQ(blast->ExplosionSize(), 4);
    EXPECT_EQ(blast->CurrentRadius(), 0);
    EXPECT_EQ(blast->ExplosionForce(), 10);
    float force = 10;
    // The radius grows by 0.5 a step and reaches 4 at the eighth. The force is cut to 0.7 of
    // itself each time: 7, 4.9, 3.43 and so on, down to about 0.58.
    for (int k = 1; k <= 8; ++k) {
        Step();
        force *= 0.7f;
        EXPECT_TRUE(blast->enabled()) << "step " << k;
        EXPECT_NEAR(blast->CurrentRadius(), 0.5f * k, 1e-5) << "step " << k;
        EXPECT_NEAR(blast->ExplosionForce(), force, 1e-4) << "step " << k;
    }
    EXPECT_NEAR(blast->ExplosionForce(), 10 * std::pow(0.7f, 8.f), 1e-4);
    // The ninth step only switches the component off; the radius stays at 4.
    Step();
    EXPECT_FALSE(blast->enabled());
    EXPECT_NEAR(blast->CurrentRadius(), 4, 1e-5);
    EXPECT_TRUE(blast->gameObject()->ActiveSelf()) << "the blast object stays for its pool";
}

TEST_F(ExplosionTest, ABlastStopsAtTheFirstStepThatReachesItsSize) {
    struct Case {
        float size;
        float rate;
        int actingSteps;
    };
    // The acting steps are the size divided by the rate, rounded up: 1.2 / 0.5 gives 3 steps and a
    // last radius of 1.5, and 4 / 1.5 gives 3 as well. A size of zero or less never acts.
    for (const Case& c : {Case{1, 0.5f, 2}, Case{1.2f, 0.5f, 3}, Case{0.5f, 0.5f, 1}, Case{4, 1.5f, 3},
                          Case{0, 0.5f, 0}, Case{-3, 0.5f, 0}}) {
        Engine::Runtime::Reset();
        // The map's keys point to parts of the runtime that was just reset, so it has to be
        // emptied with it.
        damage.clear();
        // The collider reaches over the blast's centre, so every acting step hits it and the
        // number of hits equals the number of acting steps.
        BodyPart* part = Segment("part", {0.05f, 0});
        Explosion* blast = Blast({0, 0});
        blast->ExplosionRate = c.rate;
        blast->Explode(c.size);
        Step(c.actingSteps);
        // A blast is still enabled after its last acting step and ends in the one after. The cases
        // with no acting step are exempt, as nothing has to be running there.
        EXPECT_TRUE(blast->enabled() || c.actingSteps == 0) << c.size << "/" << c.rate;
        Step();
        EXPECT_FALSE(blast->enabled()) << c.size << "/" << c.rate;
        // Further steps show that a finished blast no longer hurts.
        Step(3);
        EXPECT_EQ(damage[part].size(), static_cast<size_t>(c.actingSteps)) << c.size << "/" << c.rate;
    }
}

TEST_F(ExplosionTest, ARateThatDoesNotGrowTheBlastEndsIt) {
    Explosion* blast = Blast({0, 0});
    // With no growth the radius would never reach 4, so without a rule of its own such a blast
    // would go on forever.
    blast->ExplosionRate = 0;
    blast->Explode(4);
    Step();
    EXPECT_FALSE(blast->enabled());
}

// ---------------------------------------------------------------------------------------------
// Damage and push

TEST_F(ExplosionTest, ASegmentAtHalfAUnitTakesTwentyEveryStepItIsInside) {
    // With its radius of 0.1 the collider begins at 0.4, so the first step's radius of 0.5 already
    // reaches it.
    BodyPart* part = Segment("part", {0.5f, 0});
    Blast({0, 0})->Explode(4);
    Step(12);
    ASSERT_EQ(damage[part].size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(damage[part][k].step, static_cast<int>(k) + 1);
        // Damage is 10 / 0.5 = 20 in each step: it depends on distance only and does not fade from
        // step to step as the push does.
        EXPECT_NEAR(damage[part][k].amount, 20, 1e-4);
    }
}

TEST_F(ExplosionTest, DamageFallsOffWithDistance) {
    struct Case {
        float distance;
        size_t hits;  // steps from the one whose radius first reaches the collider
    };
    // A collider is reached once the radius covers its distance less 0.1. At 2 that is 1.9, first
    // passed in step 4, which leaves steps 4 to 8 and so 5 hits. At 4.2 the near side is at 4.1,
    // beyond the final radius of 4.
    const std::vector<Case> cases = {{0.5f, 8}, {1, 7}, {2, 5}, {3.5f, 2}, {4.2f, 0}};
    std::vector<BodyPart*> parts;
    for (size_t i = 0; i < cases.size(); ++i)
        parts.push_back(Segment("part" + std::to_string(i), {0, -cases[i].distance}));
    Blast({0, 0})->Explode(4);
    Step(10);
    // Starts above any damage dealt here, so the first part passes and each later one must take
    // less than the part before it.
    float previous = 1e9f;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& hits = damage[parts[i]];
        EXPECT_EQ(hits.size(), cases[i].hits) << "at " << cases[i].distance;
        for (const Hit& h : hits) EXPECT_NEAR(h.amount, 10 / cases[i].distance, 1e-4) << "at " << cases[i].distance;
        if (!hits.empty()) {
            EXPECT_LT(hits.front().amount, previous);
            previous = hits.front().amount;
        }
    }
}

TEST_F(ExplosionTest, ASegmentOnTheCentreTakesFiniteDamageAndNoPush) {
    BodyPart* part = Segment("part", {0, 0}, RigidbodyType2D::Dynamic);
    Blast({0, 0})->Explode(1);
    Step();
    ASSERT_EQ(damage[part].size(), 1u);
    EXPECT_TRUE(std::isfinite(damage[part][0].amount));
    // At distance zero 10 / distance would be infinite, so kCentre serves as the smallest
    // distance. The margin of 1 leaves room for rounding.
    EXPECT_NEAR(damage[part][0].amount, 10 / Explosion::kCentre, 1);
    // A body exactly on the centre has no outward direction, so it must stay at rest.
    EXPECT_NEAR(part->Rigidbody->velocity().Magnitude(), 0, 1e-5);
}

TEST_F(ExplosionTest, BodiesArePushedOutwardsWithTheStepsForce) {
    struct Case {
        Vec2 at;
        bool segment;
    };
    for (const Case& c : {Case{{0.3f, 0}, false}, Case{{0, -0.3f}, true}, Case{{-0.2f, 0.2f}, false}}) {
        Engine::Runtime::Reset();
        GameObject* go = c.segment ? Segment("seg", c.at, RigidbodyType2D::Dynamic)->gameObject()
                                   : Body("crate", c.at, RigidbodyType2D::Dynamic);
        auto* body = go->GetComponent<Rigidbody2D>();
        // The mass has to be set before the blast, since the push is divided by it.
        body->SetMass(2);
        // A size of 0.5 acts for one step only, so the velocity is the result of a single push.
        Blast({0, 0})->Explode(0.5f);
        Step();
        // The force has already dropped from 10 to 7 when the first step pushes, and a mass of 2
        // turns it into a speed of 3.5. Distance plays no part: the body at 0.3 and the one at
        // about 0.28 get the same speed.
        const Vec2 expected = c.at.Normalized() * (7.f / 2.f);
        EXPECT_NEAR(body->velocity().x, expected.x, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(body->velocity().y, expected.y, 1e-3) << c.at.x << "," << c.at.y;
    }
}

TEST_F(ExplosionTest, OnlyTheFirstThirtyCollidersOfAStepAreReached) {
    std::vector<BodyPart*> parts;
    for (int i = 0; i < 35; ++i) {
        // Spreads the parts evenly on a circle of radius 0.3, so all 35 are inside the blast and
        // only the limit can leave any out.
        const float a = static_cast<float>(i) * 2 * Engine::Pi / 35;
        parts.push_back(Segment("p" + std::to_string(i), {0.3f * std::cos(a), 0.3f * std::sin(a)}));
    }
    Blast({0, 0})->Explode(0.5f);
    Step();
    int reached = 0;
    for (BodyPart* p : parts) reached += damage[p].empty() ? 0 : 1;
    // Which parts are reached is left open; only their number is fixed.
    EXPECT_EQ(reached, Explosion::kMaxColliders);
}

TEST_F(ExplosionTest, TheBlastReachesOnlyItsLayers) {
    // All three parts are 0.3 from the centre, so only the layer can make a difference between
    // them.
    BodyPart* inside = Segment("inside", {0.3f, 0}, RigidbodyType2D::Kinematic, 0);
    BodyPart* other = Segment("other", {-0.3f, 0}, RigidbodyType2D::Kinematic, 5);
    BodyPart* ignored =
        Segment("ignored", {0, 0.3f}, RigidbodyType2D::Kinematic, Engine::LayerMask::IgnoreRaycastLayer);
    Explosion* blast = Blast({0, 0});
    // Takes layer 5 out by hand; the ignore-raycast layer is already absent from the default mask.
    blast->Layers = Engine::LayerMask::DefaultRaycastLayers & ~Engine::LayerMask::Layer(5);
    blast->Explode(0.5f);
    Step();
    EXPECT_EQ(damage[inside].size(), 1u);
    EXPECT_TRUE(damage[other].empty());
    EXPECT_TRUE(damage[ignored].empty());
}

// ---------------------------------------------------------------------------------------------
// Bombs

// Notes, when its bomb is hidden, whether the pool's next blast had already started.
class HideProbe : public Engine::Component {
public:
    // Must be set before the bomb is switched off, because OnDisable uses it unchecked.
    Explosion* next = nullptr;
    bool hidden = false;
    bool blastWasActive = false;
    // Runs while the bomb is being hidden, the one moment at which the order can be observed; once
    // Explode returns, the bomb is hidden and the blast active whichever came first.
    void OnDisable() override {
        hidden = true;
        blastWasActive = next->gameObject()->ActiveSelf();
    }
};

TEST_F(ExplosionTest, ASetOffBombIsHiddenBeforeARadiusFourBlastStartsWhereItStood) {
    ExplosionPool* pool = Pool();
    GameObject* bomb = Bomb("bomb", {2, -1});
    auto* probe = bomb->AddComponent<HideProbe>();
    // Element 1 is the first that a fresh pool hands out, so it is the blast this bomb will start.
    probe->next = pool->Element(1);

    pool->Explode(bomb);

    EXPECT_TRUE(probe->hidden);
    EXPECT_FALSE(probe->blastWasActive);
    EXPECT_FALSE(bomb->ActiveSelf());
    Explosion* blast = pool->Element(1);
    EXPECT_EQ(pool->Index(), 1);
    EXPECT_TRUE(blast->gameObject()->ActiveSelf());
    EXPECT_TRUE(blast->enabled());
    EXPECT_EQ(blast->transform().Position(), Vec2(2, -1));
    EXPECT_EQ(blast->ExplosionSize(), ExplosionPool::kBombRadius);
    EXPECT_EQ(blast->transform().localScale, Vec3(0.25f, 0.25f, 0));
    EXPECT_TRUE(blast->Particle->IsPlaying());
    // Fire's first child is Smoke, so this checks the nested system.
    auto* smoke =
        blast->Particle->gameObject()->transform.Children().front()->Owner()->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(smoke->IsPlaying()) << "the visual plays with the systems below it";
}

TEST_F(ExplosionTest, ABlastSetsOffBombsInTurn) {
    // Three elements are just enough: the starting blast and one for each bomb, with none used
    // twice.
    ExplosionPool* pool = Pool(3);
    GameObject* first = Bomb("first", {2, 0});
    // Its near side is at 5.2, past the first blast's reach of 4, but only 3.2 from the first
    // bomb.
    GameObject* second = Bomb("second", {5.5f, 0});  // beyond the first blast, within the second
    pool->Explode(Vec3{0, 0, 0}, 4);
    ASSERT_EQ(pool->Index(), 1);

    // Zero stands for a bomb that has not gone off yet, as steps are counted from 1.
    int firstAt = 0, secondAt = 0;
    for (int k = 1; k <= 20 && !secondAt; ++k) {
        Step();
        if (!firstAt && !first->ActiveSelf()) firstAt = k;
        if (!secondAt && !second->ActiveSelf()) secondAt = k;
    }
    // The bomb's near side is at 2 - 0.3 = 1.7. The radius is 1.5 after step 3 and 2 after step 4.
    EXPECT_EQ(firstAt, 4) << "reached when the radius passes 1.7";
    EXPECT_GT(secondAt, firstAt);
    Explosion* fromFirst = pool->Element(2);
    // The index has gone round the ring of three, so the third blast is element 0.
    Explosion* fromSecond = pool->Element(0);
    EXPECT_NEAR(fromFirst->transform().Position().x, 2, 1e-3);
    EXPECT_NEAR(fromSecond->transform().Position().x, 5.5f, 0.05f);
    EXPECT_EQ(fromSecond->ExplosionSize(), 4);
    EXPECT_TRUE(fromSecond->enabled());
}

TEST_F(ExplosionTest, ABombWithTwoCollidersGoesOffOnce) {
    ExplosionPool* pool = Pool(3);
    GameObject* bomb = Bomb("bomb", {0.2f, 0});
    // Both circles lie within the first step's radius of 0.5, so the same step finds the bomb
    // twice.
    bomb->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
    pool->Explode(Vec3{0, 0, 0}, 1);
    Step();
    EXPECT_FALSE(bomb->ActiveSelf());
    // Index 1 is the blast started by the test and 2 the bomb's own; a second explosion would have
    // taken the index back round to 0.
    EXPECT_EQ(pool->Index(), 2) << "one more blast, not two";
}

TEST_F(ExplosionTest, ObjectsThatAreNotBombsAreOnlyPushed) {
    ExplosionPool* pool = Pool(3);
    GameObject* crate = Body("crate", {0.3f, 0}, RigidbodyType2D::Dynamic);
    GameObject* still = scene().CreateGameObject("wall");
    still->tag = "Bomb";  // a bomb without a body of its own is not reached
    still->transform.SetPosition(Vec2{-0.3f, 0});
    still->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.1f);
    pool->Explode(Vec3{0, 0, 0}, 1);
    Step();
    EXPECT_TRUE(crate->ActiveSelf());
    EXPECT_TRUE(still->ActiveSelf());
    EXPECT_GT(crate->GetComponent<Rigidbody2D>()->velocity().x, 0);
    // Still the blast started above: neither the crate nor the tagged wall has added another.
    EXPECT_EQ(pool->Index(), 1);
}

// ---------------------------------------------------------------------------------------------
// Sizes, sounds and shakes

class ExplosionSoundTest : public ExplosionTest {
protected:
    void SetUp() override {
        ExplosionTest::SetUp();
        Engine::Audio::Shutdown();
        // With the clock held at 0 a started clip never runs out, so it is still listed as playing
        // when a test looks.
        Engine::Audio::SetClock([] { return 0.0; });
        ASSERT_FALSE(Engine::Audio::Init(false));
    }
    void TearDown() override {
        // The runtime goes first, so that its sound sources are gone before the audio is shut
        // down.
        ExplosionTest::TearDown();
        Engine::Audio::Shutdown();
        // Removes the held clock, which would otherwise carry over into later tests.
        Engine::Audio::SetClock({});
    }
};

TEST_F(ExplosionSoundTest, SizeAndSoundGoByRadius) {
    struct Case {
        float radius;
        float scale;
        const char* clip;
    };
    // The limits at 4 and 2 belong to the larger class: 4 gives the big blast and 3.99 the middle
    // one. Above 4 the scale stays at 0.25.
    for (const Case& c : {Case{6, 0.25f, "explosion"}, Case{4, 0.25f, "explosion"}, Case{3.99f, 0.15f, "whoosh"},
                          Case{2, 0.15f, "whoosh"}, Case{1.99f, 0.07f, "lightning"}, Case{0.5f, 0.07f, "lightning"}}) {
        // Every case gets a fresh runtime, so the list of playing clips can hold only that case's
        // sound.
        Engine::Runtime::Reset();
        auto* player = scene().CreateGameObject("sound")->AddComponent<SoundPlayer>();
        player->EnableSound(true);
        Explosion* blast = Blast({0, 0});
        // Three different clips, so that the one playing shows which size class was chosen.
        blast->Sound1 = "explosion";
        blast->Sound2 = "whoosh";
        blast->Sound3 = "lightning";
        blast->Explode(c.radius);
        EXPECT_EQ(blast->transform().localScale, Vec3(c.scale, c.scale, 0)) << c.radius;
        auto playing = player->Source100->PlayingClips();
        ASSERT_EQ(playing.size(), 1u) << c.radius;
        EXPECT_EQ(playing.front(), Engine::FindClip(c.clip)) << c.radius;
    }
}

TEST_F(ExplosionSoundTest, LightningAndFireworkBlastsOnlyPushHurtAndShake) {
    struct Case {
        const char* kind;
        // A pointer to the member function, so both kinds of blast go through the same checks.
        void (Explosion::*fire)();
        float size;
    };
    for (const Case& c :
         {Case{"lightning", &Explosion::ExplodeLightning, 1}, Case{"firework", &Explosion::ExplodeFirework, 3}}) {
        Engine::Runtime::Reset();
        auto* player = scene().CreateGameObject("sound")->AddComponent<SoundPlayer>();
        player->EnableSound(true);
        auto* shake = scene().CreateGameObject("camera")->AddComponent<CameraShake>();
        // The two strengths are far apart on purpose: a camera that never moves more than 0.01
        // cannot have been shaken with the first one.
        shake->ExplosionStrength1 = {5, 5};
        shake->ExplosionStrength2 = {0.01f, 0.01f};
        scene().BeginBatch();
        GameObject* go = scene().CreateGameObject("blast");
        auto* blast = go->AddComponent<Explosion>();
        auto* fire = scene().CreateGameObject("fire", &go->transform)->AddComponent<Engine::ParticleSystem>();
        // Set inside the batch, before the system can start by itself and spoil the check that the
        // blast does not play it.
        fire->playOnAwake = false;
        blast->Particle = fire;
        scene().EndBatch();
        // A known scale that none of the size classes uses, so any resizing would show.
        go->transform.localScale = {1, 1, 1};

        (blast->*c.fire)();
        EXPECT_EQ(blast->ExplosionSize(), c.size) << c.kind;
        EXPECT_EQ(blast->ExplosionForce(), blast->InitExplosionForce) << c.kind;
        EXPECT_EQ(go->transform.localScale, Vec3(1, 1, 1)) << c.kind;
        EXPECT_FALSE(fire->IsPlaying()) << c.kind;
        EXPECT_TRUE(player->Source100->PlayingClips().empty()) << c.kind;
        EXPECT_TRUE(shake->IsShaking()) << c.kind;
        // Keeps the largest sideways offset over 20 frames, a third of a second, as a single frame
        // may catch the shake near zero.
        float most = 0;
        for (int f = 0; f < 20; ++f) {
            runtime().Tick(1.0 / 60);
            most = std::max(most, std::fabs(shake->transform().localPosition.x));
        }
        EXPECT_LE(most, 0.01f + 1e-5f) << c.kind << ": the medium strength";
    }
}

TEST_F(ExplosionTest, ASizedBlastJoltsTheCameraWithTheExplosionStrength) {
    auto* shake = scene().CreateGameObject("camera")->AddComponent<CameraShake>();
    // The strengths are the other way round from the lightning and firework test, so staying
    // within 0.01 here proves that the first one is used.
    shake->ExplosionStrength1 = {0.01f, 0.01f};
    shake->ExplosionStrength2 = {5, 5};
    Blast({0, 0})->Explode(3);
    EXPECT_TRUE(shake->IsShaking());
    float most = 0;
    for (int f = 0; f < 20; ++f) {
        runtime().Tick(1.0 / 60);
        most = std::max(most, std::fabs(shake->transform().localPosition.x));
    }
    EXPECT_LE(most, 0.01f + 1e-5f);
    // Without this, a camera that never moved would also pass the upper bound.
    EXPECT_GT(most, 0);
}

TEST_F(ExplosionTest, ABlastNeedsNoCameraShakeOrSoundPlayer) {
    Explosion* blast = Blast({0, 0});
    blast->Explode(4);
    blast->ExplodeLightning();
    blast->ExplodeFirework();
    // The last call restarts the blast with a size of 3, which acts for six steps and ends in the
    // seventh, so ten are enough.
    Step(10);
    EXPECT_FALSE(blast->enabled());
}

// ---------------------------------------------------------------------------------------------
// The critical-hit label

class CritTest : public TestSupport::FreshRuntime {
protected:
    Crit* Label() {
        Engine::Random::Seed(3);
        // The sprite and the text are linked before the batch ends, so the label is complete when
        // it comes to life.
        scene().BeginBatch();
        GameObject* go = scene().CreateGameObject("crit");
        auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
        // Added after the sprite on purpose: both get the same sorting order, and the later
        // creation index puts the word on top.
        auto* text = go->AddComponent<Engine::TextMesh>();
        text->text = "CRIT!";
        text->color = {1, 1, 1, 1};
        auto* crit = go->AddComponent<Crit>();
        crit->Sprite = sprite;
        crit->Label = text;
        scene().EndBatch();
        return crit;
    }
};

TEST_F(CritTest, LabelsAlternateRedAndOrangeAndStackUpwards) {
    Crit* crit = Label();
    struct Case {
        int i;
        float green;
    };
    // Even numbers are red and odd ones orange. The sorting order is the number plus 30, so label
    // 40 draws at 70, above the earlier ones.
    for (const Case& c : {Case{0, 0.3f}, Case{1, 0.77f}, Case{2, 0.3f}, Case{7, 0.77f}, Case{40, 0.3f}}) {
        crit->Play(c.i);
        EXPECT_EQ(crit->Sprite->color, Engine::Color(1, c.green, 0.3f, 1)) << c.i;
        EXPECT_EQ(crit->Sprite->sortingOrder, c.i + 30) << c.i;
        EXPECT_EQ(crit->Label->sortingOrder, c.i + 30) << c.i;
        EXPECT_GT(crit->Label->CreationIndex(), crit->Sprite->CreationIndex()) << "the word draws on its badge";
        EXPECT_EQ(crit->Label->color, Engine::Color(1, 1, 1, 1)) << "the word keeps its own colour";
    }
}

TEST_F(CritTest, ALabelTiltsALittleAndTurnsSlowly) {
    Crit* crit = Label();
    std::set<int> tilts;
    for (int k = 0; k < 200; ++k) {
        crit->Play(k);
        const float tilt = crit->transform().Rotation();
        // The tilt is drawn in whole degrees, which is what allows the values to be collected as
        // integers.
        EXPECT_EQ(tilt, std::round(tilt));
        EXPECT_GE(tilt, -5);
        EXPECT_LE(tilt, 4);
        tilts.insert(static_cast<int>(tilt));
        EXPECT_GE(crit->Spin(), -0.3f);
        EXPECT_LE(crit->Spin(), 0.3f);
        EXPECT_GE(crit->TargetScale(), 0.35f);
        EXPECT_LE(crit->TargetScale(), 0.55f);
        EXPECT_EQ(crit->transform().localScale, Vec3(1, 1, 1));
    }
    // From -5 to 4 there are ten whole values, and 200 draws are plenty to meet each of them.
    EXPECT_EQ(tilts.size(), 10u);
}

TEST_F(CritTest, ALabelRisesTurnsShrinksFadesAndHides) {
    Crit* crit = Label();
    crit->transform().SetPosition(Vec2{1, 2});
    crit->Play(0);
    // Read after Play, which picks a new random tilt every time.
    const float tilt = crit->transform().localRotation;
    for (int k = 0; k < 10; ++k) runtime().StepPhysics();
    // Ten steps lift the label from 2 to 2.2, or 0.02 a step.
    EXPECT_NEAR(crit->transform().localPosition.y, 2.2f, 1e-4);
    EXPECT_NEAR(crit->transform().localPosition.x, 1, 1e-6);
    EXPECT_NEAR(crit->transform().localRotation, tilt + 10 * crit->Spin(), 1e-4);

    float biggest = 0;
    for (int f = 0; f < 6; ++f) {  // 0.1 s
        runtime().Tick(1.0 / 60);
        // The peak is tracked frame by frame, because the swelling is over before the final scale
        // is checked.
        biggest = std::max(biggest, crit->transform().localScale.x);
    }
    EXPECT_GT(biggest, 1) << "it swells before it shrinks";
    // About 0.4 s of frame time have now passed: the shrinking is done, but the fade has barely
    // begun.
    runtime().RunSeconds(0.3);
    EXPECT_NEAR(crit->transform().localScale.x, crit->TargetScale(), 1e-4);
    const float alpha = crit->Sprite->color.a;
    EXPECT_GT(alpha, 0.5f) << "a cubic ease-in fades slowly at first";
    EXPECT_LT(alpha, 1);
    EXPECT_FLOAT_EQ(crit->Label->color.a, alpha);
    EXPECT_TRUE(crit->gameObject()->ActiveSelf());
    // Brings the total to about 1.3 s, after which the fade has ended and the label has hidden
    // itself.
    runtime().RunSeconds(0.9);
    EXPECT_FALSE(crit->gameObject()->ActiveSelf());
    EXPECT_EQ(crit->Sprite->color.a, 0);
}

TEST_F(CritTest, ALabelShownAgainMidFadeStartsOver) {
    Crit* crit = Label();
    crit->Play(0);
    runtime().RunSeconds(1.0);
    crit->Play(1);
    EXPECT_EQ(crit->Sprite->color.a, 1);
    // That is 1.5 s after the first Play but only 0.5 s after the second. If the first fade were
    // still running it would have hidden the label by now.
    runtime().RunSeconds(0.5);  // past the first fade's end
    EXPECT_TRUE(crit->gameObject()->ActiveSelf());
    EXPECT_GT(crit->Sprite->color.a, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Sparks on armour

class SparksTest : public ExplosionSoundTest {
protected:
    // A seed whose first draw is below (or not below) the sparks' chance.
    static uint64_t SeedDrawing(bool below) {
        // Tries seeds from 1 upwards until one fits; it has no upper limit, since both outcomes
        // turn up among the seeds.
        for (uint64_t s = 1;; ++s) {
            // The trial draw uses up the value that was looked for, so the caller must seed again
            // with the returned number.
            Engine::Random::Seed(s);
            if ((Engine::Random::Value() < Sparks::kChance) == below) return s;
        }
    }
};

TEST_F(SparksTest, OneContactInFiveWithArmourThrowsSparksAndAClink) {
    struct Case {
        const char* tag;
        bool lowDraw;
        bool sparks;
    };
    // The low draw on "Bot" shows that luck alone is not enough: the struck object has to be
    // armour as well.
    for (const Case& c : {Case{"Armor", true, true}, Case{"Armor", false, false}, Case{"Bot", true, false},
                          Case{"Untagged", false, false}}) {
        Engine::Runtime::Reset();
        auto* player = scene().CreateGameObject("sound")->AddComponent<SoundPlayer>();
        player->EnableSound(true);
        scene().BeginBatch();
        auto* pool = scene().CreateGameObject("sparks")->AddComponent<SparksPool>();
        pool->Template = {"fx/sparks"};
        scene().EndBatch();
        GameObject* sword = Body("sword", {0, 0});
        auto* sparks = sword->AddComponent<Sparks>();
        GameObject* helmet = Body("helmet", {5, 0});
        helmet->tag = c.tag;

        Engine::Collision2D contact;
        // `collider` is the object that was struck and `otherCollider` the sword's own, as seen
        // from the component that receives the contact.
        contact.collider = helmet->GetComponent<Engine::Collider2D>();
        contact.otherCollider = sword->GetComponent<Engine::Collider2D>();
        contact.contactCount = 1;
        // Away from both bodies, so sparks at this spot must have taken their position from the
        // contact.
        contact.contacts[0].point = {1.5f, 2.5f};
        // Done right before the contact, so that the draw which decides on sparks is the first one
        // after seeding.
        Engine::Random::Seed(SeedDrawing(c.lowDraw));
        sparks->OnCollisionEnter(contact);

        const std::string what = std::string(c.tag) + (c.lowDraw ? ", low draw" : ", high draw");
        EXPECT_EQ(pool->Index(), c.sparks ? 1 : 0) << what;
        auto clips = player->Source000->PlayingClips();
        EXPECT_EQ(clips.size(), c.sparks ? 1u : 0u) << what;
        if (c.sparks) {
            // A new pool hands out element 1 first, so this is where the sparks must be.
            EXPECT_EQ(pool->Element(1)->transform().Position(), Vec2(1.5f, 2.5f));
            EXPECT_TRUE(pool->Element(1)->IsPlaying());
            EXPECT_EQ(clips.front(), player->MetallHitClip());
            EXPECT_FLOAT_EQ(player->Source000->GetVolume(), Sparks::kVolume);
        }
    }
}

}  // namespace
