/*
 * Offers the physics settings, collision filters and queries as static functions, so game code
 * needs no world pointer. Settings made here belong to the current scene's world and do not follow
 * into another scene. Queries see bodies as last synced; call SyncTransforms first when transforms
 * were moved since.
 */
#pragma once
// Static access to the current scene's physics world (Runtime::Instance().CurrentScene()).
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Physics2D {
public:
    // This is a layer number (2), while the two constants below are bit masks; as a mask it would
    // select layer 1.
    static constexpr int IgnoreRaycastLayer = LayerMask::IgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    static constexpr int AllLayers = LayerMask::AllLayers;

    static PhysicsWorld& World();

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static int velocityIterations();
    static void SetVelocityIterations(int n);
    static int positionIterations();
    static void SetPositionIterations(int n);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool v);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Returns how many colliders were stored, at most `capacity`; further overlaps are dropped
    // without notice.
    static int OverlapCircle(Vec2 center, float radius, Collider2D** buffer, int capacity,
                             int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit,
                        int layerMask = LayerMask::DefaultRaycastLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                int layerMask = LayerMask::DefaultRaycastLayers);
    static void SyncTransforms();
};

}  // namespace Engine
