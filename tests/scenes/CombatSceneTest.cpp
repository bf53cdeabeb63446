// The combat hall run headless: what it holds once set up, and a duel between the scripted
// player and an armed bot until one of them dies, with every hit traced to a weapon contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Env/Floor.h"
#include "Code/Env/Stand.h"
#include "Code/Grabbing.h"
#include "Code/Misc/BotFightMode.h"
#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Fist.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneDriver.h"

using namespace Engine;
using Code::BotFightMode;
using Code::FightMode;
using Code::Stickman;
using Code::Weapon;

namespace {

// Runs the "combat" scene through the base class's frame stepping and input. The fixture fixes the
// random seed and finds fighters by object name. In the duel, a component put on each weapon body
// writes contacts into one list while damage subscriptions on the body parts write hits into
// another. Both lists belong to the test body and store the touched object with the fixed time, so
// a hit can be looked up among the contacts by plain equality.
class CombatHall : public TestSupport::SceneDriver {
protected:
    void SetUp() override {
        SceneDriver::SetUp();
        // Seeded after the base set-up and before a test loads the scene, so the draws made while
        // loading and fighting start from the same state in each run.
        Random::Seed(2024);
    }
    // Null covers two cases, no object of that name and an object without a Stickman, so callers
    // assert before using the result.
    Stickman* Fighter(const std::string& name) {
        GameObject* go = scene().FindObject(name);
        return go ? go->GetComponent<Stickman>() : nullptr;
    }
};

// Hears every contact of the colliders on its object (a weapon's body), as the weapon does.
struct ContactLog : Engine::Component {
    // Not owned, and null until the test fills it in after adding the component. The list must
    // outlive any further physics stepping.
    std::vector<std::pair<GameObject*, double>>* out = nullptr;
    // Only the start of a contact is logged: a blade resting on a body for ten steps gives one
    // entry, stamped with the first step.
    void OnCollisionEnter(const Collision2D& c) override {
        if (out && c.gameObject()) out->push_back({c.gameObject(), Time::FixedTime()});
    }
};

}  // namespace

TEST_F(CombatHall, TheDocumentIsSound) {
    // Each problem becomes its own failure, so one run reports them all.
    const auto problems = Templates::Check(Paths::AssetDir() / "scenes" / "combat.json", true);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(CombatHall, HoldsStandsFloorsEffectsAndOneArmedBotPerMode) {
    Load("combat");
    // Before the fight starts the bots' weapons wait, inactive, in their hands.
    std::vector<BotFightMode*> modes = scene().FindAll<BotFightMode>();
    ASSERT_EQ(modes.size(), 9u);
    for (BotFightMode* m : modes) {
        for (auto* w :
             {m->Spear.Get(), m->Bat.Get(), m->Staff.Get(), m->Machete.Get(), m->Mace.Get(), m->Nunchaku.Get()}) {
            // A bot fills only the slots its mode uses, so null is normal here; the Kunai and Dual
            // lists below are read without a check and must hold no empty entries.
            if (w) {
                EXPECT_FALSE(w->gameObject()->ActiveInHierarchy());
            }
        }
        for (auto& w : m->Kunai) EXPECT_FALSE(w->gameObject()->ActiveInHierarchy());
        for (auto& w : m->Dual) EXPECT_FALSE(w->gameObject()->ActiveInHierarchy());
    }
    // The hands are inspected only after this frame; up to here the same weapons were required to
    // be inactive.
    Frame();

    // Every fight mode is present once, and its bot holds what the mode says.
    const std::map<FightMode, std::pair<std::string, bool>> expected = {{FightMode::Spear, {"Spear", false}},
                                                                        {FightMode::Kunai, {"Kunai", true}},
                                                                        {FightMode::Bat, {"Bat", false}},
                                                                        {FightMode::Staff, {"Staff", false}},
                                                                        {FightMode::Machete, {"Machete", false}},
                                                                        {FightMode::Mace, {"Mace", false}},
                                                                        {FightMode::Nunchaku, {"Nunchaku", false}},
                                                                        {FightMode::Dual, {"Axe", true}},
                                                                        {FightMode::None, {"", false}}};
    std::set<FightMode> seen;
    for (BotFightMode* m : modes) {
        Stickman* bot = m->GetComponent<Stickman>();
        ASSERT_NE(bot, nullptr);
        // With nine bots and nine modes in the table, no repeats means that no mode is missing
        // either.
        ASSERT_TRUE(seen.insert(m->Mode).second) << "one bot per mode";
        const auto& [name, pair] = expected.at(m->Mode);
        Weapon* a = bot->Grabbing1()->HeldWeapon();
        Weapon* b = bot->Grabbing2()->HeldWeapon();
        SCOPED_TRACE(bot->gameObject()->name);
        // Mode None has an empty name: both hands must be empty, and the checks on held weapons
        // are skipped.
        if (name.empty()) {
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Name, name);
        EXPECT_EQ(b->Name, name);
        // The flag tells two weapons of one name from a single weapon held in both hands: Dual
        // needs two different axes, while Spear needs both hands to report the same object.
        EXPECT_EQ(a != b, pair);
        EXPECT_TRUE(a->CanHurtPlayer) << "a bot's weapon hurts the player";
    }
    EXPECT_EQ(seen.size(), expected.size());

    // Stands of every kind, their weapons hanging still; floors that held weapons pass.
    auto stands = scene().FindAll<Code::Stand>();
    std::set<Code::StandWeapons> kinds;
    for (Code::Stand* s : stands) {
        kinds.insert(s->Type);
        // Without this, a stand with no weapons would pass the next check as 0 == 0.
        ASSERT_FALSE(s->Weapons().empty());
        // Equal counts mean that no weapon has come off its stand; the same comparison is repeated
        // after two seconds of play.
        EXPECT_EQ(s->KinematicWeapons().size(), s->Weapons().size());
    }
    EXPECT_EQ(kinds.size(), 4u);
    auto floors = scene().FindAll<Code::Floor>();
    ASSERT_GE(floors.size(), 3u);
    for (Code::Floor* f : floors) EXPECT_EQ(f->gameObject()->layer, 6) << "decals land on floors";
    bool wall = false;
    for (auto& o : scene().Objects())
        if (o->layer == 6 && !o->GetComponent<Code::Floor>() && o->GetComponent<Collider2D>()) wall = true;
    EXPECT_TRUE(wall) << "a wall on the decal layer";

    // Effects, sound and the camera's shake.
    EXPECT_NE(Code::BloodPool::Instance(), nullptr);
    EXPECT_NE(Code::BloodSprayPool::Instance(), nullptr);
    EXPECT_NE(Code::BloodDecalsPool::Instance(), nullptr);
    EXPECT_NE(Code::BloodFountainPool::Instance(), nullptr);
    EXPECT_NE(Code::HitPool::Instance(), nullptr);
    EXPECT_NE(Code::CritPool::Instance(), nullptr);
    EXPECT_NE(Code::SparksPool::Instance(), nullptr);
    EXPECT_NE(Code::ExplosionPool::Instance(), nullptr);
    EXPECT_NE(Code::SoundPlayer::Instance(), nullptr);
    ASSERT_NE(Code::CameraShake::Instance(), nullptr);
    EXPECT_NE(Code::CameraShake::Instance()->GetComponent<Camera>(), nullptr) << "the shake sits on the camera";
    int bombs = 0, loose = 0;
    for (auto& o : scene().Objects()) bombs += o->CompareTag("Bomb");
    // Weapons on stands are kinematic and so are not counted; what remains is lying free for
    // anyone to pick up.
    for (Weapon* w : scene().FindAll<Weapon>()) loose += w->IsGrabbable() && !w->IsGrabbed() && !w->IsKinematic();
    EXPECT_GE(bombs, 2);
    EXPECT_GE(loose, 5);
    Stickman* player = Fighter("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlayer());

    // Left alone for two seconds nobody dies, falls or loses a weapon from a stand.
    Seconds(2);
    for (Stickman* s : scene().FindAll<Stickman>()) {
        EXPECT_FALSE(s->IsDead()) << s->gameObject()->name;
        EXPECT_FALSE(s->IsFallen()) << s->gameObject()->name;
    }
    for (Code::Stand* s : stands) EXPECT_EQ(s->KinematicWeapons().size(), s->Weapons().size());
}

TEST_F(CombatHall, AnArmedBotAndThePlayerFightUntilOneDiesAndEveryHitIsAWeaponContact) {
    Load("combat");
    Frame();
    Stickman* player = Fighter("Player");
    Stickman* bot = Fighter("BotSpear");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->Grabbing1()->HeldWeapon(), nullptr);

    // The player takes an axe, as from the shop; fists are taken off everyone so that only the
    // weapons in hand can hurt.
    GameObject* axeObject = Templates::Instantiate("weapons/axe", player->Grabbing1()->Position());
    ASSERT_NE(axeObject, nullptr);
    player->EquipWeapon(axeObject->GetComponent<Weapon>());
    for (Code::Fist* f : scene().FindAll<Code::Fist>()) scene().Destroy(f);
    // A frame runs between destroying the fists and checking that they are gone, so a removal put
    // off to the frame has had its chance.
    Frame();
    ASSERT_TRUE(scene().FindAll<Code::Fist>().empty());

    std::vector<std::pair<GameObject*, double>> contacts, hits;
    // Keeps one logger per body: three colliders sharing a body add one ContactLog, not three,
    // which would record each contact three times. The axe has to be equipped before this loop, as
    // weapons that appear later are not logged.
    std::set<GameObject*> logged;
    for (Weapon* w : scene().FindAll<Weapon>())
        for (Collider2D* c : w->ColliderList()) {
            Rigidbody2D* body = c->attachedRigidbody();
            if (!body || !logged.insert(body->gameObject()).second) continue;
            body->gameObject()->AddComponent<ContactLog>()->out = &contacts;
        }
    SubscriptionBag subs;
    // Covers everyone in the hall, so a bystander's wound needs a weapon contact too.
    for (Stickman* s : scene().FindAll<Stickman>())
        for (auto& part : s->BodyParts) {
            GameObject* go = part->gameObject();
            // The list is captured by reference but the object by value, since that variable ends
            // with each loop pass. The amount of damage is ignored; only place and time matter.
            subs.Add(part->ObserveDamage().Subscribe([&hits, go](const float&) {
                hits.push_back({go, Time::FixedTime()});
            }));
        }

    // The script: walk at the bot swinging, get up again when knocked down.
    const double start = Time::GameTime();
    // Far enough back that the first fall is answered at once: even at time 0 the gap is 10 s,
    // above the 0.6 s wait.
    double lastJump = -10;
    while (Time::GameTime() - start < 120 && !player->IsDead() && !bot->IsDead()) {
        const bool botAhead = bot->PhysicsPosition().x > player->PhysicsPosition().x;
        if (botAhead) {
            // The opposite key is let go first, so that the two directions are never held together
            // when the fighters swap sides.
            Release(Key::A);
            Hold(Key::D);
        } else {
            Release(Key::D);
            Hold(Key::A);
        }
        // Spaces out the taps while the player stays down: after one at 5.0 s the next comes later
        // than 5.6 s, not on the following frame.
        if (player->IsFallen() && Time::GameTime() - lastJump > 0.6) {
            Tap(Key::W);
            lastJump = Time::GameTime();
        }
        Frame();
    }
    Release(Key::D);
    Release(Key::A);
    std::printf("duel: %.1f s, player %.0f, bot %.0f, %zu hits, %zu weapon contacts\n", Time::GameTime() - start,
                player->Health(), bot->Health(), hits.size(), contacts.size());
    EXPECT_TRUE(player->IsDead() || bot->IsDead()) << "one of them died within two minutes";
    // With no hits the loop below would check nothing and pass.
    ASSERT_FALSE(hits.empty());
    for (const auto& hit : hits) {
        // Object and time must both match exactly, which works because both come from the same
        // fixed clock. A hit on a head at 3.02 needs a contact with that head at 3.02; one at 3.00
        // does not count. Which weapon made the contact is not compared.
        const bool matched = std::any_of(contacts.begin(), contacts.end(), [&](const auto& c) { return c == hit; });
        EXPECT_TRUE(matched) << hit.first->name << " hurt at " << hit.second << " with no weapon touching it";
    }
}
