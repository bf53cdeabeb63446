#pragma once
// A fighter's own fist or foot: hurts like a weapon, is never picked up, and catches fire after
// a flurry of hits.
#include "Code/Weapon/Weapon.h"

namespace Code {

class Fist : public Weapon {
public:
    Engine::Ref<Engine::ParticleSystem> FireParticle;
    Engine::Ref<Engine::SpriteRenderer> Glove;
    float CoolingSpeed = 0.25f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    bool IsGrabbable() const override { return false; }
    int HitCount() const { return hitCount; }
    bool IsFired() const { return isFired; }
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    void TempDisableCollider() override {}
    void IgnoreTutorShuriken() override {}

protected:
    bool UngrabbedCrit(float, float) const override { return false; }

private:
    void Fire();
    void StopFire();

    float initDamage = 0;
    int hitCount = 0;
    bool isFired = false;
    bool canFire = false;
    Engine::Subscription cooling, fireEnd;
};

}  // namespace Code
