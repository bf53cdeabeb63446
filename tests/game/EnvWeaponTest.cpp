// Scenery that hurts: the thresholds of a scenery contact, the sounds and blood by strength, its
// cutting edges, sticking once, bombs, and the real pendulum blade cutting a fighter below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Env/EnvWeapon.h"
#include "engine/core/Paths.h"
#include "engine/physics/FixedJoint2D.h"
#include "tests/support/CombatWorld.h"
#include "tests/support/TemplateFixture.h"

using namespace Engine;
using Code::BodyPart;
using Code::EnvBlade;
using Code::EnvWeapon;
using Code::Stickman;

namespace {

// The log hangs at (20, 5), away from the fighters the tests spawn, because nothing has to touch
// it: contacts are built by hand and handed straight to the weapon, which makes the speed of a hit
// exact.
class SceneryHits : public TestSupport::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        Ground(0, 0, 60);
        GameObject* log = scene().CreateGameObject("Log");
        log->transform.localPosition = {20, 5, 0};
        body = log->AddComponent<Rigidbody2D>();
        collider = log->AddComponent<BoxCollider2D>();
        collider->SetSize({1.5f, 0.3f});
        env = log->AddComponent<EnvWeapon>();
        // Expected damage is this value times the contact speed, so a squared speed of 100 gives 2
        // * 10 = 20.
        env->Damage = 2;
    }
    // All watched parts write into the one list, so a test that watches several cannot tell whose
    // damage it reads.
    void Watch(BodyPart* part) {
        subs.Add(part->ObserveDamage().Subscribe([this](const float& d) { damages.push_back(d); }));
    }
    // A contact of the log on `struck` with a relative velocity of squared length `sqrV`.
    Collision2D ContactOn(Collider2D* struck, float sqrV) {
        // The contact point is the struck body's own position, so `struck` must belong to a rigid
        // body.
        return Contact(collider, struck, SpeedWithSquare(sqrV), struck->attachedRigidbody()->position());
    }
    // Calls ProcessCollision directly, with the edge flag chosen by the test. What CanDamage does
    // is tested through OnCollisionEnter instead.
    void HitWith(Collider2D* struck, float sqrV, bool isBlade) {
        env->ProcessCollision(ContactOn(struck, sqrV), body, isBlade);
    }

    Rigidbody2D* body = nullptr;
    BoxCollider2D* collider = nullptr;
    EnvWeapon* env = nullptr;
    SubscriptionBag subs;
    std::vector<float> damages;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct SceneryCase {
    // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
    // letters, digits or underscores.
    const char* name;
    float sqrV;
    bool blade;
    bool hurts;
    int bodyHits;  // body-hit sounds
    int crunches;
    int sprays;
    bool shakes;
};

class SceneryContact : public SceneryHits, public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(SceneryContact, IsJudgedByItsSquaredSpeed) {
    const SceneryCase& c = GetParam();
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Watch(bot->Torso2());
    auto& blood = *Code::BloodPool::Instance();
    auto& sprays = *Code::BloodSprayPool::Instance();
    auto& crosses = *Code::HitPool::Instance();
    // The pools are shared and may already have been used, so a hit is measured by how far each
    // index moves from here.
    const int bloodBefore = blood.Index(), spraysBefore = sprays.Index(), crossesBefore = crosses.Index();
    // Silences whatever is still playing, so that the counts below hold only this hit's clips.
    StopSounds();
    HitWith(bot->Torso2()->Collider(), c.sqrV, c.blade);
    // Must be an ASSERT: the next check reads damages[0], which does not exist if the hit was
    // missed.
    ASSERT_EQ(damages.size(), c.hurts ? 1u : 0u);
    if (c.hurts) {
        EXPECT_FLOAT_EQ(damages[0], env->Damage * SpeedWithSquare(c.sqrV).Magnitude()) << "no critical hits";
    }
    EXPECT_EQ(HandedOut(blood, bloodBefore), c.hurts ? 1 : 0) << "one blood burst per hit";
    EXPECT_EQ(HandedOut(crosses, crossesBefore), c.hurts ? 1 : 0) << "one hit cross per hit";
    EXPECT_EQ(HandedOut(sprays, spraysBefore), c.sprays);
    EXPECT_EQ(CountPlaying(Sound().MarketHitClip()), c.bodyHits);
    EXPECT_EQ(CountPlaying(Sound().CrunchClips()), c.crunches);
    EXPECT_EQ(Shake().IsShaking(), c.shakes);
}

// Both lower thresholds are inclusive: a blunt hit counts from 30, a blade from 1. At 100 there
// are two body hits but no spray yet; 150 adds one. The hard level is probed at 299.9 and 300.5,
// which leaves exactly 300 open.
INSTANTIATE_TEST_SUITE_P(
    Boundary, SceneryContact,
    ::testing::Values(SceneryCase{"BluntJustBelowThirty", 29.99f, false, false, 0, 0, 0, false},
                      SceneryCase{"BluntAtThirty", 30.f, false, true, 1, 0, 0, false},
                      SceneryCase{"BladeJustBelowOne", 0.99f, true, false, 0, 0, 0, false},
                      SceneryCase{"BladeAtOne", 1.f, true, true, 1, 0, 0, false},
                      SceneryCase{"AtOneHundredTwoBodyHitsNoSpray", 100.f, false, true, 2, 0, 0, false},
                      SceneryCase{"MediumSpraysAndHitsTwice", 150.f, false, true, 2, 0, 1, false},
                      SceneryCase{"JustBelowThreeHundredStillMedium", 299.9f, false, true, 2, 0, 1, false},
                      SceneryCase{"HardCrunchesAndShakes", 300.5f, false, true, 1, 1, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneryHits, ThePlayerIsHurtLikeAnyFighter) {
    Stickman* player = Spawn("fighters/player", 0, 0);
    Watch(player->Torso1());
    // 60 is well past the blunt threshold of 30.
    HitWith(player->Torso1()->Collider(), 60.f, false);
    EXPECT_EQ(damages.size(), 1u);
    EXPECT_LT(player->Health(), player->InitHealth);
}

TEST_F(SceneryHits, AnEdgeSticksIntoTheFirstLivingBodyOnlyOnce) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* other = Spawn("fighters/bot", 4, 0, true);
    // Set before the hit because the weight decides which of the two bodies gets the joint.
    body->SetMass(50);
    // 20 lies between the blade threshold of 1 and the blunt one of 30, so this counts only as an
    // edge's hit.
    HitWith(bot->Torso2()->Collider(), 20.f, true);
    ASSERT_TRUE(env->IsStuck());
    std::vector<FixedJoint2D*> joints = scene().FindAll<FixedJoint2D>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_FLOAT_EQ(joints[0]->breakForce(), 50.f);
    // The heavy log stays free: the lighter segment holds the weld.
    EXPECT_EQ(joints[0]->gameObject(), bot->Torso2()->gameObject());
    EXPECT_EQ(joints[0]->connectedBody(), body);
    // Broken free, it never sticks again.
    scene().Destroy(joints[0]);
    // After this step the search below has to come up empty: neither the old joint nor a new one
    // may be found.
    Runtime::Instance().StepPhysics();
    HitWith(other->Torso2()->Collider(), 20.f, true);
    EXPECT_TRUE(scene().FindAll<FixedJoint2D>().empty());
}

TEST_F(SceneryHits, AStaticEdgeNeverSticksIntoAStaticBody) {
    GameObject* post = scene().CreateGameObject("Post");
    auto* postBody = post->AddComponent<Rigidbody2D>();
    postBody->SetBodyType(RigidbodyType2D::Static);
    auto* part = post->AddComponent<BodyPart>();
    post->AddComponent<BoxCollider2D>();
    // Assigned by hand, as this part is put together without a fighter's template.
    part->Rigidbody = postBody;
    // 40 is enough for an edge and for a blunt hit, so speed is not what keeps the log from
    // sticking.
    HitWith(post->GetComponent<Collider2D>(), 40.f, true);
    EXPECT_FALSE(env->IsStuck());
}

TEST_F(SceneryHits, ArmourOnlyRingsForAnEdgeAboveFifty) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    // Armour is recognised by the tag of the struck object, so retagging the head is enough to
    // give the bot a helmet.
    bot->Head()->gameObject()->tag = "Armor";
    Watch(bot->Head());
    auto& sparks = *Code::SparksPool::Instance();
    HitWith(bot->Head()->Collider(), 50.f, true);
    EXPECT_EQ(damages.size(), 1u) << "at 50 an armoured head is a segment like any other";
    damages.clear();
    HitWith(bot->Head()->Collider(), 60.f, false);
    EXPECT_EQ(damages.size(), 1u) << "a blunt scenery blow is never an armour hit";
    damages.clear();
    int struck = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = sparks.Index();
        HitWith(bot->Head()->Collider(), 60.f, true);
        // Compared hit by hit, since 200 hits can take the pool's index round its ring several
        // times and a single difference at the end would lose count.
        struck += sparks.Index() != before;
    }
    EXPECT_TRUE(damages.empty()) << "an edge above 50 only rings on armour";
    // The margin accepts 76 to 124 sparks out of 200, over three standard deviations either way
    // for an even chance.
    EXPECT_NEAR(struck / 200.0, 0.5, 0.12) << "sparks about half the time";
}

struct SceneryBombCase {
    const char* name;
    float damage;
    float sqrV;
    bool explodes;
};

class SceneryBomb : public SceneryHits, public ::testing::WithParamInterface<SceneryBombCase> {};

TEST_P(SceneryBomb, GoesOffAboveFiveDamage) {
    const SceneryBombCase& c = GetParam();
    GameObject* barrel = Templates::Instantiate("weapons/barrel", {8, 0.41f});
    ASSERT_NE(barrel, nullptr);
    // Replaces the fixture's damage of 2, so that the product of damage and speed falls just on
    // either side of five.
    env->Damage = c.damage;
    HitWith(barrel->GetComponent<Collider2D>(), c.sqrV, false);
    // A barrel that goes off is switched off, so its active flag tells whether it exploded.
    EXPECT_EQ(!barrel->ActiveSelf(), c.explodes);
}

INSTANTIATE_TEST_SUITE_P(Boundary, SceneryBomb,
                         ::testing::Values(SceneryBombCase{"ExactlyFive", 0.5f, 100, false},
                                           SceneryBombCase{"JustAboveFive", 0.5f, 100.5f, true},
                                           SceneryBombCase{"TooSoftToCount", 2, 29, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneryHits, AnEdgeCutsEvenWhenItsBodyDoesNot) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Watch(bot->Torso2());
    env->CanDamage = false;
    // At 60 this contact would hurt if the log could deal damage by itself.
    env->OnCollisionEnter(ContactOn(bot->Torso2()->Collider(), 60.f));
    EXPECT_TRUE(damages.empty()) << "its own contacts do nothing";
    auto* edge = scene().CreateGameObject("Edge")->AddComponent<EnvBlade>();
    edge->Weapon = env;
    // A squared speed of 2 is too soft for a blunt hit, so damage here proves that the edge passes
    // the contact on as a blade's, and that CanDamage does not hold it back.
    edge->OnCollisionEnter(ContactOn(bot->Torso2()->Collider(), 2.f));
    EXPECT_EQ(damages.size(), 1u) << "the edge cuts at a blade's threshold";
    // The state of being stuck is kept on the weapon, even though the edge received the contact.
    EXPECT_TRUE(env->IsStuck());
}

// ---------------------------------------------------------------------------------------------

TEST_F(SceneryHits, ThePendulumBladeCutsAFighterStandingBelowIt) {
    Stickman* bot = Spawn("fighters/bot", 0, 0, true);
    Stickman* bystander = Spawn("fighters/bot", 9, 0, true);
    GameObject* pendulum = Templates::Instantiate("env/pendulum_blade", {0.2f, 4.2f});
    ASSERT_NE(pendulum, nullptr);
    auto& blood = *Code::BloodPool::Instance();
    int bursts = 0, lastIndex = blood.Index();
    // Ends at the first loss of health, or after 150 steps if the blade never arrives.
    for (int i = 0; i < 150 && bot->Health() == bot->InitHealth; ++i) {
        Runtime::Instance().StepPhysics();
        // Counts the steps in which blood was drawn; several bursts within one step count once.
        if (blood.Index() != lastIndex) ++bursts, lastIndex = blood.Index();
    }
    EXPECT_LT(bot->Health(), bot->InitHealth) << "the swing reaches the fighter below";
    EXPECT_GE(bursts, 1) << "and draws blood";
    EXPECT_FLOAT_EQ(bystander->Health(), bystander->InitHealth) << "nobody out of its reach";
}

// ---------------------------------------------------------------------------------------------

namespace {

class SceneryData : public TestSupport::TemplateFixture {};

struct SceneryDataCase {
    const char* name;
    // The entries of the JSON component list without its brackets, so one string can hold several
    // components separated by commas.
    const char* components;
    const char* expected;  // part of the one error line
};

class RefusedScenery : public SceneryData, public ::testing::WithParamInterface<SceneryDataCase> {};

}  // namespace

TEST_P(RefusedScenery, IsRefusedWithOneLineNamingTheField) {
    const SceneryDataCase& c = GetParam();
    assets.Template("hazard", std::string(R"({"name": "Hazard", "components": [)") + c.components + "]}");
    EXPECT_EQ(Templates::Instantiate("hazard", {0, 0}), nullptr);
    // The message guards against an empty list, because errors[0] is evaluated just when the count
    // is wrong.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find("hazard.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
}

// Each template has a single fault. The negative damage comes with a body, for instance, as
// otherwise the missing Rigidbody would be reported instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedScenery,
    ::testing::Values(SceneryDataCase{"NoBody", R"({"type": "EnvWeapon", "Damage": 3})", "EnvWeapon.Rigidbody"},
                      SceneryDataCase{"NegativeDamage",
                                      R"({"type": "Rigidbody2D"}, {"type": "EnvWeapon", "Damage": -1})",
                                      "EnvWeapon.Damage"},
                      SceneryDataCase{"EdgeOfNothing", R"({"type": "EnvBlade"})", "EnvBlade.Weapon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneryHits, TheShippedPendulumBladeIsSound) {
    // Every problem found becomes a failure of its own, so one run lists them all.
    for (const auto& p : Templates::Check(Paths::AssetDir() / "templates" / "env" / "pendulum_blade.json", false))
        ADD_FAILURE() << p;
}
