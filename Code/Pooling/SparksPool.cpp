/*
 * Moves the next pooled spark effect to a world point and restarts it; when Next yields nothing,
 * nothing plays.
 */
#include "Code/Pooling/SparksPool.h"

#include "Code/Pooling/ParticleEffects.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::SparksPool, "SparksPool");

void SparksPool::Play(Engine::Vec2 position) {
    Engine::ParticleSystem* sparks = Next();
    if (!sparks) return;
    PoolDetail::Place(CurrentRoot(), position);
    ParticleEffects::Play(sparks);
}

}  // namespace Code
