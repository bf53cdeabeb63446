#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

std::vector<const PhysicsWorld*>& LiveWorlds() {
    static std::vector<const PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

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
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->OnB2JointGone();
    }
    void SayGoodbye(b2Fixture* f) override {
        if (Collider2D* c = ColliderOf(f)) std::erase(c->fixtures_, f);
    }
};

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
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) {
            jc->OnB2JointGone();
            jc->world_ = nullptr;
        }
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) c->OnWorldDestroyed();
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->OnWorldDestroyed();
    }
    for (Collider2D* c : sync_.OwnBodyColliders()) c->OnWorldDestroyed();
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float dt) {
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
    for (Rigidbody2D* rb : moves_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) {
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        const bool kinematic = b->GetType() == b2_kinematicBody;
        float angleNext = b->GetAngle();
        if (rb->hasMoveRotation_) {
            float cur = b->GetAngle();
            float d = DeltaAngle(cur * Rad2Deg, rb->moveRotation_) * Deg2Rad;
            if (kinematic) rb->savedAngularVelocity_ = b->GetAngularVelocity();
            else b->SetAngularDamping(0);
            rb->restoreAngular_ = true;
            const float wOld = b->GetAngularVelocity();
            b->SetAngularVelocity(d / dt);
            angleNext = cur + d;
            // The body turns about its origin (the pivot it is authored around), not about its
            // centre of mass: the origin keeps its velocity while the body spins round it. The
            // tangent of the turn (not its chord) is used, as a joint at the pivot would see it;
            // the fighters' arm swing is tuned on this. A held body turns about its centre of
            // mass and keeps its momentum.
            if (!rb->hasMovePosition_ && rb->TurnsAboutOrigin()) {
                const b2Vec2 r = b->GetPosition() - b->GetWorldCenter();
                const float wNew = d / dt;
                b->SetLinearVelocity(b->GetLinearVelocity() + (wOld - wNew) * b2Vec2(-r.y, r.x));
            }
        }
        if (rb->hasMovePosition_) {
            // The body's origin lands on the target; Box2D moves the centre of mass.
            b2Vec2 centerNext = ToB2(rb->movePosition_) + b2Mul(b2Rot(angleNext), b->GetLocalCenter());
            b2Vec2 v = (1.f / dt) * (centerNext - b->GetWorldCenter());
            if (kinematic) {
                rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            } else {
                v -= (dt * b->GetGravityScale()) * g;  // gravity's share of this step
                b->SetLinearDamping(0);
            }
            rb->restoreLinear_ = true;
            b->SetLinearVelocity(v);
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        b->SetAwake(true);
    }
}

void PhysicsWorld::FinishMoves() {
    for (Rigidbody2D* rb : moves_) {
        rb->moveQueued_ = false;
        b2Body* b = rb->body_;
        if (b) {
            const bool kinematic = b->GetType() == b2_kinematicBody;
            if (rb->restoreAngular_) {
                if (kinematic) b->SetAngularVelocity(rb->savedAngularVelocity_);
                else b->SetAngularDamping(rb->angularDrag_);
            }
            if (rb->restoreLinear_) {
                if (kinematic) b->SetLinearVelocity(ToB2(rb->savedVelocity_));
                else b->SetLinearDamping(rb->drag_);
            }
        }
        rb->restoreAngular_ = rb->restoreLinear_ = false;
    }
    moves_.clear();
}

void PhysicsWorld::CheckBreaks(float dt) {
    if (breakable_.empty()) return;
    const float inv = 1.f / dt;
    // Backwards: a break removes the joint from the list by swapping in the last one.
    for (int i = static_cast<int>(breakable_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(breakable_.size())) continue;
        Joint2D* j = breakable_[i];
        if (!j->joint_) continue;
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        // A joint pulled apart breaks too: the solver's position correction is not counted in its
        // reaction force, and a stretched joint left in place tears its bodies away to infinity.
        const float stretch = (j->joint_->GetAnchorB() - j->joint_->GetAnchorA()).Length();
        if (force > j->breakForce_ || torque > j->breakTorque_ || stretch > Joint2D::kTearDistance) QueueBreak(j);
    }
}

void PhysicsWorld::QueueBreak(Joint2D* j) {
    j->broken_ = true;
    j->DestroyJoint();
    breaks_.push_back(j);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::RegisterBody(Rigidbody2D* rb) { sync_.AddBody(rb, rb->body_, rb->worldIndex_); }
void PhysicsWorld::UnregisterBody(Rigidbody2D* rb) { sync_.RemoveBody(rb, rb->worldIndex_); }
void PhysicsWorld::SyncOne(Rigidbody2D* rb) {
    if (rb && rb->body_) sync_.PushOne(rb, rb->worldIndex_);
}
void PhysicsWorld::WriteBackOne(Rigidbody2D* rb) { sync_.PullOne(rb->worldIndex_); }

void PhysicsWorld::QueueMove(Rigidbody2D* rb) {
    if (rb->moveQueued_) return;
    rb->moveQueued_ = true;
    moves_.push_back(rb);
}

void PhysicsWorld::DequeueMove(Rigidbody2D* rb) {
    std::erase(moves_, rb);
    rb->moveQueued_ = false;
}

void PhysicsWorld::ChangeContinuousCount(int delta) {
    continuousCount_ += delta;
    world_->SetContinuousPhysics(continuousCount_ > 0);
}

void PhysicsWorld::RegisterOwnBody(Collider2D* c) { sync_.AddOwnBody(c, c->ownBody_, c->ownIndex_); }
void PhysicsWorld::UnregisterOwnBody(Collider2D* c) { sync_.RemoveOwnBody(c, c->ownIndex_); }
void PhysicsWorld::RegisterChildCollider(Collider2D* c) { sync_.AddChildCollider(c, c->childIndex_); }
void PhysicsWorld::UnregisterChildCollider(Collider2D* c) { sync_.RemoveChildCollider(c, c->childIndex_); }

void PhysicsWorld::RegisterBreakable(Joint2D* j) {
    if (j->breakIndex_ >= 0) return;
    j->breakIndex_ = static_cast<int>(breakable_.size());
    breakable_.push_back(j);
}

void PhysicsWorld::UnregisterBreakable(Joint2D* j) {
    int i = j->breakIndex_;
    if (i < 0 || i >= static_cast<int>(breakable_.size()) || breakable_[i] != j) return;
    breakable_[i] = breakable_.back();
    breakable_[i]->breakIndex_ = i;
    breakable_.pop_back();
    j->breakIndex_ = -1;
}

bool PhysicsWorld::IsLive(const PhysicsWorld* w) {
    const auto& worlds = LiveWorlds();
    return w && std::find(worlds.begin(), worlds.end(), w) != worlds.end();
}

void PhysicsWorld::ForgetCollider(Collider2D* c) {
    for (Collider2D* p : c->ignoredWith_) std::erase(p->ignoredWith_, c);
    c->ignoredWith_.clear();
}

void PhysicsWorld::NoteColliderGone(Collider2D* c) {
    ++goneEpoch_;
    for (ContactRecord& r : events_) {
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    for (ContactRecord& r : stays_) {
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    if (cur_.a == c) cur_.a = nullptr;
    if (cur_.b == c) cur_.b = nullptr;
    if (curSelf_ == c) curSelf_ = nullptr;
    if (curOther_ == c) curOther_ = nullptr;
    ForgetCollider(c);
}

void PhysicsWorld::NoteRigidbodyGone(Rigidbody2D* rb) {
    ++goneEpoch_;
    if (curRb_ == rb) curRb_ = nullptr;
    if (rb->moveQueued_) DequeueMove(rb);
}

void PhysicsWorld::NoteJointGone(Joint2D* j) {
    ++goneEpoch_;
    for (Joint2D*& b : breaks_)
        if (b == j) b = nullptr;
    if (curJoint_ == j) curJoint_ = nullptr;
}

b2Body* PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef d;
        d.type = b2_staticBody;
        ground_ = world_->CreateBody(&d);
    }
    return ground_;
}

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace Engine
