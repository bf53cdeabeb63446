#pragma once
// A grabbable weapon: lies in the level or on a stand, is held by fighters' hands and turns its
// contacts into damage. One hit: the contact reaches ProcessCollision (Weapon_Hits.cpp), which
// judges it by the numbers in HitRules, asks HitEffects for what the hit leaves behind, and
// hands the damage to the struck segment, which reports it to its fighter.
#include <vector>

#include "Code/Data/Item.h"
#include "Code/Data/ItemFields.h"
#include "Code/Weapon/HitRules.h"
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class BodyPart;
class Stickman;

class Weapon : public Engine::Component, public Item {
public:
    // Contacts softer than this (squared relative speed) do nothing at all.
    static constexpr float kMinHitSqrSpeed = HitRules::kMinSqrSpeed;

    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    Engine::Ref<Engine::ParticleSystem> Particle;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SpriteRenderers;
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;
    float Damage = 3;
    float Crit = 0.03f;
    bool BonkSound = false;
    bool WoodenSound = false;
    bool IsBlade = false;
    bool IsComposit = false;
    bool FitOnGrab = false;
    bool CanHurtPlayer = false;
    bool CantDistanceGrab = false;
    bool IsDual = false;
    bool IsShield = false;

    Engine::EventStream<Engine::Collision2D> ImpactSubject;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    void OnJointBreak(Engine::Joint2D* joint) override;
    void Update() override;

    void Grab(int armId, bool canHurtPlayer);
    void Ungrab(int armId, bool canHurtPlayer);
    bool IsGrabbedBy(int armId) const;
    bool IsGrabbed() const { return !grabbedArmsIds.empty(); }
    bool IsStuck() const { return isStuck; }
    virtual bool IsGrabbable() const { return true; }
    // The hammer that flies back to its owner; bots never pull one to themselves.
    virtual bool IsHammer() const { return false; }
    // The player picked this weapon up (the hammer learns its owner here).
    virtual void OnGrabbedByPlayer(Stickman* player) {}

    Engine::Vec2 Position() const;
    float SqrVelocity() const;
    bool IsKinematic() const;
    Engine::Collider2D* MainCollider() const { return Colliders.empty() ? nullptr : Colliders[0].Get(); }
    // The scene object of the main body (where the grab tip sits).
    Engine::GameObject* BodyObject() const;
    std::vector<Engine::Collider2D*> ColliderList() const;

    void FitPosition(Engine::Transform& relateTo);
    virtual void EnablePhysics(int spriteLayer);
    void Kinematic();
    void EnableColliders();
    void DisableColliders();
    virtual void TempDisableCollider();
    void IgnoreCollision(Weapon* other);
    // Nobody holds it: it moves to the loose-weapon layer, which fighters' feet pass over.
    void SetLoose(bool loose);
    virtual void IgnoreTutorShuriken();

    void ProcessCollision(const Engine::Collision2D& contact, Engine::Rigidbody2D* me, bool isBlade);
    void ProcessCollision(const Engine::Collision2D& contact) { ProcessCollision(contact, Rigidbody.Get(), false); }

protected:
    virtual bool UngrabbedCrit(float sqrV, float random) const;
    void StuckTo(Engine::Rigidbody2D* me, Engine::Rigidbody2D* to, float breakForce);
    static bool TryDestroyChain(Engine::GameObject* object, float sqrV);

    Engine::SubscriptionBag subs;

protected:
    // Whether a subclass's Update has work of its own now; while neither it nor the held weapon's
    // collider coming back has, Update rests (a subclass resumes it when work starts).
    virtual bool UpdateHasMore() const { return false; }

private:
    void RestIfIdle();
    void HitArmour(const Engine::Collision2D& contact, Engine::GameObject* armour, bool isBlade);
    void HitSegment(const Engine::Collision2D& contact, BodyPart& segment, Engine::Rigidbody2D* me, bool isBlade);
    // The first contact point (the weapon's position for a contact that reports none).
    Engine::Vec2 FirstPoint(const Engine::Collision2D& contact) const;

    std::vector<int> grabbedArmsIds;
    Engine::Ref<Stickman> stickmanStuckTo;
    Engine::Vec2 point{};
    bool isStuck = false;
    int heldLayer = 0;          // the layer it was authored on, kept while held
    double reenableMainAt = 0;  // game time at which a held weapon's main collider comes back
};

// A piece of a composite weapon (a handle, a head): forwards its contacts to the owner.
class WeaponPart : public Engine::Component {
public:
    Engine::Ref<Weapon> OwnerWeapon;  // authored as "Weapon"
    bool HasRigidbody = false;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    Engine::Rigidbody2D* GetRigidbody() const;
    Engine::Collider2D* PartCollider() const { return collider.Get(); }

protected:
    Engine::Ref<Engine::Rigidbody2D> rigidbody;
    Engine::Ref<Engine::Collider2D> collider;
};

// A cutting edge: its contacts count as blade contacts; a held blade cannot grind on a body.
class Blade : public WeaponPart {
public:
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    void OnCollisionStay(const Engine::Collision2D& c) override;
    void OnJointBreak(Engine::Joint2D* joint) override;
    void OnDestroy() override { subs.Dispose(); }

private:
    Engine::SubscriptionBag subs;
};

}  // namespace Code
