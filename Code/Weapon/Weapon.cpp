/*
 * Keeps a weapon's state between loose, held and stuck, and routes contacts into ProcessCollision.
 * Grab and Ungrab maintain the list of holding arms; the first arm in and the last arm out switch
 * the collision layer. Contacts arrive from the weapon's own object or from its WeaponPart and
 * Blade pieces, which pass on the body to use and whether the contact was an edge. After a hit on
 * a segment, a held weapon's main collider goes off for a moment, and Update, which rests while it
 * has nothing to do, wakes to bring it back.
 */
#include "Code/Weapon/Weapon.h"

#include <algorithm>

#include "Code/Extensions/Delay.h"
#include "Code/Extensions/IgnoreCollision.h"
#include "Code/Misc/Layers.h"
#include "Code/Stickman.h"
#include "Code/Weapon/HitRules.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Weapon::VisitFields(Engine::FieldVisitor& v) {
    VisitItemFields(v, *this);
    v("Rigidbody", Rigidbody);
    v("Particle", Particle);
    v("SpriteRenderers", SpriteRenderers);
    v("Colliders", Colliders);
    v("Damage", Damage);
    v("Crit", Crit);
    v("BonkSound", BonkSound);
    v("WoodenSound", WoodenSound);
    v("IsBlade", IsBlade);
    v("IsComposit", IsComposit);
    v("FitOnGrab", FitOnGrab);
    v("CanHurtPlayer", CanHurtPlayer);
    v("CantDistanceGrab", CantDistanceGrab);
    v("IsDual", IsDual);
    v("IsShield", IsShield);
}

void Weapon::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
    IgnoreTutorShuriken();
    // Read the authored layer before SetLoose overwrites it; this is the value a grab later
    // restores.
    heldLayer = gameObject()->layer;
    if (IsGrabbable() && !IsGrabbed()) SetLoose(true);
    RestIfIdle();
}

// Whoever gives Update new work must call Resume(HookUpdate), as TempDisableCollider does, or the
// work waits behind a resting hook.
void Weapon::RestIfIdle() {
    if (reenableMainAt <= 0 && !UpdateHasMore()) Rest(HookUpdate);
}

void Weapon::SetLoose(bool loose) {
    // Explosive scenery stays in the way: it is meant to be bumped into.
    if (!IsGrabbable() || gameObject()->tag == "Bomb") return;
    Layers::SetUpCollisions();
    const int layer = loose ? Layers::LooseWeapon : heldLayer;
    for (Engine::Collider2D* c : ColliderList()) {
        if (c->gameObject()->layer == layer) continue;
        c->gameObject()->layer = layer;
        c->Refilter();
    }
}

void Weapon::OnDestroy() {
    subs.Dispose();
    ImpactSubject.Dispose();
}

// An arm is listed once, so a repeated grab by it changes nothing. With two arms holding,
// CanHurtPlayer is whatever the latest grab or release passed.
void Weapon::Grab(int armId, bool canHurtPlayer) {
    if (IsGrabbedBy(armId)) return;
    if (grabbedArmsIds.empty()) SetLoose(false);
    grabbedArmsIds.push_back(armId);
    CanHurtPlayer = canHurtPlayer;
}

// Held by arms 1 and 2, releasing 1 keeps the weapon on its held layer and releasing 2 makes it
// loose. An arm that isn't listed leaves CanHurtPlayer untouched.
void Weapon::Ungrab(int armId, bool canHurtPlayer) {
    auto it = std::find(grabbedArmsIds.begin(), grabbedArmsIds.end(), armId);
    if (it == grabbedArmsIds.end()) return;
    grabbedArmsIds.erase(it);
    CanHurtPlayer = canHurtPlayer;
    if (grabbedArmsIds.empty()) SetLoose(true);
}

bool Weapon::IsGrabbedBy(int armId) const {
    return std::find(grabbedArmsIds.begin(), grabbedArmsIds.end(), armId) != grabbedArmsIds.end();
}

Engine::Vec2 Weapon::Position() const { return Rigidbody ? Rigidbody->position() : transform().Position(); }
float Weapon::SqrVelocity() const { return Rigidbody ? Rigidbody->velocity().SqrMagnitude() : 0.f; }
bool Weapon::IsKinematic() const { return Rigidbody && Rigidbody->isKinematic(); }
Engine::GameObject* Weapon::BodyObject() const { return Rigidbody ? Rigidbody->gameObject() : gameObject(); }

std::vector<Engine::Collider2D*> Weapon::ColliderList() const {
    std::vector<Engine::Collider2D*> out;
    out.reserve(Colliders.size());
    for (auto& c : Colliders)
        if (c) out.push_back(c.Get());
    return out;
}

void Weapon::FitPosition(Engine::Transform& relateTo) {
    // Has to run before Grab records the arm, since a held weapon isn't moved. The weapon goes
    // halfway: from x 2 towards x 6 it lands on 4.
    if (!FitOnGrab || IsGrabbed()) return;
    Engine::Vec3 a = transform().Position3(), b = relateTo.Position3();
    transform().SetPosition(Engine::Vec3{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
}

void Weapon::EnablePhysics(int spriteLayer) {
    if (IsGrabbed()) return;
    if (Rigidbody) Rigidbody->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    if (SpriteRenderers.empty() || !SpriteRenderers[0]) return;
    // Copied because the loop overwrites this renderer too. Orders 5 and 7 with spriteLayer 20
    // become 20 and 22, keeping the pieces' stacking.
    const int a = SpriteRenderers[0]->sortingOrder;
    for (auto& r : SpriteRenderers)
        if (r) r->sortingOrder = spriteLayer + (r->sortingOrder - a);
}

// ProcessCollision ignores a kinematic weapon, so it deals no hits until EnablePhysics makes it
// dynamic.
void Weapon::Kinematic() {
    if (Rigidbody) Rigidbody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
}

void Weapon::EnableColliders() {
    for (auto& c : Colliders)
        if (c) c->SetEnabled(true);
}

void Weapon::DisableColliders() {
    for (auto& c : Colliders)
        if (c) c->SetEnabled(false);
}

// Another hit while the collider is off, say from a second part, moves its return further out.
void Weapon::TempDisableCollider() {
    if (!IsGrabbed()) return;
    Engine::Collider2D* main = MainCollider();
    if (!main) return;
    main->SetEnabled(false);
    // Re-enabled by Update a moment of game time later (a timestamp, so a hit allocates nothing).
    reenableMainAt = Engine::Time::GameTime() + HitRules::kHeldReenableSeconds;
    Resume(HookUpdate);
}

void Weapon::Update() {
    if (reenableMainAt > 0 && Engine::Time::GameTime() >= reenableMainAt) {
        // Zero means nothing is pending; RestIfIdle below reads it, so it has to be cleared before
        // Update can rest again.
        reenableMainAt = 0;
        if (Engine::Collider2D* main = MainCollider()) main->SetEnabled(true);
    }
    RestIfIdle();
}

void Weapon::IgnoreCollision(Weapon* other) {
    if (other) IgnoreEachOther(ColliderList(), other->ColliderList());
}

void Weapon::IgnoreTutorShuriken() {
    // The kick lesson's shuriken is tagged so every weapon can stay clear of it.
    Engine::GameObject* shuriken = nullptr;
    for (auto& o : GetScene()->Objects())
        if (o->tag == "TutorShuriken" && !o->IsPendingDestroy()) {
            shuriken = o.get();
            break;
        }
    if (!shuriken) return;
    auto* sc = shuriken->GetComponent<Engine::Collider2D>();
    if (!sc) return;
    for (auto* c : ColliderList()) Engine::Physics2D::IgnoreCollision(c, sc, true);
}

void Weapon::OnCollisionEnter(const Engine::Collision2D& c) {
    // A part's collider on the weapon's own body reports its contacts to this object too (hooks
    // reach the body's object); the part processes those itself, so one contact is one hit.
    if (Engine::Collider2D* own = c.otherCollider;
        own && own->gameObject() != gameObject() && own->GetComponent<WeaponPart>())
        return;
    ProcessCollision(c, Rigidbody.Get(), IsBlade);
}

// Undoes the ignoring that HitSegment set up when the blade stuck, so weapon and fighter collide
// again.
void Weapon::OnJointBreak(Engine::Joint2D*) {
    isStuck = false;
    if (Stickman* s = stickmanStuckTo.Get()) s->IgnoreCollision(ColliderList(), false);
}

void Weapon::StuckTo(Engine::Rigidbody2D* me, Engine::Rigidbody2D* to, float breakForce) {
    if (isStuck || !me || !to) return;
    isStuck = true;
    for (auto& r : SpriteRenderers)
        if (r) r->sortingOrder -= 50;
    auto* joint = me->gameObject()->AddComponent<Engine::FixedJoint2D>();
    // HitSegment passes the squared impact speed as break force, so harder throws hold more
    // firmly, up to the cap.
    joint->SetBreakForce(std::min(breakForce, HitRules::kStickBreakForceCap));
    joint->SetConnectedBody(to);
}

// Parts of composite weapons -----------------------------------------------------------------

void WeaponPart::VisitFields(Engine::FieldVisitor& v) {
    v("Weapon", OwnerWeapon);
    v("HasRigidbody", HasRigidbody);
}

void WeaponPart::Awake() {
    collider = GetComponent<Engine::Collider2D>();
    if (HasRigidbody) rigidbody = GetComponent<Engine::Rigidbody2D>();
}

// A part without a body of its own acts through the weapon's body.
Engine::Rigidbody2D* WeaponPart::GetRigidbody() const {
    if (HasRigidbody && rigidbody) return rigidbody.Get();
    return OwnerWeapon ? OwnerWeapon->Rigidbody.Get() : nullptr;
}

void WeaponPart::OnCollisionEnter(const Engine::Collision2D& c) {
    if (OwnerWeapon) OwnerWeapon->ProcessCollision(c, GetRigidbody(), false);
}

// Passes true whatever the weapon's IsBlade says, so a handle and an edge on one weapon can behave
// differently.
void Blade::OnCollisionEnter(const Engine::Collision2D& c) {
    if (OwnerWeapon) OwnerWeapon->ProcessCollision(c, GetRigidbody(), true);
}

void Blade::OnCollisionStay(const Engine::Collision2D& c) {
    if (!OwnerWeapon || !OwnerWeapon->IsGrabbed() || !collider || !collider->enabled()) return;
    if (!c.gameObject() || !c.gameObject()->GetComponent<BodyPart>()) return;
    // Switching the collider off for 0.1 s ends the contact; the enabled test above keeps further
    // stay calls from starting more timers meanwhile.
    collider->SetEnabled(false);
    Engine::Ref<Engine::Collider2D> ref = collider;
    subs.Add(Delay::For(0.1f, [ref] {
        if (ref) ref->SetEnabled(true);
    }));
}

// StuckTo puts the joint on the object of the body it was given, which may be this blade's, so the
// break has to be passed on.
void Blade::OnJointBreak(Engine::Joint2D* joint) {
    if (OwnerWeapon) OwnerWeapon->OnJointBreak(joint);
}

BRAWLICK_REGISTER_COMPONENT(Weapon, "Weapon");
BRAWLICK_REGISTER_COMPONENT(WeaponPart, "WeaponPart");
BRAWLICK_REGISTER_COMPONENT(Blade, "Blade");

}  // namespace Code
