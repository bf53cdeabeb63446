// The world's contacts: which pairs collide (layers and per-pair ignores), what Box2D's
// callbacks record for the hooks, and their dispatch to components after the step.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

// ---------------------------------------------------------------------------------------------
// Filtering

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    // A missing collider or a collider paired with itself is a no-op.
    if (!a || !b || a == b) return;
    a->ForWorld().Adopt(this);
    b->ForWorld().Adopt(this);
    // Nothing changes when the pair is already in the wanted state, which saves refiltering both
    // colliders.
    if (ignore == a->ForContacts().Ignores(*b)) return;
    // Set through `a` alone, while ShouldCollide asks whichever collider Box2D lists first, so the
    // ignore has to be readable from both sides.
    a->ForWorld().SetIgnored(*b, ignore);
    // Existing contacts end at the next step; new ones are looked for again.
    a->Refilter();
    b->Refilter();
}

// A null on either side reads as not ignored.
bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && a->ForContacts().Ignores(*b);
}

// A set bit in layerMatrix_ means the two layers collide. Both rows are written so the matrix
// stays symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Keeps the index inside the 32 rows and the shift below 32; layer 33 wraps to 1.
    layerA &= 31;
    layerB &= 31;
    if (ignore) {
        layerMatrix_[layerA] &= ~(1u << layerB);
        layerMatrix_[layerB] &= ~(1u << layerA);
    } else {
        layerMatrix_[layerA] |= 1u << layerB;
        layerMatrix_[layerB] |= 1u << layerA;
    }
    // Box2D filters a pair when its contact is made, so contacts that already exist would keep the
    // old rule. Refiltering flags them for a new check and lets pairs that were rejected before be
    // found again.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !(layerMatrix_[layerA & 31] & (1u << (layerB & 31)));
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool PhysicsWorld::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    // One row is enough because IgnoreLayerCollision keeps the matrix symmetric. The layer test
    // comes first, and the pair's own ignore is asked only when the layers do collide.
    const int la = a->gameObject()->layer & 31, lb = b->gameObject()->layer & 31;
    if (!(layerMatrix_[la] & (1u << lb))) return false;
    return !a->ForContacts().Ignores(*b);
}

// Tells whether the collider pair still touches through some contact besides `self`. With it, a
// box sliding over a chain of edges gets one enter at the first edge touched and one exit when the
// last is left.
bool PhysicsWorld::OtherTouchingContact(b2Contact* self, const Collider2D* a, const Collider2D* b) const {
    // Walk the contacts of the body with fewer expected contacts: the non-multi side's.
    b2Fixture* fa = self->GetFixtureA();
    b2Fixture* fb = self->GetFixtureB();
    // Only when A alone is multi is B's body walked; in the other cases it is A's. Either list
    // would do, since a contact between the pair is in the lists of both bodies.
    const bool onlyAIsMulti = ColliderOf(fa)->ForContacts().Multi() && !ColliderOf(fb)->ForContacts().Multi();
    b2Body* body = onlyAIsMulti ? fb->GetBody() : fa->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* o = e->contact;
        // `self` must be skipped: Box2D already marks it touching in its begin callback and still
        // does in its end callback, so it would count as the other contact.
        if (o == self || !o->IsTouching()) continue;
        const Collider2D* x = ColliderOf(o->GetFixtureA());
        const Collider2D* y = ColliderOf(o->GetFixtureB());
        // Compared both ways round, as Box2D may order the same two colliders differently from one
        // contact to the next.
        if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
}

// Copies what the hooks need out of the Box2D contact, which may be gone by the time of dispatch.
// The record is written from A's point of view; DispatchSide flips it for the receiver.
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
    // Where the relative velocity is measured when there is no contact point, as for triggers and
    // exits: midway between the two centres of mass.
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (withPoints && !r.trigger) {
        const int n = c->GetManifold()->pointCount;
        if (n > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            r.pointCount = n;
            // Box2D's world normal points from A to B.
            r.normal = FromB2(wm.normal);
            for (int i = 0; i < n; ++i) {
                r.points[i] = FromB2(wm.points[i]);
                r.separations[i] = wm.separations[i];
            }
            at = wm.points[0];
        }
    }
    // B's velocity as seen from A, spin included. With A at rest and B falling at 5, this is (0,
    // -5).
    r.relVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

bool PhysicsWorld::Heard(const Collider2D* self, uint16_t hook) {
    return (self->ForContacts().HeardHooks() & hook) != 0;
}

// Decides whether a record is worth making: one listening collider is enough, and both sides then
// go through dispatch. One sensor fixture makes the whole contact a trigger, the same rule as in
// FillRecord.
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
    // Fixtures of the world's ground body have no collider and report nothing.
    if (!a || !b) return;
    // A collider of several fixtures or edge children begins once per collider pair.
    if ((a->ForContacts().Multi() || b->ForContacts().Multi()) && OtherTouchingContact(c, a, b)) return;
    // The pair's stays wait for the next step whether or not anyone hears the enter.
    if (inStep_) beganKeys_.emplace_back(a, b);
    // Tested after the key is stored above, so a pair with only a stay hook still skips the stay
    // of the step it began in.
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
    // While another fixture or edge of the pair still touches, the pair has not separated.
    if ((a->ForContacts().Multi() || b->ForContacts().Multi()) && OtherTouchingContact(c, a, b)) return;
    events_.emplace_back();
    ContactRecord& r = events_.back();
    r.kind = EventKind::Exit;
    // No points are taken for an exit, so its hook sees a contactCount of 0 and a zero normal.
    FillRecord(r, c, a, b, false);
}

// Rebuilds the stay list from the contacts that touch now, with at most one record per pair of
// colliders. Pairs that began in this step are left out, so enter and stay never come together.
void PhysicsWorld::CollectStays() {
    stays_.clear();
    multiSeen_.clear();
    // The binary search below needs the keys sorted.
    if (beganKeys_.size() > 1) std::sort(beganKeys_.begin(), beganKeys_.end());
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // A pair at rest sends no stays: Box2D never counts a static body as awake, so a sleeping
        // box on static ground is skipped.
        if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || !Heard(c, a, b, EventKind::Stay)) continue;
        PairKey key(a, b);
        if (!beganKeys_.empty() && std::binary_search(beganKeys_.begin(), beganKeys_.end(), key)) continue;
        // Only multi colliders can meet the same partner through several contacts. multiSeen_ is
        // kept sorted by inserting at the lower bound, so for a box across two edges the second
        // contact finds the key and is dropped.
        if (a->ForContacts().Multi() || b->ForContacts().Multi()) {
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

// Calls `f` on the components of `go` that listen for the hook. It works by index and fetches the
// list again each round, because a hook may add components and make the list move. `rbSide` means
// `go` is the rigidbody's object, reached through curRb_, so the walk also ends when that body is
// freed.
template <class F>
void PhysicsWorld::ForEachComponent(GameObject* go, bool rbSide, const char* hook, uint16_t bit, F&& f) {
    for (size_t i = 0;; ++i) {
        // Must come before `go` is touched: these pointers are cleared when a hook frees what they
        // point to, and `go` may have gone with it.
        if (!curSelf_ || !curOther_ || (rbSide && !curRb_)) return;  // freed by a hook
        const auto& comps = go->Components();                        // may grow while hooks run
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        if (c->IsPendingDestroy() || !c->Listens(static_cast<Component::Hook>(bit))) continue;
        // A throwing hook is logged and the walk goes on, so one component can't keep the rest
        // from hearing the event.
        try {
            f(c);
        } catch (const std::exception& e) {
            Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + go->name + "': " + e.what());
        } catch (...) {
            Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + go->name + "': unknown exception");
        }
    }
}

// Delivers the record to one of its two colliders: first the components on the collider's own
// object, then those on its rigidbody's object. The cur* members hold the live pointers, and hooks
// that free things clear them during the calls.
void PhysicsWorld::DispatchSide(bool selfIsA, const ContactRecord& r) {
    curSelf_ = selfIsA ? r.a : r.b;
    curOther_ = selfIsA ? r.b : r.a;
    // A collider freed during the first side's hooks is null here, so the second side hears
    // nothing.
    if (!curSelf_ || !curOther_) return;
    Collider2D* self = curSelf_;
    GameObject* go = self->gameObject();
    // An enabled collider is on an active object; only a disabled one needs the walk up.
    if (self->IsPendingDestroy() || go->IsPendingDestroy() ||
        (!self->ForContacts().Enabled() && !go->ActiveInHierarchy()))
        return;
    Rigidbody2D* rb = self->ForContacts().ShapesBody();
    // Set only when the body sits on another object, such as a parent; otherwise the same
    // components would be called twice.
    GameObject* rbObject = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
    curRb_ = rb;

    if (r.trigger) {
        // Reads curOther_ at the time of the call, after ForEachComponent has checked that it is
        // still there.
        auto call = [this, &r](Component* c) {
            switch (r.kind) {
                case EventKind::Enter: c->OnTriggerEnter(curOther_); break;
                case EventKind::Stay: c->OnTriggerStay(curOther_); break;
                case EventKind::Exit: c->OnTriggerExit(curOther_); break;
            }
        };
        const char* hook = r.kind == EventKind::Enter  ? "OnTriggerEnter"
                           : r.kind == EventKind::Stay ? "OnTriggerStay"
                                                       : "OnTriggerExit";
        const uint16_t bit = r.kind == EventKind::Enter  ? Component::HookTriggerEnter
                             : r.kind == EventKind::Stay ? Component::HookTriggerStay
                                                         : Component::HookTriggerExit;
        ForEachComponent(go, false, hook, bit, call);
        if (rbObject && !rbObject->IsPendingDestroy()) ForEachComponent(rbObject, true, hook, bit, call);
        return;
    }

    Collision2D col;
    col.collider = curOther_;
    col.otherCollider = self;
    col.rigidbody = curOther_->ForContacts().ShapesBody();
    col.otherRigidbody = rb;
    col.contactCount = r.pointCount;
    // For a box B on a floor A the record's normal is (0, 1): the floor is given (0, -1) and the
    // box (0, 1).
    const Vec2 normal = selfIsA ? -r.normal : r.normal;  // from the other collider towards this one
    for (int i = 0; i < r.pointCount; ++i) col.contacts[i] = {r.points[i], normal, r.separations[i]};
    // The other collider's velocity minus this one's. The record holds B minus A, so it fits side
    // A as it is and is negated for side B.
    col.relativeVelocity = selfIsA ? r.relVelocity : -r.relVelocity;
    // `col` is built once and shared by all calls for this side. Comparing the epoch tells cheaply
    // whether its pointers may be stale.
    uint64_t epoch = goneEpoch_;
    auto call = [this, &r, &col, &epoch](Component* c) {
        if (epoch != goneEpoch_) {  // a hook freed physics components: refresh the bodies
            col.collider = curOther_;
            col.rigidbody = curOther_->ForContacts().ShapesBody();
            col.otherRigidbody = curSelf_->ForContacts().ShapesBody();
            epoch = goneEpoch_;
        }
        switch (r.kind) {
            case EventKind::Enter: c->OnCollisionEnter(col); break;
            case EventKind::Stay: c->OnCollisionStay(col); break;
            case EventKind::Exit: c->OnCollisionExit(col); break;
        }
    };
    const char* hook = r.kind == EventKind::Enter  ? "OnCollisionEnter"
                       : r.kind == EventKind::Stay ? "OnCollisionStay"
                                                   : "OnCollisionExit";
    const uint16_t bit = r.kind == EventKind::Enter  ? Component::HookCollisionEnter
                         : r.kind == EventKind::Stay ? Component::HookCollisionStay
                                                     : Component::HookCollisionExit;
    ForEachComponent(go, false, hook, bit, call);
    if (rbObject && !rbObject->IsPendingDestroy()) ForEachComponent(rbObject, true, hook, bit, call);
}

// `r` has to be cur_, not an element of events_ or stays_: the lists may grow under a reference,
// and only cur_ is cleared when a collider is freed.
void PhysicsWorld::DispatchRecord(const ContactRecord& r) {
    DispatchSide(true, r);
    // Hooks on the first side may have freed either collider; the record's copy is updated.
    DispatchSide(false, r);
    // Outside a dispatch these stay null.
    curSelf_ = curOther_ = nullptr;
    curRb_ = nullptr;
}

// Runs the hooks in a fixed order: enters and exits as they were recorded, then stays, then joint
// breaks.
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

// Tells the components on each broken joint's object, then destroys the joint. curJoint_ is
// cleared if a hook frees the joint, and neither `j` nor `go` may be used after that.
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
            // The broken joint itself is still told when it is already marked for destruction;
            // other marked components are passed over.
            if ((c->IsPendingDestroy() && c != j) || !c->Listens(Component::HookJointBreak)) continue;
            try {
                c->OnJointBreak(j);
            } catch (const std::exception& e) {
                Log::Exception("OnJointBreak of " + c->TypeName() + " on '" + go->name + "': " + e.what());
            } catch (...) {
                Log::Exception("OnJointBreak of " + c->TypeName() + " on '" + go->name + "': unknown exception");
            }
        }
        // Destroyed only after its hooks have run, so they can still read the joint.
        if (curJoint_ && j->GetScene()) j->GetScene()->Destroy(j);
        curJoint_ = nullptr;
    }
    breaks_.clear();
}

}  // namespace Engine
