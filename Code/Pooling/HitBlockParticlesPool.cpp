/*
 * Moves the ring's next dust effect to the impact and plays it; with an empty ring nothing
 * happens.
 */
#include "Code/Pooling/HitBlockParticlesPool.h"

#include "Code/Pooling/ParticleEffects.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::HitBlockParticlesPool, "HitBlockParticlesPool");

void HitBlockParticlesPool::Play(Engine::Vec2 position) {
    Engine::ParticleSystem* dust = Next();
    if (!dust) return;
    PoolDetail::Place(CurrentRoot(), position);
    ParticleEffects::Play(dust);
}

}  // namespace Code
