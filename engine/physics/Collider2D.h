#pragma once
// Base of the 2D colliders. A collider's shapes live on its attached rigidbody (the nearest
// Rigidbody2D up the hierarchy, its own object included); without one it gets a static body of
// its own at its pose. Geometry is expressed in the body's frame through the full matrix
// (body frame)⁻¹ × (collider world matrix), so scale and mirroring are baked into the shape.
//
// The collider's GameObject layer decides what it collides with (the world's layer matrix).
// Disabling the collider removes its fixtures; enabling restores them. Changing geometry at run
// time rebuilds the fixtures (contacts restart).
//
// Contact and trigger hooks go to every component of the collider's object and, when it is a
// different object, of its rigidbody's object; disabled components hear them too. Disabling a
// collider (or deactivating its object) ends its contacts with exit hooks; destroying it ends
// them silently.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2RayCastInput;
struct b2RayCastOutput;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    float density() const { return density_; }
    void SetDensity(float d);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body whose shapes these are: nearest Rigidbody2D up the hierarchy (null when none).
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Re-evaluates collision filtering after the object's layer changed.
    void Refilter();

    bool HasShapes() const { return !fixtures_.empty(); }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    b2Body* Body() const { return body_; }

    // Receives the shapes a collider builds, in the body's frame.
    class ShapeSink {
    public:
        virtual ~ShapeSink() = default;
        virtual void Add(const b2Shape& shape) = 0;
    };
    // Mass sums in the body's frame: m, Σ m·c and the inertia about the body's origin.
    struct MassSum {
        float mass = 0;
        Vec2 moment{};
        float inertia = 0;
    };

protected:
    // Shapes for the collider, `toBody` mapping collider-local points to the body's frame.
    virtual void BuildShapes(const Affine2& toBody, ShapeSink& sink) = 0;
    // Adds the mass of the built shapes at `density`.
    virtual void AddMass(float density, MassSum& sum) const;
    // Ray test of one fixture child (world space); the capsule refines Box2D's.
    virtual bool RayCastShape(b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) const;
    // Geometry changed: rebuild the fixtures if there are any.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class BodySync;
    friend class Rigidbody2D;

    void CreateFixtures();
    void DestroyFixtures();
    void OnWorldDestroyed();
    void RememberLocalPose();
    bool LocalPoseChanged() const;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool building_ = false;
    bool active_ = false;                   // between OnEnable and OnDisable
    bool multi_ = false;                    // more than one Box2D contact per touching pair is possible
    std::vector<Collider2D*> ignoredWith_;  // colliders it does not collide with

    // Sync bookkeeping (see BodySync): slots in its lists, and the local pose a child
    // collider's shapes were built from.
    int ownIndex_ = -1, childIndex_ = -1;
    const void* lastParent_ = nullptr;
    Vec3 lastLocalPosition_{}, lastLocalScale_{1, 1, 1};
    float lastLocalRotation_ = 0;
};

}  // namespace Engine
