// The fighters' gear and the scenery as authored in the real levels: an idle bot waves its
// fists and stands, and they hang free once it dies; the player's fist catches fire after ten
// blows; helmeted bots start with an armoured head; stands hold their weapons still until one is
// taken; chains and gongs hang as armour; the pendulum blade cuts whoever walks under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Code/Env/EnvWeapon.h"
#include "Code/Env/Stand.h"
#include "Code/Game.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Misc/FighterAddOns.h"
#include "Code/Misc/Helmet.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Fist.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SceneDriver.h"

using namespace Engine;
using Code::Stickman;

namespace {

// Each test loads a numbered scene through the fixture, finds fighters and scenery by name or
// type, moves simulated time on with single frames or seconds, and then reads component state. The
// random seed is set after the base setup, so every test starts from the same one. Tests that go
// through several levels load them one after another in the same fixture and look their objects up
// again after each load. Blows are either handed straight to a collision handler or left to the
// running physics.
class LevelContent : public TestSupport::SceneDriver {
protected:
    void SetUp() override {
        SceneDriver::SetUp();
        Random::Seed(11);
    }
    // Scene names are padded to three digits, so 1 becomes "001" and 121 stays "121". One frame
    // runs before returning, so tests see the level after its first update.
    void LoadLevel(int n) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d", n);
        Load(name);
        Frame();
    }
    std::vector<Stickman*> Fighters() { return scene().FindAll<Stickman>(); }
    // Null means either that no object has this name or that it carries no Stickman, so callers
    // assert before using the result.
    Stickman* Named(const std::string& name) {
        GameObject* go = scene().FindObject(name);
        return go ? go->GetComponent<Stickman>() : nullptr;
    }
    static bool HasTargetJoint(Code::BodyPart* arm) { return arm->GetComponent<TargetJoint2D>() != nullptr; }
};

// Angle of the forearm's hand around the shoulder, in degrees.
float HandAngle(Stickman* s) {
    // The vector from shoulder to hand goes through atan2 and from radians to degrees: a hand
    // straight to the right gives 0, straight above gives 90.
    Vec2 d = s->Arm1()->Position() - s->Shoulder1()->Position();
    return std::atan2(d.y, d.x) * 57.29578f;
}

}  // namespace

TEST_F(LevelContent, AnIdleBotWavesItsFistsStandingAndTheyHangFreeOnceItDies) {
    LoadLevel(1);
    Stickman* bot = Named("Bot");
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->WavingFistsComponent.Get(), nullptr);
    EXPECT_TRUE(HasTargetJoint(bot->Arm1()));
    EXPECT_TRUE(HasTargetJoint(bot->Arm2()));

    // The player stays far away: the fists go round and round, and the bot keeps its feet.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Both bounds start beyond any possible angle, so the first sample replaces them. Samples
        // running from -10 to 20 give a spread of 30, which passes the limit of 25.
        lo = std::min(lo, HandAngle(bot));
        hi = std::max(hi, HandAngle(bot));
    }
    EXPECT_GT(hi - lo, 25.f) << "the fists swing";
    EXPECT_FALSE(bot->IsFallen());
    EXPECT_NE(bot->WavingFistsComponent.Get(), nullptr) << "nobody in sight";

    // One huge blow to the head is enough to kill. Death is asserted first, because the checks
    // after it only mean something for a dead bot.
    bot->Head()->Damage(1e6f);
    Frame();
    ASSERT_TRUE(bot->IsDead());
    EXPECT_EQ(bot->WavingFistsComponent.Get(), nullptr);
    EXPECT_FALSE(HasTargetJoint(bot->Arm1())) << "dead fists hang free";
    EXPECT_FALSE(HasTargetJoint(bot->Arm2()));
    ASSERT_NE(bot->SkullParticles.Get(), nullptr);
    EXPECT_GT(bot->SkullParticles->ParticleCount(), 0) << "skulls burst at death";
}

TEST_F(LevelContent, ThePlayersFistBurnsAfterTenBlowsAndCoolsFiveSecondsLater) {
    LoadLevel(1);
    Stickman* player = Named("Player");
    ASSERT_NE(player, nullptr);
    for (Code::BodyPart* arm : {player->Arm1(), player->Arm2()}) {
        auto* fist = arm->GetComponent<Code::Fist>();
        ASSERT_NE(fist, nullptr);
        ASSERT_NE(fist->FireParticle.Get(), nullptr) << arm->gameObject()->name;
        ASSERT_NE(fist->Glove.Get(), nullptr) << arm->gameObject()->name;
        EXPECT_FALSE(fist->FireParticle->IsPlaying());
    }
    auto* fist = player->Arm1()->GetComponent<Code::Fist>();
    // Taken while the fist is cold, so the burning and cooled values can both be measured against
    // it.
    const float damage = fist->Damage;

    // A wall far off to punch: plain scenery, so the blows only heat the fist.
    GameObject* wall = scene().CreateGameObject("Wall");
    wall->transform.localPosition = {30, 1, 0};
    auto* wallCollider = wall->AddComponent<BoxCollider2D>();
    // Calls the fist's handler with a hand-built contact instead of moving bodies, which makes the
    // number and speed of blows exact. The struck wall is collider and the player's own arm is
    // otherCollider.
    auto blow = [&](Vec2 speed) {
        Collision2D c;
        c.collider = wallCollider;
        c.otherCollider = player->Arm1()->Collider();
        c.relativeVelocity = speed;
        fist->OnCollisionEnter(c);
    };
    // Touches too soft to hurt bring no heat.
    for (int i = 0; i < 12; ++i) blow({1, 0});
    // Twelve touches are more than the ten that light the fist, so counting soft ones would show
    // here.
    EXPECT_EQ(fist->HitCount(), 0);
    // Nine hard blows must leave the fist cold and the next one must light it, which pins the
    // threshold at exactly ten.
    for (int i = 0; i < 9; ++i) blow({6, 0});
    EXPECT_FALSE(fist->IsFired());
    blow({6, 0});
    EXPECT_TRUE(fist->IsFired());
    EXPECT_TRUE(fist->FireParticle->IsPlaying());
    EXPECT_FLOAT_EQ(fist->Damage, damage * 1.5f);

    // Slightly longer than the five seconds of burning, so the check does not fall on the very
    // step where the fire ends.
    Seconds(5.2);
    EXPECT_FALSE(fist->IsFired());
    EXPECT_FALSE(fist->FireParticle->IsPlaying());
    EXPECT_FLOAT_EQ(fist->Damage, damage);
    EXPECT_LT(fist->Glove->color.r, 0.3f) << "the glove stays charred";
}

TEST_F(LevelContent, HelmetedBotsStartWithAnArmouredHeadAndKeepTheirHelmets) {
    for (int level : {4, 6, 8, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        int helmeted = 0;
        for (Stickman* s : Fighters()) {
            if (!s->HelmetComponent) continue;
            ++helmeted;
            EXPECT_FALSE(s->IsPlayer());
            EXPECT_EQ(s->Head()->gameObject()->tag, "Armor");
            EXPECT_EQ(s->HelmetComponent->gameObject()->tag, "Armor");
            EXPECT_EQ(s->HelmetComponent->HatCollider->gameObject()->tag, "Armor");
        }
        // Without this a level with no helmets would pass, since the loop above skips bare-headed
        // fighters.
        EXPECT_GE(helmeted, 1);
        Seconds(2);
        for (Stickman* s : Fighters())
            if (s->HelmetComponent) {
                EXPECT_TRUE(s->HelmetComponent->IsWore()) << s->gameObject()->name;
                EXPECT_FALSE(s->IsFallen()) << s->gameObject()->name << " stands under its helmet";
            }
    }
}

TEST_F(LevelContent, StandsHoldTheirWeaponsStillUntilAFighterTakesOne) {
    for (int scene_index : {2, 8, 121, 125}) {
        SCOPED_TRACE("scene " + std::to_string(scene_index));
        LoadLevel(scene_index);
        auto stands = scene().FindAll<Code::Stand>();
        ASSERT_FALSE(stands.empty());
        Seconds(2);
        for (Code::Stand* s : stands) {
            ASSERT_GE(s->Weapons().size(), 2u);
            // While nothing has been taken, every weapon on the stand is kinematic.
            EXPECT_EQ(s->KinematicWeapons().size(), s->Weapons().size());
            // The limit is on squared speed, so it allows less than 0.001 units per second.
            for (auto& w : s->Weapons()) EXPECT_LT(w->SqrVelocity(), 1e-6f) << "hangs still";
        }
        Stickman* taker = scene().FindAll<Stickman>().front();
        Code::Weapon* taken = stands.front()->Weapons().front().Get();
        taker->EquipWeapon(taken);
        Frame();
        EXPECT_FALSE(taken->IsKinematic());
        // Exactly one weapon may be released: with two on the stand, one stays kinematic after the
        // taking.
        EXPECT_EQ(stands.front()->KinematicWeapons().size(), stands.front()->Weapons().size() - 1);
    }
}

// A chain's links pass through one another (so a struck chain folds instead of knotting); they
// still meet everything else.
TEST_F(LevelContent, AChainsLinksIgnoreEachOtherButNotTheFighters) {
    LoadLevel(3);
    Engine::GameObject* chain = scene().FindObject("Chain");
    ASSERT_NE(chain, nullptr);
    std::vector<Engine::Collider2D*> links;
    chain->GetComponentsInChildren(links);
    // Also keeps the fixed indexes below in range and the first and last links distinct.
    ASSERT_GE(links.size(), 9u);
    // Neither pair is adjacent in the list, so ignoring only the next link would not be enough.
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(links.front(), links.back()));
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(links[2], links[5]));
    Stickman* player = nullptr;
    for (Stickman* s : Fighters())
        if (s->IsPlayer()) player = s;
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(links[3], player->Head()->Collider()));
}

TEST_F(LevelContent, ChainsAndGongsHangAsArmour) {
    for (int level : {3, 5, 7, 8, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        std::vector<HingeJoint2D*> links;
        for (HingeJoint2D* h : scene().FindAll<HingeJoint2D>())
            if (h->gameObject()->CompareTag("Armor")) links.push_back(h);
        ASSERT_GE(links.size(), 3u);
        std::vector<float> startY;
        // Heights are stored in the same order as links, so index i refers to the same joint in
        // both.
        for (HingeJoint2D* h : links) startY.push_back(h->transform().Position().y);
        Seconds(2);
        for (size_t i = 0; i < links.size(); ++i) {
            // A joint that broke during the two seconds would no longer count as created.
            EXPECT_TRUE(links[i]->IsCreated()) << links[i]->gameObject()->name << " still hangs";
            EXPECT_NEAR(links[i]->transform().Position().y, startY[i], 0.1f) << "hangs where authored";
        }
    }
}

namespace {

// Records every contact that reaches its object's body: what was struck, and when.
struct StrikeLog : Engine::Component {
    // Borrowed from the test, which owns the list; nothing is recorded while it is null.
    std::vector<std::pair<GameObject*, double>>* out = nullptr;
    void OnCollisionEnter(const Collision2D& c) override {
        if (out && c.gameObject()) out->push_back({c.gameObject(), Time::FixedTime()});
    }
};

}  // namespace

TEST_F(LevelContent, ThePendulumBladeOnLevelSixCutsThePlayerWhoWalksUnderIt) {
    LoadLevel(6);
    const auto envs = scene().FindAll<Code::EnvWeapon>();
    ASSERT_EQ(envs.size(), 1u) << "one scenery weapon: the pendulum's arm";
    Code::EnvWeapon* env = envs[0];
    GameObject* arm = env->gameObject();
    const auto blades = scene().FindAll<Code::EnvBlade>();
    ASSERT_EQ(blades.size(), 1u);
    EXPECT_EQ(blades[0]->Weapon.Get(), env) << "the edge belongs to the arm";

    std::vector<std::pair<GameObject*, double>> strikes, hurts;
    arm->AddComponent<StrikeLog>()->out = &strikes;
    Stickman* player = Named("Player");
    ASSERT_NE(player, nullptr);
    // The callbacks write to hurts by reference, so the bag is declared after it and goes out of
    // scope first.
    SubscriptionBag subs;
    for (auto& part : player->BodyParts) {
        GameObject* go = part->gameObject();
        // The segment is captured by value, because the loop variable is gone by the time damage
        // arrives.
        subs.Add(part->ObserveDamage().Subscribe([&hurts, go](const float&) {
            hurts.push_back({go, Time::FixedTime()});
        }));
    }
    scene().Find<Code::Game>()->Play();
    // Walk right, under the swing, until the blade has cut the player.
    bool cut = false;
    Hold(Key::D);
    // Gives up after 1200 frames, which is 20 seconds at 60 frames a second, or as soon as the
    // player dies.
    for (int frame = 0; frame < 20 * 60 && !cut && !player->IsDead(); ++frame) {
        Frame();
        // Object and fixed time must both match exactly, which works because both logs read the
        // same clock. A head hurt at 3.02 counts only if the arm struck the head at 3.02, so
        // damage from a bot's punch at another step is not taken for a cut.
        for (const auto& hurt : hurts) cut |= std::find(strikes.begin(), strikes.end(), hurt) != strikes.end();
    }
    Release(Key::D);
    EXPECT_TRUE(cut) << "the player was hurt at the very step the pendulum struck the same segment";
    EXPECT_LT(player->Health(), player->InitHealth);
}
