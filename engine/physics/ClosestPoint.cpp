/*
 * Finds the nearest point by running Box2D's distance query between a zero-radius point and each
 * child shape of the body's non-sensor fixtures, keeping the smallest distance. Without a body the
 * answer is the transform's position; with nothing but sensors it is the body's position.
 */
#include "engine/physics/ClosestPoint.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <limits>

#include "engine/physics/Rigidbody2D.h"

namespace Engine {

Vec2 ClosestPoint(const Rigidbody2D& body, Vec2 worldPoint) {
    const b2Body* b = body.BodyIfCreated();
    if (!b) return body.transform().Position();
    b2DistanceProxy point;
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    point.Set(&p, 1, 0);
    // The query point is already in world space, so it needs no transform.
    b2Transform identity;
    identity.SetIdentity();
    float best = std::numeric_limits<float>::infinity();
    Vec2 out = body.position();
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2DistanceInput in;
            in.proxyA.Set(shape, child);
            in.proxyB = point;
            in.transformA = b->GetTransform();
            in.transformB = identity;
            in.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput res;
            b2Distance(&res, &cache, &in);
            if (res.distance < best) {
                best = res.distance;
                // With radii counted, a point inside a shape has distance 0 and is its own closest
                // point.
                out = res.distance <= 0 ? worldPoint : Vec2{res.pointA.x, res.pointA.y};
            }
        }
    }
    return out;
}

}  // namespace Engine
