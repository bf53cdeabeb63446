/*
 * Places, turns and then plays the next spray; the order matters, since particles emitted before
 * the turn would leave in the direction of the previous hit.
 */
#include "Code/Pooling/BloodSprayPool.h"

#include <cmath>

#include "Code/Pooling/ParticleEffects.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::BloodSprayPool, "BloodSprayPool");

// The direction's length does not affect the angle: (0, 2) turns the copy to 90 degrees, (-1, 0)
// to 180.
void BloodSprayPool::Play(Engine::Vec2 position, Engine::Vec2 right) {
    if (!Statics::IsBloodEnabled) return;
    Engine::ParticleSystem* spray = Next();
    if (!spray) return;
    Engine::Transform& t = CurrentRoot();
    PoolDetail::Place(t, position);
    // A direction of no length keeps the copy's last turn.
    if (right.SqrMagnitude() > 1e-12f) t.SetRotation(std::atan2(right.y, right.x) * Engine::Rad2Deg);
    ParticleEffects::Play(spray);
}

void BloodSprayPool::SetColor(Engine::Color color) {
    ForEachElement([&](Engine::ParticleSystem* ps) { ParticleEffects::SetStartColor(ps, color); });
}

}  // namespace Code
