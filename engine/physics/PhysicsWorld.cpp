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

Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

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
        if (force > j->breakForce_ || torque > j->breakTorque_) QueueBreak(j);
    }
}

void PhysicsWorld::QueueBreak(Joint2D* j) {
    j->broken_ = true;
    j->DestroyJoint();
    breaks_.push_back(j);
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool PhysicsWorld::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    const int la = a->gameObject()->layer & 31, lb = b->gameObject()->layer & 31;
    if (!(layerMatrix_[la] & (1u << lb))) return false;
    return !Ignored(a, b);
}

bool PhysicsWorld::Ignored(const Collider2D* a, const Collider2D* b) {
    if (a->ignoredWith_.empty() || b->ignoredWith_.empty()) return false;
    // Scan the shorter list: a fighter's segment has a dozen partners, a weapon a few more.
    const Collider2D* other = b;
    const std::vector<Collider2D*>* list = &a->ignoredWith_;
    if (b->ignoredWith_.size() < list->size()) {
        list = &b->ignoredWith_;
        other = a;
    }
    return std::find(list->begin(), list->end(), other) != list->end();
}

bool PhysicsWorld::OtherTouchingContact(b2Contact* self, const Collider2D* a, const Collider2D* b) const {
    // Walk the contacts of the body with fewer expected contacts: the non-multi side's.
    b2Fixture* fa = self->GetFixtureA();
    b2Fixture* fb = self->GetFixtureB();
    b2Body* body = (ColliderOf(fa)->multi_ && !ColliderOf(fb)->multi_) ? fb->GetBody() : fa->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* o = e->contact;
        if (o == self || !o->IsTouching()) continue;
        const Collider2D* x = ColliderOf(o->GetFixtureA());
        const Collider2D* y = ColliderOf(o->GetFixtureB());
        if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
}

void PhysicsWorld::FillRecord(ContactRecord& r, b2Contact* c, Collider2D* a, Collider2D* b, bool withPoints) const {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    r.a = a;
    r.b = b;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.pointCount = 0;
    r.normal = {};
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (withPoints && !r.trigger) {
        const int n = c->GetManifold()->pointCount;
        if (n > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            r.pointCount = n;
            r.normal = FromB2(wm.normal);
            for (int i = 0; i < n; ++i) {
                r.points[i] = FromB2(wm.points[i]);
                r.separations[i] = wm.separations[i];
            }
            at = wm.points[0];
        }
    }
    r.relVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

bool PhysicsWorld::Heard(const Collider2D* self, uint16_t hook) {
    const GameObject* go = self->gameObject();
    if (go->ListeningHooks() & hook) return true;
    const Rigidbody2D* rb = self->attached_;
    return rb && rb->gameObject() != go && (rb->gameObject()->ListeningHooks() & hook);
}

bool PhysicsWorld::Heard(b2Contact* c, const Collider2D* a, const Collider2D* b, EventKind kind) {
    const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    uint16_t hook = 0;
    switch (kind) {
        case EventKind::Enter: hook = trigger ? Component::HookTriggerEnter : Component::HookCollisionEnter; break;
        case EventKind::Stay: hook = trigger ? Component::HookTriggerStay : Component::HookCollisionStay; break;
        case EventKind::Exit: hook = trigger ? Component::HookTriggerExit : Component::HookCollisionExit; break;
    }
    return Heard(a, hook) || Heard(b, hook);
}

void PhysicsWorld::OnBeginContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    // A collider of several fixtures or edge children begins once per collider pair.
    if ((a->multi_ || b->multi_) && OtherTouchingContact(c, a, b)) return;
    // The pair's stays wait for the next step whether or not anyone hears the enter.
    if (inStep_) beganKeys_.emplace_back(a, b);
    if (!Heard(c, a, b, EventKind::Enter)) return;
    events_.emplace_back();
    ContactRecord& r = events_.back();
    r.kind = EventKind::Enter;
    FillRecord(r, c, a, b, true);
}

void PhysicsWorld::OnEndContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    // Contacts ended by a collider's destruction are not reported: it is freed before the
    // next dispatch, and its partners are told nothing (a disabled one does send exits).
    if (!a || !b || a->IsPendingDestroy() || b->IsPendingDestroy()) return;
    if (!Heard(c, a, b, EventKind::Exit)) return;
    if ((a->multi_ || b->multi_) && OtherTouchingContact(c, a, b)) return;
    events_.emplace_back();
    ContactRecord& r = events_.back();
    r.kind = EventKind::Exit;
    FillRecord(r, c, a, b, false);
}

void PhysicsWorld::CollectStays() {
    stays_.clear();
    multiSeen_.clear();
    if (beganKeys_.size() > 1) std::sort(beganKeys_.begin(), beganKeys_.end());
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || !Heard(c, a, b, EventKind::Stay)) continue;
        PairKey key(a, b);
        if (!beganKeys_.empty() && std::binary_search(beganKeys_.begin(), beganKeys_.end(), key)) continue;
        if (a->multi_ || b->multi_) {
            auto it = std::lower_bound(multiSeen_.begin(), multiSeen_.end(), key);
            if (it != multiSeen_.end() && *it == key) continue;
            multiSeen_.insert(it, key);
        }
        stays_.emplace_back();
        ContactRecord& r = stays_.back();
        r.kind = EventKind::Stay;
        FillRecord(r, c, a, b, true);
    }
}

template <class F>
void PhysicsWorld::ForEachComponent(GameObject* go, bool rbSide, const char* hook, uint16_t bit, F&& f) {
    for (size_t i = 0;; ++i) {
        if (!curSelf_ || !curOther_ || (rbSide && !curRb_)) return;  // freed by a hook
        const auto& comps = go->Components();  // may grow while hooks run
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        if (c->IsPendingDestroy() || !c->Listens(static_cast<Component::Hook>(bit))) continue;
        try {
            f(c);
        } catch (const std::exception& e) {
            Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + go->name + "': " + e.what());
        } catch (...) {
            Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + go->name + "': unknown exception");
        }
    }
}

void PhysicsWorld::DispatchSide(bool selfIsA, const ContactRecord& r) {
    curSelf_ = selfIsA ? r.a : r.b;
    curOther_ = selfIsA ? r.b : r.a;
    if (!curSelf_ || !curOther_) return;
    Collider2D* self = curSelf_;
    GameObject* go = self->gameObject();
    // An enabled collider is on an active object; only a disabled one needs the walk up.
    if (self->IsPendingDestroy() || go->IsPendingDestroy() || (!self->active_ && !go->ActiveInHierarchy())) return;
    Rigidbody2D* rb = self->attached_;
    GameObject* rbObject = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
    curRb_ = rb;

    if (r.trigger) {
        auto call = [this, &r](Component* c) {
            switch (r.kind) {
                case EventKind::Enter: c->OnTriggerEnter(curOther_); break;
                case EventKind::Stay: c->OnTriggerStay(curOther_); break;
                case EventKind::Exit: c->OnTriggerExit(curOther_); break;
            }
        };
        const char* hook = r.kind == EventKind::Enter ? "OnTriggerEnter" : r.kind == EventKind::Stay ? "OnTriggerStay" : "OnTriggerExit";
        const uint16_t bit = r.kind == EventKind::Enter ? Component::HookTriggerEnter
                             : r.kind == EventKind::Stay ? Component::HookTriggerStay
                                                         : Component::HookTriggerExit;
        ForEachComponent(go, false, hook, bit, call);
        if (rbObject && !rbObject->IsPendingDestroy()) ForEachComponent(rbObject, true, hook, bit, call);
        return;
    }

    Collision2D col;
    col.collider = curOther_;
    col.otherCollider = self;
    col.rigidbody = curOther_->attached_;
    col.otherRigidbody = rb;
    col.contactCount = r.pointCount;
    const Vec2 normal = selfIsA ? -r.normal : r.normal;  // from the other collider towards this one
    for (int i = 0; i < r.pointCount; ++i) col.contacts[i] = {r.points[i], normal, r.separations[i]};
    col.relativeVelocity = selfIsA ? r.relVelocity : -r.relVelocity;
    uint64_t epoch = goneEpoch_;
    auto call = [this, &r, &col, &epoch](Component* c) {
        if (epoch != goneEpoch_) {  // a hook freed physics components: refresh the bodies
            col.collider = curOther_;
            col.rigidbody = curOther_->attached_;
            col.otherRigidbody = curSelf_->attached_;
            epoch = goneEpoch_;
        }
        switch (r.kind) {
            case EventKind::Enter: c->OnCollisionEnter(col); break;
            case EventKind::Stay: c->OnCollisionStay(col); break;
            case EventKind::Exit: c->OnCollisionExit(col); break;
        }
    };
    const char* hook = r.kind == EventKind::Enter ? "OnCollisionEnter" : r.kind == EventKind::Stay ? "OnCollisionStay" : "OnCollisionExit";
    const uint16_t bit = r.kind == EventKind::Enter ? Component::HookCollisionEnter
                         : r.kind == EventKind::Stay ? Component::HookCollisionStay
                                                     : Component::HookCollisionExit;
    ForEachComponent(go, false, hook, bit, call);
    if (rbObject && !rbObject->IsPendingDestroy()) ForEachComponent(rbObject, true, hook, bit, call);
}

void PhysicsWorld::DispatchRecord(const ContactRecord& r) {
    DispatchSide(true, r);
    // Hooks on the first side may have freed either collider; the record's copy is updated.
    DispatchSide(false, r);
    curSelf_ = curOther_ = nullptr;
    curRb_ = nullptr;
}

void PhysicsWorld::Dispatch() {
    // Records added while dispatching (a hook disabling a collider ends its contacts) are
    // dispatched in the same pass. Each record is copied into cur_ first, since hooks may grow
    // the list; a collider freed by a hook clears itself from cur_, so the second side sees it.
    for (size_t i = 0; i < events_.size(); ++i) {
        cur_ = events_[i];
        DispatchRecord(cur_);
    }
    events_.clear();
    for (size_t i = 0; i < stays_.size(); ++i) {
        cur_ = stays_[i];
        DispatchRecord(cur_);
    }
    stays_.clear();
    DispatchBreaks();
}

void PhysicsWorld::DispatchBreaks() {
    for (size_t i = 0; i < breaks_.size(); ++i) {
        Joint2D* j = breaks_[i];
        if (!j) continue;  // freed meanwhile
        curJoint_ = j;
        GameObject* go = j->gameObject();
        for (size_t k = 0;; ++k) {
            if (!curJoint_) break;
            const auto& comps = go->Components();
            if (k >= comps.size()) break;
            Component* c = comps[k].get();
            if ((c->IsPendingDestroy() && c != j) || !c->Listens(Component::HookJointBreak)) continue;
            try {
                c->OnJointBreak(j);
            } catch (const std::exception& e) {
                Log::Exception("OnJointBreak of " + c->TypeName() + " on '" + go->name + "': " + e.what());
            } catch (...) {
                Log::Exception("OnJointBreak of " + c->TypeName() + " on '" + go->name + "': unknown exception");
            }
        }
        if (curJoint_ && j->GetScene()) j->GetScene()->Destroy(j);
        curJoint_ = nullptr;
    }
    breaks_.clear();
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

// ---------------------------------------------------------------------------------------------
// Filtering

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    a->world_ = this;
    b->world_ = this;
    if (ignore == Ignored(a, b)) return;
    if (ignore) {
        a->ignoredWith_.push_back(b);
        b->ignoredWith_.push_back(a);
    } else {
        std::erase(a->ignoredWith_, b);
        std::erase(b->ignoredWith_, a);
    }
    // Existing contacts end at the next step; new ones are looked for again.
    a->Refilter();
    b->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && Ignored(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layerA &= 31;
    layerB &= 31;
    if (ignore) {
        layerMatrix_[layerA] &= ~(1u << layerB);
        layerMatrix_[layerB] &= ~(1u << layerA);
    } else {
        layerMatrix_[layerA] |= 1u << layerB;
        layerMatrix_[layerB] |= 1u << layerA;
    }
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !(layerMatrix_[layerA & 31] & (1u << (layerB & 31)));
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool LayerIn(const Collider2D* c, int mask) { return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u; }

struct OverlapCallback : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    Collider2D** buffer;
    int capacity, count = 0, mask;
    bool triggers;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !LayerIn(c, mask) || (f->IsSensor() && !triggers)) return true;
        for (int i = 0; i < count; ++i)
            if (buffer[i] == c) return true;  // another fixture of a collider already stored
        const b2Shape* s = f->GetShape();
        const b2Transform& bx = f->GetBody()->GetTransform();
        for (int child = 0; child < s->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, s, child, xf, bx)) {
                buffer[count++] = c;
                break;
            }
        }
        return count < capacity;
    }
};

}  // namespace

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, Collider2D** buffer, int capacity, int layerMask) {
    if (!buffer || capacity <= 0 || !(radius >= 0)) return 0;
    OverlapCallback cb;
    cb.circle.m_radius = radius;
    cb.circle.m_p.SetZero();
    cb.xf.Set(ToB2(center), 0);
    cb.buffer = buffer;
    cb.capacity = capacity;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&cb, box);
    return cb.count;
}

struct PhysicsWorld::RayCallback {
    const b2BroadPhase* broadPhase = nullptr;
    int mask = 0;
    bool triggers = true;
    Collider2D* best = nullptr;
    float bestFraction = 1;
    b2Vec2 bestNormal{0, 0};

    // Called by the broad-phase tree for each proxy the ray's box crosses; returns the new
    // clipping fraction (the input's when this proxy is not hit).
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = ColliderOf(f);
        if (!c || !LayerIn(c, mask) || (f->IsSensor() && !triggers)) return input.maxFraction;
        b2RayCastOutput out;
        if (!RaycastFixture(c, f, proxy->childIndex, input, out)) return input.maxFraction;
        if (!best || out.fraction < bestFraction) {
            best = c;
            bestFraction = out.fraction;
            bestNormal = out.normal;
        }
        return out.fraction;
    }
};

bool PhysicsWorld::RaycastFixture(Collider2D* c, b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) {
    return c->RayCastShape(f, child, in, out);
}

bool PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit, int layerMask) {
    hit = RaycastHit2D{};
    Vec2 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(distance > 0)) return false;
    if (!std::isfinite(distance)) distance = 1e6f;
    RayCallback cb;
    cb.broadPhase = &world_->GetContactManager().m_broadPhase;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * distance);
    input.maxFraction = 1;
    cb.broadPhase->RayCast(&cb, input);
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.rigidbody = cb.best->attachedRigidbody();
    hit.fraction = cb.bestFraction;
    hit.distance = cb.bestFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromB2(cb.bestNormal);
    return true;
}

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace Engine
