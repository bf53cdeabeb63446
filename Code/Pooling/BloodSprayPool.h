#pragma once
// Directed sprays of blood: the copy's local x axis is turned along `right` (weapons pass the
// reversed relative velocity of the hit), so the template's jet points along its own x axis.
// Only while blood is switched on; with blood off a play does not advance the ring.
#include "Code/Pooling/Pool.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class BloodSprayPool : public Pool<Engine::ParticleSystem, BloodSprayPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position, Engine::Vec2 right) override;
    void SetColor(Engine::Color color) override;
};

}  // namespace Code
