#pragma once
// Dust kicked up where something strikes a block or the floor hard.
#include "Code/Pooling/Pool.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class HitBlockParticlesPool : public Pool<Engine::ParticleSystem, HitBlockParticlesPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position) override;
};

}  // namespace Code
