#pragma once
// The scene's Box2D world. Bodies, colliders and joints are components that register here.
//
// Step(dt), in order:
//   1. transforms that code moved since the last write-back are pushed to their bodies (BodySync);
//   2. MoveRotation/MovePosition requests become the velocity that reaches the target in one
//      step (damping suspended for that step);
//   3. b2World::Step;
//   4. body poses are written back to their transforms, parents before children;
//   5. joints whose reaction exceeds their break force or torque break;
//   6. the contact, trigger and joint-break events recorded during the step are dispatched to
//      components, now that Box2D is unlocked: hooks may create and destroy bodies and joints.
//
// By concern: stepping, moves, breaks and registration in PhysicsWorld.cpp; body/transform sync
// in BodySync; filtering, contact records and their dispatch in PhysicsContacts.cpp; overlap and
// ray queries in PhysicsQueries.cpp. The components register through Bodies(), Colliders() and
// Joints() (PhysicsRegistry.h), each carrying only what that kind of component needs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace Engine {

class Scene;
class GameObject;
class MoveRequest;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Transform;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    // Pushes transforms moved by code to their bodies now (Step does it too).
    void SyncTransforms();

    b2World& World() { return *world_; }
    Scene* GetScene() const { return scene_; }
    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    int VelocityIterations() const { return velocityIterations_; }
    void SetVelocityIterations(int n) { velocityIterations_ = n < 1 ? 1 : n; }
    int PositionIterations() const { return positionIterations_; }
    void SetPositionIterations(int n) { positionIterations_ = n < 1 ? 1 : n; }
    // Whether queries report triggers (default true).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool v) { queriesHitTriggers_ = v; }
    int64_t StepCount() const { return stepCount_; }
    // Contact and trigger records (enters, stays, exits) the last step made for its hooks: only
    // pairs some component listens to are recorded.
    int RecordedContacts() const { return recordedContacts_; }

    // The registration side, one interface per kind of component (PhysicsRegistry.h).
    class BodyRegistry;
    class ColliderRegistry;
    class JointRegistry;
    BodyRegistry Bodies();
    ColliderRegistry Colliders();
    JointRegistry Joints();
    // Whether `w` is a world that exists: a component moved to another scene may outlive the
    // world it was made in.
    static bool IsLive(const PhysicsWorld* w);

    // Per-pair ignoring (each collider keeps the set of its partners). Switching a pair back
    // re-filters both so they collide again.
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    // The 32×32 layer collision matrix; every pair of layers collides by default. Box2D's
    // filter bits are 16 wide, so layers are applied by the world's contact filter, after
    // Box2D's own group and category rules.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    uint32_t LayerCollisionMask(int layer) const { return layerMatrix_[layer & 31]; }

    // Colliders overlapping the circle, on layers of the mask, stored into buffer[0..capacity);
    // returns how many were stored (never more than capacity).
    int OverlapCircle(Vec2 center, float radius, Collider2D** buffer, int capacity,
                      int layerMask = LayerMask::DefaultRaycastLayers);
    // Closest collider on layers of the mask along dir (normalised here) within distance.
    bool Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit,
                 int layerMask = LayerMask::DefaultRaycastLayers);

private:
    struct Callbacks;

    // Ordered pointer pair naming two colliders regardless of order.
    struct PairKey {
        uintptr_t lo = 0, hi = 0;
        PairKey() = default;
        PairKey(const void* a, const void* b) {
            auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
            lo = x < y ? x : y;
            hi = x < y ? y : x;
        }
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    // Raw pointers: a collider that goes away clears itself out of pending records
    // (Colliders().NoteGone), so dispatch never needs a weak handle per event.
    struct ContactRecord {
        Collider2D* a = nullptr;  // the collider of Box2D's fixture A
        Collider2D* b = nullptr;
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normal;       // from a towards b
        Vec2 relVelocity;  // velocity of b minus velocity of a at the first point
    };

    // Box2D callbacks (run inside b2World::Step, or when fixtures are destroyed).
    void OnBeginContact(b2Contact* c);
    void OnEndContact(b2Contact* c);
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;
    // Whether a component of the collider's object (or of its rigidbody's) listens to `hook`;
    // contacts nobody listens to are neither recorded nor dispatched.
    static bool Heard(const Collider2D* self, uint16_t hook);
    static bool Heard(b2Contact* c, const Collider2D* a, const Collider2D* b, EventKind kind);
    bool OtherTouchingContact(b2Contact* self, const Collider2D* a, const Collider2D* b) const;
    void FillRecord(ContactRecord& r, b2Contact* c, Collider2D* a, Collider2D* b, bool withPoints) const;

    void ApplyMoves(float dt);
    void FinishMoves();
    void CheckBreaks(float dt);
    void CollectStays();
    void Dispatch();
    void DispatchRecord(const ContactRecord& r);
    void DispatchSide(bool selfIsA, const ContactRecord& r);
    template <class F>
    void ForEachComponent(GameObject* go, bool rbSide, const char* hook, uint16_t bit, F&& f);
    void DispatchBreaks();

    void QueueBreak(Joint2D* j);

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;
    uint32_t layerMatrix_[32];

    BodySync sync_;
    std::vector<Joint2D*> breakable_;
    std::vector<int*> breakSlots_;  // where each breakable joint keeps its index in the list
    // A body's request, lent by the body while it waits for the step.
    struct QueuedMove {
        Rigidbody2D* rb;
        MoveRequest* request;
    };
    std::vector<QueuedMove> moves_;
    std::vector<ContactRecord> events_;
    std::vector<ContactRecord> stays_;
    std::vector<PairKey> beganKeys_;
    std::vector<PairKey> multiSeen_;
    std::vector<Joint2D*> breaks_;
    // The event being dispatched: cleared when one of them is freed by a hook.
    ContactRecord cur_;
    Collider2D* curSelf_ = nullptr;
    Collider2D* curOther_ = nullptr;
    Rigidbody2D* curRb_ = nullptr;
    Joint2D* curJoint_ = nullptr;
    uint64_t goneEpoch_ = 0;  // counts physics components freed, to refresh cached pointers
    bool inStep_ = false;
    int continuousCount_ = 0;
    float lastDt_ = 0;
    int64_t stepCount_ = 0;
    int recordedContacts_ = 0;
};

}  // namespace Engine
