#pragma once
// The world's registration side, as the components see it: PhysicsWorld::Bodies() for
// Rigidbody2D, Colliders() for Collider2D, Joints() for Joint2D. Each is a handle on the world
// carrying only the operations that kind of component uses. A component keeps its own slot
// indices (int&) in the world's lists and lends its move request while it is queued, so the
// world never reaches into a component's fields.
#include "engine/physics/PhysicsWorld.h"

class b2Body;

namespace Engine {

class MoveRequest;

// For Rigidbody2D: its sync record, its move requests, the world's continuous pass.
class PhysicsWorld::BodyRegistry {
public:
    explicit BodyRegistry(PhysicsWorld& w) : w_(w) {}

    // A body just made: its pose is synced with its transform from now on.
    void Register(Rigidbody2D* rb, b2Body* body, int& slot) { w_.sync_.AddBody(rb, body, slot); }
    void Unregister(Rigidbody2D* rb, int& slot) { w_.sync_.RemoveBody(rb, slot); }
    // Pushes the body's transform to it now if code moved it.
    void PushTransform(Rigidbody2D* rb, int slot) { w_.sync_.PushOne(rb, slot); }
    // Writes the body's pose back to its transform now (after a teleport).
    void WriteBack(int slot) { w_.sync_.PullOne(slot); }
    // The body re-parented: the write-back order is sorted again.
    void MarkOrderDirty() { w_.sync_.MarkOrderDirty(); }
    // The body's speed cap changed.
    void SetSpeedCap(int slot, float cap) { w_.sync_.SetSpeedCap(slot, cap); }

    // Lends `move` to the next step (once; later requests update it in place).
    void QueueMove(Rigidbody2D* rb, MoveRequest& move);
    void DequeueMove(Rigidbody2D* rb, MoveRequest& move);

    // Bodies marked continuous, counted: Box2D's continuous pass runs while any is.
    void ChangeContinuousCount(int delta);

    // The rigidbody is being freed: pending dispatch and its queued move drop it.
    void NoteGone(Rigidbody2D* rb, MoveRequest& move);

private:
    PhysicsWorld& w_;
};

// For Collider2D: the sync records of lone colliders' own static bodies and of colliders below
// their rigidbody's object.
class PhysicsWorld::ColliderRegistry {
public:
    explicit ColliderRegistry(PhysicsWorld& w) : w_(w) {}

    void RegisterOwnBody(Collider2D* c, b2Body* body, int& slot) { w_.sync_.AddOwnBody(c, body, slot); }
    void UnregisterOwnBody(Collider2D* c, int& slot) { w_.sync_.RemoveOwnBody(c, slot); }
    void RegisterChild(Collider2D* c, int& slot) { w_.sync_.AddChildCollider(c, slot); }
    void UnregisterChild(Collider2D* c, int& slot) { w_.sync_.RemoveChildCollider(c, slot); }

    // The collider is being freed: pending contact records and the event being dispatched drop it.
    void NoteGone(Collider2D* c);

private:
    PhysicsWorld& w_;
};

// For Joint2D: the list of breakable joints, the ground body, the last step's rate.
class PhysicsWorld::JointRegistry {
public:
    explicit JointRegistry(PhysicsWorld& w) : w_(w) {}

    // Joints checked for breaking after each step; `slot` is where the joint keeps its index.
    void RegisterBreakable(Joint2D* j, int& slot);
    void UnregisterBreakable(Joint2D* j, int& slot);
    // The static body a joint without a connected body is tied to.
    b2Body* GroundBody();
    // 1 / the last step's dt (0 before the first step): turns impulses into reactions.
    float InvDt() const { return w_.lastDt_ > 0 ? 1.f / w_.lastDt_ : 0.f; }

    // The joint is being freed: pending breaks and the break being dispatched drop it.
    void NoteGone(Joint2D* j);

private:
    PhysicsWorld& w_;
};

inline PhysicsWorld::BodyRegistry PhysicsWorld::Bodies() { return BodyRegistry(*this); }
inline PhysicsWorld::ColliderRegistry PhysicsWorld::Colliders() { return ColliderRegistry(*this); }
inline PhysicsWorld::JointRegistry PhysicsWorld::Joints() { return JointRegistry(*this); }

}  // namespace Engine
