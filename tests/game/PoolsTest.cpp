// The effect pools (rings of template copies handed out round-robin), the settings they obey,
// and the deferred disposal of objects that fell out of the world. Templates are authored in a
// throw-away assets folder, except in the checks of the game's own effect templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Code/Pooling/Pools.h"
#include "Code/Statics.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

using namespace Code;
using Engine::Color;
using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::SpriteRenderer;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Builds pools from small templates, plays them and inspects the ring: which slot was handed out,
// where the copy stands, whether it is active and when it stops. MakePool creates a pool with its
// settings in place, Play or Coin advances the ring, and running frames lets the delayed hides and
// stops fall due. A second group puts objects on the static lists of GarbageProcessor and checks
// what one pass does with them. The last group loads the game's real effect templates. Pools have
// one instance per kind, so loops reset the runtime before making another.
constexpr const char* kBurst = R"({
  "name": "Burst",
  "components": [ { "type": "ParticleSystem", "playOnAwake": true, "looping": false, "duration": 0.2,
                    "emissionRate": 0, "bursts": [[0, 8]], "startLifetime": 0.5 } ],
  "children": [ { "name": "Mist", "components": [ { "type": "ParticleSystem", "playOnAwake": false,
                  "looping": false, "duration": 0.2, "emissionRate": 20 } ] } ]
})";
// It loops and does not start on waking, so emission here is due to the pool's Play and goes on
// until something stops it, which the five-second checks rely on.
constexpr const char* kFountain = R"({
  "name": "Fountain",
  "components": [ { "type": "ParticleSystem", "playOnAwake": false, "looping": true, "duration": 1,
                    "emissionRate": 30 } ]
})";
constexpr const char* kMark = R"({ "name": "Mark",
  "components": [ { "type": "SpriteRenderer", "shape": "Box", "size": [0.2, 0.2] } ] })";
// The child sprite is there so that recolouring has to reach below the root; each copy counts as
// two sprites.
constexpr const char* kDecal = R"({
  "name": "Decal",
  "components": [ { "type": "SpriteRenderer", "shape": "Circle", "radius": 0.3 } ],
  "children": [ { "name": "Drop", "position": [0.4, 0],
                  "components": [ { "type": "SpriteRenderer", "shape": "Circle", "radius": 0.05 } ] } ]
})";
// Without gravity a physics step leaves the coin where the pool put it, so its position can be
// checked after the step.
constexpr const char* kCoin = R"({
  "name": "Coin",
  "components": [ { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D", "radius": 0.1 } ]
})";
constexpr const char* kCrit = R"({
  "name": "Crit",
  "components": [ { "type": "SpriteRenderer", "shape": "Circle", "radius": 0.4 },
                  { "type": "TextMesh", "text": "CRIT!" },
                  { "type": "Crit", "Sprite": ".", "Label": "." } ]
})";

// Gives each test a fresh runtime, a temporary assets folder with the templates above, all effect
// settings switched on and a fixed random seed. The settings are static and are put back
// afterwards.
class PoolsTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        TestSupport::FreshRuntime::SetUp();
        assets.Template("fx/burst", kBurst);
        assets.Template("fx/fountain", kFountain);
        assets.Template("fx/mark", kMark);
        assets.Template("fx/decal", kDecal);
        assets.Template("fx/coin", kCoin);
        assets.Template("fx/crit", kCrit);
        // Saved before they are overwritten on the next line, and in the order TearDown reads
        // them: blood, crosses, decals.
        saved = {Statics::IsBloodEnabled, Statics::IsCrossesEnabled, Statics::IsDecalsEnabled};
        Statics::IsBloodEnabled = Statics::IsCrossesEnabled = Statics::IsDecalsEnabled = true;
        // A fixed seed makes the random turns, sizes and label offsets the same on every run.
        Engine::Random::Seed(7);
    }
    void TearDown() override {
        TestSupport::FreshRuntime::TearDown();
        Statics::IsBloodEnabled = saved[0];
        Statics::IsCrossesEnabled = saved[1];
        Statics::IsDecalsEnabled = saved[2];
    }

    // A pool whose fields are set before it wakes (as when it is loaded from a scene).
    template <class P>
    P* MakePool(const std::string& templ, int length = 3, const std::string& name = "pool") {
        // The component does not wake until EndBatch, so the length and template set in between
        // are the ones its ring is built from. Outside a batch it would wake with the defaults.
        scene().BeginBatch();
        auto* pool = scene().CreateGameObject(name)->AddComponent<P>();
        pool->InitLength = length;
        pool->Template = {templ};
        scene().EndBatch();
        return pool;
    }

    // Every error line logged while `f` runs.
    template <class F>
    std::vector<std::string> ErrorsDuring(F&& f) {
        // Collects errors and exceptions alike; warnings and plain messages do not count.
        std::vector<std::string> errors;
        auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error || m.type == Engine::LogType::Exception) errors.push_back(m.text);
        });
        f();
        // The subscription has to end before the return, since its callback holds a reference to
        // the local list.
        sub.Dispose();
        return errors;
    }

    static Vec2 RootPosition(GameObject* go) { return go->transform.Position(); }

    TestSupport::TempAssets assets;
    std::vector<bool> saved;
};

// Passes null through, so a test can assert on the result instead of crashing on an empty slot.
template <class T>
GameObject* OwnerOf(T* element) {
    return element ? element->gameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The ring

TEST_F(PoolsTest, RingOfCopiesIsMadeInactiveAtTheSceneTopLevel) {
    // The pool is placed under a holder on purpose: the copies must still end up without a parent,
    // not under the pool or its holder.
    auto* holder = scene().CreateGameObject("holder");
    // MakePool is not used here because this pool needs a parent and has to keep its default
    // length.
    scene().BeginBatch();
    auto* pool = scene().CreateGameObject("pool", &holder->transform)->AddComponent<BloodPool>();
    pool->Template = {"fx/burst"};
    scene().EndBatch();

    ASSERT_EQ(pool->InitLength, 3);  // the default ring
    ASSERT_EQ(pool->Length(), 3);
    // A set of the copies' objects: three entries at the end prove that no object was put into two
    // slots.
    std::set<GameObject*> copies;
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* e = pool->Element(i);
        ASSERT_NE(e, nullptr) << i;
        GameObject* go = e->gameObject();
        copies.insert(go);
        EXPECT_FALSE(go->ActiveSelf()) << i;
        EXPECT_EQ(go->transform.Parent(), nullptr) << i;
        // The template plays on waking and bursts 8 particles at once, so a count of 0 means the
        // pool stopped and cleared the copy.
        EXPECT_EQ(e->ParticleCount(), 0) << "a copy starts quiet, whatever it emitted on waking";
    }
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_EQ(pool->Index(), 0);
}

// The index starts at 0 and moves on before a copy is handed out, so slot 0 comes last in the
// first round. A ring of 3 gives 1, 2, 0, and a ring of 1 gives slot 0 every time.
TEST_F(PoolsTest, NextHandsOutSlotOneFirstThenGoesRound) {
    struct Case {
        int length;
        std::vector<int> slots;
    };
    const std::vector<Case> cases = {
        {1, {0, 0, 0}},
        {2, {1, 0, 1, 0}},
        {3, {1, 2, 0, 1, 2, 0}},
        {5, {1, 2, 3, 4, 0, 1}},
    };
    for (const Case& c : cases) {
        // Without the reset the previous pool would still be the instance of its kind, and the new
        // one would remove itself.
        Engine::Runtime::Reset();
        auto* pool = MakePool<SparksPool>("fx/burst", c.length);
        for (size_t k = 0; k < c.slots.size(); ++k) {
            // The position differs for each play and is not the origin, so a copy left where it
            // was by an earlier play cannot pass.
            const Vec2 at{static_cast<float>(k) + 1, 2};
            pool->Play(at);
            EXPECT_EQ(pool->Index(), c.slots[k]) << "ring of " << c.length << ", play " << k;
            GameObject* go = OwnerOf(pool->Element(c.slots[k]));
            ASSERT_NE(go, nullptr);
            EXPECT_TRUE(go->ActiveSelf());
            EXPECT_EQ(RootPosition(go), at);
        }
    }
}

TEST_F(PoolsTest, FourthBloodBurstReusesTheFirstOneHandedOut) {
    auto* pool = MakePool<BloodPool>("fx/burst");
    // The four plays go to slots 1, 2, 0 and 1 again, so slot 1 ends at the last position while
    // the other two keep theirs.
    const Vec2 p[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    for (Vec2 at : p) pool->Play(at);
    EXPECT_EQ(RootPosition(OwnerOf(pool->Element(1))), p[3]);
    EXPECT_EQ(RootPosition(OwnerOf(pool->Element(2))), p[1]);
    EXPECT_EQ(RootPosition(OwnerOf(pool->Element(0))), p[2]);
    EXPECT_TRUE(pool->Element(1)->IsPlaying());
    EXPECT_GT(pool->Element(1)->ParticleCount(), 0) << "the reused burst bursts again";
}

TEST_F(PoolsTest, AReusedBurstBurstsAgainWhereItNowStands) {
    auto* pool = MakePool<BloodPool>("fx/burst", 1);
    pool->Play({0, 0});
    const int first = pool->Element(0)->ParticleCount();
    // The root system bursts 8 particles at time 0. Only the root is counted; the Mist child is a
    // system of its own.
    ASSERT_EQ(first, 8);
    pool->Play({5, 0});  // its one-shot cycle has not ended yet
    // No time has passed, so the first 8 particles are still alive and the second burst adds 8
    // more. Reusing a copy restarts its burst without wiping what is already in the air.
    EXPECT_EQ(pool->Element(0)->ParticleCount(), 16);
}

TEST_F(PoolsTest, RingOfZeroOrLessStaysEmptyAndPlaysNothing) {
    // A negative length must behave just like zero rather than be used as a size.
    for (int length : {0, -2}) {
        Engine::Runtime::Reset();
        auto* blood = MakePool<BloodPool>("fx/burst", length, "blood");
        auto* hit = MakePool<HitPool>("fx/mark", length, "hit");
        auto* coins = MakePool<CoinPool>("fx/coin", length, "coins");
        auto* fountain = MakePool<BloodFountainPool>("fx/fountain", length, "fountain");
        // Counted after the pools are made, so any object created by a play on an empty ring shows
        // up as a difference.
        const size_t objects = scene().Objects().size();
        EXPECT_EQ(blood->Length(), 0);
        blood->Play({1, 1});
        hit->Play({1, 1});
        EXPECT_EQ(coins->Coin({1, 1}), nullptr);
        EXPECT_EQ(fountain->Play(), nullptr);
        EXPECT_TRUE(coins->Coins().empty());
        EXPECT_EQ(scene().Objects().size(), objects) << "ring of " << length;
    }
}

TEST_F(PoolsTest, AnElementDestroyedElsewhereIsRecreatedFromTheTemplate) {
    // Covers both stages of destruction: with the flush the object is really gone, without it the
    // object is only marked and still in memory. The pool has to treat the slot as empty in either
    // case.
    for (bool flushed : {true, false}) {
        Engine::Runtime::Reset();
        auto* pool = MakePool<BloodPool>("fx/burst");
        // Slot 1 is chosen because the first play after this hands out exactly that slot.
        GameObject* old = OwnerOf(pool->Element(1));
        Engine::Ref<GameObject> oldRef = old;
        scene().Destroy(old);
        if (flushed) scene().FlushDestroyed();
        EXPECT_EQ(pool->Element(1), nullptr);

        pool->Play({3, 4});
        ParticleSystem* fresh = pool->Element(1);
        ASSERT_NE(fresh, nullptr) << (flushed ? "destroyed" : "being destroyed");
        EXPECT_NE(fresh->gameObject(), oldRef.Get());
        EXPECT_TRUE(fresh->gameObject()->ActiveSelf());
        EXPECT_EQ(fresh->gameObject()->transform.Parent(), nullptr);
        EXPECT_EQ(RootPosition(fresh->gameObject()), Vec2(3, 4));
        EXPECT_TRUE(fresh->IsPlaying());
        EXPECT_EQ(pool->Length(), 3);
        // In the second round the old object is still waiting for its destruction; after this
        // flush the reference must be empty in both rounds.
        scene().FlushDestroyed();
        EXPECT_FALSE(oldRef);
    }
}

TEST_F(PoolsTest, AFountainLostWithItsFighterIsReplaced) {
    // With a single slot the second play has to use the place of the lost fountain.
    auto* pool = MakePool<BloodFountainPool>("fx/fountain", 1);
    auto* fighter = scene().CreateGameObject("fighter");
    Engine::Transform* fountain = pool->Play();
    ASSERT_NE(fountain, nullptr);
    // The fountain hangs under the fighter, as a caller would attach it, so destroying the fighter
    // takes the pool's copy along.
    fountain->SetParent(&fighter->transform, false);
    scene().Destroy(fighter);
    scene().FlushDestroyed();

    Engine::Transform* next = pool->Play();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Parent(), nullptr);
    EXPECT_TRUE(pool->Element(0)->IsEmitting());
}

TEST_F(PoolsTest, ATemplateThatCannotBeCopiedIsReportedOnceAndLeavesTheRingEmpty) {
    assets.Template("fx/plain", R"({ "name": "Plain" })");
    // The template name under test and the words shown when a check on it fails.
    struct Case {
        const char* templ;
        const char* why;
    };
    for (const Case& c : {Case{"", "no template"}, Case{"fx/missing", "unknown template"},
                          Case{"fx/plain", "template without the element"}}) {
        Engine::Runtime::Reset();
        // Declared outside the function that creates it, because the pool is used again once the
        // errors have been counted.
        BloodPool* pool = nullptr;
        auto errors = ErrorsDuring([&] { pool = MakePool<BloodPool>(c.templ); });
        // The ring has three slots, yet a single error is expected: the failure is reported for
        // the pool, not for each copy.
        EXPECT_EQ(errors.size(), 1u) << c.why;
        EXPECT_EQ(pool->Length(), 0) << c.why;
        // Playing and recolouring an empty ring must be silent, or a bad template would fill the
        // log during a fight.
        auto later = ErrorsDuring([&] {
            pool->Play({0, 0});
            pool->SetColor({0, 1, 0, 1});
        });
        EXPECT_TRUE(later.empty()) << c.why;
    }
}

TEST_F(PoolsTest, ASecondPoolOfTheSameKindRemovesItsObject) {
    auto* first = MakePool<BloodPool>("fx/burst", 3, "first");
    auto* second = MakePool<BloodPool>("fx/burst", 3, "second");
    // The reference is taken before the flush, because the plain pointer to the second pool must
    // not be used after it.
    Engine::Ref<GameObject> secondObject = second->gameObject();
    scene().FlushDestroyed();
    EXPECT_EQ(BloodPool::Instance(), first);
    EXPECT_FALSE(secondObject);
    // Inactive objects are included, since unused copies are inactive. Each burst copy holds two
    // systems, so one ring of 3 gives 6 and a second ring would make it 12.
    EXPECT_EQ(scene().FindAll<ParticleSystem>(true).size(), 3u * 2) << "one ring only (burst and mist each)";
    EXPECT_EQ(SparksPool::Instance(), nullptr) << "each kind of pool has its own instance";
}

TEST_F(PoolsTest, TheBaseOperationsDoNothingOnPoolsThatDoNotServeThem) {
    auto* sparks = MakePool<SparksPool>("fx/burst");
    // The calls go through the base type to reach its default versions, which a derived pool
    // replaces only for the operations it serves. Those that return something answer null, and
    // none may move the ring or touch its elements.
    Pool<ParticleSystem, SparksPool>* base = sparks;
    base->Play({1, 1}, {1, 0});
    EXPECT_EQ(base->Play(), nullptr);
    EXPECT_EQ(base->Coin({0, 0}), nullptr);
    base->Explode(Vec3{0, 0, 0}, 4);
    base->Explode(nullptr);
    base->SetColor({0, 0, 1, 1});
    EXPECT_EQ(sparks->Index(), 0);
    EXPECT_NE(sparks->Element(0)->startColor, Color(0, 0, 1, 1));
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(PoolsTest, EveryBloodPoolHoldsBackWhileBloodIsOff) {
    // Puts the different Play signatures behind one function that returns the ring index, so all
    // four pools can go through the same loop.
    struct Case {
        const char* pool;
        std::function<int()> play;  // plays once, returns the ring index
    };
    auto* blood = MakePool<BloodPool>("fx/burst", 3, "blood");
    auto* spray = MakePool<BloodSprayPool>("fx/burst", 3, "spray");
    auto* decals = MakePool<BloodDecalsPool>("fx/decal", 3, "decals");
    auto* fountain = MakePool<BloodFountainPool>("fx/fountain", 3, "fountain");
    const std::vector<Case> cases = {
        {"BloodPool",
         [&] {
             blood->Play({1, 1});
             return blood->Index();
         }},
        {"BloodSprayPool",
         [&] {
             spray->Play({1, 1}, {1, 0});
             return spray->Index();
         }},
        {"BloodDecalsPool",
         [&] {
             decals->Play({1, 1});
             return decals->Index();
         }},
        {"BloodFountainPool",
         [&] {
             fountain->Play();
             return fountain->Index();
         }},
    };
    Statics::IsBloodEnabled = false;
    for (const Case& c : cases) EXPECT_EQ(c.play(), 0) << c.pool << " with blood off";
    // A caller that wants to attach the fountain gets null while blood is off and has to be ready
    // for it.
    EXPECT_EQ(fountain->Play(), nullptr) << "no fountain to place";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(blood->Element(i)->gameObject()->ActiveSelf());
        EXPECT_FALSE(decals->Element(i)->gameObject()->ActiveSelf());
    }
    Statics::IsBloodEnabled = true;
    // An index of exactly 1 also shows that the plays made while blood was off did not advance the
    // ring; the fountain had two of them.
    for (const Case& c : cases) EXPECT_EQ(c.play(), 1) << c.pool << " with blood on";
}

TEST_F(PoolsTest, StainsAlsoWaitForTheDecalSetting) {
    auto* decals = MakePool<BloodDecalsPool>("fx/decal", 3, "decals");
    // Blood stays on from SetUp, so only the decal setting can hold the stain back here.
    Statics::IsDecalsEnabled = false;
    decals->Play({1, 1});
    EXPECT_EQ(decals->Index(), 0);
    Statics::IsDecalsEnabled = true;
    decals->Play({1, 1});
    EXPECT_EQ(decals->Index(), 1);
}

TEST_F(PoolsTest, WithCrossesOffTheHitPoolDoesNothing) {
    auto* pool = MakePool<HitPool>("fx/mark");
    Statics::IsCrossesEnabled = false;
    pool->Play({2, 2});
    EXPECT_EQ(pool->Index(), 0);
    // The ring itself exists while the setting is off; its crosses just stay inactive, so
    // switching the setting back on works at once.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pool->Element(i)->Owner()->ActiveSelf());
    Statics::IsCrossesEnabled = true;
    pool->Play({2, 2});
    EXPECT_EQ(pool->Index(), 1);
    EXPECT_TRUE(pool->Element(1)->Owner()->ActiveSelf());
}

// Brackets the time a cross is shown: it is still up after 0.04 s and must be gone by 0.06 s.
TEST_F(PoolsTest, AHitCrossShowsForAShortMomentThenHides) {
    auto* pool = MakePool<HitPool>("fx/mark", 3);
    pool->Play({1, -1});
    GameObject* cross = pool->Element(1)->Owner();
    EXPECT_TRUE(cross->ActiveSelf());
    EXPECT_EQ(cross->transform.Position(), Vec2(1, -1));
    runtime().RunFrames(2, 0.02);  // 0.04 s
    EXPECT_TRUE(cross->ActiveSelf());
    runtime().RunFrames(1, 0.02);  // 0.06 s
    EXPECT_FALSE(cross->ActiveSelf());
}

TEST_F(PoolsTest, ACrossHandedOutAgainIsNotHiddenByItsEarlierHide) {
    // With one slot the second play gets the same cross, while the hide of the first showing is
    // still pending.
    auto* pool = MakePool<HitPool>("fx/mark", 1);
    pool->Play({0, 0});
    runtime().RunFrames(2, 0.02);  // 0.04 s into the first showing
    pool->Play({1, 0});
    // This is 0.06 s after the first play but only 0.02 s after the second. If the old hide were
    // still in force, the cross would vanish here.
    runtime().RunFrames(1, 0.02);  // the first showing's hide time has passed
    GameObject* cross = pool->Element(0)->Owner();
    EXPECT_TRUE(cross->ActiveSelf());
    // Now 0.06 s into the second showing, so its own hide has come due.
    runtime().RunFrames(2, 0.02);
    EXPECT_FALSE(cross->ActiveSelf());
}

TEST_F(PoolsTest, PendingHidesAndStopsEndWithThePool) {
    auto* hits = MakePool<HitPool>("fx/mark", 1, "hits");
    auto* fountains = MakePool<BloodFountainPool>("fx/fountain", 1, "fountains");
    hits->Play({0, 0});
    fountains->Play();
    GameObject* cross = hits->Element(0)->Owner();
    ParticleSystem* fountain = fountains->Element(0);
    // The pools are destroyed while a hide and a stop are pending. The copies have no parent and
    // so are not destroyed with them.
    scene().Destroy(hits->gameObject());
    scene().Destroy(fountains->gameObject());
    scene().FlushDestroyed();
    // Six seconds is past both the cross's short moment and the fountain's five seconds, so a
    // surviving call would have shown its effect.
    runtime().RunSeconds(6);
    EXPECT_TRUE(cross->ActiveSelf()) << "the copies outlive their pool; its pending calls do not";
    EXPECT_TRUE(fountain->IsEmitting());
}

// ---------------------------------------------------------------------------------------------
// Per pool

TEST_F(PoolsTest, ASprayTurnsItsXAxisAlongTheGivenDirection) {
    // The direction to turn to, of any length, and the expected angle in degrees,
    // counter-clockwise from the x axis.
    struct Case {
        Vec2 right;
        float degrees;
    };
    // One slot, so every case turns the same copy. The last case depends on this: a zero direction
    // has no angle, and the copy keeps the 45 degrees of the case before, so the order of the
    // cases matters.
    auto* pool = MakePool<BloodSprayPool>("fx/burst", 1);
    for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 3}, 90}, Case{{-2, 0}, 180}, Case{{0, -1}, -90}, Case{{1, 1}, 45},
                          Case{{0, 0}, 45}}) {
        pool->Play({2, 3}, c.right);
        Engine::Transform& t = pool->Element(0)->gameObject()->transform;
        // Compares by the difference of angles, so 180 and -180 count as the same turn.
        EXPECT_NEAR(Engine::DeltaAngle(t.Rotation(), c.degrees), 0, 1e-3) << c.right.x << "," << c.right.y;
        EXPECT_EQ(t.Position(), Vec2(2, 3));
        EXPECT_EQ(t.localPosition.z, 0);
    }
}

TEST_F(PoolsTest, DecalsLieAtRandomTurnsAndSizes) {
    auto* pool = MakePool<BloodDecalsPool>("fx/decal", 3);
    std::set<float> turns;
    // Many draws on a ring of 3, so the ranges are tested on reused copies as well as on fresh
    // ones.
    for (int k = 0; k < 200; ++k) {
        pool->Play({static_cast<float>(k), 0});
        // After a play the index points at the copy just handed out.
        Engine::Transform& t = pool->Element(pool->Index())->gameObject()->transform;
        EXPECT_EQ(t.Position(), Vec2(static_cast<float>(k), 0));
        const float turn = t.localRotation;
        // Turns are whole degrees, and with the bounds below there are 360 possible values from
        // -180 to 179.
        EXPECT_EQ(turn, std::round(turn));
        EXPECT_GE(turn, -180);
        EXPECT_LE(turn, 179);
        turns.insert(turn);
        EXPECT_GE(t.localScale.x, 0.4f);
        EXPECT_LE(t.localScale.x, 0.6f);
        // One random size is used for both axes, so a stain keeps its shape.
        EXPECT_EQ(t.localScale.y, t.localScale.x);
        EXPECT_EQ(t.localScale.z, 0);
    }
    // A loose lower bound that catches a constant or nearly constant turn. Even draws would give
    // around 150 different values in 200 plays.
    EXPECT_GT(turns.size(), 50u);
}

// Rings of different lengths are used so that a pool which recoloured only a fixed number of
// elements would leave some behind.
TEST_F(PoolsTest, SetColorRecoloursEveryBloodElementOfTheRing) {
    auto* blood = MakePool<BloodPool>("fx/burst", 3, "blood");
    auto* spray = MakePool<BloodSprayPool>("fx/burst", 2, "spray");
    auto* fountain = MakePool<BloodFountainPool>("fx/fountain", 4, "fountain");
    auto* decals = MakePool<BloodDecalsPool>("fx/decal", 3, "decals");
    const Color green{0.1f, 0.8f, 0.2f, 1};
    blood->SetColor(green);
    spray->SetColor(green);
    fountain->SetColor(green);
    decals->SetColor(green);

    std::vector<ParticleSystem*> systems = scene().FindAll<ParticleSystem>(true);
    // Both systems of the 3 blood and 2 spray copies plus the 4 fountains, which have no child: 6
    // + 4 + 4 = 14. Had the search missed the inactive copies, the colour check below would prove
    // little.
    EXPECT_EQ(systems.size(), 3u * 2 + 2u * 2 + 4u);
    for (ParticleSystem* ps : systems) EXPECT_EQ(ps->startColor, green) << ps->gameObject()->name;
    std::vector<SpriteRenderer*> sprites = scene().FindAll<SpriteRenderer>(true);
    // Three decals with a root and a drop each, so the child sprites have to take the colour too.
    EXPECT_EQ(sprites.size(), 3u * 2);
    for (SpriteRenderer* s : sprites) EXPECT_EQ(s->color, green) << s->gameObject()->name;
}

TEST_F(PoolsTest, AFountainPlaysForFiveSecondsAndHandsBackItsTransform) {
    auto* pool = MakePool<BloodFountainPool>("fx/fountain", 2);
    // The returned transform belongs to the copy itself, so the caller can attach the fountain to
    // something that moves.
    Engine::Transform* t = pool->Play();
    ASSERT_NE(t, nullptr);
    ParticleSystem* fountain = pool->Element(1);
    EXPECT_EQ(t, &fountain->gameObject()->transform);
    EXPECT_TRUE(t->Owner()->ActiveSelf());
    EXPECT_TRUE(fountain->IsEmitting());
    // Checks just before and just after five seconds, at 4.9 and 5.1.
    runtime().RunSeconds(4.9);
    EXPECT_TRUE(fountain->IsEmitting());
    runtime().RunSeconds(0.2);
    EXPECT_FALSE(fountain->IsEmitting());
}

TEST_F(PoolsTest, AFountainHandedOutAgainGetsItsFullFiveSeconds) {
    auto* pool = MakePool<BloodFountainPool>("fx/fountain", 1);
    pool->Play();
    runtime().RunSeconds(3);
    // Played again at 3 s, which moves the stop from 5 s to 8 s. At 6 s the fountain must still
    // run, and at 8.2 s it must have ended.
    pool->Play();
    runtime().RunSeconds(3);  // past the first use's stop time
    EXPECT_TRUE(pool->Element(0)->IsEmitting());
    runtime().RunSeconds(2.2);
    EXPECT_FALSE(pool->Element(0)->IsEmitting());
}

TEST_F(PoolsTest, TheFirstCritLabelGetsZeroAndTheNextOne) {
    auto* pool = MakePool<CritPool>("fx/crit", 3);
    // What one play is expected to give: the slot used, the green part of the colour and the
    // sorting order.
    struct Case {
        int slot;
        float green;
        int order;
    };
    // The colour alternates with each play, not with the slot: slot 1 has 0.3 the first time and
    // 0.77 the second. The order rises by one from 30 and does not start over with the ring, so a
    // newer label is drawn above the older ones.
    const Case cases[] = {{1, 0.3f, 30}, {2, 0.77f, 31}, {0, 0.3f, 32}, {1, 0.77f, 33}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 hit{static_cast<float>(k), 1};
        pool->Play(hit);
        EXPECT_EQ(pool->Count(), k + 1);
        const Case& c = cases[k];
        ASSERT_EQ(pool->Index(), c.slot);
        Crit* crit = pool->Element(c.slot);
        EXPECT_TRUE(crit->gameObject()->ActiveSelf());
        EXPECT_EQ(crit->Sprite->color, Color(1, c.green, 0.3f, 1)) << k;
        EXPECT_EQ(crit->Sprite->sortingOrder, c.order) << k;
        const Vec2 at = crit->transform().Position();
        // The label is shifted sideways at random by at most 0.3, with a little slack for
        // rounding, and raised by exactly 0.5, so that labels for nearby hits do not cover each
        // other completely.
        EXPECT_LE(std::fabs(at.x - hit.x), 0.3f + 1e-5f);
        EXPECT_FLOAT_EQ(at.y, hit.y + 0.5f);
    }
}

TEST_F(PoolsTest, CoinsComeOutWhereAskedAndTheRingCanBeListed) {
    auto* pool = MakePool<CoinPool>("fx/coin", 3);
    Engine::Rigidbody2D* coin = pool->Coin({2, 5});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin, pool->Element(1));
    EXPECT_TRUE(coin->gameObject()->ActiveSelf());
    EXPECT_EQ(coin->position(), Vec2(2, 5));
    // A step after placing the coin shows that the physics body was moved as well; had only the
    // transform been set, the step could pull the coin back to the body's old place.
    runtime().StepPhysics();
    EXPECT_NEAR(coin->transform().Position().x, 2, 1e-4);
    EXPECT_NEAR(coin->transform().Position().y, 5, 1e-4);

    // The list follows the slots, not the order of handing out, and includes coins that are still
    // inactive.
    std::vector<Engine::Rigidbody2D*> coins = pool->Coins();
    ASSERT_EQ(coins.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(coins[static_cast<size_t>(i)], pool->Element(i));
}

TEST_F(PoolsTest, SparksAndDustPlayWhereAsked) {
    auto* sparks = MakePool<SparksPool>("fx/burst", 2, "sparks");
    auto* dust = MakePool<HitBlockParticlesPool>("fx/burst", 2, "dust");
    // Sparks and dust must play even with blood and crosses switched off.
    Statics::IsBloodEnabled = Statics::IsCrossesEnabled = false;  // neither looks at them
    sparks->Play({1, 2});
    dust->Play({-3, 0});
    for (ParticleSystem* ps : {sparks->Element(1), dust->Element(1)}) {
        EXPECT_TRUE(ps->gameObject()->ActiveSelf());
        EXPECT_TRUE(ps->IsPlaying());
    }
    EXPECT_EQ(sparks->Element(1)->transform().Position(), Vec2(1, 2));
    EXPECT_EQ(dust->Element(1)->transform().Position(), Vec2(-3, 0));
}

// ---------------------------------------------------------------------------------------------
// Deferred disposal

class GarbageTest : public TestSupport::FreshRuntime {
protected:
    // The lists are static and outlive the runtime, so they are emptied both before and after each
    // test.
    void SetUp() override {
        TestSupport::FreshRuntime::SetUp();
        GarbageProcessor::Clear();
    }
    void TearDown() override {
        GarbageProcessor::Clear();
        TestSupport::FreshRuntime::TearDown();
    }
    // Sets the world position after parenting, so y is the object's real height even when it has a
    // parent.
    GameObject* At(const std::string& name, float y, GameObject* parent = nullptr) {
        GameObject* go = scene().CreateGameObject(name, parent ? &parent->transform : nullptr);
        go->transform.SetPosition(Vec2{3, y});
        return go;
    }
};

TEST_F(GarbageTest, OnlyObjectsBelowMinusTenAreHandled) {
    struct Case {
        float y;
        bool handled;
    };
    for (const Case& c : {Case{-10.f, false}, Case{-10.01f, true}, Case{0.f, false}, Case{-500.f, true}}) {
        // Each height starts with an empty scene and empty lists, so the counts below concern this
        // case alone.
        Engine::Runtime::Reset();
        GarbageProcessor::Clear();
        GameObject* doomed = At("destroy", c.y);
        GameObject* disabled = At("disable", c.y);
        GameObject* parent = At("parent", c.y);
        // The child is 20 above its parent. With the parent at -10.01 the child is at 9.99, so it
        // is the parent's height that decides on this list.
        GameObject* child = At("child", c.y + 20, parent);
        Engine::Ref<GameObject> doomedRef = doomed;
        GarbageProcessor::AddToDestroy(doomed);
        GarbageProcessor::AddToDisable(disabled);
        GarbageProcessor::AddToCheckParent(child);

        GarbageProcessor::Process();
        // Destruction is deferred, so the reference does not become empty until the flush.
        scene().FlushDestroyed();

        // The limit is strict: exactly -10 stays on the list and -10.01 is handled. What is not
        // handled remains listed for a later pass.
        EXPECT_EQ(!doomedRef, c.handled) << "destroy list, y " << c.y;
        EXPECT_EQ(GarbageProcessor::ToDestroyCount(), c.handled ? 0u : 1u) << c.y;
        EXPECT_EQ(!disabled->ActiveSelf(), c.handled) << "disable list, y " << c.y;
        EXPECT_EQ(GarbageProcessor::ToDisableCount(), c.handled ? 0u : 1u) << c.y;
        EXPECT_EQ(child->transform.Parent() == nullptr, c.handled) << "check-by-parent list, y " << c.y;
        EXPECT_EQ(!child->ActiveSelf(), c.handled) << c.y;
        EXPECT_EQ(GarbageProcessor::ToCheckParentCount(), c.handled ? 0u : 1u) << c.y;
        if (c.handled) {
            // Detaching must keep the world position; the child would otherwise jump when its
            // parent is taken away.
            EXPECT_NEAR(child->transform.Position().y, c.y + 20, 1e-3) << "detached where it was";
        }
        EXPECT_TRUE(parent->ActiveSelf());
    }
}

TEST_F(GarbageTest, AnEntryWithoutParentLeavesTheCheckList) {
    // Far below the limit, to show that on this list the object's own height plays no part.
    GameObject* loose = At("loose", -50);
    GarbageProcessor::AddToCheckParent(loose);
    GarbageProcessor::Process();
    EXPECT_EQ(GarbageProcessor::ToCheckParentCount(), 0u);
    EXPECT_TRUE(loose->ActiveSelf()) << "only a fallen parent deactivates";
}

TEST_F(GarbageTest, ItIsTheObjectsOwnHeightThatCountsOnTheOtherLists) {
    GameObject* parent = At("parent", -20);
    // Its world height is 5 although its parent lies at -20, so it stays active and stays listed.
    GameObject* high = At("high", 5, parent);
    GarbageProcessor::AddToDisable(high);
    GarbageProcessor::Process();
    EXPECT_TRUE(high->ActiveSelf());
    EXPECT_EQ(GarbageProcessor::ToDisableCount(), 1u);
}

TEST_F(GarbageTest, DuplicatesAreAllowedAndEachIsHandled) {
    GameObject* a = At("a", -11);
    GarbageProcessor::AddToDisable(a);
    // The list does not filter repeats. The second entry meets an object that is already inactive
    // and must still be removed.
    GarbageProcessor::AddToDisable(a);
    EXPECT_EQ(GarbageProcessor::ToDisableCount(), 2u);
    GarbageProcessor::Process();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(GarbageProcessor::ToDisableCount(), 0u);
}

TEST_F(GarbageTest, EntriesWhoseObjectIsGoneAreDropped) {
    // Put on all three lists at a height that would not be handled, so only the loss of the object
    // can explain its entries going away. The kept one shows that live entries survive the same
    // pass.
    GameObject* gone = At("gone", 0);
    GameObject* kept = At("kept", 0);
    GarbageProcessor::AddToDestroy(gone);
    GarbageProcessor::AddToDisable(gone);
    GarbageProcessor::AddToCheckParent(gone);
    GarbageProcessor::AddToDestroy(kept);
    scene().Destroy(gone);
    scene().FlushDestroyed();
    GarbageProcessor::Process();
    EXPECT_EQ(GarbageProcessor::ToDestroyCount(), 1u);
    EXPECT_EQ(GarbageProcessor::ToDisableCount(), 0u);
    EXPECT_EQ(GarbageProcessor::ToCheckParentCount(), 0u);
}

TEST_F(GarbageTest, TheProcessorChecksEveryTwoSecondsUntilItsObjectIsDestroyed) {
    auto* processor = scene().CreateGameObject("garbage")->AddComponent<GarbageProcessor>();
    GameObject* first = At("first", -30);
    GarbageProcessor::AddToDisable(first);
    // The first check is due 2 s after the processor starts: nothing at 1.9 s, done by 2.1 s.
    runtime().RunSeconds(1.9);
    EXPECT_TRUE(first->ActiveSelf());
    runtime().RunSeconds(0.2);
    EXPECT_FALSE(first->ActiveSelf());

    GameObject* second = At("second", -30);
    GarbageProcessor::AddToDisable(second);
    // The clock stands at 2.1 s when the second object is added. The next check is due at 4 s, so
    // nothing has happened at 3.9 s and it is done by 4.1 s.
    runtime().RunSeconds(1.8);
    EXPECT_TRUE(second->ActiveSelf());
    runtime().RunSeconds(0.2);
    EXPECT_FALSE(second->ActiveSelf());

    scene().Destroy(processor->gameObject());
    GameObject* third = At("third", -30);
    GarbageProcessor::AddToDisable(third);
    // Long enough for two more checks, had the processor lived on.
    runtime().RunSeconds(5);
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_EQ(GarbageProcessor::ToDisableCount(), 1u) << "the lists outlive the scene's processor";
}

// ---------------------------------------------------------------------------------------------
// The game's own effect templates

std::vector<std::filesystem::path> EffectTemplates() {
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(Engine::Paths::AssetDir() / "templates" / "effects"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directories are listed in no fixed order; sorting keeps the order of the checks and their
    // messages the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// Sets up no temporary assets folder, so the templates come from the game's own assets.
class EffectTemplatesTest : public TestSupport::FreshRuntime {};

TEST_F(EffectTemplatesTest, EveryEffectTemplateLoadsWithoutProblems) {
    const auto files = EffectTemplates();
    // Guards against an empty or wrong folder, with which the loop below would pass without
    // checking anything.
    EXPECT_GE(files.size(), 11u);
    for (const auto& file : files) {
        const auto problems = Engine::Templates::Check(file, false);
        // Asserts on the list as a whole but shows the first problem; the inner test keeps front()
        // from being called on an empty list.
        EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems.front());
    }
}

TEST_F(EffectTemplatesTest, ThePoolsTemplateFillsEveryRingWithItsKindOfEffect) {
    // With blood off the fountain would answer null and the assertion on it below would fail.
    Statics::IsBloodEnabled = Statics::IsCrossesEnabled = true;
    std::vector<std::string> errors;
    // Subscribed before the template is instantiated, because pools report a bad template while
    // they wake.
    auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
        if (m.type == Engine::LogType::Error || m.type == Engine::LogType::Exception) errors.push_back(m.text);
    });
    ASSERT_NE(Engine::Templates::Instantiate("effects/pools", {0, 0}), nullptr);
    // Takes the null check first, as a missing pool has no instance. The last part matters because
    // a pool set to length 0 would otherwise count as full.
    auto full = [](auto* pool) { return pool && pool->Length() == pool->InitLength && pool->Length() > 0; };
    EXPECT_TRUE(full(BloodPool::Instance()));
    EXPECT_TRUE(full(BloodSprayPool::Instance()));
    EXPECT_TRUE(full(BloodFountainPool::Instance()));
    EXPECT_TRUE(full(BloodDecalsPool::Instance()));
    EXPECT_TRUE(full(HitPool::Instance()));
    EXPECT_TRUE(full(SparksPool::Instance()));
    EXPECT_TRUE(full(HitBlockParticlesPool::Instance()));
    EXPECT_TRUE(full(CritPool::Instance()));
    EXPECT_TRUE(full(CoinPool::Instance()));
    EXPECT_TRUE(full(ExplosionPool::Instance()));
    ASSERT_NE(scene().Find<GarbageProcessor>(), nullptr);

    BloodPool::Instance()->Play({0, 1});
    BloodSprayPool::Instance()->Play({0, 1}, {1, 0});
    ASSERT_NE(BloodFountainPool::Instance()->Play(), nullptr);
    BloodDecalsPool::Instance()->Play({0, 0});
    HitPool::Instance()->Play({0, 1});
    SparksPool::Instance()->Play({0, 1});
    HitBlockParticlesPool::Instance()->Play({0, 0});
    CritPool::Instance()->Play({0, 1});
    ASSERT_NE(CoinPool::Instance()->Coin({1, 1}), nullptr);
    ExplosionPool::Instance()->Explode(Vec3{3, 1, 0}, 2);
    // Gives delayed work such as hiding the cross time to run, so that errors raised there are
    // caught too.
    runtime().RunSeconds(1.5);
    sub.Dispose();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
