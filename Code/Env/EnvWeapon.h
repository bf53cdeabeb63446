#pragma once
// Scenery that hurts: a swinging blade, a row of spikes, anything hard enough to deal damage on
// contact like a weapon, with its own simpler rules (no critical hits; it hurts every fighter
// alike, the player included). `EnvBlade` marks a cutting edge of such scenery: its contacts
// always count as blade contacts, even when the scenery's own body does not hurt.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

class BodyPart;

class EnvWeapon : public Engine::Component {
public:
    // The scenery's body (the one on this object when not authored).
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    // Damage per unit of impact speed.
    float Damage = 1;
    // Contacts of this object's own collider count as blade contacts.
    bool IsBlade = false;
    // When false this object's own contacts do nothing (its blades still cut).
    bool CanDamage = true;

    void VisitFields(Engine::FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;

    void ProcessCollision(const Engine::Collision2D& contact, Engine::Rigidbody2D* me, bool isBlade);
    // Set once the scenery has stuck into a body; never cleared.
    bool IsStuck() const { return isStuck; }

private:
    void HitArmour(Engine::GameObject* armour, float sqrV);
    void HitSegment(const Engine::Collision2D& contact, BodyPart& segment, Engine::Rigidbody2D* me, bool isBlade);
    void DropSparks() const;
    // Welds the lighter of the two bodies to the other, once per scenery weapon.
    void StickInto(Engine::Rigidbody2D* me, Engine::Rigidbody2D* segment);

    Engine::Vec2 point{};
    bool isStuck = false;
};

class EnvBlade : public Engine::Component {
public:
    Engine::Ref<EnvWeapon> Weapon;  // the scenery this edge belongs to

    void VisitFields(Engine::FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
};

}  // namespace Code
