#pragma once
// A hand on a forearm: grabs whatever its grip point touches — a weapon, a piece of one, a floor,
// any scenery with a rigid body — by a limited hinge joint that can break.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class Weapon;
class WeaponPart;
class Stickman;

class Grabbing : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Point;
    int LayerMask = Engine::LayerMask::DefaultRaycastLayers;
    Engine::Ref<Engine::ParticleSystem> Particle;
    int OrderInLayer = 0;

    Engine::EventStream<Weapon*> GrabbedSubject;
    Engine::EventStream<Weapon*> UngrabbedSubject;
    Engine::EventStream<bool> GrabbedFloorSubject;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnJointBreak(Engine::Joint2D* joint) override;

    void Init(bool isBot, bool isPvP);
    bool TryGrab();
    void TryUngrab();
    void DistanceGrab(Weapon* weapon, bool isFront) { JoinWeapon(weapon, isFront); }
    void EquipWeapon(Weapon* weapon);
    void ZeroLimitJoint();
    void FrontLimitJoint();
    void BackLimitJoint();

    int ID() const { return id; }
    bool IsGrabbed() const { return isGrabbed; }
    bool CanGrabNow() const { return canGrab; }
    Weapon* HeldWeapon() const;
    Engine::HingeJoint2D* GripJoint() const { return joint.Get(); }
    Engine::Vec2 Position() const;
    // The fighter this hand belongs to (the nearest above it), remembered while the hand stays
    // under it: asked every physics step while something is held.
    const Stickman* OwnFighter() const;

private:
    void JoinWeapon(Weapon* weapon, bool isFront);
    void JoinWeaponPart(WeaponPart* part);
    void Join(Engine::Rigidbody2D* body, bool isFront);
    void SetLimits(float min, float max);
    // The hold is fixed to something besides this hand: a segment of another fighter, a loose
    // body, or a weapon stuck in something or held by another fighter's hand too.
    bool IsHoldAnchoredElsewhere() const;
    // While it is, the fighter's segments (and those of a fighter it holds) turn about their
    // centres of mass: a segment's usual turn about its joint lends it momentum, and arms
    // blocked through the grip would push both fighters, or what the hand holds, steadily along.
    void HoldTurnAboutCentre(bool hold);

    // The touch query's result slots: a grip point lies inside its own forearm and often its
    // own torso or legs, which the hand skips, so it looks at a few hits.
    std::array<Engine::Collider2D*, 8> collides{};
    // Two grips of one fighter on one body closer than this count as one.
    static constexpr float SharedGripSpan = 0.1f;
    Engine::Ref<Weapon> weapon;
    Engine::Ref<Engine::HingeJoint2D> joint;
    bool canGrab = true;
    bool isBot = false, isPvP = false;
    bool isGrabbed = false;
    bool turnHeld = false;
    std::vector<Engine::Ref<Engine::Rigidbody2D>> centreTurnBodies;
    int id = 0;
    Engine::SubscriptionBag subs;
    mutable Engine::Ref<Stickman> ownFighter;
};

}  // namespace Code
