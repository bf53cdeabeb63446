// The heaviest fight: the combat hall with every armed bot swinging at the player, the player
// swinging an axe, one of every catalog weapon lying among them (beams, hinged pieces and charging
// staffs included) and every effect pool warm.
//
// BM_CombatStep times one game step (Runtime::Tick of one physics step: the fighters' logic,
// the engine's transform sync and write-back, contact dispatch with the weapons' hit processing,
// then the frame's routines and delays) against bare Box2D stepping a copy of the same world
// (same bodies, shapes, joints and collision filter, no game logic), interleaved in one run. The
// copy is taken afresh from the game world every 50 steps, so both sides keep stepping the same
// fight. Counters: us_per_step (game), bare_us_per_step, ratio = game / bare and
// same_pairs_ratio (the same: the copy collides exactly the game's pairs), steps; contacts and
// bare_contacts (touching Box2D contacts after each step), recorded_contacts (contact and trigger
// records the game's step made for its hooks).
//
// BM_HitAllocations feeds a batch of hand-made hard hits into the weapons' hit processing once
// the pools are warm and counts the calls to operator new made during the batch: counters
// allocs_per_hit and hits.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <new>
#include <unordered_map>
#include <vector>

#include "Code/Grabbing.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "bench/support/BareCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

// ---- allocation counting --------------------------------------------------------------------
// Every allocation of this program goes through here; while g_counting is set it is counted.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace Engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kRecopyEvery = 50;

std::vector<Code::Stickman*> g_fighters;

// The hall, armed and at it: every bot sees the player from anywhere, the player swings an axe
// with the forward key held, and loose weapons lie about the fighters' feet.
void BuildFight() {
    static bool built = false;
    if (built) return;
    built = true;
    Log::SetQuiet(true);
    Random::Seed(5);
    Runtime::Reset();
    Code::Statics::ResetForTests();
    Runtime::Instance().SetSceneLoader(
        [](Scene& s, int) { return Templates::LoadSceneFile(s, Paths::AssetDir() / "scenes" / "combat.json"); });
    if (!Runtime::Instance().LoadSceneNow(1000)) std::abort();
    Scene& scene = Runtime::Instance().CurrentScene();
    for (Code::Stickman* s : scene.FindAll<Code::Stickman>()) {
        if (!s->gameObject()->CompareTag("Player")) s->FieldOfView_Bot = 40;
        g_fighters.push_back(s);
    }
    Time::SetFixedDeltaTime(kDt);
    Runtime::Instance().Tick(kDt);  // the arena sets everyone up
    // Every kind of weapon lies about, the special ones with their beams, pieces and charges too.
    const char* loose[] = {"bokken",        "spear",
                           "axe",           "kunai",
                           "bat",           "staff",
                           "machete",       "mace",
                           "nunchaku",      "shield",
                           "katana",        "mjolnir",
                           "lava_staff",    "war_fan",
                           "laser_sword",   "butterfly_knife",
                           "coin_case",     "firework_launcher",
                           "grappling_gun", "sledgehammer",
                           "halberd",       "sai",
                           "frying_pan",    "scythe",
                           "club",          "hatchets",
                           "rapier",        "oar"};
    constexpr int kinds = int(std::size(loose));
    for (int i = 0; i < kinds; ++i)
        Templates::Instantiate("weapons/" + std::string(loose[i]),
                               {-8.5f + 0.6f * float(i), 0.4f + 0.3f * float(i % 3)});
    Code::Stickman* player = nullptr;
    for (Code::Stickman* s : g_fighters)
        if (s->IsPlayer()) player = s;
    if (player) {
        GameObject* axe = Templates::Instantiate("weapons/axe", player->Grabbing1()->Position());
        player->EquipWeapon(axe->GetComponent<Code::Weapon>());
    }
    Input::SimulateKey(Key::D, true);
    for (int i = 0; i < 100; ++i) Runtime::Instance().Tick(kDt);
}

// ---- bare Box2D: a copy of the game's world, colliding exactly the pairs the game does ----

using Clock = std::chrono::steady_clock;

int TouchingContacts(b2World& world) {
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

void BM_CombatStep(benchmark::State& state) {
    BuildFight();
    PhysicsWorld& game = Runtime::Instance().CurrentScene().Physics();
    BenchSupport::BareCopy bare;
    double gameSeconds = 0, bareSeconds = 0, contacts = 0, bareContacts = 0, recorded = 0;
    int64_t steps = 0, sinceCopy = kRecopyEvery, ticks = 0;
    int bodies = 0;
    for (auto _ : state) {
        if (sinceCopy >= kRecopyEvery) {
            state.PauseTiming();
            bare = BenchSupport::CopyScene(Runtime::Instance().CurrentScene(), BenchSupport::PairRule::EngineFilter);
            bare.velocityIterations = game.VelocityIterations();
            bare.positionIterations = game.PositionIterations();
            bodies = game.World().GetBodyCount();
            sinceCopy = 0;
            state.ResumeTiming();
        }
        const int64_t before = game.StepCount();
        auto t0 = Clock::now();
        Runtime::Instance().Tick(kDt);
        auto t1 = Clock::now();
        const int64_t made = game.StepCount() - before;
        for (int64_t i = 0; i < made; ++i) bare.Step(kDt);
        auto t2 = Clock::now();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        steps += made;
        sinceCopy += made;
        contacts += TouchingContacts(game.World());
        bareContacts += TouchingContacts(*bare.world);
        recorded += game.RecordedContacts();
        ++ticks;
    }
    if (steps > 0 && bareSeconds > 0) {
        state.counters["us_per_step"] = gameSeconds / double(steps) * 1e6;
        state.counters["bare_us_per_step"] = bareSeconds / double(steps) * 1e6;
        state.counters["ratio"] = gameSeconds / bareSeconds;
        // The copy collides exactly the game's pairs, so the two figures are one.
        state.counters["same_pairs_ratio"] = gameSeconds / bareSeconds;
    }
    const double t = double(std::max<int64_t>(ticks, 1));
    state.counters["contacts"] = contacts / t;
    state.counters["bare_contacts"] = bareContacts / t;
    state.counters["recorded_contacts"] = recorded / t;
    state.counters["steps"] = double(steps);
    state.counters["bodies"] = bodies;
    state.counters["fighters"] = double(g_fighters.size());
}
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// ---- allocations per hit --------------------------------------------------------------------

void BM_HitAllocations(benchmark::State& state) {
    BuildFight();
    Scene& scene = Runtime::Instance().CurrentScene();
    // The strikers: every weapon in a fighter's hand, and every loose one.
    std::vector<Code::Weapon*> weapons;
    for (Code::Weapon* w : scene.FindAll<Code::Weapon>())
        if (w->IsGrabbable() && !w->IsKinematic() && w->MainCollider()) weapons.push_back(w);
    std::vector<Code::BodyPart*> targets;
    for (Code::Stickman* s : g_fighters) {
        s->MultiplyHealth(1e6f);  // hits land and show, but nobody dies during the batches
        for (auto& p : s->BodyParts) targets.push_back(p.Get());
    }
    auto hit = [&](int i) {
        Code::Weapon* w = weapons[size_t(i) % weapons.size()];
        Code::BodyPart* part = targets[size_t(i * 7) % targets.size()];
        Collision2D c;
        c.collider = part->Collider();
        c.otherCollider = w->MainCollider();
        c.rigidbody = part->Rigidbody.Get();
        c.otherRigidbody = w->Rigidbody.Get();
        c.contactCount = 1;
        c.contacts[0].point = part->Position();
        c.relativeVelocity = {float(12 + i % 9), float(i % 5) - 2.f};  // hard: sprays, sounds, decals, crits
        w->ProcessCollision(c, w->Rigidbody.Get(), w->IsBlade);
    };
    // Warm: every pool slot handed out at least once, every buffer grown.
    int i = 0;
    for (; i < 400; ++i) hit(i);
    for (int k = 0; k < 30; ++k) Runtime::Instance().Tick(kDt);
    const int batch = 200;
    long allocations = 0;
    int hits = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_counting = true;
        for (int k = 0; k < batch; ++k, ++i) hit(i);
        g_counting = false;
        allocations += g_allocations.load();
        hits += batch;
        state.PauseTiming();
        Runtime::Instance().Tick(kDt);  // the delays the hits set up run out between batches
        state.ResumeTiming();
    }
    state.counters["allocs_per_hit"] = hits ? double(allocations) / hits : 0;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_HitAllocations)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
