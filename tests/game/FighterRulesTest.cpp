// The fighter's rules on real fighter templates standing on a floor: damage and its
// thresholds, death, health factors, mirroring, tearing off, reddening, the segments' physical
// actions, arm acceleration, the kick's cool-down and what a player's death does to the bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Code/Grabbing.h"
#include "Code/Input/InputDummy.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Pooling/BloodFountainPool.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/UI/StatWidget.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Code;
using Engine::Runtime;
using Engine::Vec2;

// Gives each test a floor, a scripted input source and global state put back to a known start.
// Tests with a table call SetUp again for each case, which builds a new runtime, so pointers taken
// in one case must not be used in the next.
class FighterRulesTest : public TestSupport::FreshRuntime {
protected:
    // The base class goes first because Floor needs its scene. The dummy pointer is cleared since
    // the object it named belonged to the previous scene.
    void SetUp() override {
        FreshRuntime::SetUp();
        dummy = nullptr;
        Engine::Input::Reset();
        Engine::Tweens::KillAll();
        Statics::ResetForTests();
        Engine::Audio::Shutdown();
        // A clock fixed at 0 keeps audio time from depending on how long a test really takes.
        Engine::Audio::SetClock([] { return 0.0; });
        Engine::Audio::Init(false);
        Engine::Random::Seed(7);
        Floor();
    }
    // The runtime is torn down before the statics and the audio, and the empty clock at the end
    // takes back the one set in SetUp.
    void TearDown() override {
        FreshRuntime::TearDown();
        Statics::ResetForTests();
        Engine::Audio::Shutdown();
        Engine::Audio::SetClock({});
    }

    // A static box whose top is at height 0.
    Engine::GameObject* Floor(Vec2 centre = {0, -0.5f}, Vec2 size = {40, 1}) {
        return StaticBox("Floor", centre, size);
    }
    // Returns the object so that a test can compare its rigid body with what a joint is connected
    // to.
    Engine::GameObject* StaticBox(const std::string& name, Vec2 centre, Vec2 size) {
        Engine::GameObject* go = scene().CreateGameObject(name);
        go->transform.localPosition = {centre.x, centre.y, 0};
        go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // A fighter from its template with its feet at `at`, facing left when mirrored, not yet Init.
    Stickman* Spawn(const std::string& name, Vec2 at = {0, 0}, bool mirrored = false) {
        // The flip is made inside the batch, so the negative x scale is in place when the batch
        // closes and before Init is called.
        scene().BeginBatch();
        Engine::GameObject* go = Engine::Templates::Instantiate("fighters/" + name, at);
        if (go && mirrored) go->transform.localScale.x = -go->transform.localScale.x;
        scene().EndBatch();
        // EXPECT is used because ASSERT can't be used in a function that returns a value; callers
        // get null for a missing template.
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Stickman>() : nullptr;
    }
    // Created on first use and shared by all fighters of a case, so one scripted command reaches
    // each fighter that was set up with it.
    InputDummy* Dummy() {
        if (!dummy) dummy = scene().CreateGameObject("Dummy")->AddComponent<InputDummy>();
        return dummy;
    }
    // Spawned and set up with the scripted source.
    Stickman* Fighter(const std::string& name, Vec2 at = {0, 0}, bool mirrored = false) {
        Stickman* s = Spawn(name, at, mirrored);
        if (s) s->Init(Dummy(), {}, false);
        return s;
    }
    // Runs bare physics steps of 0.02 s, for checks that count steps. Frames and Seconds run whole
    // frames at 60 a second instead.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
    }
    static void Frames(int n) { Runtime::Instance().RunFrames(n); }
    static void Seconds(double s) { Runtime::Instance().RunSeconds(s); }

    // The scene owns the object; SetUp must reset this pointer whenever it replaces the scene.
    InputDummy* dummy = nullptr;
};

// Positions in Stickman::BodyParts. They have to follow the order in which the fighter templates
// list their segments.
constexpr int kHead = 0, kTorso1 = 1, kTorso4 = 4, kLegBack2 = 6, kLegForward1 = 7, kLegForward2 = 8, kShoulder1 = 9,
              kArm1 = 10, kArm2 = 12;

// at() throws if a template has fewer segments than the index asks for.
BodyPart* Part(Stickman* s, int i) { return s->BodyParts.at(static_cast<size_t>(i)).Get(); }

// Angle difference in (-180, 180].
float Turn(float from, float to) {
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough. From 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Every clip the scene's sound player is sounding.
std::vector<const Engine::AudioClip*> Sounding(SoundPlayer* player) {
    // Empty source slots are skipped, and a clip sounding on two sources is listed twice.
    std::vector<const Engine::AudioClip*> all;
    for (auto* src : {player->Source100.Get(), player->Source080.Get(), player->Source060.Get(),
                      player->Source040.Get(), player->Source020.Get(), player->Source000.Get()})
        if (src)
            for (auto* c : src->PlayingClips()) all.push_back(c);
    return all;
}
// Compares clips by pointer, so one crunch clip sounding on any source is enough.
bool Crunched(SoundPlayer* player) {
    for (auto* c : Sounding(player))
        for (auto* crunch : player->CrunchClips())
            if (c == crunch) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Damage, health and death

TEST_F(FighterRulesTest, HealthLossIsTheSegmentFactorTimesTheHit) {
    // The player starts at 1000 health and loses factor times hit, so factor 2 and hit 30 leave
    // 940. With factor 0 even a hit of 5000 takes nothing.
    struct Case {
        float factor, hit, loss;
    };
    const Case cases[] = {{0, 100, 0}, {0, 5000, 0}, {0.5f, 100, 50}, {1, 250, 250}, {2, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + ", hit " + std::to_string(c.hit));
        // A new runtime for each row, so that losses from the row before don't add up.
        SetUp();
        Stickman* s = Fighter("player");
        BodyPart* torso = Part(s, kTorso4);
        torso->DamageFactor = c.factor;
        int reports = 0;
        auto sub = torso->ObserveDamage().Subscribe([&](const float&) { ++reports; });
        torso->Damage(c.hit);
        EXPECT_FLOAT_EQ(s->Health(), 1000 - c.loss);
        EXPECT_EQ(reports, c.factor > 0 ? 1 : 0) << "an immune segment reports nothing";
        EXPECT_FALSE(s->IsDead());
        // The callback refers to the local counter, so it is disposed before that counter goes out
        // of scope.
        sub.Dispose();
    }
}

TEST_F(FighterRulesTest, OnlyBotsLetGoOfHitsAboveTheirThresholdHalfTheTime) {
    struct Case {
        const char* fighter;
        float hit;
        bool mayDrop;
    };
    // The threshold itself doesn't count: a bot holds on at 25 and may let go at 25.01, a boss
    // holds on at 100 and may let go at 101. The player holds on at either strength.
    const Case cases[] = {
        {"bot", 25, false},  {"bot", 25.01f, true},     {"bot", 80, true},      {"boss", 100, false},
        {"boss", 101, true}, {"player", 25.01f, false}, {"player", 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fighter) + " hit " + std::to_string(c.hit));
        int drops = 0;
        const int seeds = 16;
        for (int seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            SetUp();
            Stickman* s = Fighter(c.fighter);
            // Both hands take hold of a bar at the first hand's grip point.
            StaticBox("Bar", s->Grabbing1()->Position(), {0.1f, 0.1f});
            s->Grab();
            // Without a firm grip first, a hand that is empty after the hit would prove nothing.
            ASSERT_TRUE(s->Grabbing1()->IsGrabbed());
            // The draw the hit will make.
            Engine::Random::Seed(static_cast<uint64_t>(seed));
            // Reads the value ahead, then seeds again so that the hit draws the same one. This
            // relies on the let-go roll being the first draw inside Damage; an earlier draw added
            // there would break the prediction.
            const bool roll = Engine::Random::Value() < 0.5f;
            Engine::Random::Seed(static_cast<uint64_t>(seed));
            Part(s, kTorso4)->Damage(c.hit);
            // The hits stay below full health, so a released grip can't be the result of dying.
            ASSERT_FALSE(s->IsDead());
            const bool dropped = !s->Grabbing1()->IsGrabbed();
            EXPECT_EQ(dropped, c.mayDrop && roll);
            drops += dropped;
        }
        if (c.mayDrop) {
            // Makes sure the 16 seeds hold both outcomes, since the check on each seed would also
            // pass if all rolls fell on one side.
            EXPECT_GT(drops, 0);
            EXPECT_LT(drops, seeds) << "about half of the time";
        }
    }
}

TEST_F(FighterRulesTest, HandsHoldOnToWhatTheyTouchButNotTheirOwnBody) {
    for (const char* name : {"player", "bot"}) {
        SCOPED_TRACE(name);
        SetUp();
        Stickman* s = Fighter(name);
        // The grip points hang against the fighter's own hips and legs.
        s->Grab();
        EXPECT_FALSE(s->Grabbing1()->IsGrabbed());
        EXPECT_FALSE(s->Grabbing2()->IsGrabbed());
        // The bar is put exactly at the grip point after the first try failed, so the bar alone
        // makes the second Grab succeed.
        Engine::GameObject* bar = StaticBox("Bar", s->Grabbing1()->Position(), {0.1f, 0.1f});
        s->Grab();
        ASSERT_TRUE(s->Grabbing1()->IsGrabbed());
        ASSERT_NE(s->Grabbing1()->GripJoint(), nullptr);
        // The grip must join the hand to the bar's body and not to a leg that is just as close.
        EXPECT_EQ(s->Grabbing1()->GripJoint()->connectedBody(), bar->GetComponent<Engine::Rigidbody2D>());
    }
}

TEST_F(FighterRulesTest, HealthReachingExactlyZeroKills) {
    struct Case {
        float hit;
        bool dies;
    };
    // From 1000 health, 999.5 leaves 0.5, a ratio of 0.0005, and the bot lives. A hit of 1600
    // leaves 0 and not -600.
    for (const Case& c : {Case{999.5f, false}, Case{1000, true}, Case{1600, true}}) {
        SCOPED_TRACE(c.hit);
        SetUp();
        Stickman* s = Fighter("bot");
        Part(s, kTorso4)->Damage(c.hit);
        EXPECT_EQ(s->IsDead(), c.dies);
        if (c.dies) {
            EXPECT_EQ(s->Health(), 0);
            EXPECT_EQ(s->HealthRatio(), 0);
        } else {
            EXPECT_NEAR(s->HealthRatio(), 0.0005f, 1e-6f);
        }
    }
}

// Factors don't compound. Doubling twice gives 2000 and not 4000, because each call starts again
// from the 1000 held at Init.
TEST_F(FighterRulesTest, MultiplyHealthScalesTheHealthCapturedAtInit) {
    Stickman* s = Fighter("bot");
    s->MultiplyHealth(2);
    s->MultiplyHealth(2);
    EXPECT_EQ(s->InitHealth, 2000);
    EXPECT_EQ(s->Health(), 2000);
    Part(s, kTorso4)->Damage(500);
    // 500 lost from 2000 leaves 1500, so the ratio is taken against the scaled maximum.
    EXPECT_EQ(s->HealthRatio(), 0.75f);
    // The call also refills: the 1500 left becomes 3000, and the widget shows a full bar.
    s->MultiplyHealth(3);
    EXPECT_EQ(s->InitHealth, 3000);
    EXPECT_EQ(s->Health(), 3000) << "back to full";
    ASSERT_TRUE(s->HealthWidget);
    EXPECT_EQ(s->HealthWidget->Fill(), 1);
}

TEST_F(FighterRulesTest, DeathPublishesOnceAndLaterHitsAreIgnored) {
    Stickman* s = Fighter("bot");
    int deaths = 0;
    auto sub = s->DeathSubject.Subscribe([&] { ++deaths; });
    // Neither hit kills alone; the second takes the total to 1200 and crosses zero.
    Part(s, kTorso4)->Damage(600);
    Part(s, kTorso4)->Damage(600);
    EXPECT_TRUE(s->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(s->HealthRatio(), 0);
    // Neither a direct Die nor a hit on another segment may publish a second death once the
    // fighter is dead.
    s->Die();
    Part(s, kHead)->Damage(100);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(s->Health(), 0);
    EXPECT_TRUE(s->DeathSubject.IsClosed());
    EXPECT_FALSE(s->HealthWidget->gameObject()->ActiveSelf());
    // Dead weight: every segment a fifth of its mass, the limits loose.
    for (int i : {kHead, kTorso1, kLegForward2}) EXPECT_TRUE(Part(s, i)->IsDead());
    // The arm's limits are switched off, while the lower leg's angles are set to -20 and 20.
    EXPECT_FALSE(Part(s, kArm1)->Hinge()->useLimits());
    EXPECT_EQ(Part(s, kLegForward2)->Hinge()->lowerAngle(), -20);
    EXPECT_EQ(Part(s, kLegForward2)->Hinge()->upperAngle(), 20);
    sub.Dispose();
}

TEST_F(FighterRulesTest, CantBeDamagedIgnoresEveryHit) {
    Stickman* s = Fighter("player");
    int deaths = 0;
    auto sub = s->DeathSubject.Subscribe([&] { ++deaths; });
    // The first 100 counts because it comes before the switch, so health stays at 900. The 5000 to
    // the head would kill if hits still got through.
    Part(s, kTorso4)->Damage(100);
    s->CantBeDamaged();
    Part(s, kTorso4)->Damage(100);
    Part(s, kHead)->Damage(5000);
    EXPECT_EQ(s->Health(), 900);
    EXPECT_FALSE(s->IsDead());
    EXPECT_EQ(deaths, 0);
    sub.Dispose();
}

// The floor reaches from x = -20 to 20, so a bot at x = 30 has nothing under it and falls from the
// start.
TEST_F(FighterRulesTest, FallingOutOfTheWorldKillsWithinACheck) {
    // Beyond the end of the floor.
    Stickman* s = Fighter("bot", {30, 0});
    int deaths = 0;
    auto sub = s->DeathSubject.Subscribe([&] { ++deaths; });
    // A negative value means the bot hasn't yet been seen below -7; the game time of the first
    // such frame replaces it.
    double below = -1;
    // The limit of 600 frames, 10 s, ends the loop if the bot doesn't die.
    for (int frame = 0; frame < 600 && !s->IsDead(); ++frame) {
        Frames(1);
        if (below < 0 && s->PhysicsPosition().y < -7) below = Engine::Time::GameTime();
    }
    ASSERT_TRUE(s->IsDead());
    ASSERT_GE(below, 0);
    // The crossing is noticed only at the end of a frame, so one and a half frames of slack are
    // added to the 0.3 s.
    EXPECT_LE(Engine::Time::GameTime() - below, 0.3 + 1.5 / 60) << "the check runs every 0.3 s";
    EXPECT_EQ(deaths, 1);
    sub.Dispose();
}

// ---------------------------------------------------------------------------------------------
// Facing

TEST_F(FighterRulesTest, AMirroredTemplateFacesLeft) {
    for (const char* name : {"player", "bot"}) {
        SCOPED_TRACE(name);
        struct Facing {
            float sign, armSpeed, moveForce;
            Vec2 probeBack, probeFront;  // ground probes relative to the root
            float legBackY, arm1Lower, arm1Upper, arm2Lower, arm2Upper, headLower, headUpper;
        };
        // Copies plain numbers out of the fighter, because the next call runs SetUp and replaces
        // the scene it lives in.
        auto measure = [&](bool mirrored) {
            SetUp();
            Stickman* s = Fighter(name, {0, 0}, mirrored);
            Facing f;
            f.sign = s->Sign();
            f.armSpeed = s->ArmRotationSpeed;
            f.moveForce = s->CurrentMoveForce();
            const Vec2 root = s->transform().Position();
            // Measured from the root, so that the two facings can be compared by flipping the sign
            // of x alone.
            f.probeBack = Part(s, kLegBack2)->GroundCheckPoint() - root;
            f.probeFront = Part(s, kLegForward2)->GroundCheckPoint() - root;
            f.legBackY = Part(s, kLegBack2)->Position().y - root.y;
            auto* a1 = Part(s, kArm1)->Hinge();
            auto* a2 = Part(s, kArm2)->Hinge();
            auto* h = Part(s, kHead)->Hinge();
            f.arm1Lower = a1->lowerAngle();
            f.arm1Upper = a1->upperAngle();
            f.arm2Lower = a2->lowerAngle();
            f.arm2Upper = a2->upperAngle();
            f.headLower = h->lowerAngle();
            f.headUpper = h->upperAngle();
            return f;
        };
        const Facing right = measure(false);
        const Facing left = measure(true);
        EXPECT_EQ(right.sign, 1);
        EXPECT_EQ(left.sign, -1);
        EXPECT_GT(right.armSpeed, 0);
        // Speed and force carry the facing in their sign, so code that uses them mustn't multiply
        // by Sign() a second time.
        EXPECT_EQ(left.armSpeed, -right.armSpeed);
        EXPECT_GT(right.moveForce, 0);
        EXPECT_EQ(left.moveForce, -right.moveForce);
        // The probes sit at the feet, mirrored across the root.
        EXPECT_LT(right.probeBack.y, right.legBackY) << "below the lower leg's centre: at the foot";
        EXPECT_NEAR(left.probeBack.x, -right.probeBack.x, 1e-4f);
        EXPECT_NEAR(left.probeBack.y, right.probeBack.y, 1e-4f);
        EXPECT_NEAR(left.probeFront.x, -right.probeFront.x, 1e-4f);
        EXPECT_NEAR(left.probeFront.y, right.probeFront.y, 1e-4f);
        // Forearm limits mirror; others stay as authored.
        EXPECT_EQ(left.arm1Lower, -right.arm1Lower);
        EXPECT_EQ(left.arm1Upper, -right.arm1Upper);
        EXPECT_EQ(left.arm2Lower, -right.arm2Lower);
        EXPECT_EQ(left.arm2Upper, -right.arm2Upper);
        EXPECT_EQ(left.headLower, right.headLower);
        EXPECT_EQ(left.headUpper, right.headUpper);
    }
}

TEST_F(FighterRulesTest, AMirroredPlayerKicksTheOtherWay) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "facing left" : "facing right");
        SetUp();
        Stickman* s = Fighter("player", {0, 0}, mirrored);
        // One tick without game time passes before the command is sent.
        Runtime::Instance().Tick(0);
        Engine::Rigidbody2D* thigh = Part(s, kLegForward1)->Rigidbody.Get();
        const float before = thigh->angularVelocity();
        Dummy()->PressKick();
        // No physics step runs between the two readings, so the difference is the kick's own push,
        // free of gravity and contacts.
        const float spin = thigh->angularVelocity() - before;
        // Positive spin is counter-clockwise, which swings the thigh forward for a fighter facing
        // right; facing left needs the opposite sign.
        if (mirrored) EXPECT_LT(spin, -1);
        else EXPECT_GT(spin, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Tearing off, blood and reddening

TEST_F(FighterRulesTest, TheKillingHitMayTearTheHitSegmentOff) {
    struct Case {
        const char* name;
        int segment;
        float chance;
        float hit;
        bool torn;
    };
    // Chances of 0 and 1 take luck out of it. A segment comes off only if the hit kills, the
    // chance allows it and there is a joint to tear.
    const Case cases[] = {
        {"certain, killing", kHead, 1, 2000, true},
        {"certain, a limb", kArm1, 1, 2000, true},
        {"never", kHead, 0, 2000, false},
        {"no joint to tear", kTorso4, 1, 2000, false},
        {"certain, not killing", kHead, 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* sound = scene().CreateGameObject("Sound")->AddComponent<SoundPlayer>();
        sound->EnableSound(true);
        Stickman* s = Fighter("bot");
        BodyPart* part = Part(s, c.segment);
        part->TearOffChance = c.chance;
        // The torso has no joint to begin with, so an untorn segment is compared with its own
        // earlier state.
        const bool hadJoint = part->Joint() != nullptr;
        part->Damage(c.hit);
        EXPECT_EQ(part->IsTearedOff(), c.torn);
        EXPECT_EQ(Crunched(sound), c.torn);
        // The tear is reported at once, but the joint is looked for after a frame has run.
        Frames(1);
        if (c.torn) {
            EXPECT_EQ(part->Joint(), nullptr);
            EXPECT_EQ(part->GetComponent<Engine::Joint2D>(), nullptr) << "the joint is gone: the segment falls free";
        } else {
            EXPECT_EQ(part->Joint() != nullptr, hadJoint);
        }
    }
}

TEST_F(FighterRulesTest, ATornSegmentSpoutsBloodOnlyWithBloodOn) {
    for (bool blood : {true, false}) {
        SCOPED_TRACE(blood ? "blood on" : "blood off");
        SetUp();
        // Has to follow SetUp, which resets the statics.
        Statics::IsBloodEnabled = blood;
        auto* sound = scene().CreateGameObject("Sound")->AddComponent<SoundPlayer>();
        sound->EnableSound(true);
        // Template and size are set before the batch closes, and the pool already holds its two
        // elements right after it.
        scene().BeginBatch();
        auto* pool = scene().CreateGameObject("Fountains")->AddComponent<BloodFountainPool>();
        pool->Template = {"effects/blood_fountain"};
        pool->InitLength = 2;
        scene().EndBatch();
        ASSERT_EQ(pool->Length(), 2);

        Stickman* s = Fighter("bot");
        BodyPart* head = Part(s, kHead);
        head->TearOffChance = 1;
        head->BloodFountainRotation = 75;
        // The joint, its neighbour and its anchor are read before the hit, because the joint goes
        // away with the tear and these values say where the fountain belongs.
        Engine::Joint2D* joint = head->Joint();
        ASSERT_NE(joint, nullptr);
        Engine::Rigidbody2D* neighbour = joint->connectedBody();
        ASSERT_NE(neighbour, nullptr);
        const Vec2 anchor = joint->connectedAnchor();
        head->Damage(5000);
        EXPECT_TRUE(head->IsTearedOff());
        EXPECT_TRUE(Crunched(sound));
        int active = 0;
        for (int i = 0; i < pool->Length(); ++i)
            if (pool->Element(i) && pool->Element(i)->gameObject()->ActiveInHierarchy()) ++active;
        EXPECT_EQ(active, blood ? 1 : 0);
        if (blood) {
            // Index() must point to the fountain just started, the one active element counted
            // above.
            Engine::ParticleSystem* fountain = pool->Element(pool->Index());
            ASSERT_NE(fountain, nullptr);
            EXPECT_TRUE(fountain->IsPlaying());
            // Its copy's root hangs on the segment the head hung on, at the joint.
            Engine::Transform* t = &fountain->transform();
            while (t->Parent() && t->Parent() != &neighbour->transform()) t = t->Parent();
            // The climb ends at the neighbour or at a root without a parent; in the second case
            // Parent() is null and this fails.
            ASSERT_EQ(t->Parent(), &neighbour->transform());
            EXPECT_NEAR(t->localPosition.x, anchor.x, 1e-5f);
            EXPECT_NEAR(t->localPosition.y, anchor.y, 1e-5f);
            EXPECT_EQ(t->localPosition.z, 0);
            // The angle comes from BloodFountainRotation on the torn segment and is relative to
            // the neighbour.
            EXPECT_EQ(t->localRotation, 75);
        }
        Frames(1);
        EXPECT_EQ(head->GetComponent<Engine::Joint2D>(), nullptr) << "torn off either way";
    }
}

TEST_F(FighterRulesTest, HitSegmentsReddenByTheHealthLost) {
    Stickman* s = Fighter("player");
    Frames(2);
    BodyPart* torso = Part(s, kTorso4);
    ASSERT_FALSE(torso->SpiteRenderers.empty());
    Engine::SpriteRenderer* sprite = torso->SpiteRenderers.front().Get();
    Engine::SpriteRenderer* other = Part(s, kHead)->SpiteRenderers.front().Get();
    // Colours are compared with these starting values, so the sprites' own tint doesn't matter.
    const Engine::Color start = sprite->color, otherStart = other->color;
    const float frame = 1.f / 60;
    struct Hit {
        float damage, reddened;
    };  // the running total: 1 - ratio per hit, added up
    // Each hit adds the whole share of health missing after it. 100 leaves 0.9 and adds 0.1; 300
    // more leaves 0.6 and adds 0.4, for 0.5 in total.
    for (const Hit& h : {Hit{100, 0.1f}, Hit{300, 0.1f + 0.4f}}) {
        SCOPED_TRACE(h.damage);
        Part(s, kTorso4)->Damage(h.damage);
        Seconds(1);
        const Engine::Color now = sprite->color;
        EXPECT_GE(now.r - start.r, h.reddened - 1e-4f);
        // Reddening goes on in steps of frame time and may run over its goal, here by at most 3/60
        // = 0.05.
        EXPECT_LE(now.r - start.r, h.reddened + 3 * frame);
        // Green and blue lose what red gains, and alpha stays as it was.
        EXPECT_NEAR(start.g - now.g, now.r - start.r, 1e-4f);
        EXPECT_NEAR(start.b - now.b, now.r - start.r, 1e-4f);
        EXPECT_EQ(now.a, start.a);
    }
    EXPECT_EQ(other->color, otherStart) << "only the hit segment";
}

// ---------------------------------------------------------------------------------------------
// Segment actions

TEST_F(FighterRulesTest, AddForceGivesHalfToTheSegmentAndAllToEachNeighbour) {
    struct Case {
        const char* name;
        Engine::ForceMode2D mode;
        float scale;
    };
    // An impulse of 2 is momentum already, while a force of 2 acting for one 0.02 s step gives
    // 0.04, hence the scale.
    const Case cases[] = {
        {"impulse", Engine::ForceMode2D::Impulse, 1},
        {"force over one step", Engine::ForceMode2D::Force, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Different masses show that the split is one of momentum and not of speed: 1, 2 and 2
        // mean speeds of 0.5, 0.5 and 4.
        const float masses[3] = {2, 4, 0.5f};
        std::vector<BodyPart*> parts;
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* go = scene().CreateGameObject("Part" + std::to_string(i));
            // The parts hang far apart above the floor and without gravity, so nothing but
            // AddForce moves them.
            go->transform.localPosition = {10.f * i, 20, 0};
            auto* rb = go->AddComponent<Engine::Rigidbody2D>();
            go->AddComponent<Engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
            rb->SetGravityScale(0);
            rb->SetMass(masses[i]);
            auto* part = go->AddComponent<BodyPart>();
            part->Rigidbody = rb;
            parts.push_back(part);
        }
        parts[0]->ConnectedParts = {parts[1], parts[2]};
        parts[0]->AddForce({2, 0}, c.mode);
        // A force changes the velocity only when physics steps; the impulse can be read straight
        // away.
        if (c.mode == Engine::ForceMode2D::Force) Steps(1);
        const float expected[3] = {1, 2, 2};  // the momentum each got
        for (int i = 0; i < 3; ++i) {
            Vec2 v = parts[i]->Rigidbody->velocity();
            EXPECT_NEAR(v.x * masses[i], expected[i] * c.scale, 1e-4f) << "part " << i;
            EXPECT_NEAR(v.y, 0, 1e-6f);
        }
    }
}

TEST_F(FighterRulesTest, JointLimitSwitches) {
    struct Case {
        float lower, upper, revertedLower, revertedUpper;
    };
    // Reverting negates both angles in place without swapping them, so -30..60 becomes 30..-60 and
    // the lower one may be the larger.
    const Case cases[] = {{-30, 60, 30, -60}, {0, 130, 0, -130}, {-20, 20, 20, -20}, {15, 45, -15, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper));
        SetUp();
        Engine::GameObject* anchor = StaticBox("Anchor", {0, 5}, {0.2f, 0.2f});
        Engine::GameObject* go = scene().CreateGameObject("Segment");
        go->transform.localPosition = {0.5f, 5, 0};
        go->AddComponent<Engine::Rigidbody2D>();
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        auto* hinge = go->AddComponent<Engine::HingeJoint2D>();
        hinge->SetConnectedBody(anchor->GetComponent<Engine::Rigidbody2D>());
        hinge->SetLimits(c.lower, c.upper);
        hinge->SetUseLimits(true);
        auto* part = go->AddComponent<BodyPart>();
        part->RevertJointLimits();
        EXPECT_EQ(hinge->lowerAngle(), c.revertedLower);
        EXPECT_EQ(hinge->upperAngle(), c.revertedUpper);
        part->DisableJointLimits();
        EXPECT_FALSE(hinge->useLimits());
        // Sets the angles to -20 and 20 while the limits are off; they start to matter once
        // EnableJointLimits turns them on.
        part->DeadJointLimits();
        EXPECT_EQ(hinge->lowerAngle(), -20);
        EXPECT_EQ(hinge->upperAngle(), 20);
        EXPECT_FALSE(hinge->useLimits()) << "the switch stays as it was";
        part->EnableJointLimits();
        EXPECT_TRUE(hinge->useLimits());
    }
    // Without a hinge they do nothing.
    Engine::GameObject* loose = scene().CreateGameObject("Loose");
    // Has a body but no hinge, so each call has to return without touching a joint.
    loose->AddComponent<Engine::Rigidbody2D>();
    auto* part = loose->AddComponent<BodyPart>();
    part->RevertJointLimits();
    part->DeadJointLimits();
    part->EnableJointLimits();
    EXPECT_EQ(part->Hinge(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Arms and kick

TEST_F(FighterRulesTest, ArmAccelerationGrowsOneDegreeAStepUpToTheCap) {
    struct Case {
        bool mirrored, clockwise;
        float cap;
    };
    // The cap's sign follows the facing and not the turning direction: 135 to the right and -135
    // to the left for either command.
    const Case cases[] = {{false, true, 135}, {false, false, 135}, {true, true, -135}, {true, false, -135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mirrored ? "facing left, " : "facing right, ") +
                     (c.clockwise ? "clockwise" : "counter-clockwise"));
        SetUp();
        Stickman* s = Fighter("player", {0, 0}, c.mirrored);
        Runtime::Instance().Tick(0);
        Dummy()->SetRotation(c.clockwise, !c.clockwise);
        Steps(1);
        // cap / 135 is 1 or -1, the change made by a single step. These are whole numbers, so
        // exact comparison works.
        EXPECT_EQ(s->ArmRotationAcceleration(), c.cap / 135);
        Steps(133);
        // 1 + 133 steps make 134, one short of the cap.
        EXPECT_EQ(s->ArmRotationAcceleration(), c.cap * 134 / 135);
        Steps(1);
        EXPECT_EQ(s->ArmRotationAcceleration(), c.cap) << "exactly the cap after 135 steps";
        Steps(40);
        EXPECT_EQ(s->ArmRotationAcceleration(), c.cap) << "and it stays";
        // One step without a rotation command starts it over.
        Dummy()->SetRotation(false, false);
        Steps(1);
        EXPECT_EQ(s->ArmRotationAcceleration(), 0);
        Dummy()->SetRotation(c.clockwise, !c.clockwise);
        Steps(1);
        // After the reset growth begins again at one degree and doesn't pick up the old value.
        EXPECT_EQ(s->ArmRotationAcceleration(), c.cap / 135);
    }
}

TEST_F(FighterRulesTest, BothRotationsHeldTurnTheArmsCounterClockwise) {
    // The shoulder's turn in the first step of each command, each from the same fresh start.
    auto firstTurn = [&](bool clockwise, bool counterClockwise) {
        // The same seed, floor and pose for each command, which is what allows the near-exact
        // comparison of both and ccw below.
        SetUp();
        Stickman* s = Fighter("player");
        Runtime::Instance().Tick(0);
        Engine::Rigidbody2D* shoulder = Part(s, kShoulder1)->Rigidbody.Get();
        const float before = shoulder->rotation();
        Dummy()->SetRotation(clockwise, counterClockwise);
        Steps(1);
        // Turn keeps the result small even if the angle wraps around during the step.
        return Turn(before, shoulder->rotation());
    };
    const float cw = firstTurn(true, false);
    const float ccw = firstTurn(false, true);
    const float both = firstTurn(true, true);
    // The shoulder may turn without a command too, so the commands are judged against this
    // baseline with a margin of 3 degrees.
    const float none = firstTurn(false, false);
    EXPECT_LT(cw, none - 3) << "clockwise turns the arms forward";
    EXPECT_GT(ccw, none + 3) << "counter-clockwise turns them back";
    EXPECT_FLOAT_EQ(both, ccw) << "with both held only counter-clockwise acts";
}

TEST_F(FighterRulesTest, ASecondKickWithinTheCoolDownIsIgnored) {
    Stickman* s = Fighter("player");
    Runtime::Instance().Tick(0);
    BodyPart* thigh = Part(s, kLegForward1);
    Engine::Rigidbody2D* body = thigh->Rigidbody.Get();
    // Reads the spin right before and after the press with no step between, so an ignored kick
    // gives exactly 0.
    auto kickSpin = [&] {
        const float before = body->angularVelocity();
        Dummy()->PressKick();
        return body->angularVelocity() - before;
    };
    ASSERT_TRUE(s->CanKick());
    EXPECT_GT(kickSpin(), 1);
    EXPECT_FALSE(s->CanKick());
    EXPECT_FALSE(thigh->Hinge()->useLimits()) << "the thigh swings free at first";
    EXPECT_EQ(kickSpin(), 0) << "at once";
    // 0.3 s lies between the two timers: the thigh's limits are back after 0.2 s, but the next
    // kick has to wait for 0.4 s.
    Seconds(0.3);
    EXPECT_TRUE(thigh->Hinge()->useLimits()) << "limits back after 0.2 s";
    EXPECT_FALSE(s->CanKick());
    EXPECT_EQ(kickSpin(), 0) << "0.3 s later";
    // 0.3 + 0.15 = 0.45 s since the first kick, just past the cool-down. The refused presses in
    // between didn't start it over.
    Seconds(0.15);
    EXPECT_TRUE(s->CanKick());
    EXPECT_GT(kickSpin(), 1) << "after 0.4 s it kicks again";
}

// ---------------------------------------------------------------------------------------------
// The player's death and the bots

TEST_F(FighterRulesTest, ThePlayersDeathStopsTheBotsButAWalkerKeepsWalking) {
    Stickman* player = Fighter("player", {0, 0});
    // Mirrored to face the player from 0.9 away, while the walker starts 8 to the left, out of
    // reach and facing right.
    Stickman* bot = Fighter("bot", {0.9f, 0}, true);
    Stickman* walker = Fighter("walker", {-8, 0});
    for (Stickman* s : {player, bot, walker}) s->WakeUp();
    Seconds(1);
    // The bot has to be fighting before the death, or its stopping would show nothing.
    ASSERT_TRUE(bot->IsFighting()) << "the player is within its reach";
    ASSERT_FALSE(walker->IsFighting());
    player->Die();
    // Fighting and arm acceleration must end during Die itself, before another frame runs.
    EXPECT_FALSE(bot->IsFighting());
    EXPECT_EQ(bot->ArmRotationAcceleration(), 0);
    const float walkerFrom = walker->PhysicsPosition().x;
    // Two more seconds give the bot time to start fighting again, and the walker time to cover
    // ground.
    Seconds(2);
    EXPECT_FALSE(bot->IsFighting()) << "its look-out has ended, though the body is still in reach";
    EXPECT_EQ(bot->ArmRotationAcceleration(), 0);
    EXPECT_FALSE(bot->IsDead());
    EXPECT_TRUE(walker->Move);
    EXPECT_GT(walker->PhysicsPosition().x - walkerFrom, 0.2f) << "the walker goes on walking right";
}

}  // namespace
