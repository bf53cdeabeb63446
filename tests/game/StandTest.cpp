// Weapon stands and floors: weapons hang still on a stand until taken, a weapon in hand passes
// through what the stands and floors offer, and a hard blow on a floor raises dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Env/Floor.h"
#include "Code/Env/Stand.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/support/CombatWorld.h"

using namespace Engine;
using Code::Stand;
using Code::StandWeapons;
using Code::Stickman;
using Code::Weapon;

namespace {

// Sets up a combat world with one marked floor and checks how stands, floors and held weapons
// change each other's kinematic state and collisions. MakeStand spawns weapons of four kinds and
// hands them to a Stand, whose Type picks the kind that is hung; Fighter gives a Stickman the
// ignorables that its weapons should pass through. Tests act through the fighter's hands or a
// hand-made contact, then read the stand's lists, the physics ignore pairs or the dust pool. The
// parameterised suites build on the same fixture, so every case starts with a new floor.
class Stands : public TestSupport::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        floor = Ground(0, 0, 30);
        // No collider is assigned to the Floor component, and the test of the floor's own collider
        // depends on that.
        floorMark = floor->AddComponent<Code::Floor>();
    }
    // A stand of `type` holding two weapons of each kind (children of the rack).
    Stand* MakeStand(StandWeapons type, Vec2 at) {
        std::vector<Weapon*> all;
        // The x offset comes from `all.size()`, which keeps growing across the four calls, so no
        // two weapons share a spawn point. The first axe is the fifth weapon spawned, so it goes
        // to at.x + 0.5 * 4 = at.x + 2.
        auto two = [&](const char* name) {
            std::vector<Ref<Weapon>> out;
            for (int i = 0; i < 2; ++i) {
                Weapon* w = SpawnWeapon(name, at + Vec2{0.5f * float(all.size()), 1.2f}, 90);
                all.push_back(w);
                out.push_back(w);
            }
            return out;
        };
        auto bokkens = two("bokken"), spears = two("spear"), axes = two("axe"), kunais = two("kunai");
        scene().BeginBatch();  // the stand wakes with its arrays filled in, as from a template
        GameObject* rack = scene().CreateGameObject("Stand");
        rack->transform.localPosition = {at.x, at.y, 0};
        Stand* s = rack->AddComponent<Stand>();
        s->Type = type;
        s->Bokkens = bokkens;
        s->Spears = spears;
        s->Axes = axes;
        s->Kunais = kunais;
        scene().EndBatch();
        return s;
    }
    Stickman* Fighter(std::vector<Code::WeaponIgnorable*> ignorables) {
        GameObject* go = Templates::Instantiate("fighters/bot", {-4, 0});
        Stickman* s = go->GetComponent<Stickman>();
        s->Init(Input(), std::move(ignorables), false);
        return s;
    }

    GameObject* floor = nullptr;
    Code::Floor* floorMark = nullptr;
};

}  // namespace

// `held` is both the expected weapon Name and the suffix of the generated test name, so it may
// hold only characters that GoogleTest accepts there.
struct TypeCase {
    StandWeapons type;
    const char* held;
};

class StandType : public Stands, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(StandType, MakesOnlyItsOwnKindStill) {
    Stand* stand = MakeStand(GetParam().type, {3, 0});
    ASSERT_EQ(stand->Weapons().size(), 2u);
    for (auto& w : stand->Weapons()) {
        EXPECT_TRUE(w->IsKinematic());
        EXPECT_EQ(w->Name, std::string(GetParam().held));
    }
    int still = 0;
    // Counts over all eight weapons, each adding 0 or 1. The loop above has shown that the chosen
    // pair is kinematic, so a total of 2 leaves none for the other three kinds.
    for (auto* list : {&stand->Bokkens, &stand->Spears, &stand->Axes, &stand->Kunais})
        for (auto& w : *list) still += w->IsKinematic();
    EXPECT_EQ(still, 2) << "the other arrays are left alone";
    EXPECT_EQ(stand->KinematicWeapons().size(), 2u);
    // Takes the first weapon's collider count as the measure for both, which holds because the two
    // are spawned from the same template.
    EXPECT_EQ(stand->ColliderList().size(), 2 * stand->Weapons()[0]->ColliderList().size());
}

INSTANTIATE_TEST_SUITE_P(Types, StandType,
                         ::testing::Values(TypeCase{StandWeapons::Bokken, "Bokken"},
                                           TypeCase{StandWeapons::Spear, "Spear"}, TypeCase{StandWeapons::Axe, "Axe"},
                                           TypeCase{StandWeapons::Kunai, "Kunai"}),
                         [](const auto& info) { return std::string(info.param.held); });

TEST_F(Stands, AWeaponStaysStillOnTheStandUntilAHandTakesIt) {
    Stand* stand = MakeStand(StandWeapons::Axe, {3, 0});
    Weapon* axe = stand->Weapons()[0].Get();
    // Recorded before time passes, so any drift during the second that follows shows up as a
    // distance.
    const Vec2 hung = axe->Position();
    Seconds(1.0);
    EXPECT_LT(Vec2::Distance(axe->Position(), hung), 1e-4f) << "hangs still";
    Stickman* s = Fighter({stand, floorMark});
    s->Grabbing1()->EquipWeapon(axe);
    EXPECT_FALSE(axe->IsKinematic()) << "a hand makes it dynamic";
    // Taking a weapon shortens KinematicWeapons but not Weapons: the second axe is still fetched
    // at index 1 below.
    EXPECT_EQ(stand->KinematicWeapons().size(), 1u);
    // Taking the second empties the stand: it offers no colliders any more.
    s->Grabbing2()->EquipWeapon(stand->Weapons()[1].Get());
    EXPECT_TRUE(stand->KinematicWeapons().empty());
    EXPECT_TRUE(stand->ColliderList().empty());
}

TEST_F(Stands, AHeldWeaponPassesTheStandsWeaponsAndFloorsUntilLetGo) {
    Stand* stand = MakeStand(StandWeapons::Bokken, {3, 0});
    Stickman* s = Fighter({stand, floorMark});
    Weapon* w = SpawnWeapon("mace");
    Weapon* shield = SpawnWeapon("shield", {-20, 5});
    Collider2D* floorCollider = floor->GetComponent<Collider2D>();
    // Copied before anything is equipped, so the checks while holding and after letting go cover
    // the same colliders.
    const std::vector<Collider2D*> rack = stand->ColliderList();
    // With an empty rack the inner loops would pass without checking a single pair.
    ASSERT_FALSE(rack.empty());
    s->Grabbing1()->EquipWeapon(w);
    s->Grabbing2()->EquipWeapon(shield);
    // Ignoring is set per pair of colliders, so each collider of the mace is checked against the
    // floor and against each collider on the rack.
    for (Collider2D* mine : w->ColliderList()) {
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(mine, floorCollider));
        for (Collider2D* c : rack) EXPECT_TRUE(Physics2D::GetIgnoreCollision(mine, c));
    }
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(shield->MainCollider(), floorCollider))
        << "a shield keeps meeting scenery";
    // Letting go has to undo every pair checked above, or a dropped weapon would fall through the
    // floor.
    s->Ungrab();
    for (Collider2D* mine : w->ColliderList()) {
        EXPECT_FALSE(Physics2D::GetIgnoreCollision(mine, floorCollider));
        for (Collider2D* c : rack) EXPECT_FALSE(Physics2D::GetIgnoreCollision(mine, c));
    }
}

TEST_F(Stands, AFloorOffersItsOwnColliderWhenNoneIsAuthored) {
    ASSERT_EQ(floorMark->ColliderList().size(), 1u);
    EXPECT_EQ(floorMark->ColliderList()[0], floor->GetComponent<Collider2D>());
}

// `sqrV` is a squared speed: 200 is about 14.14 units per second. The limit is exclusive, so 200
// raises nothing and 201 does.
struct DustCase {
    const char* name;
    float sqrV;
    bool dust;
};

class FloorDust : public Stands, public ::testing::WithParamInterface<DustCase> {};

TEST_P(FloorDust, RisesOnlyAboveTwoHundred) {
    auto& dust = *Code::HitBlockParticlesPool::Instance();
    // The pool is reached through a shared instance, so the test counts what was handed out since
    // this index and not from zero.
    const int before = dust.Index();
    // The bat is at x = 0 while the contact is at x = 1.5, so the position check below can tell
    // dust at the contact from dust at the weapon.
    Weapon* w = SpawnWeapon("bat", {0, 0.2f});
    Collision2D c =
        Contact(floor->GetComponent<Collider2D>(), w->MainCollider(), SpeedWithSquare(GetParam().sqrV), {1.5f, 0});
    // Called directly with a built contact, which gives the exact speed at the limit without
    // running the simulation.
    floorMark->OnCollisionEnter(c);
    EXPECT_EQ(HandedOut(dust, before), GetParam().dust ? 1 : 0);
    if (GetParam().dust) {
        // After one hand-out, Index() points at the element just given.
        EXPECT_LT(Vec2::Distance(dust.Element(dust.Index())->transform().Position(), {1.5f, 0}), 1e-4f)
            << "at the contact";
    }
}

INSTANTIATE_TEST_SUITE_P(Boundary, FloorDust,
                         ::testing::Values(DustCase{"AtTwoHundred", 200, false}, DustCase{"Above", 201, true}),
                         [](const auto& info) { return std::string(info.param.name); });
