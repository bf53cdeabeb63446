/*
 * Places the next burst at the hit and plays it, and recolours all bursts on request.
 */
#include "Code/Pooling/BloodPool.h"

#include "Code/Pooling/ParticleEffects.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::BloodPool, "BloodPool");

void BloodPool::Play(Engine::Vec2 position) {
    if (!Statics::IsBloodEnabled) return;
    Engine::ParticleSystem* blood = Next();
    if (!blood) return;
    // Moved before playing, so the burst starts at the new hit, not at the previous one.
    PoolDetail::Place(CurrentRoot(), position);
    ParticleEffects::Play(blood);
}

void BloodPool::SetColor(Engine::Color color) {
    ForEachElement([&](Engine::ParticleSystem* ps) { ParticleEffects::SetStartColor(ps, color); });
}

}  // namespace Code
