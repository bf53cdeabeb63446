// The rules of the weapons that do more than hit: the katana's scabbard, the returning hammer,
// the lava staff's charge and burst, the force weapon's knock with its cooldown, the laser's
// damage per step, the butterfly knife locking, the coin case's purse, the firework launcher's
// recoil and rocket, and the grappling gun's hook and rope. Real templates in a small world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/Explosion.h"
#include "Code/Pooling/CoinPool.h"
#include "Code/Weapon/Batterfly.h"
#include "Code/Weapon/Case.h"
#include "Code/Weapon/FireworkLauncher.h"
#include "Code/Weapon/ForceWeapon.h"
#include "Code/Weapon/GrapplingGun.h"
#include "Code/Weapon/Katana.h"
#include "Code/Weapon/LaserDamage.h"
#include "Code/Weapon/LavaStaff.h"
#include "Code/Weapon/Mjolnir.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/support/CombatWorld.h"

using namespace Engine;
using Code::BodyPart;
using Code::Stickman;
using Code::Weapon;

namespace {

class SpecialWeapons : public TestSupport::CombatWorld {
protected:
    // The base SetUp has to come first, since Ground builds into the world it prepares.
    void SetUp() override {
        CombatWorld::SetUp();
        Ground(0, 0, 80);
    }
    // A weapon floating still, out of gravity's reach, so only the test moves it.
    template <class T>
    static std::vector<T*> Below(GameObject* go) {
        std::vector<T*> out;
        go->GetComponentsInChildren(out);
        return out;
    }
    // Gravity is turned off on each body found under the weapon, not just the main one, so that
    // jointed or attached pieces do not drag it down.
    static void Float(Weapon* w) {
        for (Rigidbody2D* b : Below<Rigidbody2D>(w->gameObject())) b->SetGravityScale(0);
    }
    // Only enabled explosions of exactly this size count. The float comparison can be exact
    // because the sizes asked for are the small whole numbers 1, 2 and 4.
    static int LiveExplosions(Scene& s, float size) {
        int n = 0;
        for (Code::Explosion* e : s.FindAll<Code::Explosion>()) n += e->enabled() && e->ExplosionSize() == size;
        return n;
    }
    // Dividing two times can land a hair below a whole number, such as 2.9999 for the third step.
    // Rounding gives 3 where a plain cast would give 2.
    static long long Steps() { return std::llround(Time::FixedTime() / Time::FixedDeltaTime()); }
};

}  // namespace

// --- katana -------------------------------------------------------------------------------------

TEST_F(SpecialWeapons, KatanaScabbardComesOffAfterItsPullOutDistance) {
    auto* katana = dynamic_cast<Code::Katana*>(SpawnWeapon("katana", {0, 5}));
    ASSERT_NE(katana, nullptr);
    Float(katana);
    Frame();
    Collider2D* scabbard = katana->ScabbardCollider.Get();
    ASSERT_NE(scabbard, nullptr);
    EXPECT_FALSE(scabbard->enabled()) << "sheathed, the scabbard has no collider of its own";

    // Enabling physics is what starts the pull-out. From here on, the scabbard's progress depends
    // on the blade's movement and not on time, as the still half of the test shows.
    katana->EnablePhysics(0);
    ASSERT_TRUE(katana->IsPullingOut());
    // Held still, the blade makes no progress.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(katana->ScabbardX(), 0);
    EXPECT_FALSE(katana->IsPulledOut());

    const float speed = 2;
    katana->Rigidbody->SetVelocity({speed, 0});
    const Vec2 start = katana->Position();
    float travelled = 0;
    // The velocity is set again after each frame so that nothing in the step can slow the blade.
    // The limit of 600 frames only stops the loop if the scabbard never comes off.
    for (int i = 0; i < 600 && !katana->IsPulledOut(); ++i) {
        Frame();
        katana->Rigidbody->SetVelocity({speed, 0});
        travelled = (katana->Position() - start).Magnitude();
    }
    ASSERT_TRUE(katana->IsPulledOut());
    // The scabbard moves ScabbardSpeedFactor of the blade's way: off after PullOutX / factor.
    const float expected = katana->ScabbardPullOutX / katana->ScabbardSpeedFactor;
    // The scabbard can come off only on a frame, so the distance may overshoot. Two frames at
    // speed 2 are about 0.067, which with the fixed 0.05 allows roughly 0.117.
    EXPECT_NEAR(travelled, expected, 2 * speed / 60.f + 0.05f);
    EXPECT_EQ(scabbard->transform().Parent(), nullptr) << "the scabbard falls away on its own";
    auto* body = scabbard->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The body is there only once the scabbard has left: it needs its own mass and an enabled
    // collider to fall as a separate object.
    EXPECT_FLOAT_EQ(body->mass(), 0.1f);
    EXPECT_TRUE(scabbard->enabled());
    // At the moment of release the two still overlap. Without the ignored pairs the solver would
    // throw blade and scabbard apart.
    for (Collider2D* c : katana->ColliderList()) EXPECT_TRUE(Physics2D::GetIgnoreCollision(c, scabbard));
}

// --- hammer -------------------------------------------------------------------------------------

TEST_F(SpecialWeapons, HammerFliesBackToThePlayerHoldingGrab) {
    Stickman* player = Spawn("fighters/player", 0, 0);
    ASSERT_NE(player, nullptr);
    auto* hammer = dynamic_cast<Code::Mjolnir*>(SpawnWeapon("mjolnir", {4, 0.3f}));
    ASSERT_NE(hammer, nullptr);
    EXPECT_TRUE(hammer->IsHammer()) << "bots never distance-grab it";
    // The hammer gets half a second to settle, so that the check without an owner compares against
    // a true resting place.
    Seconds(0.5);
    const Vec2 restingAt = hammer->Position();

    // Unbound, holding grab calls nothing back.
    Input()->PressGrab();
    Seconds(1);
    EXPECT_LT((hammer->Position() - restingAt).Magnitude(), 0.1f);
    // Grab has to be released before the hammer is bound. Otherwise it would already be held when
    // Init runs, and the check that it waits for grab would mean nothing.
    Input()->ReleaseGrab();

    // Init gives the hammer its owner. The same press that did nothing a moment ago now calls it
    // back at once, with no frame in between.
    hammer->Init(player);
    Seconds(0.5);
    EXPECT_FALSE(hammer->IsReturning()) << "only while grab is held";
    Input()->PressGrab();
    ASSERT_TRUE(hammer->IsReturning());
    const float before = (player->Arm1()->Position() - hammer->Position()).Magnitude();
    bool reached = false;
    for (int i = 0; i < 60 * 4 && !reached; ++i) {
        Frame();
        // The hand may catch the hammer on the way, after which the distance no longer matters, so
        // either outcome counts as arrival.
        reached = hammer->IsGrabbed() || (player->Arm1()->Position() - hammer->Position()).Magnitude() < 0.6f;
    }
    // This makes sure the flight was a real one. Had the hammer started next to the arm, the 0.6
    // limit would have been met without any return.
    EXPECT_GT(before, 3.f);
    EXPECT_TRUE(reached) << "the return flight reaches the owner's arm";
}

// --- lava staff ---------------------------------------------------------------------------------

TEST_F(SpecialWeapons, LavaStaffChargesInThreeStepsAndBurstsWithItsCharge) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("lava_staff", {10, 0.2f});
    ASSERT_NE(w, nullptr);
    // Crit is set to 0 so that critical blows stay out of the result.
    w->Crit = 0;
    auto* staff = w->GetComponent<Code::LavaStaff>();
    ASSERT_NE(staff, nullptr);
    Frame();
    EXPECT_EQ(staff->Charge(), 0);
    EXPECT_FALSE(staff->Dot1->ActiveSelf());

    // A hard hit in the first three seconds bursts nothing.
    Seconds(1);
    // The same blow of 300 that bursts a charged staff is used here at charge 0, so the missing
    // charge is the only reason for no explosion. All three possible sizes are counted.
    Hit(w, bot->Torso2()->Collider(), 300, false);
    EXPECT_EQ(LiveExplosions(scene(), 1) + LiveExplosions(scene(), 2) + LiveExplosions(scene(), 4), 0);

    // Charge goes 0, 1, 2, 4 at 3, 6 and 9 s, and each check comes 0.1 s after its step. The 15 s
    // row shows that it stops at 4. The early hit at 1 s must not have restarted the clock, or the
    // first step would come near 4 s and miss the 3.1 s check.
    struct Stage {
        double at;
        float charge;
        const char* dot;
    };
    for (const Stage& s : {Stage{3.1, 1, "Dot1"}, Stage{6.1, 2, "Dot2"}, Stage{9.1, 4, "Dot3"}, Stage{15, 4, "Dot3"}}) {
        while (Time::GameTime() < s.at) Frame();
        EXPECT_EQ(staff->Charge(), s.charge) << "at " << s.at << " s";
        EXPECT_TRUE(w->transform().Find(s.dot)->Owner()->ActiveSelf()) << s.dot;
    }
    EXPECT_TRUE(staff->ElectroParticle->gameObject()->ActiveSelf()) << "full charge crackles";

    // A soft hit keeps the charge; a hard one bursts a blast as wide as the charge and restarts it.
    Hit(w, bot->Torso2()->Collider(), 150, false);
    EXPECT_EQ(staff->Charge(), 4);
    Hit(w, bot->Torso2()->Collider(), 300, false);
    EXPECT_EQ(LiveExplosions(scene(), 4), 1) << "radius 4 at full charge, not 3";
    // The burst uses up the charge and clears the dots and the particle in the same call, so a
    // second hard hit right after it would find nothing to burst.
    EXPECT_EQ(staff->Charge(), 0);
    EXPECT_FALSE(staff->Dot1->ActiveSelf());
    EXPECT_FALSE(staff->ElectroParticle->gameObject()->ActiveSelf());
}

// --- force weapon -------------------------------------------------------------------------------

struct KnockCase {
    // push is the length of the blow, limited to 15. Diagonal (-6, 8) has length 10 and keeps it,
    // while Capped (30, 0) is cut from 30 to 15.
    const char* name;
    Vec2 relative;
    float push;  // expected impulse length / HitForce
};

class ForceKnock : public SpecialWeapons, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(ForceKnock, PushesTheStruckSegmentAlongTheBlowCappedAtFifteen) {
    const KnockCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("war_fan");
    ASSERT_NE(w, nullptr);
    w->Crit = 0;
    auto* force = w->GetComponent<Code::ForceWeapon>();
    ASSERT_NE(force, nullptr);
    Frame();
    BodyPart* part = bot->Torso2();
    // The velocity is read right before and right after the hit with no frame between, so gravity
    // and joints can't add to the change.
    const Vec2 before = part->Rigidbody->velocity();
    Hit(w, part->Collider(), c.relative, false);
    const Vec2 change = part->Rigidbody->velocity() - before;
    // A segment pushed takes half the impulse itself and passes it on whole to its neighbours.
    const Vec2 expected = c.relative.Normalized() * -(0.5f * c.push * force->HitForce / part->Rigidbody->mass());
    // For Diagonal the direction is (-0.6, 0.8). Turned round and multiplied by half of 10, it
    // gives (3, -4) times HitForce over the segment's mass. The minus sign is there because the
    // segment is pushed against the relative velocity handed to Hit.
    EXPECT_NEAR(change.x, expected.x, 1e-3f);
    EXPECT_NEAR(change.y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(force->Cooldown(), Code::ForceWeapon::kCooldown);
}

INSTANTIATE_TEST_SUITE_P(Blows, ForceKnock,
                         ::testing::Values(KnockCase{"Soft", {6, 0}, 6}, KnockCase{"Diagonal", {-6, 8}, 10},
                                           KnockCase{"Capped", {30, 0}, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialWeapons, ForceWeaponPushesAgainOnlyAfterItsCooldown) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("war_fan");
    w->Crit = 0;
    auto* force = w->GetComponent<Code::ForceWeapon>();
    Frame();
    BodyPart* part = bot->Torso2();
    // Each call strikes with a speed of 8, below the cap, and returns how much the segment's
    // velocity changed. A refused push gives practically 0.
    auto pushOf = [&] {
        const Vec2 before = part->Rigidbody->velocity();
        Hit(w, part->Collider(), Vec2{8, 0}, false);
        return (part->Rigidbody->velocity() - before).Magnitude();
    };
    // The first two blows fall within the same physics step, so only the cooldown, and not a
    // missed contact, can hold back the second.
    EXPECT_GT(pushOf(), 1.f);
    EXPECT_LT(pushOf(), 1e-4f) << "within 0.2 s of the last push";
    // Three physics steps (0.06 s) later the cooldown still runs.
    const long long from = Steps();
    while (Steps() < from + 3) Frame();
    EXPECT_GT(force->Cooldown(), 0);
    EXPECT_LT(pushOf(), 1e-4f);
    while (force->Cooldown() > 0) Frame();
    EXPECT_GT(pushOf(), 1.f);
}

// --- laser --------------------------------------------------------------------------------------

TEST_F(SpecialWeapons, LaserBurnsOneDamagePerStepInsideTheBeam) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    // The health is raised before the first frame so that dozens of burns can't kill the bot and
    // cut the count short.
    bot->InitHealth = 100000;
    Seconds(0.3);
    BodyPart* part = bot->Torso2();
    Weapon* w = SpawnWeapon("laser_sword", part->Position() - Vec2{0.5f, 0});
    ASSERT_NE(w, nullptr);
    w->Kinematic();  // the hilt stays where it is put; the beam still burns
    std::vector<float> damages;
    // The bag is declared after the list, so it is destroyed first. The subscription, which holds
    // the list by reference, is gone before the list is.
    SubscriptionBag subs;
    subs.Add(part->ObserveDamage().Subscribe([&](const float& d) { damages.push_back(d); }));
    // The step the segment enters the beam reports an entry; the burning counts the steps after it.
    Seconds(0.1);
    ASSERT_FALSE(damages.empty());
    damages.clear();
    const long long from = Steps();
    for (int i = 0; i < 30; ++i) {
        // The hilt follows the segment each frame. The bot can sway during the test, and a segment
        // leaving the beam would lose burns and break the count.
        w->Rigidbody->MovePosition(part->Position() - Vec2{0.5f, 0});
        Frame();
    }
    const long long steps = Steps() - from;
    ASSERT_GT(steps, 10);
    // Frames and physics steps differ in length, so the burns are compared with the steps that
    // really ran and not with the 30 frames.
    EXPECT_EQ(static_cast<long long>(damages.size()), steps) << "one burn per physics step";
    for (float d : damages) EXPECT_FLOAT_EQ(d, Code::LaserDamage::kDamagePerStep);
}

TEST_F(SpecialWeapons, LaserOfAWeaponSparesThePlayerAsItsBlowsWould) {
    Stickman* player = Spawn("fighters/player", 0, 0);
    Seconds(0.3);
    BodyPart* part = player->Torso2();
    Weapon* w = SpawnWeapon("laser_sword", part->Position() - Vec2{0.5f, 0});
    w->Kinematic();
    std::vector<float> damages;
    SubscriptionBag subs;
    subs.Add(part->ObserveDamage().Subscribe([&](const float& d) { damages.push_back(d); }));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(damages.empty());
    // The flag is changed while the beam already lies across the player. Burning must begin
    // without a new entry, so the flag has to be read during the contact and not only when it
    // starts.
    w->CanHurtPlayer = true;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(damages.empty());
}

TEST_F(SpecialWeapons, LaserNeverBurnsTheFighterHoldingIt) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    bot->CantBeDamaged();
    Weapon* w = SpawnWeapon("laser_sword", bot->Grabbing1()->Position());
    bot->EquipWeapon(w);
    // With this flag on, the rule that spares the player can't explain an empty list. What remains
    // is that the holder is left out.
    ASSERT_TRUE(w->CanHurtPlayer) << "a bot's weapon";
    std::vector<float> damages;
    SubscriptionBag subs;
    // Entries of BodyParts can be null, so each is tested before it is subscribed to. Watching all
    // the segments matters because the beam could cross any of them.
    for (const auto& part : bot->BodyParts)
        if (part) subs.Add(part->ObserveDamage().Subscribe([&](const float& d) { damages.push_back(d); }));
    Input()->SetRotation(true, false);
    Seconds(1.5);
    EXPECT_TRUE(damages.empty()) << damages.size() << " burns on the holder";
}

// --- butterfly knife ----------------------------------------------------------------------------

TEST_F(SpecialWeapons, ButterflyKnifeSpinsThenLocksIntoOnePiece) {
    // Both knives stay in the scene, the plain one at x = -5 and the mirrored one at 5, so the
    // first can't touch the second. The mirroring comes from the parent's scale.
    for (bool mirrored : {false, true}) {
        Engine::Transform* parent = nullptr;
        if (mirrored) {
            GameObject* holder = scene().CreateGameObject("Mirror");
            holder->transform.localScale = {-1, 1, 1};
            parent = &holder->transform;
        }
        GameObject* go = Templates::Instantiate("weapons/butterfly_knife", {mirrored ? 5.f : -5.f, 4}, 0, parent);
        ASSERT_NE(go, nullptr);
        auto* knife = go->GetComponent<Code::Batterfly>();
        // The torque is read before the first frame, because that frame is where the knife may
        // change its sign to match the mirroring.
        const float authored = knife->StartTorque;
        Frame();
        EXPECT_FLOAT_EQ(knife->StartTorque, mirrored ? -std::abs(authored) : std::abs(authored))
            << "a mirrored knife spins the other way";
        EXPECT_NE(knife->BladeRigidbody->angularVelocity(), 0);
        EXPECT_FALSE(knife->IsFixed());
        Seconds(0.6);
        EXPECT_TRUE(knife->IsFixed());
        // Locking removes the hinges and the bodies of the pieces. Leaving either in place would
        // let the blade go on swinging inside the handles.
        EXPECT_TRUE(Below<HingeJoint2D>(go).empty());
        EXPECT_EQ(Below<Rigidbody2D>(go).size(), 1u) << "one rigid knife";
        // The pieces lose their bodies but must keep their colliders, or the locked knife would
        // pass through what it strikes.
        for (const char* piece : {"Blade", "Handle1", "Handle2"})
            EXPECT_NE(go->transform.Find(piece)->Owner()->GetComponent<Collider2D>(), nullptr) << piece;
        EXPECT_NEAR(go->transform.Find("Blade")->localRotation, 0, 1e-3f);
        EXPECT_NEAR(go->transform.Find("Handle1")->localRotation, Code::Batterfly::kHandleRest, 1e-3f);
    }
}

// --- coin case ----------------------------------------------------------------------------------

TEST_F(SpecialWeapons, CoinCasePaysItsPurseOnce) {
    Weapon* w = SpawnWeapon("coin_case");
    ASSERT_NE(w, nullptr);
    auto* purse = w->GetComponent<Code::Case>();
    ASSERT_NE(purse, nullptr);
    Frame();
    auto* coins = Code::CoinPool::Instance();
    ASSERT_NE(coins, nullptr);
    GameObject* background = scene().CreateGameObject("Background");
    background->layer = 0;
    auto* bg = background->AddComponent<BoxCollider2D>();
    GameObject* wall = scene().CreateGameObject("Wall");
    wall->layer = 6;
    auto* wc = wall->AddComponent<BoxCollider2D>();
    // The collision handler is called directly with a made-up contact, so the speed is exact. The
    // case compares squared speeds: 50 is still too soft, 60 knocks out one coin, and 800 smashes
    // the case open.
    auto strike = [&](Collider2D* what, float sqrV) {
        purse->OnCollisionEnter(Contact(w->MainCollider(), what, SpeedWithSquare(sqrV), w->Position()));
    };
    // Coins are counted from this index on, so every total below covers the whole test and not
    // just the last blow.
    const int start = coins->Index();
    strike(bg, 5000);
    EXPECT_EQ(HandedOut(*coins, start), 0) << "layer 0 drops nothing however hard";
    strike(wc, 50);
    EXPECT_EQ(HandedOut(*coins, start), 0) << "50 is not above the knock threshold";
    strike(wc, 60);
    EXPECT_EQ(HandedOut(*coins, start), 1);
    EXPECT_EQ(CountPlaying(Sound().CoinsClip()), 0);
    strike(wc, 800);
    // The knock before has already paid one coin, so the smash adds only kSmashCoins - 1. The
    // total is the same as if the case had been smashed at once.
    EXPECT_EQ(HandedOut(*coins, start), Code::Case::kSmashCoins) << "a smash spills the rest of the purse";
    EXPECT_EQ(CountPlaying(Sound().CoinsClip()), 1);
    EXPECT_EQ(purse->CoinsLeft(), 0);
    strike(wc, 800);
    strike(wc, 60);
    EXPECT_EQ(HandedOut(*coins, start), Code::Case::kSmashCoins) << "an empty case pays nothing more";
    EXPECT_EQ(CountPlaying(Sound().CoinsClip()), 1);
}

// --- firework launcher --------------------------------------------------------------------------

TEST_F(SpecialWeapons, LauncherRecoilsHarderInAHandAndItsRocketBursts) {
    Weapon* w = SpawnWeapon("firework_launcher", {0, 6});
    ASSERT_NE(w, nullptr);
    Float(w);
    auto* launcher = w->GetComponent<Code::FireworkLauncher>();
    ASSERT_NE(launcher, nullptr);
    Frame();
    // Motion is zeroed before each shot, so speed times mass is exactly the impulse of that shot.
    // The minus sign makes it positive, because the rocket leaves towards +x and the launcher is
    // pushed the other way.
    auto recoil = [&] {
        w->Rigidbody->SetVelocity({0, 0});
        w->Rigidbody->SetAngularVelocity(0);
        launcher->Launch();
        return -w->Rigidbody->velocity().x * w->Rigidbody->mass();
    };
    EXPECT_NEAR(recoil(), launcher->LooseRecoil, 1e-3f);
    w->Grab(1, false);
    EXPECT_NEAR(recoil(), launcher->HeldRecoil, 1e-3f);
    EXPECT_GT(launcher->HeldRecoil, launcher->LooseRecoil) << "a hand braces it, so it kicks harder";
    w->Ungrab(1, false);
    EXPECT_EQ(launcher->Launched(), 2);
    Code::Firework* rocket = launcher->LastRocket();
    ASSERT_NE(rocket, nullptr);
    const Vec2 leftFrom = rocket->Rigidbody->position();
    // The fuse is bracketed, not measured: still whole after 1.0 s and burst by 1.6 s.
    Seconds(1.0);
    EXPECT_FALSE(rocket->HasBurst());
    EXPECT_GT(rocket->Rigidbody->position().x, leftFrom.x + 1) << "it flies out of the muzzle";
    Seconds(0.6);
    EXPECT_TRUE(rocket->HasBurst());
}

TEST_F(SpecialWeapons, LauncherWaitsForTheFight) {
    Weapon* w = SpawnWeapon("firework_launcher", {0, 1});
    auto* launcher = w->GetComponent<Code::FireworkLauncher>();
    // The test never calls Launch, so any rocket counted after these six seconds would have been
    // fired by the launcher itself.
    Seconds(6);
    EXPECT_EQ(launcher->Launched(), 0) << "no controller playing, no rockets";
}

// --- grappling gun ------------------------------------------------------------------------------

TEST_F(SpecialWeapons, GrapplingGunHooksOnlyWithinReach) {
    Weapon* w = SpawnWeapon("grappling_gun", {0, 3});
    ASSERT_NE(w, nullptr);
    Float(w);
    auto* gun = w->GetComponent<Code::GrapplingGun>();
    ASSERT_NE(gun, nullptr);
    Frame();
    EXPECT_FALSE(gun->IsHooked());
    EXPECT_FALSE(gun->Joint->enabled());
    GameObject* near = scene().CreateGameObject("Near");
    // The box is 1 high and centred at y = 8, so its underside is at 7.5. This is the height
    // expected of the grapple point below.
    near->transform.localPosition = {0, 8, 0};  // a ceiling 5 m up
    near->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    near->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    GameObject* far = scene().CreateGameObject("Far");
    far->transform.localPosition = {14, 3, 0};  // a wall 14 m to the right
    far->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    far->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    // A frame runs before the first shot so that the new colliders are in the physics world and
    // can be hit.
    Frame();

    const Vec2 from = gun->FirePosition();
    // The calls in this test use the three flags as pressed, held and released. A shot is (true,
    // true, false), and (false, false, true) lets go.
    gun->Aim(from + Vec2{10, 0}, true, true, false);
    EXPECT_FALSE(gun->IsHooked()) << "the wall is beyond MaxDistance";
    gun->Aim(from + Vec2{10, 0}, false, false, true);
    gun->Aim(from + Vec2{0, 3}, false, false, false);  // turn up first
    gun->Aim(from + Vec2{0, 3}, true, true, false);
    ASSERT_TRUE(gun->IsHooked());
    EXPECT_NEAR(gun->GrapplePoint().y, 7.5f, 0.05f) << "the underside of the ceiling";
    EXPECT_FALSE(gun->Joint->enabled()) << "a gun nobody holds pulls nothing";
    gun->Aim(from + Vec2{0, 3}, false, false, true);
    EXPECT_FALSE(gun->IsHooked());

    // Being held is the only thing that changes for the second half: the same shot at the same
    // ceiling now switches the joint on.
    w->Grab(1, false);
    const Vec2 hookedAt = gun->GrapplePoint();
    gun->Aim(from + Vec2{10, 0.2f}, true, true, false);
    EXPECT_FALSE(gun->IsHooked());
    EXPECT_EQ(gun->GrapplePoint().x, hookedAt.x) << "a miss leaves the grapple point unchanged";
    gun->Aim(from + Vec2{0, 3}, false, false, true);
    gun->Aim(from + Vec2{0, 3}, true, true, false);
    ASSERT_TRUE(gun->IsHooked());
    EXPECT_TRUE(gun->Joint->enabled()) << "held, the spring pulls towards the hook";
    const float startY = w->Position().y;
    // The held flag is passed on every frame without a new press. The hook has to last through the
    // whole pull and must not be fired again.
    for (int i = 0; i < 40; ++i) {
        Frame();
        gun->Aim(from + Vec2{0, 3}, false, true, false);
    }
    EXPECT_GT(w->Position().y, startY + 1) << "pulled up towards the ceiling";
}

TEST_F(SpecialWeapons, RopeWavesThenStraightensToTwoPoints) {
    Weapon* w = SpawnWeapon("grappling_gun", {0, 3});
    Float(w);
    auto* gun = w->GetComponent<Code::GrapplingGun>();
    w->Grab(1, false);  // in the player's hand, so the gun keeps its rope out
    Frame();
    Code::WavingRope* rope = gun->Rope.Get();
    ASSERT_NE(rope, nullptr);
    rope->SetEnabled(true);
    // Setting a target starts the waves at once, which is why the point count and the wave size
    // are checked before any frame has run.
    rope->SetTarget({4, 6});
    EXPECT_EQ(rope->Line()->PositionCount(), rope->Precision);
    // The wave size is checked as a range from half of WaveSize up to the whole, not as one exact
    // value.
    EXPECT_LE(rope->CurrentWaveSize(), rope->WaveSize);
    EXPECT_GE(rope->CurrentWaveSize(), rope->WaveSize / 2);
    Frame();
    Frame();
    EXPECT_FALSE(rope->IsStraight());
    EXPECT_EQ(rope->Line()->PositionCount(), rope->Precision);
    Seconds(rope->WavesTime + 0.1);
    EXPECT_TRUE(rope->IsStraight());
    // Straight and reduced to two points are separate stages. FastStraight and another second are
    // needed before the line drops from Precision points to its two ends.
    rope->FastStraight();
    Seconds(1);
    ASSERT_EQ(rope->Line()->PositionCount(), 2);
    // Point 0 is the end at the target, not the one at the gun. Code that reads the line has to
    // keep to this order.
    EXPECT_NEAR(rope->Line()->GetPosition(0).x, 4, 1e-4f);
    EXPECT_NEAR(rope->Line()->GetPosition(0).y, 6, 1e-4f);
    rope->SetTarget({-4, 6});
    EXPECT_EQ(rope->Line()->PositionCount(), rope->Precision) << "a new target waves again";
}
