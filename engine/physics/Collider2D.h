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
//
// Its collaborators see it through narrow sides (after the class): the world's contact code
// through ForContacts(), the world's lifecycle and pair ignoring through ForWorld(), its
// rigidbody through ForBody(), BodySync through ForSync().
#include <algorithm>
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

    class ContactSide;
    class WorldSide;
    class BodySide;
    class SyncSide;
    ContactSide ForContacts() const;
    WorldSide ForWorld();
    BodySide ForBody();
    SyncSide ForSync();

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
    void CreateFixtures();
    void DestroyFixtures();
    void OnWorldDestroyed();
    uint16_t RefreshHeard() const;  // makes heard_ again
    // Takes this collider off its ignored partners' lists, and clears its own.
    void ForgetIgnoredPartners();

    Vec2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    // HeardHooks(), and the listeners' epoch it was made in (0: to be made again).
    mutable uint16_t heard_ = 0;
    mutable uint64_t heardEpoch_ = 0;
    PhysicsWorld* world_ = nullptr;
    bool building_ = false;
    bool active_ = false;                   // between OnEnable and OnDisable
    bool multi_ = false;                    // more than one Box2D contact per touching pair is possible
    std::vector<Collider2D*> ignoredWith_;  // colliders it does not collide with; they list it too

    // Its slots in the world's sync lists (BodySync): its own static body's, or a child
    // collider's.
    int ownIndex_ = -1, childIndex_ = -1;
};

// What the world's contact filter, records, dispatch and queries read of a collider.
class Collider2D::ContactSide {
public:
    explicit ContactSide(const Collider2D& c) : c_(c) {}
    // More than one Box2D contact per touching pair is possible (several fixtures or children).
    bool Multi() const { return c_.multi_; }
    // The rigidbody its shapes are on (null while it has none, or stands alone).
    Rigidbody2D* ShapesBody() const { return c_.attached_; }
    // Between OnEnable and OnDisable.
    bool Enabled() const { return c_.active_; }
    // The contact hooks some component of its object, or of its rigidbody's object, listens to;
    // asked for every touching contact every step, so kept until any object's listeners change.
    uint16_t HeardHooks() const {
        return c_.heardEpoch_ == GameObject::ListenersEpoch() ? c_.heard_ : c_.RefreshHeard();
    }
    // Whether this collider and `other` ignore each other; scans the shorter list (a fighter's
    // segment has a dozen partners, a weapon a few more).
    bool Ignores(const Collider2D& other) const {
        const std::vector<Collider2D*>& mine = c_.ignoredWith_;
        const std::vector<Collider2D*>& theirs = other.ignoredWith_;
        if (mine.empty() || theirs.empty()) return false;
        const Collider2D* sought = &other;
        const std::vector<Collider2D*>* list = &mine;
        if (theirs.size() < list->size()) {
            list = &theirs;
            sought = &c_;
        }
        return std::find(list->begin(), list->end(), sought) != list->end();
    }
    // Ray test of one of its fixtures' children (world space).
    bool RayCast(b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) const {
        return c_.RayCastShape(f, child, in, out);
    }

private:
    const Collider2D& c_;
};

// What the world changes on a collider: Box2D's and its own teardown, and pair ignoring.
class Collider2D::WorldSide {
public:
    explicit WorldSide(Collider2D& c) : c_(c) {}
    // Box2D destroyed the fixture along with its body.
    void FixtureGone(b2Fixture* f) { std::erase(c_.fixtures_, f); }
    // The world goes before the collider: it forgets its shapes, slots and partners.
    void WorldGone() { c_.OnWorldDestroyed(); }
    // The collider tells `world` when it goes (IgnoreCollision names it there).
    void Adopt(PhysicsWorld* world) { c_.world_ = world; }
    // Both colliders list each other, or neither does.
    void SetIgnored(Collider2D& other, bool ignore) {
        if (ignore) {
            c_.ignoredWith_.push_back(&other);
            other.ignoredWith_.push_back(&c_);
        } else {
            std::erase(c_.ignoredWith_, &other);
            std::erase(other.ignoredWith_, &c_);
        }
    }

private:
    Collider2D& c_;
};

// What its rigidbody asks of a collider: to make, move and drop its shapes, and their mass.
class Collider2D::BodySide {
public:
    explicit BodySide(Collider2D& c) : c_(c) {}
    bool Enabled() const { return c_.active_; }  // between OnEnable and OnDisable
    Rigidbody2D* ShapesBody() const { return c_.attached_; }
    void CreateFixtures() { c_.CreateFixtures(); }
    void DestroyFixtures() { c_.DestroyFixtures(); }
    void Rebuild() { c_.Rebuild(); }
    void AddMass(float density, MassSum& sum) const { c_.AddMass(density, sum); }

private:
    Collider2D& c_;
};

// What BodySync asks of a collider whose pose, parent or scale changed: new shapes.
class Collider2D::SyncSide {
public:
    explicit SyncSide(Collider2D& c) : c_(c) {}
    void Rebuild() { c_.Rebuild(); }

private:
    Collider2D& c_;
};

inline Collider2D::ContactSide Collider2D::ForContacts() const { return ContactSide(*this); }
inline Collider2D::WorldSide Collider2D::ForWorld() { return WorldSide(*this); }
inline Collider2D::BodySide Collider2D::ForBody() { return BodySide(*this); }
inline Collider2D::SyncSide Collider2D::ForSync() { return SyncSide(*this); }

}  // namespace Engine
