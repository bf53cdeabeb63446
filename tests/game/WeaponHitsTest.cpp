// How a weapon turns a contact into damage: thresholds on the squared relative speed, armour,
// the player tag, critical hits, hard hits, sticking blades, bombs and the effects of one hit. Contacts are made by
// hand and fed to the weapon's hit processing on real fighters, weapons and pools.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Code/Weapon/HitEffects.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "tests/support/CombatWorld.h"

using namespace Engine;
using Code::BodyPart;
using Code::Stickman;
using Code::Weapon;

namespace {

class WeaponHits : public TestSupport::CombatWorld {
protected:
    // The base class sets up the world first; only then is the ground the fighters stand on added
    // to it.
    void SetUp() override {
        CombatWorld::SetUp();
        Ground(0, 0, 60);
    }
    // Records every damage report of a segment.
    void Watch(BodyPart* part) {
        // The subscription is kept in `subs` so that it outlives this call. Reports from all
        // watched segments land in one list, in the order they come.
        subs.Add(part->ObserveDamage().Subscribe([this](const float& d) { damages.push_back(d); }));
    }

    SubscriptionBag subs;
    std::vector<float> damages;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct ThresholdCase {
    const char* name;
    // Squared relative speed, the quantity the limits are set on. 15 is a speed of about 3.87.
    float sqrV;
    bool processed;
};

class HitThreshold : public WeaponHits, public ::testing::WithParamInterface<ThresholdCase> {};

// Limits use the squared speed but damage uses the plain speed: at sqrV 40 the speed is about
// 6.32, so the report is 6.32 times the weapon's Damage. The limit of 15 itself counts as a hit.
TEST_P(HitThreshold, IsOnTheSquaredRelativeSpeed) {
    const ThresholdCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("bokken");
    // Turns off the weapon's own critical chance. A loose weapon can also crit above 100, but the
    // fastest row here is 40, so the damage is exact.
    w->Crit = 0;
    Watch(bot->Torso2());
    const Vec2 v = SpeedWithSquare(c.sqrV);
    // A speed rebuilt from its square may round to either side of the limit. Checking the input
    // first makes a rounding slip fail here instead of looking like a wrong threshold.
    if (c.processed) {
        ASSERT_GE(v.SqrMagnitude(), 15.f);
    } else {
        ASSERT_LT(v.SqrMagnitude(), 15.f);
    }
    Hit(w, bot->Torso2()->Collider(), v, false);
    if (c.processed) {
        ASSERT_EQ(damages.size(), 1u);
        EXPECT_FLOAT_EQ(damages[0], w->Damage * v.Magnitude()) << "Damage per unit of speed";
        EXPECT_LT(bot->Health(), bot->InitHealth);
    } else {
        // Below the limit nothing is reported at all, rather than a small damage.
        EXPECT_TRUE(damages.empty());
        EXPECT_FLOAT_EQ(bot->Health(), bot->InitHealth);
    }
}

INSTANTIATE_TEST_SUITE_P(Boundary, HitThreshold,
                         ::testing::Values(ThresholdCase{"JustBelow", 14.99f, false},
                                           ThresholdCase{"Exactly15", 15.f, true}, ThresholdCase{"Above", 40.f, true},
                                           ThresholdCase{"Crawl", 1.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct ArmourCase {
    const char* name;
    const char* weapon;
    // Passed to Hit as its last argument: whether the blade is what touches.
    bool blade;
    float sqrV;
    bool damaged;
    const char* clip;  // "wood", "metal", "body" or "" for silence
};

class ArmourHit : public WeaponHits, public ::testing::WithParamInterface<ArmourCase> {};

// Exactly 50 goes through the armour as an ordinary hit, with damage and the body sound. Just
// above it the armour takes the hit, and the sound depends on the weapon: wood for the bokken,
// metal for a blade, nothing for the bat.
TEST_P(ArmourHit, RingsAboveFiftyAndFallsThroughAtOrBelow) {
    const ArmourCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    BodyPart* head = bot->Head();
    head->gameObject()->tag = "Armor";  // as a worn helmet makes it
    Weapon* w = SpawnWeapon(c.weapon);
    w->Crit = 0;
    Watch(head);
    const Vec2 v = SpeedWithSquare(c.sqrV);
    // The rows sit as close as 0.001 to the limit, so the rounded speed is checked to be on the
    // intended side.
    if (c.damaged) {
        ASSERT_LE(v.SqrMagnitude(), 50.f);
    } else {
        ASSERT_GT(v.SqrMagnitude(), 50.f);
    }
    const int sparks = Code::SparksPool::Instance()->Index();
    // Clears whatever is already playing, so the counts below belong to this hit alone.
    StopSounds();
    Hit(w, head->Collider(), v, c.blade);
    EXPECT_EQ(!damages.empty(), c.damaged);
    const std::string clip = c.clip;
    // All three clips are counted in each row, so an extra wrong sound fails as surely as a
    // missing one.
    EXPECT_EQ(CountPlaying(Sound().WoodClip()), clip == "wood" ? 1 : 0);
    EXPECT_EQ(CountPlaying(Sound().MetallHitClip()), clip == "metal" ? 1 : 0);
    EXPECT_EQ(CountPlaying(Sound().MarketHitClip()), clip == "body" ? 1 : 0);
    // Stronger than three zero counts: no other clip may play either.
    if (clip.empty()) {
        EXPECT_TRUE(Playing().empty());
    }
    if (!c.blade) {
        EXPECT_EQ(Code::SparksPool::Instance()->Index(), sparks) << "only blades strike sparks";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, ArmourHit,
    ::testing::Values(ArmourCase{"WoodAtFiftyHurts", "bokken", false, 50.f, true, "body"},
                      ArmourCase{"WoodJustAboveFiftyKnocks", "bokken", false, 50.001f, false, "wood"},
                      ArmourCase{"BluntJustAboveFiftyIsSilent", "bat", false, 50.001f, false, ""},
                      ArmourCase{"BladeJustAboveFiftyRings", "kunai", true, 50.001f, false, "metal"},
                      ArmourCase{"BladeHardRings", "kunai", true, 400.f, false, "metal"}),
    [](const auto& info) { return std::string(info.param.name); });

// A segment carries a single tag, so "Armor" replaces "Player" on the head and the rule that
// shields players no longer matches it.
TEST_F(WeaponHits, AnArmouredPlayerHeadIsNotProtectedByThePlayerTag) {
    Stickman* player = Spawn("fighters/player", 0, 0);
    Weapon* w = SpawnWeapon("bokken");
    w->Crit = 0;
    ASSERT_FALSE(w->CanHurtPlayer);
    player->Head()->gameObject()->tag = "Armor";
    Watch(player->Head());
    // 30 lies between the hit limit of 15 and the armour limit of 50, so the blow counts and the
    // armour does not stop it.
    Hit(w, player->Head()->Collider(), 30.f, false);
    EXPECT_EQ(damages.size(), 1u) << "a soft hit on an armoured head hurts, whoever holds the weapon";
}

// ---------------------------------------------------------------------------------------------

struct PlayerTagCase {
    const char* name;
    // When set, both fighters are players and `botHolds` is not read.
    bool twoPlayer;
    bool botHolds;
    bool dropped;
    // Expected both for the damage and for the weapon's CanHurtPlayer flag after the hit.
    bool hurts;
};

class PlayerTag : public WeaponHits, public ::testing::WithParamInterface<PlayerTagCase> {};

// What counts is who last held the weapon and in which kind of match. In a one-player match a
// player's weapon spares player segments and a bot's does not; in a two-player match it hurts
// them, even after it is dropped.
TEST_P(PlayerTag, DecidesWhetherAPlayerSegmentIsHurt) {
    const PlayerTagCase& c = GetParam();
    Stickman* target = nullptr;
    Stickman* holder = nullptr;
    if (c.twoPlayer) {
        // Two players: each Init'd for a two-player match.
        Engine::GameObject* a = Templates::Instantiate("fighters/player", {-1.5f, 0});
        Engine::GameObject* b = Templates::Instantiate("fighters/player", {1.5f, 0});
        holder = a->GetComponent<Stickman>();
        target = b->GetComponent<Stickman>();
        holder->Init(Input(), {}, true);
        target->Init(Input(), {}, true);
    } else {
        target = Spawn("fighters/player", -1.5f, 0);
        // If no bot holds the weapon, the player is struck by its own.
        holder = c.botHolds ? Spawn("fighters/bot", 1.5f, 0, true) : target;
    }
    Weapon* w = SpawnWeapon("bokken");
    w->Crit = 0;
    // The weapon is equipped even in the rows that drop it, because grabbing is what sets its
    // right to hurt a player.
    holder->EquipWeapon(w);
    ASSERT_TRUE(w->IsGrabbed());
    if (c.dropped) {
        holder->Ungrab();
        ASSERT_FALSE(w->IsGrabbed());
    }
    // Without this tag the rule would not apply and a row could pass for the wrong reason.
    ASSERT_TRUE(target->Torso1()->gameObject()->CompareTag("Player"));
    Watch(target->Torso1());
    // 100 is well over the hit limit of 15, so only the tag rule can hold the damage back.
    Hit(w, target->Torso1()->Collider(), 100.f, false);
    EXPECT_EQ(!damages.empty(), c.hurts);
    EXPECT_EQ(w->CanHurtPlayer, c.hurts);
}

INSTANTIATE_TEST_SUITE_P(Rules, PlayerTag,
                         ::testing::Values(PlayerTagCase{"OnePlayerHeldByPlayer", false, false, false, false},
                                           PlayerTagCase{"OnePlayerDroppedByPlayer", false, false, true, false},
                                           PlayerTagCase{"OnePlayerHeldByBot", false, true, false, true},
                                           PlayerTagCase{"TwoPlayersHeld", true, false, false, true},
                                           PlayerTagCase{"TwoPlayersDropped", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct CritCase {
    const char* weapon;
    float sqrV;
};

class CriticalHit : public WeaponHits, public ::testing::WithParamInterface<CritCase> {};

// A critical hit multiplies the plain damage by ten: at sqrV 300 the speed is about 17.32, so the
// report is 173.2 times Damage. The gore, the label and the camera shake come at any speed that
// counts as a hit.
TEST_P(CriticalHit, MultipliesByTenAndAlwaysGores) {
    const CritCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* holder = Spawn("fighters/bot", 6, 0);
    Weapon* w = SpawnWeapon(c.weapon);
    holder->EquipWeapon(w);  // held: only the Crit chance decides
    // A chance of 1 makes the critical hit certain, so one blow is enough.
    w->Crit = 1;
    Watch(bot->Torso2());
    auto& sprays = *Code::BloodSprayPool::Instance();
    auto& crits = *Code::CritPool::Instance();
    // The two pools are read differently: sprays by the index of the next one to hand out, labels
    // by a plain count.
    const int spraysBefore = sprays.Index(), critsBefore = crits.Count();
    StopSounds();
    const Vec2 v = SpeedWithSquare(c.sqrV);
    Hit(w, bot->Torso2()->Collider(), v, false);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0], 10 * w->Damage * v.Magnitude());
    EXPECT_EQ(HandedOut(sprays, spraysBefore), 1) << "gore sprays blood";
    EXPECT_EQ(CountPlaying(Sound().GoreClips()), 1) << "gore sound";
    EXPECT_EQ(crits.Count(), critsBefore + 1) << "crit label";
    // The shake is due to the crit. A plain hit needs more than 200 to jolt the camera, and the
    // slowest rows here are at 30.
    EXPECT_TRUE(Shake().IsShaking());

    // The same hit with no crit chance: the plain damage.
    damages.clear();
    w->Crit = 0;
    Hit(w, bot->Torso2()->Collider(), v, false);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0], w->Damage * v.Magnitude());
    // Still one more than at the start: the second blow added no label.
    EXPECT_EQ(crits.Count(), critsBefore + 1);
}

// The speeds lie on both sides of the 200 limit for hard hits. The bat at 600 would bonk on a
// plain hit but must gore on a critical one.
INSTANTIATE_TEST_SUITE_P(Weapons, CriticalHit,
                         ::testing::Values(CritCase{"bokken", 30}, CritCase{"mace", 30}, CritCase{"axe", 300},
                                           CritCase{"bat", 600}),
                         [](const auto& info) {
                             return std::string(info.param.weapon) + "_" + std::to_string(int(info.param.sqrV));
                         });

// A random rule tested by its frequency. Over 2000 hits at a chance of 0.1 the standard deviation
// is about 0.0067, so the tolerance of 0.02 is roughly three of them and accepts 160 to 240 crits.
TEST_F(WeaponHits, ALooseWeaponAboveOneHundredCritsAboutOneTimeInTen) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    // 2500 hits follow, so the fighter is made proof against damage first.
    bot->CantBeDamaged();
    Weapon* w = SpawnWeapon("bokken");
    w->Crit = 0;
    auto& crits = *Code::CritPool::Instance();
    const int n = 2000;
    for (int i = 0; i < n; ++i) Hit(w, bot->Torso2()->Collider(), 150.f, false);
    // Divides the pool's whole count, so no crit label may have been handed out before the loop.
    const double share = double(crits.Count()) / n;
    EXPECT_NEAR(share, 0.1, 0.02);
    // At or below 100 a loose weapon only crits by its own chance (0 here).
    const int before = crits.Count();
    // Exactly 100 is still outside the rule. Were the one-in-ten chance active here, 500 hits
    // without a crit would have odds of about 1 in 10^23.
    for (int i = 0; i < 500; ++i) Hit(w, bot->Torso2()->Collider(), 100.f, false);
    EXPECT_EQ(crits.Count(), before);
}

// ---------------------------------------------------------------------------------------------

struct StickCase {
    const char* name;
    float sqrV;
    bool sticks;
    // Expected strength of the weld: the squared speed, capped at 150. Not read when the blade
    // does not stick.
    float breakForce;
};

class LooseBlade : public WeaponHits, public ::testing::WithParamInterface<StickCase> {};

// Follows one weld through its life: it forms above 50, switches off collisions with the whole
// fighter, refuses a second weld, and on breaking turns the collisions back on.
TEST_P(LooseBlade, SticksAboveFiftyAndTheBrokenWeldRestoresCollisions) {
    const StickCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    BodyPart* torso = bot->Torso2();
    Weapon* kunai = SpawnWeapon("kunai", torso->Position() + Vec2{0.05f, 0});
    kunai->Crit = 0;
    ASSERT_TRUE(kunai->IsBlade);
    // Read before the hit, since sticking lowers the order by 50 and the change is checked against
    // this value.
    const int order = kunai->SpriteRenderers[0]->sortingOrder;
    Hit(kunai, torso->Collider(), c.sqrV, true);
    EXPECT_EQ(kunai->IsStuck(), c.sticks);
    std::vector<FixedJoint2D*> joints;
    kunai->gameObject()->GetComponentsInChildren(joints);
    // At the limit the blade must leave no trace: no joint and no ignored pair. The checks below
    // need a joint, so the case ends here.
    if (!c.sticks) {
        EXPECT_TRUE(joints.empty());
        EXPECT_FALSE(Physics2D::GetIgnoreCollision(kunai->MainCollider(), torso->Collider()));
        return;
    }
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_FLOAT_EQ(joints[0]->breakForce(), c.breakForce);
    // The weld holds to the body of the segment that was hit.
    EXPECT_EQ(joints[0]->connectedBody(), torso->Rigidbody.Get());
    EXPECT_EQ(kunai->SpriteRenderers[0]->sortingOrder, order - 50) << "drawn behind the body";
    // Each collider of the fighter is ignored, not just the torso's; otherwise a neighbouring
    // segment could push the blade out.
    for (Collider2D* part : bot->Colliders())
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(kunai->MainCollider(), part)) << "the fighter lets it sit inside";
    // A second hard contact while stuck adds no second weld.
    Hit(kunai, torso->Collider(), 400.f, true);
    // Emptied so that the count covers only the joints found by this second search.
    joints.clear();
    kunai->gameObject()->GetComponentsInChildren(joints);
    EXPECT_EQ(joints.size(), 1u);

    // Pull it out: the weld breaks and the fighter's body collides with the blade again.
    for (int i = 0; i < 20 && kunai->IsStuck(); ++i) {
        kunai->Rigidbody->AddForce({600, 300});
        Runtime::Instance().StepPhysics();
    }
    EXPECT_FALSE(kunai->IsStuck());
    // Each pair that was ignored must be restored, or the loose blade would go on passing through
    // parts of the fighter.
    for (Collider2D* part : bot->Colliders()) EXPECT_FALSE(Physics2D::GetIgnoreCollision(kunai->MainCollider(), part));
    EXPECT_EQ(kunai->SpriteRenderers[0]->sortingOrder, order - 50) << "the order stays lowered";
}

INSTANTIATE_TEST_SUITE_P(Boundary, LooseBlade,
                         ::testing::Values(StickCase{"AtFifty", 50.f, false, 0},
                                           StickCase{"JustAbove", 50.5f, true, 50.5f},
                                           StickCase{"Hard", 120.f, true, 120.f},
                                           StickCase{"CappedAt150", 400.f, true, 150.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// 400 is far above the sticking limit of 50, so being held is the one thing that prevents the
// weld.
TEST_F(WeaponHits, AHeldBladeNeverSticks) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* holder = Spawn("fighters/bot", 5, 0);
    Weapon* kunai = SpawnWeapon("kunai");
    holder->EquipWeapon(kunai);
    Hit(kunai, bot->Torso2()->Collider(), 400.f, true);
    EXPECT_FALSE(kunai->IsStuck());
}

// Two causes add up on one contact: the critical hit gores once, as it does for a held weapon, and
// sticking in gores again.
TEST_F(WeaponHits, ALooseBladeStuckOnACriticalHitGoresTwice) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* kunai = SpawnWeapon("kunai", bot->Torso2()->Position());
    kunai->Crit = 1;
    auto& sprays = *Code::BloodSprayPool::Instance();
    const int before = sprays.Index();
    StopSounds();
    // 200 passes the sticking limit, and the chance of 1 makes the crit certain.
    Hit(kunai, bot->Torso2()->Collider(), 200.f, true);
    EXPECT_TRUE(kunai->IsStuck());
    EXPECT_EQ(HandedOut(sprays, before), 2);
    EXPECT_EQ(CountPlaying(Sound().GoreClips()), 2);
}

// ---------------------------------------------------------------------------------------------

struct BombCase {
    const char* name;
    // Written over the weapon's own Damage, so the rows can set the product of damage and speed
    // freely.
    float damage;
    float sqrV;
    bool explodes;
};

class BombHit : public WeaponHits, public ::testing::WithParamInterface<BombCase> {};

// The limit is on Damage times speed, and the contact must first reach the general hit limit of
// 15.
TEST_P(BombHit, GoesOffOnlyAboveSevenDamage) {
    const BombCase& c = GetParam();
    Engine::GameObject* barrel = Templates::Instantiate("weapons/barrel", {8, 0.41f});
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->CompareTag("Bomb"));
    Weapon* w = SpawnWeapon("bokken");
    w->Damage = c.damage;
    auto& blasts = *Code::ExplosionPool::Instance();
    const int before = blasts.Index();
    Hit(w, barrel->GetComponent<Collider2D>(), c.sqrV, false);
    // Both halves are checked: the barrel is switched off, and exactly one blast is taken from the
    // pool.
    EXPECT_EQ(!barrel->ActiveSelf(), c.explodes);
    EXPECT_EQ(HandedOut(blasts, before), c.explodes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Boundary, BombHit,
                         ::testing::Values(BombCase{"ExactlySeven", 1, 49, false},
                                           BombCase{"JustAboveSeven", 1, 49.5f, true},
                                           BombCase{"Five", 0.5f, 100, false},
                                           BombCase{"TooSlowEvenIfStrong", 3, 14.99f, false},
                                           BombCase{"WeakSlowButOverSeven", 3, 15, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(WeaponHits, ADeadSegmentStillBleedsButPublishesNoImpact) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("bokken");
    w->Crit = 0;
    int impacts = 0;
    subs.Add(w->ImpactSubject.Subscribe([&](const Collision2D&) { ++impacts; }));
    Watch(bot->Torso2());
    auto& blood = *Code::BloodPool::Instance();
    Hit(w, bot->Torso2()->Collider(), 60.f, false);
    EXPECT_EQ(impacts, 1);
    // The same blow is struck before and after death, so being dead is the only difference between
    // the two.
    bot->Die();
    const int before = blood.Index();
    damages.clear();
    Hit(w, bot->Torso2()->Collider(), 60.f, false);
    EXPECT_EQ(damages.size(), 1u) << "the segment is still damaged";
    EXPECT_EQ(HandedOut(blood, before), 1) << "and still bleeds";
    // The total stays at 1 from the first blow.
    EXPECT_EQ(impacts, 1) << "but no impact is published";
}

TEST_F(WeaponHits, AKinematicWeaponHurtsNoOne) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Weapon* w = SpawnWeapon("axe", {5, 1.5f});
    w->Kinematic();  // as a stand holds it
    Watch(bot->Torso2());
    // Fast enough to hurt and even to stick if the weapon were not kinematic.
    Hit(w, bot->Torso2()->Collider(), 400.f, true);
    EXPECT_TRUE(damages.empty());
}

// The first argument of Grab is the arm and the second is whether the weapon may hurt players. A
// repeated grab or a release by another arm must leave the state alone, and the last release
// clears the flag.
TEST_F(WeaponHits, GrabAndUngrabKeepOneEntryPerArm) {
    Weapon* w = SpawnWeapon("bokken");
    w->Grab(7, true);
    // Same arm with the opposite flag: were it taken over, CanHurtPlayer would turn false.
    w->Grab(7, false);
    EXPECT_TRUE(w->IsGrabbedBy(7));
    EXPECT_TRUE(w->CanHurtPlayer) << "the second grab by the same arm changes nothing";
    w->Ungrab(8, false);
    EXPECT_TRUE(w->CanHurtPlayer) << "an arm that does not hold it changes nothing";
    EXPECT_TRUE(w->IsGrabbed());
    w->Ungrab(7, false);
    EXPECT_FALSE(w->IsGrabbed());
    EXPECT_FALSE(w->CanHurtPlayer);
}

// ---------------------------------------------------------------------------------------------
// Real contacts: a weapon whose head is a part of its own body reports each contact once.

namespace {
// Counts the contacts the engine reports to the dummy, a tally independent of the weapon's own hit
// processing.
struct ContactCounter : Engine::Component {
    int begun = 0;
    void OnCollisionEnter(const Collision2D&) override { ++begun; }
};
}  // namespace

class OneContactOneHit : public WeaponHits, public ::testing::WithParamInterface<const char*> {};

// Runs the physics instead of making the contact by hand. If a weapon handled one contact both for
// its head and for its whole body, the damage reports would outnumber the contacts.
TEST_P(OneContactOneHit, ThrownHeadFirstAtADummy) {
    // With no gravity the weapon flies level at height 1, straight at the middle of the dummy.
    Physics2D::SetGravity({0, 0});
    Engine::GameObject* dummy = scene().CreateGameObject("Dummy");
    dummy->transform.localPosition = {0, 1, 0};
    // A static body stays where it is when struck.
    dummy->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    dummy->AddComponent<BoxCollider2D>()->SetSize({0.3f, 1.2f});
    auto* part = dummy->AddComponent<BodyPart>();
    // The dummy is built by hand, so its segment has to be given its body here, after the body has
    // been added.
    part->Rigidbody = dummy->GetComponent<Rigidbody2D>();
    auto* counter = dummy->AddComponent<ContactCounter>();
    Weapon* w = SpawnWeapon(GetParam(), {-2.6f, 1});
    w->Crit = 0;
    // The dummy's near face is at x = -0.15, so from -2.6 the weapon has at most 2.45 units to
    // cover, about 0.175 seconds at this speed.
    w->Rigidbody->SetVelocity({14, 0});
    Watch(part);
    int firstStep = -1, contacts = 0;
    size_t hits = 0;
    for (int step = 0; step < 40; ++step) {
        const size_t before = damages.size();
        const int begunBefore = counter->begun;
        Runtime::Instance().StepPhysics();
        // Only the first step with damage is compared. Later steps may bring bounces and new
        // contacts, which would blur the count.
        if (firstStep < 0 && damages.size() > before) {
            firstStep = step;
            hits = damages.size() - before;
            contacts = counter->begun - begunBefore;
        }
    }
    // Guards against a throw that missed, where zero hits and zero contacts would agree.
    ASSERT_GE(firstStep, 0) << "it reached the dummy";
    EXPECT_GE(contacts, 1);
    EXPECT_EQ(hits, size_t(contacts)) << "one contact, one hit";
}

INSTANTIATE_TEST_SUITE_P(Weapons, OneContactOneHit, ::testing::Values("spear", "axe", "mace", "machete"));

// ---------------------------------------------------------------------------------------------

struct HardCase {
    const char* name;
    const char* weapon;
    float sqrV;
    bool hard;   // jolts the camera, no plain body-hit sound
    bool bonks;  // the bonk instead of gore or crunch
};

class HardHit : public WeaponHits, public ::testing::WithParamInterface<HardCase> {};

// Above 200 the camera shakes and the body sound gives way to a harder one. The bat bonks then,
// while the bokken does not.
TEST_P(HardHit, AboveTwoHundredJoltsAndSoundsHarder) {
    const HardCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* holder = Spawn("fighters/bot", 6, 0);
    Weapon* w = SpawnWeapon(c.weapon);
    holder->EquipWeapon(w);  // held: no crit of a loose weapon
    w->Crit = 0;
    StopSounds();
    Hit(w, bot->Torso2()->Collider(), c.sqrV, false);
    EXPECT_EQ(Shake().IsShaking(), c.hard);
    EXPECT_EQ(CountPlaying(Sound().MarketHitClip()), c.hard ? 0 : 1);
    EXPECT_EQ(CountPlaying(Sound().BonkClip()), c.bonks ? 1 : 0);
}

// Exactly 200 is still a plain hit for both weapons; 200.5 is the first hard one.
INSTANTIATE_TEST_SUITE_P(Boundary, HardHit,
                         ::testing::Values(HardCase{"StickAtTwoHundred", "bokken", 200.f, false, false},
                                           HardCase{"StickJustAbove", "bokken", 200.5f, true, false},
                                           HardCase{"BatAtTwoHundred", "bat", 200.f, false, false},
                                           HardCase{"BatJustAboveBonks", "bat", 200.5f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponHits, AWeaponsOwnParticlePlaysOnlyAboveFiveHundred) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    bot->CantBeDamaged();
    Stickman* holder = Spawn("fighters/bot", 6, 0);
    Weapon* w = SpawnWeapon("bokken");
    holder->EquipWeapon(w);
    w->Crit = 0;
    auto* particle = w->gameObject()->AddComponent<ParticleSystem>();
    // Stopped by hand, so that any playing seen below was started by a hit.
    particle->Stop(true);
    w->Particle = particle;
    // Exactly 500 must leave it still; the next hit at 500.5 must start it.
    Hit(w, bot->Torso2()->Collider(), 500.f, false);
    EXPECT_FALSE(particle->IsPlaying());
    Hit(w, bot->Torso2()->Collider(), 500.5f, false);
    EXPECT_TRUE(particle->IsPlaying());
}

TEST_F(WeaponHits, EachHitOnABodyIsTakenOnceAndShowsOneBurstAndOneCross) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* holder = Spawn("fighters/bot", 6, 0);
    Weapon* w = SpawnWeapon("bokken");
    holder->EquipWeapon(w);
    w->Crit = 0;
    BodyPart* torso = bot->Torso2();
    Watch(torso);
    auto& blood = *Code::BloodPool::Instance();
    auto& crosses = *Code::HitPool::Instance();
    // One speed on each side of the 200 limit, so that neither the plain nor the hard hit doubles
    // the damage or the effects.
    for (float sqrV : {30.f, 300.f}) {
        SCOPED_TRACE(sqrV);
        damages.clear();
        // Read anew on each pass, since the pass before has already lowered it.
        const float health = bot->Health();
        const int bloodBefore = blood.Index(), crossesBefore = crosses.Index();
        const Vec2 v = SpeedWithSquare(sqrV);
        Hit(w, torso->Collider(), v, false);
        ASSERT_EQ(damages.size(), 1u);
        // The segment reports the raw damage, but the fighter loses it scaled by that segment's
        // DamageFactor. Subtracting it twice would miss this value.
        EXPECT_FLOAT_EQ(bot->Health(), health - torso->DamageFactor * w->Damage * v.Magnitude())
            << "the fighter takes the hit once";
        EXPECT_EQ(HandedOut(blood, bloodBefore), 1);
        EXPECT_EQ(HandedOut(crosses, crossesBefore), 1);
    }
}

struct VolumeCase {
    float sqrV;
    float volume;
};

// The volume is the squared speed divided by 200 and capped at 1: 50 gives 0.25, 100 gives 0.5,
// and both 200 and 900 give 1.
TEST(HitEffectsVolume, GrowsWithTheHitUpToFullAtTwoHundred) {
    for (const VolumeCase& c :
         {VolumeCase{0, 0}, VolumeCase{50, 0.25f}, VolumeCase{100, 0.5f}, VolumeCase{200, 1}, VolumeCase{900, 1}}) {
        // The speed is a rounded root that gets squared again, so the result is compared with a
        // small tolerance.
        const Code::HitEffects effects({0, 0}, {std::sqrt(c.sqrV), 0});
        EXPECT_NEAR(effects.Volume(), c.volume, 1e-5f) << "sqrV " << c.sqrV;
    }
}
