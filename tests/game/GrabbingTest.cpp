// The hands: grabbing by touch, the pause after letting go of scenery, grip limits, shields,
// the arm factor of a held weapon, distance grabs by facing and equipping from templates. Real
// fighter and weapon templates, floating with no gravity so nothing drifts while a test looks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Code/Env/Floor.h"
#include "Code/Input/InputDummy.h"
#include "Code/Weapon/Fist.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/support/CombatWorld.h"

using namespace Engine;
using Code::Grabbing;
using Code::Stickman;
using Code::Weapon;

namespace {

// Places real fighters, weapons and static blocks exactly under a hand, so that a test decides
// what the hand can touch. Grabs are then made either through the input and a physics step, or by
// calling the hand or fighter directly, and are read back from the held weapon, the grip joint and
// the ignored collision pairs. Transforms moved by hand must be synced to the physics before the
// next grab, which is why the helpers end with a sync.
class Hands : public TestSupport::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    // A static block centred on `at` (scenery with a rigid body of its own).
    GameObject* Block(Vec2 at, Vec2 size, bool floor) {
        GameObject* g = scene().CreateGameObject(floor ? "Bar" : "Post");
        g->transform.localPosition = {at.x, at.y, 0};
        // Static, so a grip can join to a body that does not move. The loose box of HeldTurn later
        // switches this body to dynamic.
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        if (floor) g->AddComponent<Code::Floor>();
        Physics2D::SyncTransforms();
        return g;
    }
    // Moves a weapon so that the middle of its main collider lies on `at`.
    static void PutUnder(Weapon* w, Vec2 at) {
        const Vec2 off = w->MainCollider()->offset();
        // The offset is subtracted unrotated, so the result holds only together with the zero
        // rotation set next. With an offset of (0.5, 0) and a target of (2, 1) the weapon goes to
        // (1.5, 1).
        w->transform().SetPosition(at - off);
        w->transform().SetRotation(0);
        Physics2D::SyncTransforms();
    }
    // A fighter whose second arm is turned well away from the first, so the two grip points
    // touch different things.
    Stickman* SpreadFighter(const std::string& name, float x) {
        return Spawn(name, x, 0, false, [](Stickman& s) {
            // The turn is added to the template's own angle, so the pose stays relative to how the
            // fighter was authored.
            s.Shoulder2()->transform().localRotation += 80;
            Physics2D::SyncTransforms();
        });
    }
};

}  // namespace

TEST_F(Hands, BothHandsGrabDifferentThingsInTheSamePhysicsStep) {
    Stickman* s = SpreadFighter("fighters/player", 0);
    Grabbing* a = s->Grabbing1();
    Grabbing* b = s->Grabbing2();
    // The bar reaches at most about 0.21 from its centre, so with the hands more than 0.5 apart it
    // does not cover the first hand's grip point.
    ASSERT_GT(Vec2::Distance(a->Position(), b->Position()), 0.5f);
    Weapon* w = SpawnWeapon("bokken");
    PutUnder(w, a->Position());
    GameObject* bar = Block(b->Position(), {0.3f, 0.3f}, true);
    Input()->PressGrab();
    // A single step must serve both hands; a grab that stopped after the first success would leave
    // the second one empty.
    Runtime::Instance().StepPhysics();
    ASSERT_TRUE(a->IsGrabbed());
    ASSERT_TRUE(b->IsGrabbed());
    EXPECT_EQ(a->HeldWeapon(), w);
    // Scenery is held through a joint alone, so the hand counts as grabbed while its weapon stays
    // null.
    EXPECT_EQ(b->HeldWeapon(), nullptr);
    ASSERT_NE(b->GripJoint(), nullptr);
    EXPECT_EQ(b->GripJoint()->connectedBody(), bar->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(s->IsGrabFloor()) << "a hand on a floor";
    EXPECT_TRUE(w->IsGrabbedBy(a->ID()));
}

struct RegrabCase {
    const char* name;
    // True puts a weapon under the hand, false a static block that is no floor.
    bool weapon;
};

class Regrab : public Hands, public ::testing::WithParamInterface<RegrabCase> {};

TEST_P(Regrab, PausesForATenthOfASecondOnlyAfterScenery) {
    Stickman* s = Spawn("fighters/bot", 0, 0);
    Grabbing* hand = s->Grabbing1();
    if (GetParam().weapon) PutUnder(SpawnWeapon("bokken"), hand->Position());
    else Block(hand->Position(), {0.5f, 0.5f}, false);
    // Calls the hand directly instead of pressing the input, so the moments of grabbing and
    // letting go are exact.
    ASSERT_TRUE(hand->TryGrab());
    hand->TryUngrab();
    if (GetParam().weapon) {
        EXPECT_TRUE(hand->CanGrabNow());
        EXPECT_TRUE(hand->TryGrab()) << "letting go of a weapon has no pause";
        return;
    }
    EXPECT_FALSE(hand->CanGrabNow());
    EXPECT_FALSE(hand->TryGrab()) << "at once";
    // The waits are measured on the game clock from the release. Each loop can overshoot by up to
    // a frame, so 0.08 and 0.12 leave room on either side of the limit of 0.1.
    const double released = Time::GameTime();
    while (Time::GameTime() - released < 0.08) Frame();
    // This refused attempt must not start the pause anew, or the grab expected just after 0.12
    // would fail too.
    EXPECT_FALSE(hand->TryGrab()) << "within the tenth of a second";
    while (Time::GameTime() - released < 0.12) Frame();
    EXPECT_TRUE(hand->CanGrabNow());
    EXPECT_TRUE(hand->TryGrab()) << "after it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Regrab, ::testing::Values(RegrabCase{"Scenery", false}, RegrabCase{"Weapon", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hands, AShieldIsHeldRigidlyAndIgnoredOnlyByTheLimbs) {
    Stickman* s = Spawn("fighters/bot", 0, 0);
    Weapon* shield = SpawnWeapon("shield");
    // Spawned far off, so that it touches neither the fighter nor the shield before it is
    // equipped.
    Weapon* sword = SpawnWeapon("bokken", {-20, 5});
    s->Grabbing1()->EquipWeapon(shield);
    s->Grabbing2()->EquipWeapon(sword);
    HingeJoint2D* grip = s->Grabbing1()->GripJoint();
    ASSERT_NE(grip, nullptr);
    // Limits of 0 and 0 leave the hinge no angle to turn through, which is what makes the hold
    // rigid. The sword on the other hand keeps a quarter turn.
    EXPECT_TRUE(grip->useLimits());
    EXPECT_FLOAT_EQ(grip->lowerAngle(), 0);
    EXPECT_FLOAT_EQ(grip->upperAngle(), 0);
    EXPECT_FLOAT_EQ(s->Grabbing2()->GripJoint()->lowerAngle(), -90) << "an equipped weapon gets the front limits";
    EXPECT_FLOAT_EQ(s->Grabbing2()->GripJoint()->upperAngle(), 0);

    Collider2D* sc = shield->MainCollider();
    Collider2D* wc = sword->MainCollider();
    // The limbs would otherwise push against the shield they carry. Head and torso keep colliding
    // with it, while the sword ignores them as well.
    for (Code::BodyPart* p : s->Limbs())
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(sc, p->Collider())) << p->gameObject()->name;
    for (Code::BodyPart* p : {s->Head(), s->Torso1(), s->Torso2(), s->Torso3(), s->Torso4()}) {
        EXPECT_FALSE(Physics2D::GetIgnoreCollision(sc, p->Collider()))
            << "the shield still meets " << p->gameObject()->name;
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(wc, p->Collider())) << "a sword passes " << p->gameObject()->name;
    }
}

struct MassCase {
    const char* weapon;
    float mass;  // 0: as authored
    // Used only when a mass is set, and equal to the square root of twice that mass: 2 gives 2, 8
    // gives 4, and 0.25 gives about 0.71.
    float factor;
};

class ArmFactor : public Hands, public ::testing::WithParamInterface<MassCase> {};

TEST_P(ArmFactor, FollowsTheWeaponsMassAndCapsTheAcceleration) {
    const MassCase& c = GetParam();
    Stickman* s = Spawn("fighters/bot", 0, 0);
    Weapon* w = SpawnWeapon(c.weapon);
    if (c.mass > 0) w->Rigidbody->SetMass(c.mass);
    // Empty-handed baseline, which the fighter must return to after letting go.
    EXPECT_FLOAT_EQ(s->ArmRotationFactor(), 0);
    EXPECT_FLOAT_EQ(s->AccelerationMax(), 135);
    s->Grabbing1()->EquipWeapon(w);
    // As authored: the factor follows whatever mass the template gives.
    const float expected = c.mass > 0 ? c.factor : std::sqrt(2 * w->Rigidbody->mass());
    EXPECT_NEAR(s->ArmRotationFactor(), expected, 1e-5);
    // The cap does not depend on the weapon: a kunai of mass 0.25 and a staff of mass 8 both bring
    // it from 135 down to 50.
    EXPECT_FLOAT_EQ(s->AccelerationMax(), 50);
    s->Ungrab();
    EXPECT_FLOAT_EQ(s->ArmRotationFactor(), 0);
    EXPECT_FLOAT_EQ(s->AccelerationMax(), 135);
}

INSTANTIATE_TEST_SUITE_P(Weapons, ArmFactor,
                         ::testing::Values(MassCase{"mace", 0, 0}, MassCase{"bokken", 2, 2.f}, MassCase{"kunai", 0, 0},
                                           MassCase{"kunai", 0.25f, std::sqrt(0.5f)}, MassCase{"staff", 8, 4.f}),
                         [](const auto& info) {
                             // The kunai occurs twice and test names within a suite must be
                             // unique, so the suffix tells the set mass from the authored one.
                             return std::string(info.param.weapon) + (info.param.mass > 0 ? "_set" : "_authored");
                         });

TEST_F(Hands, TheFirstHandOnATwoHandedWeaponIsTheOnlyOneRecorded) {
    Stickman* s = Spawn("fighters/bot", 0, 0);
    Weapon* w = SpawnWeapon("staff");
    // A two-handed weapon takes both hands in one call, but the weapon itself remembers just the
    // first hand's ID.
    s->EquipWeapon(w);
    ASSERT_TRUE(s->Grabbing1()->IsGrabbed());
    ASSERT_TRUE(s->Grabbing2()->IsGrabbed());
    EXPECT_TRUE(w->IsGrabbedBy(s->Grabbing1()->ID()));
    EXPECT_FALSE(w->IsGrabbedBy(s->Grabbing2()->ID()));
    s->Grabbing1()->TryUngrab();
    // The weapon's own flag therefore cannot tell whether some hand still holds it; for that the
    // hands have to be asked.
    EXPECT_FALSE(w->IsGrabbed()) << "loose while the second hand still holds it";
    EXPECT_TRUE(s->Grabbing2()->IsGrabbed());
}

struct FacingCase {
    const char* name;
    bool mirrored;
    // Mirroring a fighter negates and swaps the limits, so 0 to 90 becomes -90 to 0 and the weapon
    // still swings through the same arc in front of it.
    float lower, upper;
};

class DistanceGrab : public Hands, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(DistanceGrab, TakesItsLimitsFromTheFacing) {
    const FacingCase& c = GetParam();
    Stickman* s = Spawn("fighters/player", 0, 0, c.mirrored);
    // Guards the setup: the expected limits below make sense only if the fighter really faces the
    // way the case says.
    ASSERT_EQ(s->Sign(), c.mirrored ? -1.f : 1.f);
    // Well away from the hand, so the small distance checked afterwards can only come from the
    // grab moving the weapon.
    Weapon* w = SpawnWeapon("bokken", {4, 3});
    s->TryDistanceGrab(w);
    Grabbing* hand = s->Grabbing1();
    ASSERT_TRUE(hand->IsGrabbed()) << "the first free hand";
    EXPECT_EQ(hand->HeldWeapon(), w);
    EXPECT_FLOAT_EQ(hand->GripJoint()->lowerAngle(), c.lower);
    EXPECT_FLOAT_EQ(hand->GripJoint()->upperAngle(), c.upper);
    EXPECT_LT(Vec2::Distance(w->transform().Position(), hand->Position()), 1e-3f) << "the weapon jumped into the hand";
    EXPECT_EQ(w->transform().localScale.x < 0, c.mirrored) << "mirrored to the fighter's side";
    // The second free hand is used next.
    Weapon* w2 = SpawnWeapon("kunai", {-4, 3});
    s->TryDistanceGrab(w2);
    EXPECT_EQ(s->Grabbing2()->HeldWeapon(), w2);
    Weapon* w3 = SpawnWeapon("kunai", {-6, 3});
    // With both hands full the call must leave the weapon alone, neither swapping it in nor
    // recording a grab.
    s->TryDistanceGrab(w3);
    EXPECT_FALSE(w3->IsGrabbed()) << "no hand is free";
}

INSTANTIATE_TEST_SUITE_P(Facing, DistanceGrab,
                         ::testing::Values(FacingCase{"Right", false, 0, 90}, FacingCase{"Left", true, -90, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hands, ACompositeWeaponIsPulledTowardsTheHandNotTeleported) {
    Stickman* s = Spawn("fighters/player", 0, 0);
    Weapon* nunchaku = SpawnWeapon("nunchaku", {3, 1});
    ASSERT_TRUE(nunchaku->IsComposit);
    Input()->SetWeaponCanBeGrabbed(nunchaku);
    const Vec2 start = nunchaku->Position();
    for (int i = 0; i < 5; ++i) {
        // Repeated before every step, since for a composite weapon a call only pulls. The weapon
        // starts at x = 3 and the hand is near 0, so both its change in x and its velocity must be
        // negative.
        s->TryDistanceGrab(nunchaku);
        Runtime::Instance().StepPhysics();
    }
    EXPECT_FALSE(s->Grabbing1()->IsGrabbed());
    EXPECT_LT(nunchaku->Position().x, start.x - 0.01f) << "pulled towards the hand";
    EXPECT_LT(nunchaku->Rigidbody->velocity().x, 0);
}

TEST_F(Hands, EquippingThreeTemplatesIntoTwoHandsEquipsTwo) {
    Stickman* s = Spawn("fighters/bot", 0, 0);
    // Counted after the fighter is spawned, because the fists on its segments are weapons too and
    // would otherwise be taken for equipped ones.
    const size_t before = scene().FindAll<Weapon>().size();
    s->EquipWeapons({TemplateRef{"weapons/kunai"}, TemplateRef{"weapons/kunai"}, TemplateRef{"weapons/axe"}});
    const auto after = scene().FindAll<Weapon>();
    size_t kunais = 0, axes = 0;
    for (Weapon* w : after) {
        // Each comparison adds 0 or 1.
        kunais += w->Name == "Kunai";
        axes += w->Name == "Axe";
    }
    // The whole scene is counted, so this also proves that the third template was never created,
    // not just that it ended up in no hand.
    EXPECT_EQ(after.size() - before, 2u);
    EXPECT_EQ(kunais, 2u);
    EXPECT_EQ(axes, 0u);
    ASSERT_NE(s->Grabbing1()->HeldWeapon(), nullptr);
    ASSERT_NE(s->Grabbing2()->HeldWeapon(), nullptr);
    EXPECT_NE(s->Grabbing1()->HeldWeapon(), s->Grabbing2()->HeldWeapon());
}

struct DropCase {
    const char* name;
    bool dies;
};

class Drop : public Hands, public ::testing::WithParamInterface<DropCase> {};

// Letting go schedules the return of collisions for later, and death in the meantime cancels it:
// the dropped weapon then goes on passing through the body.
TEST_P(Drop, RestoresCollisionsAfterATenthUnlessTheFighterDiesFirst) {
    Stickman* s = Spawn("fighters/bot", 0, 0);
    Weapon* w = SpawnWeapon("bokken");
    s->EquipWeapon(w);
    Collider2D* wc = w->MainCollider();
    // Confirms that the pair is ignored while held; without this the check right after the release
    // would prove nothing.
    ASSERT_TRUE(Physics2D::GetIgnoreCollision(wc, s->Torso2()->Collider()));
    s->Ungrab();
    if (GetParam().dies) s->Die();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(wc, s->Torso2()->Collider())) << "not at once";
    const double released = Time::GameTime();
    while (Time::GameTime() - released < 0.3) Frame();
    // The wait is three times the delay, so the restore is due by now. The pair must collide again
    // if the fighter lives and stay ignored if it died.
    EXPECT_EQ(Physics2D::GetIgnoreCollision(wc, s->Torso2()->Collider()), GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drop, ::testing::Values(DropCase{"Lives", false}, DropCase{"DiesAtOnce", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FistCase {
    const char* name;
    const char* grabber;  // the fighter whose first hand grabs
    const char* owner;    // the fighter whose fist-carrying segment it touches
    // Pointers to member functions let one test body run on a forearm or a foot, of the player or
    // of a bot.
    Code::BodyPart* (Stickman::*segment)() const;
    Code::BodyPart* (Stickman::*parent)() const;  // the segment it hangs on, turned away from the body
    float turn;                                   // degrees
};

class GrabOnAFist : public Hands, public ::testing::WithParamInterface<FistCase> {};

TEST_P(GrabOnAFist, HoldsTheSegmentAndLeavesTheFistAsItWas) {
    const FistCase& c = GetParam();
    Stickman* grabber = Spawn(c.grabber, 0, 0);
    // The owner's limb is turned out, so that its free end touches nothing else of the owner.
    Stickman* owner = Spawn(c.owner, 10, 0, false, [&c](Stickman& s) {
        (s.*c.parent)()->transform().localRotation += c.turn;
        Physics2D::SyncTransforms();
    });
    Code::BodyPart* part = (owner->*c.segment)();
    auto* fist = part->GetComponent<Weapon>();
    ASSERT_NE(fist, nullptr) << "the segment carries its fighter's fist";
    ASSERT_FALSE(fist->IsGrabbable());
    // Read before the grab, because the cases cover fists of both the player and bots; the last
    // check compares with the fist's own earlier value, not with a fixed one.
    const bool hurtsPlayer = fist->CanHurtPlayer;
    // Move the owner so that the grabbing hand's grip point lies near the segment's free end.
    Grabbing* hand = grabber->Grabbing1();
    // Continues the line from the parent through the segment by 0.7 of their distance. With the
    // parent at (0, 0) and the segment at (1, 0) the point is (1.7, 0).
    const Vec2 freeEnd = part->Position() + (part->Position() - (owner->*c.parent)()->Position()) * 0.7f;
    // Shifts the whole owner by the gap between hand and free end, which keeps its pose. If the
    // hand is at (1, 2) and the free end at (11, 1), the owner moves by (-10, 1).
    owner->transform().SetPosition(owner->transform().Position() + hand->Position() - freeEnd);
    Physics2D::SyncTransforms();

    ASSERT_TRUE(hand->TryGrab());
    EXPECT_EQ(hand->HeldWeapon(), nullptr) << "a fist is never picked up";
    EXPECT_FALSE(fist->IsGrabbed());
    ASSERT_NE(hand->GripJoint(), nullptr);
    // Distinguishes a real hold on the body from a hand that merely reports itself as grabbed.
    EXPECT_EQ(hand->GripJoint()->connectedBody(), part->Rigidbody.Get()) << "the hand holds the segment itself";
    hand->TryUngrab();
    EXPECT_EQ(fist->CanHurtPlayer, hurtsPlayer) << "released, the fist hurts whom it hurt before";
}

INSTANTIATE_TEST_SUITE_P(Segments, GrabOnAFist,
                         ::testing::Values(FistCase{"PlayerOnABotsFirstForearm", "fighters/player", "fighters/bot",
                                                    &Stickman::Arm1, &Stickman::Shoulder1, 90},
                                           FistCase{"PlayerOnABotsSecondForearm", "fighters/player", "fighters/bot",
                                                    &Stickman::Arm2, &Stickman::Shoulder2, -90},
                                           FistCase{"PlayerOnABotsFoot", "fighters/player", "fighters/bot",
                                                    &Stickman::LegBack2, &Stickman::LegBack1, -60},
                                           FistCase{"BotOnThePlayersForearm", "fighters/bot", "fighters/player",
                                                    &Stickman::Arm1, &Stickman::Shoulder1, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fist (or foot) is part of its fighter: a hand on the other fighter's forearm holds that
// segment, and while the grip joins the two, every segment of both turns about its centre of
// mass (a blocked turn about a joint would push the tangled pair along).
TEST_F(Hands, AHandOnAnotherFightersForearmHoldsTheSegmentNotItsFist) {
    Stickman* s = Spawn("fighters/player", 0, 0);
    Stickman* other = Spawn("fighters/bot", 3, 0, true);
    Code::BodyPart* forearm = other->Arm1();
    Grabbing* hand = s->Grabbing1();
    // The collider's middle in world space, since its offset is local to a segment that may be
    // turned and mirrored.
    const Vec2 centre = forearm->transform().TransformPoint(forearm->Collider()->offset());
    // Moves this one body and leaves the rest of the fighter in place, so the grab is taken in the
    // very next step, before the displaced limb can settle elsewhere.
    forearm->Rigidbody->SetPosition(forearm->Rigidbody->position() + (hand->Position() - centre));
    Physics2D::SyncTransforms();
    Input()->PressGrab();
    Runtime::Instance().StepPhysics();
    ASSERT_TRUE(hand->IsGrabbed());
    ASSERT_NE(hand->GripJoint(), nullptr);
    EXPECT_EQ(hand->GripJoint()->connectedBody(), forearm->Rigidbody.Get());
    EXPECT_EQ(hand->HeldWeapon(), nullptr);
    auto* fist = forearm->GetComponent<Code::Fist>();
    ASSERT_NE(fist, nullptr);
    EXPECT_FALSE(fist->IsGrabbed()) << "a fist is never picked up";
    // The change of turning is checked one step after the grab, whereas the return after letting
    // go is checked with no step in between.
    Runtime::Instance().StepPhysics();
    // Covers segments away from the grip as well, such as the second arm and the torso, on both
    // the holding and the held fighter.
    for (Stickman* fighter : {s, other})
        for (Code::BodyPart* part : {fighter->Shoulder1(), fighter->Arm1(), fighter->Arm2(), fighter->Torso1()})
            EXPECT_FALSE(part->Rigidbody->TurnsAboutOrigin()) << part->gameObject()->name;
    Input()->ReleaseGrab();
    for (Stickman* fighter : {s, other})
        for (Code::BodyPart* part : {fighter->Shoulder1(), fighter->Arm1(), fighter->Arm2(), fighter->Torso1()})
            EXPECT_TRUE(part->Rigidbody->TurnsAboutOrigin()) << part->gameObject()->name << " after letting go";
}

struct HeldTurnCase {
    const char* held;
    bool turnsAboutJoint;
};

class HeldTurn : public Hands, public ::testing::WithParamInterface<HeldTurnCase> {};

// Only a hold fixed to something besides the hand gives up the turn about the joint: a weapon
// swung alone keeps its swing, and a static floor takes the push itself.
TEST_P(HeldTurn, WhatTheHandHoldsDecidesHowTheArmTurns) {
    // The weapon and floor cases show that holding something is not enough to change the turn; the
    // loose box, a dynamic body that is no weapon, is the one that does.
    const HeldTurnCase c = GetParam();
    Stickman* s = Spawn("fighters/player", 0, 0);
    Grabbing* hand = s->Grabbing1();
    const std::string held = c.held;
    if (held == "weapon") {
        PutUnder(SpawnWeapon("bokken"), hand->Position());
    } else {
        GameObject* box = Block(hand->Position(), {0.3f, 0.3f}, held == "floor");
        // The block is created static and released only here. Without gravity it stays under the
        // hand until the grab.
        if (held == "loose box") box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    }
    Input()->PressGrab();
    Runtime::Instance().StepPhysics();
    Runtime::Instance().StepPhysics();
    ASSERT_TRUE(hand->IsGrabbed()) << held;
    EXPECT_EQ(s->Arm1()->Rigidbody->TurnsAboutOrigin(), c.turnsAboutJoint) << held;
    EXPECT_EQ(s->Shoulder1()->Rigidbody->TurnsAboutOrigin(), c.turnsAboutJoint) << held;
    Input()->ReleaseGrab();
    // For the loose box this is a real change back. For the weapon and the floor it shows that
    // letting go does not disturb a turn that was kept.
    EXPECT_TRUE(s->Shoulder1()->Rigidbody->TurnsAboutOrigin()) << held << " after letting go";
}

// No name generator is given: "loose box" contains a space, which a test name may not, so the
// checks print the held thing instead.
INSTANTIATE_TEST_SUITE_P(Holds, HeldTurn,
                         ::testing::Values(HeldTurnCase{"weapon", true}, HeldTurnCase{"floor", true},
                                           HeldTurnCase{"loose box", false}));
