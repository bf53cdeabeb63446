#pragma once
// A staff that charges with lava: every 3 s of charge another dot lights and the glow thickens;
// a hard blow on a fighter while charged bursts it in a blast as wide as the charge (1, 2, 4),
// and the charging starts again from nothing.
#include "Code/Weapon/Weapon.h"
#include "engine/flow/Routine.h"

namespace Code {

class LavaStaff : public Engine::Component {
public:
    static constexpr float kChargeSeconds = 3;
    static constexpr float kBurstSqrSpeed = 200;

    Engine::Ref<Weapon> OwnerWeapon;                      // authored as "Weapon"
    Engine::Ref<Engine::ParticleSystem> Particle;         // the glow; the blast is centred on it
    Engine::Ref<Engine::ParticleSystem> ElectroParticle;  // shown at full charge
    Engine::Ref<Engine::GameObject> Dot1, Dot2, Dot3;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subs.Dispose(); }

    float Charge() const { return charge; }
    void Explode(float radius);

private:
    Engine::Routine Recharge();
    void RestartCharge();
    void SetStage(float stageCharge, float emission, Engine::GameObject* dot);

    float charge = 0;
    Engine::RoutineHandle recharging;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
