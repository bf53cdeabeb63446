#pragma once
// A weapon that throws what it strikes: each hit on a fighter pushes the struck segment along
// the blow (the push capped at speed 15), at most once every 0.2 s.
#include "Code/Weapon/Weapon.h"

namespace Code {

class ForceWeapon : public Engine::Component {
public:
    static constexpr float kCooldown = 0.2f;
    static constexpr float kMaxPushSpeed = 15;

    Engine::Ref<Weapon> OwnerWeapon;  // authored as "Weapon"
    float HitForce = 2;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override { subs.Dispose(); }

    float Cooldown() const { return impactCooldown; }

private:
    void Knock(const Engine::Collision2D& contact);

    float impactCooldown = 0;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
