// Queries on the world's shapes: overlap and ray tests.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

// The cast makes the shift unsigned, so a mask of -1 accepts all 32 layers. Layer 3 with mask 8
// gives 8 >> 3 = 1 and passes.
bool LayerIn(const Collider2D* c, int mask) {
    return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u;
}

// Collects distinct colliders that overlap the circle. Box2D reports fixtures by their bounding
// boxes, once per child for chains, so the real shapes are tested here and repeats are dropped.
// Returning true asks for more fixtures.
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
        // Ends the query once the buffer is full; together with the capacity check in
        // OverlapCircle this keeps the write above in bounds.
        return count < capacity;
    }
};

}  // namespace

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, Collider2D** buffer, int capacity, int layerMask) {
    // Written as a negation so that a NaN radius is refused too.
    if (!buffer || capacity <= 0 || !(radius >= 0)) return 0;
    OverlapCallback cb;
    cb.circle.m_radius = radius;
    cb.circle.m_p.SetZero();
    cb.xf.Set(ToB2(center), 0);
    cb.buffer = buffer;
    cb.capacity = capacity;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    // The square around the circle: centre (1, 1) with radius 2 gives (-1, -1) to (3, 3).
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&cb, box);
    return cb.count;
}

namespace {

// Keeps the nearest hit of one ray. Proxies come in tree order, not by distance, so a later one
// may still be closer.
struct RayCallback {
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
        if (!c->ForContacts().RayCast(f, proxy->childIndex, input, out)) return input.maxFraction;
        if (!best || out.fraction < bestFraction) {
            best = c;
            bestFraction = out.fraction;
            bestNormal = out.normal;
        }
        // Shortens the ray to this hit. On a ray of 10 a hit at 0.5 leaves 5 units to search, and
        // a later hit at 0.2 takes its place. A fraction of 0 ends the search.
        return out.fraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit, int layerMask) {
    hit = RaycastHit2D{};
    Vec2 dir = direction.Normalized();
    // A ray without direction or length hits nothing; the negated test also catches a NaN
    // distance.
    if (dir.SqrMagnitude() == 0 || !(distance > 0)) return false;
    // An infinite end point would spoil the ray's arithmetic, so a long finite ray is cast
    // instead.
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
    // The fraction is of the whole ray: 0.25 on a ray of 8 is a distance of 2. `dir` has unit
    // length, so the same number places the hit point.
    hit.distance = cb.bestFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromB2(cb.bestNormal);
    return true;
}

}  // namespace Engine
