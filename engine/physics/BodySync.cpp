/*
 * Keeps Box2D bodies and transforms in agreement in both directions. Push carries transform edits
 * into the bodies, and Pull writes simulated poses back; both update the record's Seen state,
 * which is how a later push tells an outside edit from a pose that Pull wrote itself. Records sit
 * in dense lists, and their owners hold an index that removal and sorting keep up to date. Changes
 * that affect shapes are queued in `rebuild_` and carried out after the lists have been walked.
 * Bodies owned by a lone collider are pushed but not pulled.
 */
#include "engine/physics/BodySync.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// True when `a` differs from `b` by more than float noise of a write-back and re-read.
bool Moved(Vec2 a, Vec2 b, float rotA, float rotB) {
    // The tolerance grows with the coordinate, as float spacing does: at x = 100 it is about
    // 0.0001.
    float tol = 1e-6f * (1.f + std::max(std::fabs(a.x), std::fabs(a.y)));
    if (std::fabs(a.x - b.x) > tol || std::fabs(a.y - b.y) > tol) return true;
    float rtol = 1e-3f + 1e-6f * std::fabs(rotA);
    float d = rotA - rotB;
    if (d > 180.f || d <= -180.f) d = DeltaAngle(rotB, rotA);  // fmod only for whole turns
    return std::fabs(d) > rtol;
}

// Exact on purpose of an early exit: a tiny difference merely leads on to the tolerant checks in
// Push.
bool SameMatrix(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The body's pose as its transform says: position and drawn angle, and the parent's scale
// signature (the shapes depend on it).
// `up` is the parent's kept pose (null for a root).
void PoseOf(const Transform& t, const Transform::WorldCache* up, Vec2& pos, float& rot, LinearSignature& parentSig) {
    if (!up) {
        pos = {t.localPosition.x, t.localPosition.y};
        rot = t.localRotation;
        parentSig = {};
        return;
    }
    const Transform::WorldCache& w = *up;
    const Affine2& m = w.fromRoot;
    pos = m.Apply({t.localPosition.x, t.localPosition.y});
    // A mirrored parent reverses the sense of rotation: parent 30 and local 10 draw at 20, not 40.
    // Pull applies the inverse of this rule, so the two must change together.
    rot = m.Determinant() < 0 ? w.worldRotation - t.localRotation : w.worldRotation + t.localRotation;
    parentSig = LinearSignature::Of(m);
}

void StoreSig(float sig[3], const LinearSignature& s) {
    sig[0] = s.colX;
    sig[1] = s.colY;
    sig[2] = s.det;
}

}  // namespace

// A new record starts out in agreement with its transform, so the first push moves nothing unless
// the transform changes. The body is therefore expected to stand at this pose already.
BodySync::Seen BodySync::SeenNow(const Transform& t) {
    Seen s;
    LinearSignature sig;
    PoseOf(t, t.Parent() ? &t.Parent()->World() : nullptr, s.pos, s.rot, sig);
    StoreSig(s.sig, sig);
    s.parent = t.Parent();
    s.scaleX = t.localScale.x;
    s.scaleY = t.localScale.y;
    s.lx = t.localPosition.x;
    s.ly = t.localPosition.y;
    s.lrot = t.localRotation;
    if (s.parent) {
        const Transform::WorldCache& w = s.parent->World();
        s.parentMatrix = w.fromRoot;
        s.parentRot = w.worldRotation;
    }
    return s;
}

// Compares the raw inputs before any world pose is computed. `up` must be null exactly when the
// transform has no parent; the parent's matrix is compared so that a moving parent is noticed too.
bool BodySync::Unchanged(const Transform& t, const Transform::WorldCache* up, const Seen& s) {
    if (t.Parent() != s.parent || t.localPosition.x != s.lx || t.localPosition.y != s.ly || t.localRotation != s.lrot ||
        t.localScale.x != s.scaleX || t.localScale.y != s.scaleY)
        return false;
    return !up || (SameMatrix(up->fromRoot, s.parentMatrix) && up->worldRotation == s.parentRot);
}

// The index is written through the owner's own int, which must stay at the same address while the
// record is listed.
void BodySync::Add(std::vector<Record>& list, Record r) {
    *r.slot = static_cast<int>(list.size());
    list.push_back(r);
}

void BodySync::Remove(std::vector<Record>& list, int& slot) {
    const int i = slot;
    // Ignores an index of -1, one out of range, or one whose record belongs to another owner.
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i].slot != &slot) return;
    // The last record fills the gap and its owner is told the new index. `slot` is set to -1 at
    // the end because the removed record may itself be the last one, in which case the line above
    // wrote to it.
    list[i] = list.back();
    *list[i].slot = i;
    list.pop_back();
    slot = -1;
}

BodySync::Record BodySync::MakeRecord(b2Body* body, Transform& t, int& slot) {
    Record r;
    r.body = body;
    r.transform = &t;
    r.slot = &slot;
    r.seen = SeenNow(t);
    return r;
}

void BodySync::AddBody(Rigidbody2D* rb, b2Body* body, int& slot) {
    Record r = MakeRecord(body, rb->transform(), slot);
    r.rb = rb;
    r.depth = Depth(rb->transform());
    r.speedCap = rb->maxSpeed();
    Add(bodies_, r);
    // Appending, like the swap in a removal, can break the parents-first order that PullAll relies
    // on.
    orderDirty_ = true;
}

// A cap of 0 or less means no limit, as PullAll tests for a positive one.
void BodySync::SetSpeedCap(int slot, float cap) {
    if (slot >= 0 && slot < static_cast<int>(bodies_.size())) bodies_[slot].speedCap = cap;
}

void BodySync::RemoveBody(Rigidbody2D*, int& slot) {
    Remove(bodies_, slot);
    orderDirty_ = true;
}

void BodySync::AddOwnBody(Collider2D* c, b2Body* body, int& slot) {
    Record r = MakeRecord(body, c->transform(), slot);
    r.own = c;
    Add(ownBodies_, r);
}

void BodySync::RemoveOwnBody(Collider2D*, int& slot) { Remove(ownBodies_, slot); }

void BodySync::AddChildCollider(Collider2D* c, int& slot) {
    slot = static_cast<int>(childColliders_.size());
    // The local pose the shapes were built with is kept, so PushAll can tell when they are out of
    // date.
    childColliders_.push_back({c, &slot, LocalPose::Of(c->transform())});
}

void BodySync::RemoveChildCollider(Collider2D* c, int& slot) {
    const int i = slot;
    if (i < 0 || i >= static_cast<int>(childColliders_.size()) || childColliders_[i].collider != c) return;
    childColliders_[i] = childColliders_.back();
    *childColliders_[i].slot = i;
    childColliders_.pop_back();
    slot = -1;
}

// Returns a copy, so the caller can add or remove own bodies while going through it.
std::vector<Collider2D*> BodySync::OwnBodyColliders() const {
    std::vector<Collider2D*> out;
    out.reserve(ownBodies_.size());
    for (const Record& r : ownBodies_) out.push_back(r.own);
    return out;
}

void BodySync::Push(Record& r, std::vector<Collider2D*>& rebuild) {
    const Transform& t = *r.transform;
    const Transform* parent = t.Parent();
    // Pushing moves bodies, never transforms: the parent's pose stays valid throughout.
    const Transform::WorldCache* up = parent ? &parent->World() : nullptr;
    if (Unchanged(t, up, r.seen)) return;
    Seen& s = r.seen;
    if (parent != s.parent) {
        // Returns with the seen state unrefreshed, so the collider is queued again on later pushes
        // until its record is replaced.
        if (r.own) {  // re-parented: it may belong to a rigidbody now
            rebuild.push_back(r.own);
            return;
        }
        s.parent = parent;
        r.depth = Depth(t);
        orderDirty_ = true;
    }
    Vec2 pos;
    float rot;
    LinearSignature psig;
    PoseOf(t, up, pos, rot, psig);
    // The seen pose is replaced only when the body is moved, so creeping changes below the
    // tolerance add up against the last applied pose and are eventually pushed.
    if (Moved(pos, s.pos, rot, s.rot)) {
        b2Body* b = r.body;
        float cur = b->GetAngle();
        // Turns by the shortest difference and keeps the body's accumulated turns: a body at 370
        // degrees asked for 20 goes to 380, not back by 350.
        b->SetTransform(ToB2(pos), cur + DeltaAngle(cur * Rad2Deg, rot) * Deg2Rad);
        // SetTransform does not wake a sleeping body, and PullAll skips sleeping ones.
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
        s.pos = pos;
        s.rot = rot;
    }
    // Scale is part of the shapes, so a change needs new ones, while moving or turning the body
    // does not.
    if (t.localScale.x != s.scaleX || t.localScale.y != s.scaleY ||
        !psig.Near(LinearSignature{s.sig[0], s.sig[1], s.sig[2]})) {
        s.scaleX = t.localScale.x;
        s.scaleY = t.localScale.y;
        StoreSig(s.sig, psig);
        if (r.own) rebuild.push_back(r.own);
        else
            for (Collider2D* c : r.rb->AttachedColliders()) rebuild.push_back(c);
    }
    // Stored even when the move was below the tolerance, so the next push can leave early at
    // Unchanged.
    s.lx = t.localPosition.x;
    s.ly = t.localPosition.y;
    s.lrot = t.localRotation;
    if (up) {
        s.parentMatrix = up->fromRoot;
        s.parentRot = up->worldRotation;
    }
}

void BodySync::RebuildQueued() {
    // Rebuilding changes the lists, so it waits until they have been walked.
    for (size_t i = 0; i < rebuild_.size(); ++i) rebuild_[i]->ForSync().Rebuild();
    rebuild_.clear();
}

void BodySync::PushAll() {
    {
        // Pushing moves bodies, never transforms: each parent chain is checked once.
        const Transform::PoseFreeze freeze;
        const size_t n = bodies_.size();
        for (size_t i = 0; i < n; ++i) {
            // Transforms live in their objects all over the heap: ask for them a few bodies ahead.
            if (i + 4 < n) __builtin_prefetch(&bodies_[i + 4].transform->localPosition);
            Push(bodies_[i], rebuild_);
        }
        for (Record& r : ownBodies_) Push(r, rebuild_);
    }
    // Child colliders have no record in the body lists, so a changed local pose is found here and
    // answered by rebuilding the shapes.
    for (const ChildRecord& r : childColliders_)
        if (!r.built.Matches(r.collider->transform())) rebuild_.push_back(r.collider);
    RebuildQueued();
}

// Handles one body straight away, without looking at child colliders. A slot out of range is
// ignored.
void BodySync::PushOne(Rigidbody2D*, int slot) {
    if (slot < 0 || slot >= static_cast<int>(bodies_.size())) return;
    Push(bodies_[slot], rebuild_);
    RebuildQueued();
}

void BodySync::Pull(Record& r) {
    b2Body* b = r.body;
    Transform& t = *r.transform;
    const Vec2 p = FromB2(b->GetPosition());
    const float a = b->GetAngle() * Rad2Deg;
    Seen& s = r.seen;
    if (const Transform* parent = t.Parent(); !parent) {
        t.localPosition.x = p.x;
        t.localPosition.y = p.y;
        t.localRotation = a;
    } else {
        const Transform::WorldCache& w = parent->World();
        const Vec2 l = w.FromRootInverse().Apply(p);  // kept with the pose: siblings share it
        t.localPosition.x = l.x;
        t.localPosition.y = l.y;
        // The reverse of PoseOf: under a mirrored parent at 30, a body at 20 gets local 30 - 20 =
        // 10.
        t.localRotation = w.fromRoot.Determinant() < 0 ? w.worldRotation - a : a - w.worldRotation;
        s.parentMatrix = w.fromRoot;
        s.parentRot = w.worldRotation;
    }
    t.NoteMoved();
    // Recording what was just written keeps the next push from taking it for an edit and moving
    // the body by rounding error.
    s.pos = p;
    s.rot = a;
    s.lx = t.localPosition.x;
    s.ly = t.localPosition.y;
    s.lrot = t.localRotation;
}

// Unlike PullAll, this applies no speed cap and does not skip sleeping or static bodies.
void BodySync::PullOne(int slot) {
    if (slot < 0 || slot >= static_cast<int>(bodies_.size())) return;
    Pull(bodies_[slot]);
}

void BodySync::PullAll() {
    // A child's local pose is worked out from its parent's world pose, so the parent has to be
    // written first.
    if (orderDirty_) {
        // Parents before children; siblings together so their parent's pose is made once.
        std::sort(bodies_.begin(), bodies_.end(), [](const Record& x, const Record& y) {
            if (x.depth != y.depth) return x.depth < y.depth;
            // std::less gives a total order for unrelated pointers, which plain < does not
            // promise.
            return std::less<const void*>()(x.seen.parent, y.seen.parent);
        });
        // Sorting moved the records, so every owner's index is written anew.
        for (size_t i = 0; i < bodies_.size(); ++i) *bodies_[i].slot = static_cast<int>(i);
        orderDirty_ = false;
    }
    // Parents are written before their children, so each chain above is checked once.
    const Transform::PoseFreeze freeze;
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) {
            __builtin_prefetch(bodies_[i + 4].body);
            __builtin_prefetch(&bodies_[i + 4].transform->localPosition, 1);
        }
        Record& r = bodies_[i];
        b2Body* b = r.body;
        // The solver does not move these, so their transforms keep what they hold, including edits
        // waiting for the next push.
        if (!b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        if (const float cap = r.speedCap; cap > 0) {
            const b2Vec2 v = b->GetLinearVelocity();
            const float speed = v.Length();
            // Scales both components alike, so the direction is kept: (6, 8) has speed 10, and a
            // cap of 5 makes it (3, 4). The position pulled below is not affected.
            if (speed > cap) b->SetLinearVelocity((cap / speed) * v);
        }
        Pull(r);
    }
}

}  // namespace Engine
