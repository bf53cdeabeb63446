#pragma once
// A sword that comes sheathed: the first time a hand takes it, the scabbard slides off along an
// authored curve as fast as the katana moves, then falls away as a loose piece of its own.
#include "Code/Weapon/Weapon.h"
#include "engine/core/Curve.h"

namespace Code {

class Katana : public Weapon {
public:
    Engine::Curve ScabbardMoveCurve;                   // the scabbard's local y as a function of its local x
    Engine::Ref<Engine::Collider2D> ScabbardCollider;  // its object is the scabbard
    float ScabbardPullOutX = 3;
    float ScabbardSpeedFactor = 1;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void EnablePhysics(int spriteLayer) override;

    bool IsPullingOut() const { return pullingOut; }
    bool IsPulledOut() const { return isPulledOut; }
    // The scabbard's local x, measured along the blade from where it was authored.
    float ScabbardX() const { return scabbardX; }

protected:
    bool UpdateHasMore() const override { return pullingOut && !isPulledOut; }

private:
    void PullOut();
    void StepPullOut(float dt);
    void DropScabbard();

    bool pullingOut = false;
    bool isPulledOut = false;
    float scabbardX = 0;
    float scabbardRotation = 0;
};

}  // namespace Code
