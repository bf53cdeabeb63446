#pragma once
// A mouse-aimed grappling gun: its barrel follows the pointer; a click fires the hook along the
// aim, and if it catches something within reach a rope runs there and a spring pulls the gun
// (and whoever holds it) towards the hook until the button is let go.
#include "Code/Weapon/WavingRope.h"
#include "Code/Weapon/Weapon.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"

namespace Code {

class GrapplingGun : public Engine::Component {
public:
    Engine::Ref<WavingRope> Rope;
    Engine::Ref<Engine::GameObject> GunPivot;  // turned towards the aim
    Engine::Ref<Engine::GameObject> FirePoint;
    float MaxDistance = 8;
    Engine::Ref<Engine::SpringJoint2D> Joint;
    // The gun pulls only while a fighter holds it (a gun lying on the floor stays put).
    Engine::Ref<Weapon> OwnerWeapon;  // authored as "Weapon"

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Hooks the spring to the grapple point.
    void Grapple();
    Engine::Vec2 FirePosition() const;
    Engine::Vec2 GrapplePoint() const { return grapplePoint; }
    Engine::Vec2 DistanceVector() const { return distanceVector; }
    bool IsHooked() const { return Rope && Rope->enabled(); }
    // Only the player's gun follows the pointer (Update); Aim works for any.
    bool IsInPlayersHand() const;

    // One frame of aiming and firing with the pointer at `aim` (world) and the primary button.
    void Aim(Engine::Vec2 aim, bool pressed, bool held, bool released);

private:
    void PickGrapplePoint();
    bool FirstHit(Engine::Vec2 from, Engine::Vec2 along, Engine::RaycastHit2D& hit) const;
    bool IsOwnOrHolder(const Engine::Collider2D* c) const;
    void TurnTowards(Engine::Vec2 point);
    void Unhook();
    Engine::Vec2 PivotPosition() const;

    Engine::Ref<Engine::Camera> camera;
    Engine::Vec2 direction{};
    Engine::Vec2 grapplePoint{};
    Engine::Vec2 distanceVector{};
};

}  // namespace Code
