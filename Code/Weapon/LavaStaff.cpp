/*
 * Runs the charge as a coroutine that raises charge, glow and dots in timed steps, while a
 * subscription to the weapon's impacts waits for a blow hard enough to spend it. Both meet in
 * RestartCharge, which starts the coroutine over. Impacts are published after the damage is dealt,
 * and only for segments that aren't dead by then.
 */
#include "Code/Weapon/LavaStaff.h"

#include "Code/Pooling/ExplosionPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Code {

void LavaStaff::VisitFields(Engine::FieldVisitor& v) {
    v("Weapon", OwnerWeapon);
    v("Particle", Particle);
    v("ElectroParticle", ElectroParticle);
    v("Dot1", Dot1);
    v("Dot2", Dot2);
    v("Dot3", Dot3);
}

void LavaStaff::Start() {
    if (!OwnerWeapon) OwnerWeapon = GetComponent<Weapon>();
    if (OwnerWeapon)
        subs.Add(OwnerWeapon->ImpactSubject.Subscribe([this](const Engine::Collision2D& c) {
            // Squared speed 200 is about 14.1 units per second; during the first 3 seconds charge
            // is 0 and nothing bursts.
            if (c.relativeVelocity.SqrMagnitude() > kBurstSqrSpeed && charge > 0) Explode(charge);
        }));
    RestartCharge();
}

void LavaStaff::Explode(float radius) {
    const Engine::Transform& centre = Particle ? Particle->transform() : transform();
    if (auto* pool = ExplosionPool::Instance()) pool->Explode(centre.Position3(), radius);
    RestartCharge();
}

void LavaStaff::RestartCharge() {
    // Without stopping the old routine, two would run together and its late stages would overwrite
    // the fresh charge.
    StopRoutine(recharging);
    recharging = StartRoutine(Recharge());
}

void LavaStaff::SetStage(float stageCharge, float emission, Engine::GameObject* dot) {
    charge = stageCharge;
    if (Particle) Particle->emissionRate = emission;
    if (dot) dot->SetActive(true);
}

Engine::Routine LavaStaff::Recharge() {
    if (ElectroParticle) ElectroParticle->gameObject()->SetActive(false);
    if (Particle) Particle->Clear();
    for (auto* dot : {Dot1.Get(), Dot2.Get(), Dot3.Get()})
        if (dot) dot->SetActive(false);
    SetStage(0, 1, nullptr);
    co_await Engine::Wait::Seconds(kChargeSeconds);
    SetStage(1, 3, Dot1.Get());
    co_await Engine::Wait::Seconds(kChargeSeconds);
    SetStage(2, 10, Dot2.Get());
    co_await Engine::Wait::Seconds(kChargeSeconds);
    // Full charge holds until the next burst.
    SetStage(4, 30, Dot3.Get());
    if (ElectroParticle) ElectroParticle->gameObject()->SetActive(true);
}

BRAWLICK_REGISTER_COMPONENT(LavaStaff, "LavaStaff");

}  // namespace Code
