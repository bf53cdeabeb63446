#pragma once
// Blood bursts where a hit lands. Only while blood is switched on (Statics::IsBloodEnabled);
// with blood off a play does not even advance the ring.
#include "Code/Pooling/Pool.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class BloodPool : public Pool<Engine::ParticleSystem, BloodPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position) override;
    void SetColor(Engine::Color color) override;
};

}  // namespace Code
