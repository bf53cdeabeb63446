/*
 * Turns a bomb or a point into the ring's next blast.
 */
#include "Code/Pooling/ExplosionPool.h"

#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::ExplosionPool, "ExplosionPool");

void ExplosionPool::Explode(Engine::GameObject* bomb) {
    if (!bomb) return;
    const Engine::Vec3 at = bomb->transform.Position3();
    // Hidden before the blast starts, so the blast's own collider search does not find this bomb
    // again.
    bomb->SetActive(false);
    Explode(at, kBombRadius);
}

void ExplosionPool::Explode(Engine::Vec3 position, float radius) {
    Explosion* blast = Next();
    if (!blast) return;
    CurrentRoot().SetPosition(position);
    // A finished blast has disabled itself and would not grow otherwise.
    blast->SetEnabled(true);
    blast->Explode(radius);
}

}  // namespace Code
