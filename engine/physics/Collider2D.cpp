/*
 * Ties a collider's fixtures to a Box2D body: that of the nearest rigidbody at or above its
 * object, or else a static body it creates and owns. Enabling builds the fixtures and disabling
 * destroys them, while changes of shape or parent do both through Rebuild. A non-null body_ marks
 * the built state, and the other links are valid only along with it. Friction, bounciness, density
 * and the trigger flag are changed on the live fixtures or the rigidbody's mass without a rebuild.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Receives the shapes from BuildShapes and makes a fixture of each one. CreateFixture clones the
// shape, so the caller may pass a local. The user data leads from a fixture back to its collider.
class FixtureSink : public Collider2D::ShapeSink {
public:
    FixtureSink(Collider2D* owner, b2Body* body, std::vector<b2Fixture*>& out, float friction, float bounciness,
                bool sensor)
        : owner_(owner), body_(body), out_(out), friction_(friction), bounciness_(bounciness), sensor_(sensor) {}
    void Add(const b2Shape& shape) override {
        b2FixtureDef d;
        d.shape = &shape;
        d.friction = friction_;
        d.restitution = bounciness_;
        d.density = 0;  // the rigidbody sets mass data itself
        d.isSensor = sensor_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(owner_);
        out_.push_back(body_->CreateFixture(&d));
    }

private:
    Collider2D* owner_;
    b2Body* body_;
    std::vector<b2Fixture*>& out_;
    float friction_, bounciness_;
    bool sensor_;
};

}  // namespace

Collider2D::~Collider2D() {
    DestroyFixtures();
    ForgetIgnoredPartners();
    // The world may be gone before the collider, so the pointer is checked before use.
    if (PhysicsWorld::IsLive(world_)) world_->Colliders().NoteGone(this);
}

void Collider2D::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("offset", offset_, AuthoredRange::Offset);
    v("isTrigger", isTrigger_);
    v("density", density_, AuthoredRange::Density);
    v("friction", friction_, AuthoredRange::Coefficient);
    v("bounciness", bounciness_, AuthoredRange::Coefficient);
}

void Collider2D::OnEnable() {
    active_ = true;
    CreateFixtures();
}

void Collider2D::OnDisable() {
    active_ = false;
    DestroyFixtures();
}

void Collider2D::OnDestroy() {
    active_ = false;
    DestroyFixtures();
    ForgetIgnoredPartners();
}

// Ignoring is recorded on both sides, so this collider is also erased from each partner's list;
// otherwise they would keep a dangling pointer.
void Collider2D::ForgetIgnoredPartners() {
    for (Collider2D* p : ignoredWith_) std::erase(p->ignoredWith_, this);
    ignoredWith_.clear();
}

void Collider2D::OnTransformParentChanged() { Rebuild(); }

// While built, the recorded answer counts, and it is null for a collider on its own body.
// Otherwise the parents are searched.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (body_) return attached_;
    return GetComponentInParent<Rigidbody2D>();
}

void Collider2D::CreateFixtures() {
    // Does nothing when already built, and building_ stops a nested call from building a second
    // set before the first is done.
    if (body_ || building_ || !active_ || !gameObject() || !GetScene() || IsPendingDestroy()) return;
    building_ = true;
    world_ = &GetScene()->Physics();
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    b2Body* body = rb ? rb->Body() : nullptr;
    if (!body) rb = nullptr;  // a body that is going away: stand alone
    const Transform& t = transform();
    Affine2 frameInverse;
    if (rb) {
        frameInverse = BodyFrameInverse(rb->transform());
    } else {
        WorldPose pose = WorldPoseOf(t);
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = ToB2(pose.Position());
        d.angle = pose.rotation * Deg2Rad;
        ownBody_ = world_->World().CreateBody(&d);
        body = ownBody_;
        // The frame holds position and rotation only, so scale stays in the matrix given to
        // BuildShapes. A lone collider at (10, 0) with scale 2 gets its shape doubled around the
        // body's origin.
        frameInverse = RigidFrame(pose.Position(), pose.rotation).Inverse();
        world_->Colliders().RegisterOwnBody(this, ownBody_, ownIndex_);
    }
    body_ = body;
    attached_ = rb;
    heardEpoch_ = 0;
    FixtureSink sink(this, body, fixtures_, friction_, bounciness_, isTrigger_);
    BuildShapes(frameInverse * t.WorldMatrix(), sink);
    // A single fixture can still have several children, as a chain shape does.
    multi_ = fixtures_.size() > 1 || (fixtures_.size() == 1 && fixtures_[0]->GetShape()->GetChildCount() > 1);
    if (rb) {
        // A collider on the rigidbody's own object moves with it and needs no watch on its local
        // pose.
        if (rb->gameObject() != gameObject()) world_->Colliders().RegisterChild(this, childIndex_);
        // Attached only once fixtures_ is filled, so the rigidbody finds the finished shapes.
        rb->ForColliders().Attach(this);
    }
    building_ = false;
}

// The mask joins the hooks of the collider's object and, if different, the rigidbody's object. It
// depends on attached_, which is why the epoch is reset to 0 wherever that link changes.
uint16_t Collider2D::RefreshHeard() const {
    const GameObject* go = gameObject();
    uint16_t hooks = go->ListeningHooks();
    if (attached_ && attached_->gameObject() != go) hooks |= attached_->gameObject()->ListeningHooks();
    heard_ = hooks;
    heardEpoch_ = GameObject::ListenersEpoch();
    return hooks;
}

void Collider2D::DestroyFixtures() {
    if (!body_) return;
    if (ownBody_) {
        // Must run while the contacts still exist, as destroying the body removes them.
        WakeTouching(ownBody_);
        fixtures_.clear();
        world_->Colliders().UnregisterOwnBody(this, ownIndex_);
        world_->World().DestroyBody(ownBody_);  // its contacts end here
        ownBody_ = nullptr;
    } else {
        std::vector<b2Fixture*> fixtures;
        // Destroying a fixture ends its contacts and can call the contact listener. The list is
        // emptied first, so fixtures_ never holds a destroyed fixture meanwhile.
        fixtures.swap(fixtures_);
        for (b2Fixture* f : fixtures) {
            WakeTouching(body_, f);
            body_->DestroyFixture(f);
        }
    }
    if (childIndex_ >= 0) world_->Colliders().UnregisterChild(this, childIndex_);
    Rigidbody2D* rb = attached_;
    body_ = nullptr;
    attached_ = nullptr;
    heardEpoch_ = 0;
    multi_ = false;
    // Comes last, when this collider no longer has fixtures or a link to the rigidbody; rb was
    // saved above for this call.
    if (rb) rb->ForColliders().Detach(this);
}

// The bodies and fixtures went with the world, so pointers and slots are only dropped, with no
// Box2D call. With body_ null, a later DestroyFixtures returns at once.
void Collider2D::OnWorldDestroyed() {
    fixtures_.clear();
    body_ = ownBody_ = nullptr;
    attached_ = nullptr;
    heardEpoch_ = 0;
    world_ = nullptr;
    ownIndex_ = childIndex_ = -1;
    ignoredWith_.clear();
}

// CreateFixtures looks up the rigidbody again, so this also moves the collider to another body
// after a re-parenting.
void Collider2D::Rebuild() {
    if (!body_) return;
    DestroyFixtures();
    CreateFixtures();
}

// Sums are taken about the body's origin: a shape of mass 2 centred at (1, 0) adds (2, 0) to
// moment, and Box2D's md.I already refers to that origin.
void Collider2D::AddMass(float density, MassSum& sum) const {
    for (const b2Fixture* f : fixtures_) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, density);
        sum.mass += md.mass;
        sum.moment += FromB2(md.center) * md.mass;
        sum.inertia += md.I;
    }
}

bool Collider2D::RayCastShape(b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) const {
    return f->RayCast(&out, in, child);
}

// Tests a circle of radius 0 against each child shape. Shape radii count, so a point within a
// box's rounded edge is a hit.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    b2CircleShape point;
    point.m_radius = 0;
    b2Transform at(ToB2(worldPoint), b2Rot(0));
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int child = 0; child < s->GetChildCount(); ++child)
            if (b2TestOverlap(&point, 0, s, child, at, f->GetBody()->GetTransform())) return true;
    }
    return false;
}

void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    for (b2Fixture* f : fixtures_) f->SetSensor(t);
    if (attached_) attached_->ForColliders().RefreshMass();  // triggers carry no mass
}

// Fixtures are created with density 0, so a new density takes effect through the rigidbody's mass;
// on a lone collider it is just stored.
void Collider2D::SetDensity(float d) {
    density_ = d;
    if (attached_) attached_->ForColliders().RefreshMass();
}

namespace {
// Contacts mix friction and restitution when they are made; refresh the live ones.
template <class F>
void ForContactsOf(const std::vector<b2Fixture*>& fixtures, b2Body* body, F&& f) {
    // The body's contact list also covers other colliders on the same body, hence the match
    // against the given fixtures. The break keeps f to one call per contact.
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        for (b2Fixture* x : fixtures)
            if (c->GetFixtureA() == x || c->GetFixtureB() == x) {
                f(c);
                break;
            }
    }
}
}  // namespace

void Collider2D::SetFriction(float f) {
    friction_ = f;
    for (b2Fixture* x : fixtures_) x->SetFriction(f);
    ForContactsOf(fixtures_, body_, [](b2Contact* c) { c->ResetFriction(); });
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = b;
    for (b2Fixture* x : fixtures_) x->SetRestitution(b);
    ForContactsOf(fixtures_, body_, [](b2Contact* c) { c->ResetRestitution(); });
}

}  // namespace Engine
