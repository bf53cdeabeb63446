/*
 * Keeps a Box2D body in step with a component's settings. Body() creates it on demand and gathers
 * the colliders below it; DestroyBody undoes this and can hand the colliders on. Setters store the
 * value and pass it to a live body, while getters fall back on stored values or the transform when
 * there is none. Changes to mass, shapes or body type end in RefreshMass, which replaces Box2D's
 * own mass data. Angles are degrees outside and radians inside.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRegistry.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Rigidbody2D, "Rigidbody2D");

namespace Engine {

using namespace PhysicsDetail;

namespace {
// Dynamic and any value outside the enum end up as a dynamic body.
b2BodyType BodyTypeToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
// Keeps an explicit mass above zero.
constexpr float kMinMass = 1e-4f;
}  // namespace

// Colliders are not rehomed here; OnDestroy does that. The component may outlive its world, so
// world_ is checked before use.
Rigidbody2D::~Rigidbody2D() {
    DestroyBody(false);
    if (PhysicsWorld::IsLive(world_)) world_->Bodies().NoteGone(this, move_);
}

// The visitor works on the members and not through the setters, so RefreshMass clamps the mass
// again.
void Rigidbody2D::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("bodyType", bodyType_);
    v("simulated", simulated_);
    v("useAutoMass", useAutoMass_);
    v("mass", mass_, AuthoredRange::Mass);
    v("drag", drag_, AuthoredRange::Coefficient);
    v("angularDrag", angularDrag_, AuthoredRange::Coefficient);
    v("maxSpeed", maxSpeed_, AuthoredRange::Speed);
    v("gravityScale", gravityScale_, AuthoredRange::GravityScale);
    v("freezeRotation", freezeRotation_);
    v("continuous", continuous_);
    v("customCenterOfMass", customCenterOfMass_);
    v("centerOfMass", centerOfMass_, AuthoredRange::Offset);
}

void Rigidbody2D::Awake() { Body(); }

void Rigidbody2D::OnEnable() {
    // Set before Body(), so a body created here starts enabled; ApplyEnabled covers one that
    // already exists.
    active_ = true;
    Body();
    ApplyEnabled();
}

// The body is only switched off: its colliders, joints and settings stay for the next OnEnable.
void Rigidbody2D::OnDisable() {
    active_ = false;
    ApplyEnabled();
}

void Rigidbody2D::OnDestroy() {
    active_ = false;
    DestroyBody(true);
}

void Rigidbody2D::OnTransformParentChanged() {
    // A new parent can change which body must be written back first.
    if (world_) world_->Bodies().MarkOrderDirty();
}

// Returns the body, creating it on first need. Callers must expect null: no body is made without a
// game object or scene, while another is being made or torn down, or once destruction is pending.
b2Body* Rigidbody2D::Body() {
    if (body_) return body_;
    if (creating_ || destroying_ || !gameObject() || !GetScene() || IsPendingDestroy()) return nullptr;
    // While this is set, RefreshMass returns at once, so the mass is not summed again for each
    // collider attached below.
    creating_ = true;
    world_ = &GetScene()->Physics();
    const Transform& t = transform();
    WorldPose pose = WorldPoseOf(t);
    b2BodyDef d;
    d.type = BodyTypeToB2(bodyType_);
    d.position = PhysicsDetail::ToB2(pose.Position());
    d.angle = pose.rotation * Deg2Rad;
    // A velocity set before the body existed waits in these two fields; the angular one is already
    // in radians.
    d.linearVelocity = PhysicsDetail::ToB2(initialVelocity_);
    d.angularVelocity = initialAngularVelocity_;
    d.linearDamping = drag_;
    d.angularDamping = angularDrag_;
    d.gravityScale = gravityScale_;
    d.fixedRotation = freezeRotation_;
    d.bullet = continuous_;
    d.enabled = simulated_ && active_;
    // The world's destructor finds this component again through this pointer.
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->World().CreateBody(&d);
    world_->Bodies().Register(this, body_, worldIndex_);
    // A body is counted only while it exists; DestroyBody and SetContinuous keep the balance.
    if (continuous_) world_->Bodies().ChangeContinuousCount(1);

    // Colliders below that have shapes elsewhere (on a static body of their own, or on a body
    // further up) now belong here; enabled ones without shapes (their world went away when
    // they moved to another scene) get them.
    std::vector<Collider2D*> below;
    gameObject()->GetComponentsInChildren(below);
    for (Collider2D* c : below) {
        // Skips colliders that have a nearer Rigidbody2D of their own.
        if (c->GetComponentInParent<Rigidbody2D>() != this) continue;
        Collider2D::BodySide side = c->ForBody();
        if (c->Body() && side.ShapesBody() != this) side.Rebuild();
        else if (!c->Body() && side.Enabled()) side.CreateFixtures();
    }
    // Must be cleared first, or RefreshMass would do nothing.
    creating_ = false;
    RefreshMass();
    return body_;
}

// Takes apart in order: joints, fixtures, registration, then the body itself. The joint loop ends
// only because each destroyed joint takes itself off joints_ through RemoveJoint.
void Rigidbody2D::DestroyBody(bool rehomeColliders) {
    if (!body_) return;
    // Keeps RefreshMass from recomputing the mass as colliders detach one by one.
    destroying_ = true;
    while (!joints_.empty()) joints_.back()->ForBody().DestroyJoint();
    std::vector<Collider2D*> cols;
    // Works from a swapped-out list, since a detaching collider erases itself from colliders_ and
    // would upset a loop over it.
    cols.swap(colliders_);
    for (Collider2D* c : cols) c->ForBody().DestroyFixtures();
    world_->Bodies().Unregister(this, worldIndex_);
    // The queue holds a pointer to move_ and would otherwise apply it to a body that is gone.
    if (move_.Queued()) world_->Bodies().DequeueMove(this, move_);
    if (continuous_) world_->Bodies().ChangeContinuousCount(-1);
    world_->World().DestroyBody(body_);
    body_ = nullptr;
    destroying_ = false;
    if (!rehomeColliders) return;
    // Colliders that stay behind move to the next body up, or to bodies of their own.
    for (Collider2D* c : cols)
        if (!c->IsPendingDestroy() && c->ForBody().Enabled()) c->ForBody().CreateFixtures();
}

// Only forgets pointers, as the world frees its own Box2D objects. The queued flag has to go too:
// the old queue is gone, and QueueMove in a new world would take a set flag to mean the move is
// already listed.
void Rigidbody2D::OnWorldDestroyed() {
    body_ = nullptr;
    world_ = nullptr;
    colliders_.clear();
    joints_.clear();
    worldIndex_ = -1;
    move_.SetQueued(false);
}

void Rigidbody2D::ApplyEnabled() {
    if (!body_) return;
    const bool on = simulated_ && active_;
    // Must come before SetEnabled(false), which destroys the contacts that lead to the neighbours.
    // A sleeping body resting on this one would otherwise hang in the air.
    if (!on && body_->IsEnabled()) WakeTouching(body_);
    body_->SetEnabled(on);
}

void Rigidbody2D::AttachCollider(Collider2D* c) {
    // A collider listed twice would have its mass counted twice.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    RefreshMass();
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
    std::erase(colliders_, c);
    RefreshMass();
}

void Rigidbody2D::RemoveJoint(Joint2D* j) { std::erase(joints_, j); }

void Rigidbody2D::PushTransform() {
    if (body_) world_->Bodies().PushTransform(this, worldIndex_);
}

// Sums mass, moment and inertia over the colliders that are not triggers and gives the result to
// Box2D. Only dynamic bodies have mass, so other types return early. It must run after each Box2D
// call that resets the mass data.
void Rigidbody2D::RefreshMass() {
    if (!body_ || destroying_ || creating_ || body_->GetType() != b2_dynamicBody) return;
    Collider2D::MassSum sum;
    for (Collider2D* c : colliders_)
        if (!c->isTrigger()) c->ForBody().AddMass(c->density(), sum);
    if (!useAutoMass_ && sum.mass <= 0) {
        // Explicit mass over massless shapes: spread it as if all had density 1.
        sum = {};
        for (Collider2D* c : colliders_)
            if (!c->isTrigger()) c->ForBody().AddMass(1, sum);
    }
    const float m0 = sum.mass;
    float m = useAutoMass_ ? m0 : std::max(mass_, kMinMass);
    if (m <= 0) m = 1;  // auto mass without area: Box2D's unit mass
    // Example: a sum with mass 2, moment (2,0) and inertia 3 has its centre at (1,0). With an
    // explicit mass of 4, the inertia about that centre is (3 - 2·1)·(4/2) = 2.
    Vec2 shapeCenter = m0 > 0 ? sum.moment / m0 : Vec2{};
    // Inertia about the shapes' centre, scaled with the mass.
    float ic = m0 > 0 ? (sum.inertia - m0 * shapeCenter.SqrMagnitude()) * (m / m0) : 0;
    Vec2 com = customCenterOfMass_ ? centerOfMass_ : shapeCenter;
    b2MassData md;
    md.mass = m;
    md.center = PhysicsDetail::ToB2(com);
    // Box2D expects inertia about the body's origin, so the centre's share is added back: 2 + 4·1
    // = 6 in the example above. Zero means that no torque turns the body.
    md.I = ic > 1e-9f ? ic + m * com.SqrMagnitude() : 0;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    // SetType makes Box2D recompute the mass from its fixtures, so RefreshMass has to follow.
    body_->SetType(BodyTypeToB2(type));
    RefreshMass();
}

// A dynamic body reports what Box2D really uses. Without one, automatic mass is unknown and reads
// 0.
float Rigidbody2D::mass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return useAutoMass_ ? 0 : mass_;
}

void Rigidbody2D::SetMass(float m) {
    // SetMass(0) stores 1e-4. With automatic mass on, the value is kept but has no effect until
    // that is switched off.
    mass_ = std::max(m, kMinMass);
    RefreshMass();
}

void Rigidbody2D::SetUseAutoMass(bool v) {
    useAutoMass_ = v;
    RefreshMass();
}

// Without a body the shapes' centre is unknown, so only a custom centre can be reported.
Vec2 Rigidbody2D::centerOfMass() const {
    if (body_) return FromB2(body_->GetLocalCenter());
    return customCenterOfMass_ ? centerOfMass_ : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    // Setting a centre overrides the one from the shapes until ResetCenterOfMass.
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    RefreshMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    RefreshMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return FromB2(body_->GetWorldCenter());
    return transform().TransformPoint(centerOfMass());
}

// Inertia about the centre of mass. Box2D reports it about the body's origin, so the
// mass·distance² part comes off: an inertia of 6 with mass 4 and centre (1,0) gives 2.
float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_; }

// Before the body exists the value is only stored, and Body() starts the new body with it.
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(PhysicsDetail::ToB2(v));
    else initialVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : initialAngularVelocity_) * Rad2Deg;
}

// Converted on the way in, so 180 is stored as about 3.14 and angularVelocity() turns it back into
// 180.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Deg2Rad);
    else initialAngularVelocity_ = degreesPerSecond * Deg2Rad;
}

void Rigidbody2D::SetSimulated(bool v) {
    simulated_ = v;
    ApplyEnabled();
}

void Rigidbody2D::SetFreezeRotation(bool v) {
    freezeRotation_ = v;
    if (!body_) return;
    body_->SetFixedRotation(v);  // resets Box2D's mass data
    RefreshMass();
}

void Rigidbody2D::SetContinuous(bool v) {
    // Without this check, setting the same value twice would shift the world's count of continuous
    // bodies twice.
    if (v == continuous_) return;
    continuous_ = v;
    if (!body_) return;
    body_->SetBullet(v);
    world_->Bodies().ChangeContinuousCount(v ? 1 : -1);
}

// Makes the body if need be. The final true wakes a sleeping body, which would otherwise ignore
// the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(PhysicsDetail::ToB2(force), true);
    else b->ApplyForceToCenter(PhysicsDetail::ToB2(force), true);
}

// A push away from the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(PhysicsDetail::ToB2(force), PhysicsDetail::ToB2(worldPosition), true);
    else b->ApplyForce(PhysicsDetail::ToB2(force), PhysicsDetail::ToB2(worldPosition), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

// Nothing moves yet: the request waits for the next Step. Body() comes first because it sets
// world_ and makes the body the request will act on.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!Body()) return;
    move_.RequestPosition(position);
    world_->Bodies().QueueMove(this, move_);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Body()) return;
    move_.RequestRotation(degrees);
    world_->Bodies().QueueMove(this, move_);
}

// Counts holds, so several callers can overlap. Stopping at 0 means a surplus release does not
// cancel the next hold.
void Rigidbody2D::HoldTurnAboutCentre(bool hold) { centreTurnHolds_ = std::max(0, centreTurnHolds_ + (hold ? 1 : -1)); }

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Rad2Deg : transform().Rotation(); }

// Moves the body at once, without sweeping through what lies between, and keeps its angle and
// velocity. Box2D refuses SetTransform during its own step, so this must not be called from there.
void Rigidbody2D::SetPosition(Vec2 p) {
    b2Body* b = Body();
    if (!b) return;
    b->SetTransform(PhysicsDetail::ToB2(p), b->GetAngle());
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    // Brings the transform in line now instead of after the next step.
    world_->Bodies().WriteBack(worldIndex_);
}

void Rigidbody2D::SetRotation(float degrees) {
    b2Body* b = Body();
    if (!b) return;
    b->SetTransform(b->GetPosition(), degrees * Deg2Rad);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    world_->Bodies().WriteBack(worldIndex_);
}

// Linear velocity plus the turn's share at that point: at 2 radians per second, a point 3 units
// right of a resting centre of mass moves at (0, 6).
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (!body_) return initialVelocity_;
    return FromB2(body_->GetLinearVelocityFromWorldPoint(PhysicsDetail::ToB2(worldPoint)));
}

void Rigidbody2D::SetMaxSpeed(float s) {
    // Negative values and NaN become 0.
    maxSpeed_ = s > 0 ? s : 0;
    if (body_ && PhysicsWorld::IsLive(world_)) world_->Bodies().SetSpeedCap(worldIndex_, maxSpeed_);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

// Box2D also clears the body's velocity and pending forces when it is put to sleep.
void Rigidbody2D::Sleep() {
    if (b2Body* b = Body()) b->SetAwake(false);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace Engine
