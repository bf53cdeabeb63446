// Bot behaviour on the real templates: noticing the player, boss bursts, turning to the
// player's side, balance in the air, walking hops and arming by fight mode. Most cases float
// with no gravity so the bot's centre stays where the test put it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Misc/BotFightMode.h"
#include "Code/Misc/Helmet.h"
#include "engine/flow/Scheduler.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/support/CombatWorld.h"

using namespace Engine;
using Code::BotFightMode;
using Code::FightMode;
using Code::Stickman;
using Code::Weapon;

namespace {

// Drives fighters built from the real templates through whole frames or bare physics steps and
// compares what they report with expected sides, timings and switches. The fixture turns gravity
// off, and a case that needs weight sets it again and lays a floor before it spawns a fighter. A
// target is either a static body on layer 3, placed from a callback given to Spawn so that it
// already stands there when Spawn returns, or a second fighter spawned first. The cases then let
// game time pass before they check, because engaging, resting and turning depend on it.
class Bots : public TestSupport::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        // Set after the base SetUp, so whatever gravity that leaves behind does not apply here.
        Physics2D::SetGravity({0, 0});
    }
    // A small static circle on the player's layer (3) whose nearest point lies `gap` to the
    // right of `centre`.
    GameObject* Probe(Vec2 centre, float gap, float radius = 0.01f) {
        GameObject* g = scene().CreateGameObject("Probe");
        g->layer = 3;
        // The circle's centre goes a further radius out so that its near edge, not its centre, is
        // at the gap. For a gap of 1.49 and radius 0.01 the centre is 1.50 away and the edge 1.49.
        g->transform.localPosition = {centre.x + gap + radius, centre.y, 0};
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        g->AddComponent<CircleCollider2D>()->SetRadius(radius);
        // The position was written to the transform, so physics has to take it over before a sight
        // query can find the circle there.
        Physics2D::SyncTransforms();
        return g;
    }
    // A tall wall on the player's layer whose face lies `gap` to the right of `centre`: a
    // floating fighter that drifts up or down still sees it.
    GameObject* Wall(Vec2 centre, float gap) {
        GameObject* g = scene().CreateGameObject("Wall");
        g->layer = 3;
        // 0.05 is half of the wall's 0.1 thickness, which puts the near face exactly at the gap.
        // The height of 40 reaches 20 up and 20 down from the centre.
        g->transform.localPosition = {centre.x + gap + 0.05f, centre.y, 0};
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        g->AddComponent<BoxCollider2D>()->SetSize({0.1f, 40});
        Physics2D::SyncTransforms();
        return g;
    }
    // Nothing of `a` touches anything of `b` (queries still see both).
    static void Apart(const std::vector<Collider2D*>& a, const std::vector<Collider2D*>& b) {
        // Collisions are ignored pair by pair, so both lists have to be walked in full. A collider
        // added to a fighter later is not covered.
        for (Collider2D* x : a)
            for (Collider2D* y : b) Physics2D::IgnoreCollision(x, y, true);
    }
    // Moves a whole fighter sideways at once (its root carries every segment with it).
    static void Shift(Stickman* s, float dx) {
        s->transform().SetPosition(s->transform().Position() + Vec2{dx, 0});
        Physics2D::SyncTransforms();
    }
    // Takes an absolute game time, not a duration, so callers add to the current time. It advances
    // in whole frames and can end up to a frame late; a time already past runs no frame. The 1e-9
    // keeps a rounding error just under the goal from costing one more frame.
    void RunUntil(double gameSeconds) {
        while (Time::GameTime() < gameSeconds - 1e-9) Frame();
    }
};

}  // namespace

struct SightCase {
    const char* name;
    // Distance from the bot's centre to the near edge of the probe, not to the probe's centre.
    float gap;
    bool engages;
};

class Sight : public Bots, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, ABotEngagesOnlyInsideItsFieldOfView) {
    const SightCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 3, false, [&](Stickman& s) {
        // The cases at 1.49 and 1.51 bracket this radius, so they prove something only while the
        // template keeps 1.5. The check sits in the callback because the centre is needed there
        // too, to place the probe.
        ASSERT_FLOAT_EQ(s.FieldOfView_Bot, 1.5f);
        Probe(s.PhysicsPosition(), c.gap);
    });
    // Read before a frame has run: the first look must happen during the spawn and not wait for a
    // later one. The same check after a frame shows that the answer holds.
    EXPECT_EQ(bot->IsFighting(), c.engages) << "checked at once";
    Frame();
    EXPECT_EQ(bot->IsFighting(), c.engages);
    for (int i = 0; i < 10; ++i) Runtime::Instance().StepPhysics();
    // The absolute value is taken because the sign tells the direction of the swing, which does
    // not matter here. A bot that is not engaged must stay at 5 or below.
    EXPECT_EQ(std::fabs(bot->ArmRotationAcceleration()) > 5, c.engages) << "an engaged bot swings every step";
}

INSTANTIATE_TEST_SUITE_P(Radius, Sight,
                         ::testing::Values(SightCase{"Inside149", 1.49f, true}, SightCase{"Outside151", 1.51f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bots, ABossAttacksForThreeSecondsThenRestsThreeAndAHalf) {
    Physics2D::SetGravity({0, -9.81f});
    Ground(0, 0, 20);
    GameObject* probe = nullptr;
    Stickman* boss = Spawn("fighters/boss", 0, 0, false, [&](Stickman& s) {
        // The wall stands 0.6 from the boss, so the boss sees it from the start.
        probe = Wall(s.PhysicsPosition(), 0.6f);
        Apart(s.Colliders(), {probe->GetComponent<Collider2D>()});  // swinging arms do not push off it
    });
    // The swing walks the boss about; the "player" keeps to its side.
    auto follow = [&] {
        // 0.65 is the 0.6 gap plus half the wall's thickness, so the face stays 0.6 from the boss
        // wherever it walks. Without this the boss could lose sight of the wall, and the recorded
        // changes would no longer be those of the attack rhythm alone.
        probe->transform.SetPosition(boss->PhysicsPosition() + Vec2{0.65f, 0});
        Physics2D::SyncTransforms();
    };
    ASSERT_TRUE(boss->IsBoss);
    // The clock starts right after the spawn, when the boss is already attacking; the assertion
    // below makes sure of that, since the times are measured from the start of the attack.
    const double t0 = Time::GameTime();
    std::vector<double> changes;
    bool last = boss->IsFighting();
    ASSERT_TRUE(last);
    // A value of -1 means not sampled yet. It also fails the checks at the end if no sample was
    // taken.
    float shineDuringAttack = -1, shineDuringRest = -1;
    // 7.2 s covers the stop at 3.0 and the restart at 6.5 but ends before the next stop, due at
    // about 9.5, so exactly two changes are expected.
    while (Time::GameTime() - t0 < 7.2) {
        Frame();
        follow();
        const double t = Time::GameTime() - t0;

        // Stores only the moments when the state flips. They are seen at the end of a frame, which
        // is why the expected times have a tolerance of 0.05 s.
        if (boss->IsFighting() != last) {
            last = boss->IsFighting();
            changes.push_back(t);
        }
        // Each sample is taken once, on the first frame past its time: 1.5 s is the middle of the
        // attack, and 4.5 s lies inside the rest between 3.0 and 6.5.
        if (shineDuringAttack < 0 && t > 1.5) shineDuringAttack = boss->BossEyeShine->transform.localScale.x;
        if (shineDuringRest < 0 && t > 4.5) shineDuringRest = boss->BossEyeShine->transform.localScale.x;
    }
    // Must stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(changes.size(), 2u) << "off once, on again";
    EXPECT_NEAR(changes[0], 3.0, 0.05) << "attacks for 3 s";
    EXPECT_NEAR(changes[1], 6.5, 0.05) << "rests 3 s, waits 0.5 s, looks again";
    EXPECT_NEAR(shineDuringAttack, 1, 1e-3) << "eye glint while attacking";
    EXPECT_NEAR(shineDuringRest, 0, 1e-3);
}

TEST_F(Bots, APlayerCrossingSidesIsNoticedWithinAboutASecond) {
    Physics2D::SetGravity({0, -9.81f});
    Ground(0, 0, 20);
    Stickman* player = Spawn("fighters/player", 1.0f, 0);
    // The two stand one unit apart and then swap sides, so contact is switched off; a shove would
    // move them for a reason other than the bot's own walking.
    Stickman* bot = Spawn("fighters/bot", 0, 0, false, [&](Stickman& s) { Apart(s.Colliders(), player->Colliders()); });
    ASSERT_TRUE(bot->IsFighting());
    // The player is on the right, so force and arm speed both start positive. The sign changes
    // checked later need this starting point.
    ASSERT_GT(bot->CurrentMoveForce(), 0);
    ASSERT_GT(bot->ArmRotationSpeed, 0);
    RunUntil(Time::GameTime() + 0.35);  // somewhere inside the side check's wait
    // Takes the player from about 1 on the right to about 1 on the left: still within the 1.5
    // field of view, so the bot has to turn and not lose its target.
    Shift(player, -2.0f);
    const double crossed = Time::GameTime();
    double noticed = -1;
    // Ends at the first frame with a negative force, or after 1.5 s with -1 kept. That leaves room
    // beyond the 1 s limit, so a late turn is told apart from no turn.
    while (Time::GameTime() - crossed < 1.5 && noticed < 0) {
        Frame();
        if (bot->CurrentMoveForce() < 0) noticed = Time::GameTime() - crossed;
    }
    ASSERT_GE(noticed, 0) << "the bot turned";
    EXPECT_LE(noticed, 1.0 + 0.05);
    EXPECT_FLOAT_EQ(bot->CurrentMoveForce(), -bot->MoveForce) << "the walking force reverses";
    EXPECT_LT(bot->ArmRotationSpeed, 0) << "the arms swing the other way";
    // The arm acceleration is worked out in physics steps, so a few have to pass before it can
    // show the new direction.
    for (int i = 0; i < 5; ++i) Runtime::Instance().StepPhysics();
    EXPECT_LT(bot->ArmRotationAcceleration(), 0);
    // Only force and swing reverse. Code that needs the side the bot attacks cannot take it from
    // Sign.
    EXPECT_EQ(bot->Sign(), 1.f) << "its facing itself stays";
}

TEST_F(Bots, RepeatedSightingsKeepOneSideCheckRunning) {
    Physics2D::SetGravity({0, -9.81f});
    Ground(0, 0, 20);
    Stickman* player = Spawn("fighters/player", 1.0f, 0);
    Stickman* bot = Spawn("fighters/bot", 0, 0, false, [&](Stickman& s) { Apart(s.Colliders(), player->Colliders()); });
    RunUntil(Time::GameTime() + 0.2);
    ASSERT_TRUE(bot->IsFighting());
    // The baseline is read after 0.2 s, when the routines started by the spawn and the first
    // sighting are already running.
    const size_t routines = Scheduler::Instance().RoutineCount();
    RunUntil(Time::GameTime() + 5);  // ten more sightings
    EXPECT_TRUE(bot->IsFighting());
    // Equality is the point: if each sighting started another side check, the count would grow by
    // one about every half second.
    EXPECT_EQ(Scheduler::Instance().RoutineCount(), routines)
        << "no routine piles up while the bot keeps seeing the player";
}

struct BalanceCase {
    const char* name;
    const char* fighter;
    bool onGround;
    // The expected answer of CanBalance after 1.2 s, not a setting given to the fighter.
    bool balances;
};

class AirBalance : public Bots, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(AirBalance, ABotInTheAirStopsBalancingButABossNever) {
    const BalanceCase& c = GetParam();
    if (c.onGround) {
        Physics2D::SetGravity({0, -9.81f});
        Ground(0, 0, 20);
    }
    // At height 4 with gravity still off the fighter hangs there, so its feet never find a floor;
    // the case on the ground starts on top of it.
    Stickman* s = Spawn(c.fighter, 0, c.onGround ? 0 : 4);
    // Losing the balance takes time in the air, so the answer is read only after a wait.
    RunUntil(Time::GameTime() + 1.2);
    EXPECT_EQ(s->CanBalance(), c.balances);
}

INSTANTIATE_TEST_SUITE_P(Cases, AirBalance,
                         ::testing::Values(BalanceCase{"BotInTheAir", "fighters/bot", false, false},
                                           BalanceCase{"BossInTheAir", "fighters/boss", false, true},
                                           BalanceCase{"BotOnTheGround", "fighters/bot", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroundProbeCase {
    const char* name;
    const char* fighter;
    bool mirrored;
    float scale;  // the template's own size
};

class GroundProbe : public Bots, public ::testing::WithParamInterface<GroundProbeCase> {};

TEST_P(GroundProbe, ReachesTheGroundUnderTheSolesAtTheFightersSize) {
    const GroundProbeCase& c = GetParam();
    Physics2D::SetGravity({0, -9.81f});
    Ground(0, 0, 20);
    Stickman* s = Spawn(c.fighter, 0, 0, c.mirrored);
    RunUntil(Time::GameTime() + 0.5);
    for (Code::BodyPart* leg : {s->LegBack2(), s->LegForward2()}) {
        // Measures from the leg to the end of its ground probe in world units. The distance on the
        // fighter is unscaled, so a boss at 1.3 must reach 1.3 times as far. A probe that ignored
        // the size would end too short for it.
        const float reach = Vec2::Distance(leg->GroundCheckPoint(), leg->Position());
        EXPECT_NEAR(reach, s->GroundCheckDistance * c.scale, 1e-4f) << leg->gameObject()->name;
    }
    // The right length alone does not show that the probe points down; finding the floor does,
    // also for the mirrored fighters.
    EXPECT_TRUE(s->CheckGround()) << "standing on the floor";
}

INSTANTIATE_TEST_SUITE_P(Fighters, GroundProbe,
                         ::testing::Values(GroundProbeCase{"Bot", "fighters/bot", false, 1},
                                           GroundProbeCase{"MirroredBot", "fighters/bot", true, 1},
                                           GroundProbeCase{"Boss", "fighters/boss", false, 1.3f},
                                           GroundProbeCase{"MirroredBoss", "fighters/boss", true, 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallenCase {
    const char* name;
    bool onGround;
    bool hops;
};

class Fallen : public Bots, public ::testing::WithParamInterface<FallenCase> {};

TEST_P(Fallen, AFallenBotHopsUpOnlyFromTheGround) {
    const FallenCase& c = GetParam();
    if (c.onGround) {
        Physics2D::SetGravity({0, -9.81f});
        Ground(0, 0, 20);
    }
    // Lying on its back, head to the left.
    GameObject* go = Templates::Instantiate("fighters/bot", {1.0f, c.onGround ? 0.25f : 4.f}, 90);
    ASSERT_NE(go, nullptr);
    Stickman* s = go->GetComponent<Stickman>();
    // The fighter is placed by hand because it needs the 90 degree turn, so the test also has to
    // initialise it and wake it up itself.
    s->Init(Input(), {}, false);
    s->WakeUp();
    bool hopped = false, fallen = false;
    const double t0 = Time::GameTime();
    while (Time::GameTime() - t0 < 2.0) {
        Frame();
        // Both flags latch, since a bot that has got up again is no longer fallen and the force
        // returns to full after the hop.
        fallen |= s->IsFallen();
        // Three quarters lies midway between the full force and the halved one, so rounding cannot
        // flip the result. The halving lasts 0.5 s, long enough for a check once a frame to meet
        // it.
        hopped |= s->CurrentMoveForce() < s->MoveForce * 0.75f;  // a ground jump halves it for 0.5 s
    }
    EXPECT_TRUE(fallen);
    EXPECT_EQ(hopped, c.hops);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fallen,
                         ::testing::Values(FallenCase{"InTheAir", false, false}, FallenCase{"OnTheGround", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bots, AWalkingBotHopsEveryInterval) {
    Stickman* walker = Spawn("fighters/walker", 0, 4);
    ASSERT_TRUE(walker->Move);
    ASSERT_FLOAT_EQ(walker->MoveJumpInterval, 0.3f);
    // Summed over the whole body because the forces between joined parts cancel out. A swinging
    // limb therefore hardly shows, while a hop, which pushes the body from outside, does.
    auto momentumY = [&] {
        float p = 0;
        for (auto& part : walker->BodyParts) p += part->Rigidbody->mass() * part->Rigidbody->velocity().y;
        return p;
    };
    // A hop gives each body part the jump force as an impulse, so the total jump in momentum is
    // that force times the number of parts.
    const float kick = walker->JumpForce * float(walker->BodyParts.size());
    std::vector<int> hopSteps;
    float last = momentumY();
    for (int step = 1; step <= 120; ++step) {
        Runtime::Instance().StepPhysics();
        const float now = momentumY();
        // Half a kick is enough to count as a hop. The comparison is with the previous step, so
        // upward speed that merely lasts is not counted again.
        if (now - last > kick * 0.5f) hopSteps.push_back(step);
        last = now;
    }
    // Also keeps the mean below from dividing by zero, as it divides by the number of hops less
    // one.
    ASSERT_GE(hopSteps.size(), 6u);
    const float dt = Time::FixedDeltaTime();
    for (size_t i = 1; i < hopSteps.size(); ++i) {
        const float interval = (hopSteps[i] - hopSteps[i - 1]) * dt;
        // A hop can start only on a physics step, so one interval may be off by a step.
        EXPECT_NEAR(interval, 0.3f, dt + 1e-4f) << "hop " << i;
    }
    const float mean = (hopSteps.back() - hopSteps.front()) * dt / float(hopSteps.size() - 1);
    // Over several hops the rounding to whole steps evens out, so the mean is held to a tighter
    // limit than a single interval. A timer that lost a little at each hop would fail here.
    EXPECT_NEAR(mean, 0.3f, 0.015f);
}

// ---------------------------------------------------------------------------------------------

namespace {

// A helmet object made in code: a body with an armour collider, placed on the bot's head.
Code::Helmet* MakeHelmet(Scene& scene, Vec2 at) {
    GameObject* g = scene.CreateGameObject("Helmet");
    g->transform.localPosition = {at.x, at.y, 0};
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetMass(0.3f);
    auto* armour = g->AddComponent<CircleCollider2D>();
    armour->SetRadius(0.22f);
    auto* h = g->AddComponent<Code::Helmet>();
    // The helmet is built without a template, so its references to the body and the armour are
    // filled in here.
    h->Rigidbody = rb;
    h->ArmorCollider = armour;
    return h;
}

// A seed whose first uniform draw is below one half exactly when `below` is.
uint64_t SeedDrawing(bool below) {
    for (uint64_t s = 1;; ++s) {
        // Each try reseeds the shared generator and uses up its first draw. The caller has to seed
        // again with the returned number to get that draw back.
        Random::Seed(s);
        if ((Random::Value() < 0.5f) == below) return s;
    }
}

}  // namespace

struct HatCase {
    const char* name;
    bool helmet;
    bool drawBelowHalf;
    bool hatShown;
};

class NoneMode : public Bots, public ::testing::WithParamInterface<HatCase> {};

TEST_P(NoneMode, ArmsNothingButSettlesTheHatOrTheHelmet) {
    const HatCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 3);
    GameObject* hat = scene().CreateGameObject("Hat", &bot->Head()->transform());
    // Hidden beforehand, so a visible hat afterwards can only come from Init.
    hat->SetActive(false);
    auto* mode = bot->gameObject()->AddComponent<BotFightMode>();
    mode->Mode = FightMode::None;
    mode->Hat = hat;
    if (c.helmet) mode->HelmetComponent = MakeHelmet(scene(), bot->Head()->Position());
    const Vec3 headScale = bot->Head()->transform().localScale;
    // Done last before Init, so the first draw made there is the one searched for. An additional
    // random draw placed in between would break the cases.
    Random::Seed(SeedDrawing(c.drawBelowHalf));
    mode->Init(bot);
    EXPECT_FALSE(bot->Grabbing1()->IsGrabbed());
    EXPECT_FALSE(bot->Grabbing2()->IsGrabbed());
    // The helmet case also has a lucky draw and still expects no hat, so a helmet rules the hat
    // out whatever is drawn.
    EXPECT_EQ(hat->ActiveSelf(), c.hatShown);
    const Vec3 s = bot->Head()->transform().localScale;
    if (c.helmet) {
        // The helmet sets a fixed head scale, including 0 for z, and does not multiply the old
        // one.
        EXPECT_FLOAT_EQ(s.x, 1.05f);
        EXPECT_FLOAT_EQ(s.y, 1.02f);
        EXPECT_FLOAT_EQ(s.z, 0);
    } else {
        EXPECT_EQ(s, headScale) << "no helmet: the head keeps its size";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoneMode,
                         ::testing::Values(HatCase{"HelmetSizesTheHead", true, true, false},
                                           HatCase{"LuckyDrawShowsTheHat", false, true, true},
                                           HatCase{"UnluckyDrawKeepsItOff", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArmCase {
    FightMode mode;
    const char* weapon;
    bool pair;
    // Whether the second arm must end up in the same pose as the first, with both hands on one
    // weapon.
    bool aligned;
};

class FightModes : public Bots, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(FightModes, PutTheAuthoredWeaponsIntoTheHands) {
    const ArmCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 3, false, [&](Stickman& s) {
        auto* mode = s.gameObject()->AddComponent<BotFightMode>();
        mode->Mode = c.mode;
        auto make = [&](const char* name) {
            Weapon* w = SpawnWeapon(name, s.Grabbing1()->Position(), -45);
            w->transform().SetParent(&s.transform(), true);
            // The weapon starts switched off, so the later check that it is active proves that
            // arming switched it on.
            w->gameObject()->SetActive(false);  // placed inactive inside the bot
            return w;
        };
        if (c.pair) {
            // Kunai and Dual take their weapons from a list, the other modes from a single field.
            // Two separate weapons are made, as the test later tells them apart by address.
            std::vector<Ref<Weapon>>& list = c.mode == FightMode::Kunai ? mode->Kunai : mode->Dual;
            list = {make(c.weapon), make(c.weapon)};
        } else {
            Weapon* w = make(c.weapon);
            switch (c.mode) {
                case FightMode::Spear: mode->Spear = w; break;
                case FightMode::Bat: mode->Bat = w; break;
                case FightMode::Staff: mode->Staff = w; break;
                case FightMode::Machete: mode->Machete = w; break;
                case FightMode::Mace: mode->Mace = w; break;
                case FightMode::Nunchaku: mode->Nunchaku = w; break;
                default: break;
            }
        }
    });
    Weapon* a = bot->Grabbing1()->HeldWeapon();
    Weapon* b = bot->Grabbing2()->HeldWeapon();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(b->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(a->Name, b->Name);
    // A single weapon is held by both hands, so the two pointers are equal; a pair gives each hand
    // its own object of the same name.
    EXPECT_EQ(a != b, c.pair);
    if (c.pair) {
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(a->MainCollider(), b->MainCollider()))
            << "the pair ignore each other";
    }
    if (c.aligned) {
        // The second arm must have the rotation and position of the first when the spawn returns,
        // without a step in between.
        EXPECT_NEAR(bot->Shoulder2()->Rigidbody->rotation(), bot->Shoulder1()->Rigidbody->rotation(), 1e-3);
        EXPECT_LT(Vec2::Distance(bot->Arm2()->Rigidbody->position(), bot->Arm1()->Rigidbody->position()), 1e-4f);
    }
    EXPECT_FLOAT_EQ(bot->AccelerationMax(), 50) << "armed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FightModes,
    ::testing::Values(ArmCase{FightMode::Spear, "spear", false, false}, ArmCase{FightMode::Kunai, "kunai", true, false},
                      ArmCase{FightMode::Bat, "bat", false, true}, ArmCase{FightMode::Staff, "staff", false, false},
                      ArmCase{FightMode::Machete, "machete", false, true},
                      ArmCase{FightMode::Mace, "mace", false, true},
                      ArmCase{FightMode::Nunchaku, "nunchaku", false, true},
                      ArmCase{FightMode::Dual, "axe", true, false}),
    [](const auto& info) { return std::string(info.param.weapon) + std::to_string(int(info.param.mode)); });
