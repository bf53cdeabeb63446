#pragma once
// What a contact hook receives. Seen from the receiving side: `otherCollider` is the receiver's
// own collider, `collider` the one it touched; normals point from `collider` towards
// `otherCollider` (a body resting on the ground sees (0, 1)); `relativeVelocity` is the velocity
// of the other body at the first contact point minus the receiver's. On enter it is taken when
// the contact began, before the solver ran, since hit strength is its squared length.
#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point{};
    Vec2 normal{};
    float separation = 0;  // negative when overlapping
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other one
    Collider2D* otherCollider = nullptr;    // this side
    Rigidbody2D* rigidbody = nullptr;       // body of `collider` (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
    int contactCount = 0;                   // 0 on exit
    ContactPoint2D contacts[2];
    Vec2 relativeVelocity{};

    // The object of the other collider.
    GameObject* gameObject() const;
    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace Engine
