/*
 * Owns the scene's Box2D world and runs its step, the registration of bodies, colliders and
 * joints, and the clean-up of pointers when one of them goes. Step is the one path through it all:
 * queued moves and breakable joints fill lists between steps, and Step works through them around
 * b2World::Step. Box2D reports back through Callbacks, which finds the component behind a fixture
 * or joint in its user data. The lists hold raw pointers, so the NoteGone methods must run before
 * a component is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/MoveRequest.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// A function-local static is built on first use, so it is ready however early a world is
// constructed.
std::vector<const PhysicsWorld*>& LiveWorlds() {
    static std::vector<const PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

// Bridges Box2D's three callback interfaces to the world. A pair of fixtures must pass both the
// world's filter and Box2D's own; a fixture without a collider meets only Box2D's.
struct PhysicsWorld::Callbacks : b2ContactListener, b2ContactFilter, b2DestructionListener {
    PhysicsWorld* w = nullptr;
    void BeginContact(b2Contact* c) override { w->OnBeginContact(c); }
    void EndContact(b2Contact* c) override { w->OnEndContact(c); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (ca && cb && !w->ShouldCollide(ca, cb)) return false;
        return b2ContactFilter::ShouldCollide(a, b);  // Box2D's group and category rules
    }
    // Box2D destroyed these along with a body.
    void SayGoodbye(b2Joint* j) override {
        // Box2D calls this before it frees the joint, so its user data can still be read. The
        // pointer is null for a joint no component owns.
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->ForWorld().B2JointGone();
    }
    void SayGoodbye(b2Fixture* f) override {
        if (Collider2D* c = ColliderOf(f)) c->ForWorld().FixtureGone(f);
    }
};

// Callbacks needs its back pointer before Box2D can call it. All bits of the layer matrix start
// set, so each pair of layers collides until told otherwise.
PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), callbacks_(std::make_unique<Callbacks>()) {
    callbacks_->w = this;
    LiveWorlds().push_back(this);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    // Discrete by default; bodies marked continuous switch Box2D's continuous pass on.
    world_->SetContinuousPhysics(false);
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
    events_.reserve(64);
    stays_.reserve(64);
    beganKeys_.reserve(64);
    multiSeen_.reserve(16);
    moves_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally go before their scene's world; any left (moved to another scene)
    // must not keep pointers into it.
    std::erase(LiveWorlds(), this);
    // callbacks_ is declared after world_ and so destroyed before it; the world lets go of its
    // listeners first.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // These loops read GetNext() after calling WorldGone, so WorldGone may drop pointers but must
    // not destroy the Box2D object.
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->ForWorld().WorldGone();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) c->ForWorld().WorldGone();
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->ForWorld().WorldGone();
    }
    for (Collider2D* c : sync_.OwnBodyColliders()) c->ForWorld().WorldGone();
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float dt) {
    // Written this way round, the test turns away NaN as well as zero and negative steps;
    // CheckBreaks later divides by dt.
    if (!(dt > 0)) return;
    lastDt_ = dt;
    sync_.PushAll();
    ApplyMoves(dt);
    beganKeys_.clear();
    inStep_ = true;
    world_->Step(dt, velocityIterations_, positionIterations_);
    inStep_ = false;
    ++stepCount_;
    FinishMoves();
    sync_.PullAll();
    CheckBreaks(dt);
    CollectStays();
    recordedContacts_ = static_cast<int>(events_.size() + stays_.size());
    Dispatch();
}

void PhysicsWorld::SyncTransforms() { sync_.PushAll(); }

void PhysicsWorld::ApplyMoves(float dt) {
    const b2Vec2 g = world_->GetGravity();
    for (const QueuedMove& m : moves_) m.request->Apply(m.rb->BodyIfCreated(), dt, g, m.rb->TurnsAboutOrigin());
}

void PhysicsWorld::FinishMoves() {
    // Passes the body's own drag values, so the damping suspended for the move comes back as the
    // component has it now.
    for (const QueuedMove& m : moves_) m.request->Finish(m.rb->BodyIfCreated(), m.rb->drag(), m.rb->angularDrag());
    moves_.clear();
}

void PhysicsWorld::CheckBreaks(float dt) {
    if (breakable_.empty()) return;
    // Box2D keeps impulses, and multiplying by 1/dt makes forces of them: with dt = 0.02, an
    // impulse of 3 is a force of 150.
    const float inv = 1.f / dt;
    // Backwards: a break removes the joint from the list by swapping in the last one.
    for (int i = static_cast<int>(breakable_.size()) - 1; i >= 0; --i) {
        // One break may take more than one joint off the list, which can leave i past its end.
        if (i >= static_cast<int>(breakable_.size())) continue;
        Joint2D* j = breakable_[i];
        b2Joint* joint = j->Joint();
        if (!joint) continue;
        float force = joint->GetReactionForce(inv).Length();
        float torque = std::fabs(joint->GetReactionTorque(inv));
        // A joint pulled apart breaks too: the solver's position correction is not counted in its
        // reaction force, and a stretched joint left in place tears its bodies away to infinity.
        const float stretch = (joint->GetAnchorB() - joint->GetAnchorA()).Length();
        if (force > j->breakForce() || torque > j->breakTorque() || stretch > Joint2D::kTearDistance) QueueBreak(j);
    }
}

void PhysicsWorld::QueueBreak(Joint2D* j) {
    j->ForWorld().Break();
    breaks_.push_back(j);
}

// ---------------------------------------------------------------------------------------------
// Registration

bool PhysicsWorld::IsLive(const PhysicsWorld* w) {
    // Compares addresses only and does not dereference w, so a pointer to a world already
    // destroyed may be passed in.
    const auto& worlds = LiveWorlds();
    return w && std::find(worlds.begin(), worlds.end(), w) != worlds.end();
}

void PhysicsWorld::BodyRegistry::QueueMove(Rigidbody2D* rb, MoveRequest& move) {
    // One entry serves a body for the whole step: MovePosition followed by MoveRotation fills the
    // same request and queues it once. The entry points into the component, so it must be dequeued
    // before the component goes.
    if (move.Queued()) return;
    move.SetQueued(true);
    w_.moves_.push_back({rb, &move});
}

void PhysicsWorld::BodyRegistry::DequeueMove(Rigidbody2D* rb, MoveRequest& move) {
    std::erase_if(w_.moves_, [rb](const QueuedMove& m) { return m.rb == rb; });
    move.SetQueued(false);
}

void PhysicsWorld::BodyRegistry::ChangeContinuousCount(int delta) {
    // Box2D's continuous pass is a switch for the whole world, so bodies are counted. Going from 2
    // to 1 leaves it on, from 1 to 0 turns it off.
    w_.continuousCount_ += delta;
    w_.world_->SetContinuousPhysics(w_.continuousCount_ > 0);
}

void PhysicsWorld::BodyRegistry::NoteGone(Rigidbody2D* rb, MoveRequest& move) {
    ++w_.goneEpoch_;
    if (w_.curRb_ == rb) w_.curRb_ = nullptr;
    if (move.Queued()) DequeueMove(rb, move);
}

// Blanks the collider in pending records but leaves the records in place, so a loop over either
// list keeps its position when a hook frees a collider.
void PhysicsWorld::ColliderRegistry::NoteGone(Collider2D* c) {
    ++w_.goneEpoch_;
    for (ContactRecord& r : w_.events_) {
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    for (ContactRecord& r : w_.stays_) {
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    if (w_.cur_.a == c) w_.cur_.a = nullptr;
    if (w_.cur_.b == c) w_.cur_.b = nullptr;
    if (w_.curSelf_ == c) w_.curSelf_ = nullptr;
    if (w_.curOther_ == c) w_.curOther_ = nullptr;
}

void PhysicsWorld::JointRegistry::RegisterBreakable(Joint2D* j, int& slot) {
    // A slot of 0 or more means the joint is already listed. The address of the slot is kept too,
    // so it must stay valid until UnregisterBreakable.
    if (slot >= 0) return;
    slot = static_cast<int>(w_.breakable_.size());
    w_.breakable_.push_back(j);
    w_.breakSlots_.push_back(&slot);
}

void PhysicsWorld::JointRegistry::UnregisterBreakable(Joint2D* j, int& slot) {
    const int i = slot;
    // Guards against a stale slot: the entry must really be this joint.
    if (i < 0 || i >= static_cast<int>(w_.breakable_.size()) || w_.breakable_[i] != j) return;
    // Fills the gap with the last joint and tells that joint its new index. Removing slot 0 of {A,
    // B, C} leaves {C, B} with C's slot at 0. When the joint is itself the last, its slot is
    // rewritten here, which is why -1 is stored at the very end.
    w_.breakable_[i] = w_.breakable_.back();
    w_.breakSlots_[i] = w_.breakSlots_.back();
    *w_.breakSlots_[i] = i;
    w_.breakable_.pop_back();
    w_.breakSlots_.pop_back();
    slot = -1;
}

void PhysicsWorld::JointRegistry::NoteGone(Joint2D* j) {
    ++w_.goneEpoch_;
    for (Joint2D*& b : w_.breaks_)
        if (b == j) b = nullptr;
    if (w_.curJoint_ == j) w_.curJoint_ = nullptr;
}

b2Body* PhysicsWorld::JointRegistry::GroundBody() {
    // Made on first request and shared by the world's joints. It sits at the origin and has no
    // user data, so the destructor finds no Rigidbody2D behind it.
    if (!w_.ground_) {
        b2BodyDef d;
        d.type = b2_staticBody;
        w_.ground_ = w_.world_->CreateBody(&d);
    }
    return w_.ground_;
}

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace Engine
