/*
 * Forwards static calls on Physics2D to the PhysicsWorld of the runtime's current scene. Settings,
 * collision ignores and queries all go through World(), which looks the scene up again on each
 * call, so nothing is cached here and no state is held. When the current scene changes, later
 * calls reach the new scene's world, and a gravity set before stays with the world it was set on.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Runtime.h"

namespace Engine {

PhysicsWorld& Physics2D::World() { return Runtime::Instance().CurrentScene().Physics(); }

Vec2 Physics2D::gravity() { return World().Gravity(); }
void Physics2D::SetGravity(Vec2 g) { World().SetGravity(g); }
int Physics2D::velocityIterations() { return World().VelocityIterations(); }
void Physics2D::SetVelocityIterations(int n) { World().SetVelocityIterations(n); }
int Physics2D::positionIterations() { return World().PositionIterations(); }
void Physics2D::SetPositionIterations(int n) { World().SetPositionIterations(n); }
bool Physics2D::queriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool v) { World().SetQueriesHitTriggers(v); }

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) { World().IgnoreCollision(a, b, ignore); }
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return World().GetIgnoreCollision(a, b);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

int Physics2D::OverlapCircle(Vec2 center, float radius, Collider2D** buffer, int capacity, int layerMask) {
    return World().OverlapCircle(center, radius, buffer, capacity, layerMask);
}

bool Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit, int layerMask) {
    return World().Raycast(origin, direction, distance, hit, layerMask);
}

// The bool result is dropped: on a miss the world has reset `hit` to a default RaycastHit2D, and
// that is what the caller gets.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    World().Raycast(origin, direction, distance, hit, layerMask);
    return hit;
}

void Physics2D::SyncTransforms() { World().SyncTransforms(); }

}  // namespace Engine
