#pragma once
// Spark showers where metal meets armour.
#include "Code/Pooling/Pool.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class SparksPool : public Pool<Engine::ParticleSystem, SparksPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position) override;
};

}  // namespace Code
