#pragma once
// Keeps Box2D bodies and the transforms they belong to in step.
//
// Before a step, transforms that code moved since they were last seen push their pose to their
// body (a rigidbody's, or the static body of a collider without one); scale or mirror changes
// rebuild the colliders' shapes. After the step, awake bodies write their pose back to their
// transforms, parents before children. World poses come from the transforms' own cache.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;

namespace Engine {

class Collider2D;
class Rigidbody2D;

class BodySync {
public:
    // A rigidbody with its body created; `rb` keeps its slot index.
    void AddBody(Rigidbody2D* rb, b2Body* body, int& slot);
    void RemoveBody(Rigidbody2D* rb, int& slot);
    // A collider standing alone on a static body of its own.
    void AddOwnBody(Collider2D* c, b2Body* body, int& slot);
    void RemoveOwnBody(Collider2D* c, int& slot);
    // A collider below its rigidbody's object: its shapes are rebuilt when its local pose changes
    // from the one it has now.
    void AddChildCollider(Collider2D* c, int& slot);
    void RemoveChildCollider(Collider2D* c, int& slot);
    // A rigidbody was re-parented: the write-back order is sorted again.
    void MarkOrderDirty() { orderDirty_ = true; }
    // The body's speed cap changed (0: none); kept in its record, read at every write-back.
    void SetSpeedCap(int slot, float cap);

    // Transforms moved by code push their poses to their bodies.
    void PushAll();
    void PushOne(Rigidbody2D* rb, int slot);
    // Awake bodies write their poses back (speed caps applied first).
    void PullAll();
    void PullOne(int slot);

    // Colliders without a rigidbody, for the world's teardown.
    std::vector<Collider2D*> OwnBodyColliders() const;

private:
    // What a transform looked like when its body last matched it.
    struct Seen {
        const Transform* parent = nullptr;
        Vec2 pos;  // world pose last written to (or read from) the transform
        float rot = 0;
        float scaleX = 1, scaleY = 1;  // local scale
        float sig[3] = {1, 1, 1};      // the parent's scale signature
        float lx = 0, ly = 0, lrot = 0;
        Affine2 parentMatrix;
        float parentRot = 0;
    };
    struct Record {
        b2Body* body = nullptr;
        Transform* transform = nullptr;
        Rigidbody2D* rb = nullptr;  // a rigidbody's body, or
        Collider2D* own = nullptr;  // a lone collider's static body
        int* slot = nullptr;        // where the owner keeps its index in the list
        int depth = 0;
        float speedCap = 0;  // the rigidbody's maxSpeed, kept here beside the body
        Seen seen;
    };
    // The local pose a child collider's shapes were built from.
    struct LocalPose {
        const Transform* parent = nullptr;
        Vec3 position{}, scale{1, 1, 1};
        float rotation = 0;
        static LocalPose Of(const Transform& t) { return {t.Parent(), t.localPosition, t.localScale, t.localRotation}; }
        bool Matches(const Transform& t) const {
            return t.Parent() == parent && t.localPosition == position && t.localRotation == rotation &&
                   t.localScale == scale;
        }
    };
    struct ChildRecord {
        Collider2D* collider = nullptr;
        int* slot = nullptr;  // where the collider keeps its index in the list
        LocalPose built;
    };
    static Seen SeenNow(const Transform& t);
    // A record of `body` for `t`, seen as it stands now.
    static Record MakeRecord(b2Body* body, Transform& t, int& slot);
    static bool Unchanged(const Transform& t, const Transform::WorldCache* up, const Seen& s);
    // Pushes the pose of one record's transform; queues shape rebuilds into rebuild_.
    void Push(Record& r, std::vector<Collider2D*>& rebuild);
    void Pull(Record& r);
    void Add(std::vector<Record>& list, Record r);
    static void Remove(std::vector<Record>& list, int& slot);
    void RebuildQueued();

    std::vector<Record> bodies_;  // write-back order once sorted
    std::vector<Record> ownBodies_;
    std::vector<ChildRecord> childColliders_;
    std::vector<Collider2D*> rebuild_;
    bool orderDirty_ = false;
};

}  // namespace Engine
