// Level machinery, each machine copied from its real template into a small world: the piston's
// punch and re-arming, the press, the random stamper, gliding and circling platforms, spinners,
// the conveyor, rotors freed by the fight, the pole, the punching bag, the soft ball, the
// cannon and the spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Code/GameBase.h"
#include "Code/Machinery/BallCannon.h"
#include "Code/Machinery/BouncyBall.h"
#include "Code/Machinery/Piston.h"
#include "Code/Machinery/PistonMove.h"
#include "Code/Machinery/PistonRandom.h"
#include "Code/Machinery/PlatformMoving.h"
#include "Code/Machinery/PlayReleases.h"
#include "Code/Machinery/Pole.h"
#include "Code/Machinery/PunchingBag.h"
#include "Code/Machinery/RotateAround.h"
#include "Code/Machinery/Rotors.h"
#include "Code/Machinery/Spawner.h"
#include "Code/Machinery/Track.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/FighterWorld.h"

using namespace Engine;
using namespace Code;

namespace {

// A scene controller whose fight the test starts.
class TestController : public GameBase {
public:
    // Sets the playing flag before publishing, so a machine that reads the flag while it handles
    // the event already finds the fight on.
    void StartFight() {
        SetPlaying(true);
        PlaySubject.Publish();
    }
};

// Tests build a machine with Make, fetch its driver with Part and move time on with Steps, or with
// the inherited Frame and Seconds where a machine needs whole frames and not just physics.
class Machinery : public TestSupport::FighterWorld {
protected:
    // The fixed seed gives a test the same random sequence on each run. Tests that call
    // Runtime::Reset themselves seed again if they depend on the draws.
    void SetUp() override {
        FighterWorld::SetUp();
        Random::Seed(11);
    }
    // For a mirrored machine x is negated to cancel the holder's -1 scale: a requested x of 2 is
    // passed as -2, which the flip turns back into 2. A missing template records a failure and
    // returns null.
    GameObject* Make(const std::string& name, Vec2 at, bool mirrored = false) {
        Transform* parent = nullptr;
        if (mirrored) {
            GameObject* holder = scene().CreateGameObject("Mirror");
            holder->transform.localScale = {-1, 1, 1};
            parent = &holder->transform;
            at.x = -at.x;
        }
        GameObject* go = Templates::Instantiate("machinery/" + name, at, 0, parent);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // Searches the children too, because a template may keep its driver below the root. A null
    // root is tolerated, and the check is non-fatal, so the caller then gets null back.
    template <class T>
    T* Part(GameObject* root) {
        T* c = root ? root->GetComponentInChildren<T>() : nullptr;
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Created on first use and shared by later calls in the test. Tests of machines that wait for
    // the fight call it before Make, so the controller is there when the machine wakes. The cached
    // pointer is not cleared by Runtime::Reset, so don't combine the two in one test.
    TestController* Controller() {
        if (!controller) controller = scene().CreateGameObject("Controller")->AddComponent<TestController>();
        return controller;
    }
    // A loose ball that the physics of `ignored` passes through (it stays where it is put).
    GameObject* Ball(Vec2 at, Collider2D* ignored = nullptr, float gravity = 0) {
        GameObject* b = scene().CreateGameObject("Ball");
        b->transform.localPosition = {at.x, at.y, 0};
        auto* body = b->AddComponent<Rigidbody2D>();
        body->SetGravityScale(gravity);
        auto* c = b->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        if (ignored) Physics2D::IgnoreCollision(ignored, c, true);
        return b;
    }
    // Runs physics steps without frames. Tests turn a duration into a count by dividing it by
    // Dt().
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime().StepPhysics();
    }
    static Runtime& runtime() { return Runtime::Instance(); }
    static float Dt() { return Time::FixedDeltaTime(); }
    TestController* controller = nullptr;
};

}  // namespace

TEST_F(Machinery, PistonPunchesOncePerEntryAndRearmsAfterItsReturn) {
    GameObject* root = Make("piston", {0, 0.5f});
    Piston* piston = Part<Piston>(root);
    Steps(2);
    const Vec2 start = piston->StartPosition();
    EXPECT_NEAR(piston->PushPosition().x - start.x, Piston::kPushReach, 1e-3f);
    // Something that stays in the sensor (the block passes through it) keeps setting it off.
    GameObject* ball = Ball(start + Vec2{0.8f, 0}, piston->Collider.Get());
    // Two steps let the sensor notice the ball and the first punch begin.
    Steps(2);
    EXPECT_EQ(piston->PushCount(), 1);
    Steps(static_cast<int>(Piston::kPushSeconds / Dt()));
    EXPECT_NEAR(piston->Rigidbody->position().x, piston->PushPosition().x, 0.02f) << "out at the end of the push";
    EXPECT_EQ(piston->PushCount(), 1) << "no second punch while out";
    // Stops two steps short of the return's full length, so the piston is still on its way home
    // and must not have re-armed yet.
    Steps(static_cast<int>(Piston::kReturnSeconds / Dt()) - 2);
    EXPECT_EQ(piston->PushCount(), 1) << "no second punch while returning";
    EXPECT_TRUE(piston->IsPushing());
    // Four steps carry it past the end of the return. The second punch has only just begun by
    // then, so the block is still within 0.02 of home while the count is already 2.
    Steps(4);
    EXPECT_NEAR(piston->Rigidbody->position().x, start.x, 0.02f) << "back home";
    EXPECT_EQ(piston->PushCount(), 2) << "re-armed: the ball still inside sets it off again";
    scene().Destroy(ball);
    // The second punch still runs its whole course without the ball. The wait covers one push and
    // one return plus five spare steps, and the 50 idle steps after it would reveal a third punch.
    Steps(static_cast<int>((Piston::kPushSeconds + Piston::kReturnSeconds) / Dt()) + 5);
    EXPECT_FALSE(piston->IsPushing());
    Steps(50);
    EXPECT_EQ(piston->PushCount(), 2) << "nothing in front, no punch";
}

// The parent's -1 scale must turn the push direction round as well as the picture, hence the
// negative reach.
TEST_F(Machinery, MirroredPistonPunchesTheOtherWay) {
    Piston* piston = Part<Piston>(Make("piston", {0, 0.5f}, true));
    Steps(1);
    EXPECT_NEAR(piston->PushPosition().x - piston->StartPosition().x, -Piston::kPushReach, 1e-3f);
}

TEST_F(Machinery, PressWaitsForTheFightThenStopsForGoodPastItsMark) {
    Controller();
    GameObject* root = Make("press", {0, 0});
    PistonMove* press = Part<PistonMove>(root);
    Rigidbody2D* ram = press->Rigidbody.Get();
    Steps(100);
    EXPECT_NEAR(ram->position().x, 0, 1e-4f) << "still before the fight";
    Controller()->StartFight();
    Steps(10);
    // The driver goes when the press stops: its settings are read now.
    const float speed = press->Speed, max = press->MaxDistance;
    // Speed is a distance per physics step, not per second, so ten steps move the ram by ten times
    // Speed.
    EXPECT_NEAR(ram->position().x, 10 * speed, 1e-3f);
    // Covers the whole distance at Speed per step with 20 steps to spare, on top of the ten
    // already made.
    Steps(static_cast<int>(max / speed) + 20);
    const float stopped = ram->position().x;
    // The ram stops after it has crossed the mark, not on it, so the resting place may lie up to
    // two steps of travel beyond MaxDistance.
    EXPECT_GT(stopped, max);
    EXPECT_LT(stopped, max + 2 * speed + 1e-3f);
    Steps(100);
    EXPECT_NEAR(ram->position().x, stopped, 1e-4f) << "stopped for good";
    EXPECT_EQ(root->GetComponentInChildren<PistonMove>(), nullptr) << "the press's driver is gone";
}

TEST_F(Machinery, RandomStamperPushesOnItsBeatByItsReach) {
    struct Case {
        const char* name;
        float reach, pushTime;
    };
    for (const Case& c : {Case{"stamper", 2.f, 0.5f}, Case{"stamper_sharp", 1.5f, 0.25f}}) {
        // Each case gets an empty world, so the first stamper can't disturb the second. The seed
        // is set again after the reset to fix the waits that follow.
        Runtime::Reset();
        Random::Seed(3);
        PistonRandom* ram = Part<PistonRandom>(Make(c.name, {0, 4}));
        // One step runs before the rest position is read, so home is where the ram sits once the
        // machine is live.
        Steps(1);
        const Vec2 home = ram->Rigidbody->position();
        EXPECT_NEAR((ram->PushPosition() - home).Magnitude(), c.reach, 1e-3f) << c.name;
        EXPECT_LT(ram->PushPosition().y, home.y) << c.name << " stamps down";
        EXPECT_FLOAT_EQ(ram->PushTime(), c.pushTime);
        // The lowest point is tracked step by step, because a stamp lasts a fraction of a second
        // and a single look at the end would probably miss it.
        float lowest = home.y;
        const float seconds = 40;
        for (int i = 0; i < static_cast<int>(seconds / Dt()); ++i) {
            Steps(1);
            lowest = std::min(lowest, ram->Rigidbody->position().y);
        }
        EXPECT_NEAR(lowest, ram->PushPosition().y, 0.02f) << c.name;
        // The beat is random, so the count is bounded instead of fixed: the longest wait
        // throughout gives the fewest pushes in 40 seconds, the shortest wait gives the most. The
        // extra one allows for a push at the edge of the period.
        EXPECT_GE(ram->PushCount(), static_cast<int>(seconds / PistonRandom::kMaxWait)) << c.name;
        EXPECT_LE(ram->PushCount(), static_cast<int>(seconds / PistonRandom::kMinWait) + 1) << c.name;
    }
}

TEST_F(Machinery, GlideBlendEasesOutAndBackEveryTwoUnits) {
    struct Case {
        float time, blend;
    };
    // The curve has a period of 2: time 1.5 is halfway back, and 2.25 counts as 0.25. There
    // smoothstep gives 3 × 0.0625 - 2 × 0.015625 = 0.15625, a value that a straight-line blend,
    // with its 0.25, would miss.
    for (const Case& c :
         {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0}, Case{2.25f, 0.15625f}, Case{3, 1}}) {
        EXPECT_NEAR(GlideBlend(c.time), c.blend, 1e-4f) << "time " << c.time;
    }
}

TEST_F(Machinery, GlidingPlatformFollowsItsPathAndPeriod) {
    PlatformMoving* platform = Part<PlatformMoving>(Make("platform", {1, 2}));
    // With a speed of 1 the platform's own time equals elapsed seconds, so the expected place can
    // be taken straight from GlideBlend(time).
    platform->Speed = 1;
    Rigidbody2D* body = platform->Platform.Get();
    const Vec2 distance = platform->Distance;
    int done = 0;
    for (float time : {0.5f, 1.f, 2.f, 2.5f}) {
        // The times count from the start, so only the steps not yet made are run: from 0.5 to 1 s
        // that is half a second's worth. Rounding matters because the division can land just under
        // a whole number, and truncation would lose a step.
        const int target = static_cast<int>(std::lround(time / Dt()));
        Steps(target - done);
        done = target;
        // At 2 s the blend is 0 and the platform is back at its start; at 2.5 s it is halfway out
        // again, as at 0.5 s.
        const Vec2 expected = Vec2{1, 2} + distance * GlideBlend(time);
        EXPECT_NEAR(body->position().x, expected.x, 2e-3f) << "time " << time;
        EXPECT_NEAR(body->position().y, expected.y, 2e-3f) << "time " << time;
    }
}

// One trip takes 1 / Speed seconds: after the first the lift must be level with marker B, after
// the second with marker A again.
TEST_F(Machinery, LiftGlidesBetweenItsMarkers) {
    GameObject* root = Make("lift", {0, 0});
    auto* lift = Part<PlatformMovingPoints>(root);
    const float half = 1 / lift->Speed;  // time × Speed reaches 1 at the top
    Steps(static_cast<int>(std::lround(half / Dt())));
    EXPECT_NEAR(lift->Platform->position().y, lift->B->transform.Position().y, 2e-3f);
    Steps(static_cast<int>(std::lround(half / Dt())));
    EXPECT_NEAR(lift->Platform->position().y, lift->A->transform.Position().y, 2e-3f);
}

TEST_F(Machinery, CarouselSpreadsItsSeatsEvenlyAndSpinsUpOverFiveSeconds) {
    RotateAround* carousel = Part<RotateAround>(Make("carousel", {3, 4}));
    // The centre is set to the carousel's own place, so subtracting {3, 4} below gives a seat's
    // position relative to the hub.
    carousel->Offset = {3, 4};
    ASSERT_EQ(carousel->Platforms.size(), 3u);
    Steps(1);
    for (size_t i = 0; i < 3; ++i) {
        const Vec2 p = carousel->Platforms[i]->position() - Vec2{3, 4};
        // Swapping the usual atan2 arguments measures from +y towards +x: straight up is 0 and
        // right is 90.
        const float angle = std::atan2(p.x, p.y) * Rad2Deg;  // from the top, clockwise
        // The remainder folds whole turns away. Seat 2 reads as -120 and is compared with 240; the
        // difference of -360 folds to 0.
        EXPECT_NEAR(std::remainder(angle - 120.f * static_cast<float>(i), 360.f), 0, 0.01f) << "seat " << i;
        EXPECT_NEAR(p.Magnitude(), carousel->Radius, 1e-3f);
    }
    // During the spin-up the angle is the time times the speed reached so far.
    const int steps = 100;
    Steps(steps);
    // The step made before the loop placed the seats at time 0, so after 100 more the elapsed time
    // is 100 × Dt(), not 101.
    const float t = static_cast<float>(steps) * Dt();  // the last step placed seat 0 at this time
    const Vec2 p = carousel->Platforms[0]->position() - Vec2{3, 4};
    // RotationSpeed is in radians per second here, as the result is compared with a plain atan2.
    // That comparison holds only while seat 0 has turned less than half a circle.
    const float expected = t * carousel->RotationSpeed * Smoothstep(t / RotateAround::kSpinUpSeconds);
    EXPECT_NEAR(std::atan2(p.x, p.y), expected, 1e-3f);
}

// The two spinners use different units: Rotation adds Speed degrees per step, so 3 gives 30 after
// ten steps, while RotationRigidbody turns Speed degrees per second and needs the factor Dt().
TEST_F(Machinery, SpinnersTurnAtTheirSpeeds) {
    GameObject* wheel = scene().CreateGameObject("Wheel");
    auto* rotation = wheel->AddComponent<Rotation>();
    rotation->Speed = 3;
    GameObject* saw = Make("saw", {0, 0});
    auto* spinner = Part<RotationRigidbody>(saw);
    // There is no controller and no fight in this test, so the saw's driver is switched on by
    // hand.
    spinner->SetEnabled(true);
    Steps(10);
    EXPECT_NEAR(wheel->transform.localRotation, 30, 1e-3f);
    EXPECT_NEAR(spinner->Rigidbody->rotation(), spinner->Speed * 10 * Dt(), 0.05f);
}

TEST_F(Machinery, SawAndRotorStayStillUntilTheFightBegins) {
    Controller();
    GameObject* saw = Make("saw", {-3, 0});
    GameObject* rotor = Make("rotor", {3, 0});
    auto* disc = Part<RotationRigidbody>(saw);
    auto* release = Part<UnfixRotors>(rotor);
    Rigidbody2D* blades = release->Rotations.at(0)->Rigidbody.Get();
    // A push on the rotor's blades: the locked hinge holds them.
    Steps(1);
    // A strong impulse shows that the hinge limits hold the blades, and not merely that nothing
    // pushes them. The wider tolerance of 1.5 degrees on the blades leaves the joint a little
    // give.
    blades->AddTorque(200, ForceMode2D::Impulse);
    Steps(100);
    EXPECT_NEAR(disc->Rigidbody->rotation(), 0, 0.01f);
    EXPECT_NEAR(blades->rotation(), 0, 1.5f);
    EXPECT_FALSE(release->Released());
    Controller()->StartFight();
    // Checked without a step in between: the release happens inside StartFight, as the event is
    // published, and lifts the hinge limits at once.
    EXPECT_TRUE(release->Released());
    EXPECT_FALSE(release->Joints.at(0)->useLimits());
    Steps(150);
    // Absolute angles, because the direction of the turn doesn't matter here. More than 360 means
    // at least one full turn of the saw.
    EXPECT_GT(std::abs(disc->Rigidbody->rotation()), 360.f) << "the saw spins";
    EXPECT_GT(std::abs(blades->rotation()), 90.f) << "the rotor turns";
}

TEST_F(Machinery, ConveyorSpreadsItsRollersAndSpinsThemUpInOneSecond) {
    GameObject* root = Make("track", {0, 0});
    Track* track = Part<Track>(root);
    // Read before the first step, since the rollers start to move apart as soon as physics runs.
    const Vec2 r1 = track->Roller1->Rigidbody->position(), r2 = track->Roller2->Rigidbody->position();
    // Two steps beyond the spreading time, so that both rollers have settled: the first Offset to
    // the left of its start, the second Offset to the right.
    Steps(static_cast<int>(std::lround(Track::kSpreadSeconds / Dt())) + 2);
    EXPECT_NEAR(track->Roller1->Rigidbody->position().x, r1.x - track->Offset, 2e-3f);
    EXPECT_NEAR(track->Roller2->Rigidbody->position().x, r2.x + track->Offset, 2e-3f);
    // By now the spin-up is over too, so a roller and an idler must have reached the track's full
    // speed.
    EXPECT_FLOAT_EQ(track->Roller1->Speed, track->Speed);
    ASSERT_FALSE(track->Idlers.empty());
    EXPECT_FLOAT_EQ(track->Idlers[0]->Speed, track->Speed);
    // A crate on the belt rides along it (the rollers turn clockwise: to the right).
    GameObject* crate = Templates::Instantiate("machinery/crate", {-0.8f, 0.8f});
    ASSERT_NE(crate, nullptr);
    Steps(100);
    // From -0.8 to beyond -0.3 the crate has travelled at least half a unit, more than settling
    // onto the belt should account for.
    EXPECT_GT(crate->transform.Position().x, -0.3f);
}

TEST_F(Machinery, ThePlayerPassesThroughThePoleAndBotsDoNot) {
    Ground(0, 0, 20);
    GameObject* pole = Make("pole", {0, 0});
    Stickman* player = Spawn("fighters/player", -2, 0);
    Stickman* bot = Spawn("fighters/bot", 2, 0);
    ASSERT_TRUE(player && bot);
    ASSERT_TRUE(player->IsPlayer());
    auto* shaft = pole->GetComponent<Collider2D>();
    // The pairs are read after two frames, which gives the pole time to set them up for the
    // fighters spawned after it.
    Frame();
    Frame();
    EXPECT_TRUE(Part<Pole>(pole)->Passable());
    // Ignoring works per pair of colliders, so a single body part left out would still catch the
    // player on the shaft.
    for (auto& part : player->BodyParts) EXPECT_TRUE(Physics2D::GetIgnoreCollision(shaft, part->Collider()));
    for (auto& part : bot->BodyParts) EXPECT_FALSE(Physics2D::GetIgnoreCollision(shaft, part->Collider()));
}

TEST_F(Machinery, PunchingBagDropsAtExactlyItsAuthoredWeaponHits) {
    struct Case {
        const char* weapon;
    };
    for (const Case& c : {Case{"weapons/bokken"}, Case{"weapons/axe"}, Case{"weapons/mace"}}) {
        Runtime::Reset();
        GameObject* root = Make("punching_bag", {0, 4});
        PunchingBag* bag = Part<PunchingBag>(root);
        GameObject* w = Templates::Instantiate(c.weapon, {3, 0});
        ASSERT_NE(w, nullptr);
        Weapon* weapon = w->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        // The small subtraction guards against rounding noise: a quotient of 3.00001 would
        // otherwise round up to 4 blows where 3 are enough.
        const int needed = static_cast<int>(std::ceil(bag->Health / weapon->Damage - 1e-4f));
        // Blows are built by hand and passed straight to OnCollisionEnter, so their number and
        // speed are exact and don't depend on how a weapon happens to land.
        Collision2D blow;
        blow.collider = w->GetComponentInChildren<Collider2D>();
        blow.rigidbody = w->GetComponent<Rigidbody2D>();
        blow.contactCount = 1;
        blow.contacts[0].point = {0, 3.5f};
        // Too slow to count, then a fast blow from a plain ball: shown, but no harm.
        blow.relativeVelocity = {5, 0};
        bag->OnCollisionEnter(blow);
        EXPECT_EQ(bag->ShownHits(), 0);
        // The ball's blow copies the contact but swaps in a collider and body without a Weapon. At
        // speed 8 it is shown as a hit, yet takes no health: the weapon still needs its full
        // number of blows below.
        Collision2D ball = blow;
        ball.collider = Ball({5, 5})->GetComponent<Collider2D>();
        ball.rigidbody = ball.collider->attachedRigidbody();
        ball.relativeVelocity = {8, 0};
        bag->OnCollisionEnter(ball);
        EXPECT_EQ(bag->ShownHits(), 1);
        blow.relativeVelocity = {6, 0};
        // Starts at 1, so it lands one blow fewer than needed. The weapon's earlier blow at speed
        // 5 was too slow to count, while these at 6 do.
        for (int i = 1; i < needed; ++i) bag->OnCollisionEnter(blow);
        // The step gives a removal time to take effect, so a bag that fell one blow too early
        // would be noticed here.
        Steps(1);
        ASSERT_NE(root->GetComponentInChildren<PunchingBag>(), nullptr) << c.weapon << ": one blow short";
        EXPECT_NE(root->GetComponentInChildren<HingeJoint2D>(), nullptr);
        bag->OnCollisionEnter(blow);
        Steps(1);
        // Looked up through the root, because the bag pointer is no longer valid once its
        // component is gone.
        EXPECT_EQ(root->GetComponentInChildren<HingeJoint2D>(), nullptr) << c.weapon << ": dropped";
        EXPECT_EQ(root->GetComponentInChildren<PunchingBag>(), nullptr);
    }
}

TEST_F(Machinery, SoftBallPartsIgnoreEachOther) {
    BouncyBall* ball = Part<BouncyBall>(Make("bouncy_ball", {0, 2}));
    Steps(1);
    ASSERT_GE(ball->Colliders.size(), 3u);
    // Visits each pair of colliders once: four parts give six pairs. No part is paired with
    // itself.
    for (size_t i = 0; i < ball->Colliders.size(); ++i)
        for (size_t j = i + 1; j < ball->Colliders.size(); ++j)
            EXPECT_TRUE(Physics2D::GetIgnoreCollision(ball->Colliders[i].Get(), ball->Colliders[j].Get()));
}

TEST_F(Machinery, CannonNeverFiresBeforeTheFight) {
    Controller();
    BallCannon* cannon = Part<BallCannon>(Make("cannon", {0, 0}));
    // Six intervals would be time for several shots if the cannon did not wait for the fight.
    Seconds(cannon->Interval * 6);
    EXPECT_EQ(cannon->Shots(), 0);
    EXPECT_EQ(scene().FindObject("CannonBall"), nullptr);
}

TEST_F(Machinery, CannonFiresThirtyBallsWhileTheFightIsOnAndKicksItself) {
    Ground(0, 0, 60);
    Controller();
    BallCannon* cannon = Part<BallCannon>(Make("cannon", {0, 0}));
    Controller()->StartFight();
    Seconds(0.2);
    // Torque is positive anticlockwise, so the minus sign means a clockwise kick.
    EXPECT_FLOAT_EQ(cannon->KickTorque(), -BallCannon::kKickTorque) << "a cannon at rest is kicked clockwise first";
    // The angle is taken before the first shot, so that the comparison below measures the kick
    // alone.
    const float aim = cannon->Rigidbody->rotation();
    // Together with the 0.2 s above, this is one interval plus 0.3 s from the start of the fight:
    // enough for the first shot.
    Seconds(cannon->Interval + 0.1);
    ASSERT_EQ(cannon->Shots(), 1);
    EXPECT_LT(cannon->Rigidbody->rotation(), aim - 5) << "the kick turned it clockwise";
    // Five intervals more than the remaining shots could need, so a cannon that ignored its limit
    // would go past MaxBalls.
    Seconds(cannon->Interval * (BallCannon::MaxBalls + 5));
    EXPECT_EQ(cannon->Shots(), BallCannon::MaxBalls);
    int balls = 0;
    for (auto& go : scene().Objects())
        if (go->templateName == "machinery/cannon_ball") ++balls;
    // Equal to the number of shots, so fired balls stay in the scene and are not removed along the
    // way.
    EXPECT_EQ(balls, BallCannon::MaxBalls);
}

TEST_F(Machinery, SpawnerDropsOneGapApartWithAPauseBetweenCycles) {
    GameObject* go = scene().CreateGameObject("Spawner");
    go->transform.localPosition = {0, 5, 0};
    auto* spawner = go->AddComponent<Spawner>();
    spawner->Cycles = 2;
    spawner->MaxCount = 3;
    // Equal ends pin the random gap to exactly one second, which makes the schedule predictable.
    spawner->RandomInterval = {1, 1};
    spawner->CycleInterval = 4;
    spawner->Objects = {TemplateRef{"machinery/crate"}};
    std::vector<double> drops;
    const double t0 = Time::GameTime();
    // Fourteen seconds run well past the last drop expected at 10, so a third cycle starting at 15
    // is out of view but any extra drop soon after the second would be caught.
    for (int f = 0; f < 60 * 14; ++f) {
        const int before = spawner->Dropped();
        Frame();
        if (spawner->Dropped() > before) drops.push_back(Time::GameTime() - t0);
    }
    // Each wait ends on the first frame at or after its time, so each drop is measured from the
    // one before it (one frame of slack).
    const std::vector<double> expected = {1, 2, 3, 8, 9, 10};
    ASSERT_EQ(drops.size(), expected.size());
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(drops[0], expected[0], frame);
    for (size_t i = 1; i < drops.size(); ++i)
        EXPECT_NEAR(drops[i] - drops[i - 1], expected[i] - expected[i - 1], frame) << "drop " << i;
}

TEST_F(Machinery, SpawnerGapsStayWithinTheirRangeAndRepeatWithTheSeed) {
    // Returns a copy of the gaps, which stays valid when the next run resets the runtime and
    // destroys this spawner.
    auto run = [this](uint64_t seed) {
        Runtime::Reset();
        Random::Seed(seed);
        GameObject* root = Make("spawner", {0, 6});
        Spawner* spawner = Part<Spawner>(root);
        // The longest the spawner can take: its delay, then for each cycle the largest gap for
        // every drop plus the pause, and a second to spare.
        Seconds(spawner->Delay +
                spawner->Cycles * (spawner->MaxCount * spawner->RandomInterval.y + spawner->CycleInterval) + 1);
        EXPECT_EQ(spawner->Dropped(), spawner->Cycles * spawner->MaxCount);
        // One gap is recorded per cycle, not per drop.
        EXPECT_EQ(static_cast<int>(spawner->Gaps().size()), spawner->Cycles);
        for (float gap : spawner->Gaps()) {
            EXPECT_GE(gap, spawner->RandomInterval.x);
            EXPECT_LE(gap, spawner->RandomInterval.y);
        }
        return spawner->Gaps();
    };
    const std::vector<float> first = run(21);
    EXPECT_EQ(run(21), first);
}

TEST_F(Machinery, SpawnerWithoutDelayStartsAtOnce) {
    GameObject* go = scene().CreateGameObject("Spawner");
    auto* spawner = go->AddComponent<Spawner>();
    spawner->Delay = 0;
    spawner->MaxCount = 1;
    spawner->RandomInterval = {0.5f, 0.5f};
    spawner->Objects = {TemplateRef{"machinery/crate"}};
    // The one drop is due after a single gap of 0.5 s, which leaves 0.1 s of slack.
    Seconds(0.6);
    EXPECT_EQ(spawner->Dropped(), 1);
}

TEST_F(Machinery, SpawnerRefusesImpossibleSettings) {
    // The spawner needs no scene object here, as the check concerns its settings: a range whose
    // lower end, 3, exceeds its upper end, 1, and two drops with no objects to choose from.
    Spawner spawner;
    spawner.RandomInterval = {3, 1};
    spawner.MaxCount = 2;
    std::vector<std::string> problems;
    spawner.CheckAuthored(problems);
    // Fatal, because the lines below index both entries. The order of the messages is part of what
    // is tested.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("RandomInterval"), std::string::npos);
    EXPECT_NE(problems[1].find("Objects"), std::string::npos);
}
