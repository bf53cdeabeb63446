#include "Code/Weapon/GrapplingGun.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace Code {

void GrapplingGun::VisitFields(Engine::FieldVisitor& v) {
    v("Rope", Rope);
    v("GunPivot", GunPivot);
    v("FirePoint", FirePoint);
    v("MaxDistance", MaxDistance);
    v("Joint", Joint);
    v("Weapon", OwnerWeapon);
}

void GrapplingGun::Awake() {
    // Nothing is hooked until the first click.
    if (Rope) Rope->SetEnabled(false);
    if (Joint) Joint->SetEnabled(false);
}

void GrapplingGun::Start() { camera = Engine::Camera::Main(); }

Engine::Vec2 GrapplingGun::FirePosition() const {
    return FirePoint ? FirePoint->transform.Position() : transform().Position();
}

Engine::Vec2 GrapplingGun::PivotPosition() const {
    return GunPivot ? GunPivot->transform.Position() : transform().Position();
}

bool GrapplingGun::IsInPlayersHand() const {
    // A weapon in the player's own hand never hurts the player; one a bot holds does.
    return OwnerWeapon && OwnerWeapon->IsGrabbed() && !OwnerWeapon->CanHurtPlayer;
}

void GrapplingGun::Update() {
    // The pointer is the player's: guns lying about or in a bot's hand neither aim nor fire.
    if (!IsInPlayersHand()) {
        if (IsHooked()) Unhook();
        return;
    }
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec2 aim = camera->ScreenToWorldPoint(Engine::Input::MousePosition());
    Aim(aim, Engine::Input::GetMouseButtonDown(Engine::Input::kMouseLeft),
        Engine::Input::GetMouseButton(Engine::Input::kMouseLeft),
        Engine::Input::GetMouseButtonUp(Engine::Input::kMouseLeft));
}

void GrapplingGun::Aim(Engine::Vec2 aim, bool pressed, bool held, bool released) {
    direction = aim - PivotPosition();
    if (pressed) {
        PickGrapplePoint();
        return;
    }
    if (held) {
        TurnTowards(IsHooked() ? grapplePoint : aim);
        return;
    }
    if (released) {
        Unhook();
        return;
    }
    TurnTowards(aim);
}

void GrapplingGun::PickGrapplePoint() {
    const Engine::Vec2 from = FirePosition();
    const Engine::Vec2 along = direction.Normalized();
    if (along.SqrMagnitude() == 0) return;
    Engine::RaycastHit2D hit;
    if (!FirstHit(from, along, hit)) return;
    if ((hit.point - from).Magnitude() > MaxDistance) return;
    grapplePoint = hit.point;
    distanceVector = hit.point - PivotPosition();
    if (!Rope) return;
    Rope->SetEnabled(true);
    Rope->SetTarget(grapplePoint);
    // A gun in a hand pulls its holder; one lying about only shows its rope.
    if (OwnerWeapon && OwnerWeapon->IsGrabbed()) Grapple();
}

bool GrapplingGun::IsOwnOrHolder(const Engine::Collider2D* c) const {
    if (!OwnerWeapon) return false;
    if (c->GetComponentInParent<Weapon>() == OwnerWeapon.Get()) return true;
    // The hand that holds the gun ignores its colliders: the hook never catches its own holder.
    const Engine::Collider2D* main = OwnerWeapon->MainCollider();
    return main && Engine::Physics2D::GetIgnoreCollision(main, c);
}

bool GrapplingGun::FirstHit(Engine::Vec2 from, Engine::Vec2 along, Engine::RaycastHit2D& hit) const {
    // The ray has no length limit (reach is judged afterwards); it steps past the gun itself
    // and its holder, a few times at most.
    for (int pass = 0; pass < 8; ++pass) {
        if (!Engine::Physics2D::Raycast(from, along, 1e4f, hit, Engine::LayerMask::AllLayers)) return false;
        if (!IsOwnOrHolder(hit.collider)) return true;
        from = hit.point + along * 0.01f;
    }
    return false;
}

void GrapplingGun::Grapple() {
    if (!Joint) return;
    Joint->SetConnectedAnchor(grapplePoint);
    Joint->SetEnabled(true);
}

void GrapplingGun::Unhook() {
    if (Rope) Rope->SetEnabled(false);
    if (Joint) Joint->SetEnabled(false);
}

void GrapplingGun::TurnTowards(Engine::Vec2 point) {
    if (!GunPivot) return;
    const Engine::Vec2 d = point - PivotPosition();
    if (d.SqrMagnitude() == 0) return;
    GunPivot->transform.SetRotation(std::atan2(d.y, d.x) * 57.29578f);
}

BRAWLICK_REGISTER_COMPONENT(GrapplingGun, "GrapplingGun");

}  // namespace Code
