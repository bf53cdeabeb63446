#pragma once
// Blasts: bombs that are struck or caught in another blast go off through here.
#include "Code/Misc/Explosion.h"
#include "Code/Pooling/Pool.h"

namespace Code {

class ExplosionPool : public Pool<Explosion, ExplosionPool> {
public:
    static constexpr float kBombRadius = 4;

    // Hides the bomb, then sets off a radius-4 blast where it stood.
    void Explode(Engine::GameObject* bomb) override;
    // The next blast, placed at `position`, enabled and set off with `radius`.
    void Explode(Engine::Vec3 position, float radius) override;
};

}  // namespace Code
