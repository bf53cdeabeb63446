#pragma once
// A floor: held weapons pass through it, a hand holding it lets the fighter jump from the hand
// and push harder, and a hard blow on it kicks up dust.
#include "Code/Env/WeaponIgnorable.h"

namespace Code {

class Floor : public WeaponIgnorable {
public:
    // The floor's collider; the one on this object when not authored.
    Engine::Ref<Engine::Collider2D> Collider;

    // Squared relative speed above which a contact raises dust.
    static constexpr float kDustSqrSpeed = 200;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    std::vector<Engine::Collider2D*> ColliderList() const override;
};

}  // namespace Code
