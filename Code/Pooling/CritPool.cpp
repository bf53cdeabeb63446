/*
 * Offsets the hit point, then shows the next label there with its running number.
 */
#include "Code/Pooling/CritPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::CritPool, "CritPool");

void CritPool::Play(Engine::Vec2 position) {
    position.x += Engine::Random::Range(-0.3f, 0.3f);
    position.y += 0.5f;
    Crit* crit = Next();
    if (!crit) return;
    PoolDetail::Place(CurrentRoot(), position);
    crit->Play(i);
    // Counted after the null check, so an empty ring leaves the number unchanged.
    ++i;
}

}  // namespace Code
